# Warnings as errors on our own code. Third-party headers are included as system headers.
add_library(yatzy_warnings INTERFACE)
target_compile_options(yatzy_warnings INTERFACE -Wall -Wextra -Werror)
# GCC 12 reports false warnings inside libstdc++'s string code for `"text" + std::string` and for
# assigning a short literal to a std::string (GCC bug 105329 and its kin): -Wrestrict at -O3, and
# -Wstringop-overflow and -Warray-bounds in the optimised build. They would stop the release
# build; the development and sanitizer builds keep the last two, and other compilers keep all three.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(yatzy_warnings INTERFACE -Wno-restrict
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-stringop-overflow -Wno-array-bounds>)
endif()
