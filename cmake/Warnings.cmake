# Warnings every target of ours compiles with.
add_library(wb_warnings INTERFACE)
target_compile_options(wb_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
