# Warnings every target of ours compiles with. The native build with the project's compiler
# (GCC) treats them as errors, so none creeps in; other compilers (the fuzzing clang, the
# browser's) only show them.
add_library(wb_warnings INTERFACE)
target_compile_options(wb_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT EMSCRIPTEN)
  option(WB_WERROR "Treat warnings as errors" ON)
  if(WB_WERROR)
    target_compile_options(wb_warnings INTERFACE -Werror)
  endif()
endif()
