# Installs the build into a scratch prefix and checks that the game, its fonts with their licence,
# the .desktop entry and the icon are all where a desktop expects them.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result})")
endif()
foreach(f bin/yatzy
          share/yatzy/assets/fonts/DejaVuSans.ttf
          share/yatzy/assets/fonts/DejaVuSans-Bold.ttf
          share/yatzy/assets/fonts/LICENSE-DejaVu.txt
          share/yatzy/assets/coach_table.bin
          share/applications/yatzy.desktop
          share/icons/hicolor/scalable/apps/yatzy.svg)
    if(NOT EXISTS ${PREFIX}/${f})
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()
file(READ ${PREFIX}/share/applications/yatzy.desktop entry)
foreach(key "Exec=yatzy" "Icon=yatzy" "Type=Application")
    string(FIND "${entry}" "${key}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "yatzy.desktop lacks ${key}")
    endif()
endforeach()
# The installed game finds its fonts beside bin/ (share/yatzy/assets) and answers --version.
execute_process(COMMAND ${PREFIX}/bin/yatzy --version RESULT_VARIABLE result
                OUTPUT_VARIABLE version)
if(NOT result EQUAL 0 OR NOT version MATCHES "^yatzy ")
    message(FATAL_ERROR "the installed yatzy does not run: ${version}")
endif()
message(STATUS "installed: ${version}")
