# Header-only libraries (nlohmann/json, rapidxml) come from Debian's packages. The web build
# must not see the host's /usr/include (its libc headers would shadow emscripten's), so there
# the two folders are copied into a build-local include folder.
set(WB_THIRD_PARTY_INCLUDE "${CMAKE_BINARY_DIR}/third_party/include")
file(MAKE_DIRECTORY "${WB_THIRD_PARTY_INCLUDE}")
foreach(dir nlohmann rapidxml)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(COPY "/usr/include/${dir}" DESTINATION "${WB_THIRD_PARTY_INCLUDE}")
endforeach()
add_library(wb_third_party INTERFACE)
target_include_directories(wb_third_party SYSTEM INTERFACE "${WB_THIRD_PARTY_INCLUDE}")
