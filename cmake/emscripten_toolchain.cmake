# The toolchain of the browser build (the `web` preset): Debian's Emscripten, with its cache in
# the build folder. Debian ships the system libraries prebuilt in a read-only cache that may be
# shared by other users; the build's own cache starts as a tree of links to them, so nothing is
# rebuilt and nothing is downloaded, and whatever Emscripten still needs to make it can write
# beside them. The preset sets EM_CACHE (and NODE_PATH, where Debian keeps the JavaScript
# modules that Emscripten's tools load).
set(YATZY_EM_ROOT /usr/share/emscripten)
if(NOT EXISTS ${YATZY_EM_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
    message(FATAL_ERROR "Emscripten is not installed: run scripts/install-deps.sh web")
endif()

set(YATZY_EM_CACHE "$ENV{EM_CACHE}")
if(YATZY_EM_CACHE AND NOT EXISTS ${YATZY_EM_CACHE}/sysroot
   AND EXISTS ${YATZY_EM_ROOT}/cache/sysroot)
    # Linked into a folder beside it first and renamed when complete, so an interrupted seeding
    # is started again rather than taken for a cache.
    set(partial ${YATZY_EM_CACHE}/sysroot.partial)
    file(REMOVE_RECURSE ${partial})
    file(MAKE_DIRECTORY ${partial})
    execute_process(COMMAND cp -rs ${YATZY_EM_ROOT}/cache/sysroot/. ${partial}/
                    RESULT_VARIABLE seeded)
    if(NOT seeded EQUAL 0)
        message(FATAL_ERROR "could not link Emscripten's libraries into ${partial}")
    endif()
    if(EXISTS ${YATZY_EM_ROOT}/cache/sysroot_install.stamp)
        file(COPY ${YATZY_EM_ROOT}/cache/sysroot_install.stamp DESTINATION ${YATZY_EM_CACHE})
    endif()
    file(RENAME ${partial} ${YATZY_EM_CACHE}/sysroot)
endif()

include(${YATZY_EM_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
