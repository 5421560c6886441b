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

# wb_late_resources(TARGET name BASE dir PACK file FILES f1 f2 ...)
# Announces the listed files as resources that come later, in one pack (platform/Resources.h):
# the program holds their names and sizes; their bytes go into PACK, fetched beside it.
function(wb_late_resources)
  cmake_parse_arguments(ARG "" "TARGET;BASE;PACK" "FILES" ${ARGN})
  find_program(WB_PACK_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_late.cpp")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_late.list")
  string(REPLACE ";" "\n" lines "${ARG_FILES}")
  file(WRITE "${list_file}.tmp" "${lines}\n")
  file(COPY_FILE "${list_file}.tmp" "${list_file}" ONLY_IF_DIFFERENT)
  add_custom_command(
    OUTPUT "${out}" "${ARG_PACK}"
    COMMAND ${WB_PACK_PYTHON} "${PROJECT_SOURCE_DIR}/cmake/PackResources.py" --base ${ARG_BASE} --list ${list_file}
            --pack ${ARG_PACK} --source ${out}
    DEPENDS ${ARG_FILES} "${list_file}" "${PROJECT_SOURCE_DIR}/cmake/PackResources.py"
    COMMENT "Packing the late resources of ${ARG_TARGET}")
  add_library(${ARG_TARGET} OBJECT "${out}")
  target_link_libraries(${ARG_TARGET} PRIVATE wb_platform)
endfunction()
