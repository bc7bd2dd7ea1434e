# Warnings as errors on our own code. Third-party headers are included as system headers.
add_library(yatzy_warnings INTERFACE)
target_compile_options(yatzy_warnings INTERFACE -Wall -Wextra -Werror)
