# wb_embed_resources(TARGET name BASE dir FILES f1 f2 ...)
# Builds the listed files into the program as named text/byte resources. The name of a
# resource is its path relative to BASE, with forward slashes.
function(wb_embed_resources)
  cmake_parse_arguments(ARG "" "TARGET;BASE;OUTPUT" "FILES" ${ARGN})
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_resources.cpp")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_resources.list")
  string(REPLACE ";" "\n" lines "${ARG_FILES}")
  file(WRITE "${list_file}.tmp" "${lines}\n")
  file(COPY_FILE "${list_file}.tmp" "${list_file}" ONLY_IF_DIFFERENT)
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DBASE=${ARG_BASE} -DLIST=${list_file} -DOUT=${out}
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake"
    DEPENDS ${ARG_FILES} "${list_file}" "${PROJECT_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake"
    COMMENT "Embedding resources for ${ARG_TARGET}")
  add_library(${ARG_TARGET} OBJECT "${out}")
  target_link_libraries(${ARG_TARGET} PRIVATE wb_platform)
endfunction()
