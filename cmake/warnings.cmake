# Warnings as errors on our own code. Third-party headers are included as system headers.
add_library(yatzy_warnings INTERFACE)
target_compile_options(yatzy_warnings INTERFACE -Wall -Wextra -Werror)
# GCC 12 at -O3 reports a false -Wrestrict inside libstdc++ for `"text" + std::string` (GCC bug
# 105329), which would stop the release build; the warning stays on for other compilers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(yatzy_warnings INTERFACE -Wno-restrict)
endif()
