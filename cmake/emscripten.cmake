# What the browser build needs besides the compiler (cmake/emscripten_toolchain.cmake).
#
# The header-only libraries: Debian's packages install them under /usr/include, which the
# Emscripten compiler must not search as a whole (the host's C library headers would shadow its
# own), so each library's folder is linked into a folder of the build and offered as the same
# imported target that find_package gives the native builds.
set(YATZY_WEB_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${YATZY_WEB_INCLUDE})
foreach(dir nlohmann glm)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps.sh test")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${YATZY_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${YATZY_WEB_INCLUDE})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${YATZY_WEB_INCLUDE})

# C++ exceptions: the content files' parse errors and a routine's failure are caught, and
# Emscripten turns exceptions off unless asked (its prebuilt libraries have both variants).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Emscripten 3.1.6's libc++ has only <experimental/coroutine> (platform/anim/coroutine.h picks
# it), which clang 14 flags as deprecated; that is the one coroutine header there is.
add_compile_options(-Wno-deprecated-experimental-coroutine)
