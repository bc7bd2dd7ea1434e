# The art baked at build time (main/bake_art.cpp): the pictures with their mipmap levels and the
# glyph atlas of the characters in the content (the assets and the captions in the sources),
# written next to the game's fonts as assets/baked/. Included by main/CMakeLists.txt for a native
# build, and built as a host program of its own for the web build (main/web).
#   yatzy_bake_art(TARGET OUT_DIR REGULAR BOLD): runs bake_art into OUT_DIR as target TARGET.
file(GLOB YATZY_BAKE_CONTENT CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/assets/*.txt ${PROJECT_SOURCE_DIR}/assets/*.json
     ${PROJECT_SOURCE_DIR}/scenes/*.cpp ${PROJECT_SOURCE_DIR}/progress/*.cpp
     ${PROJECT_SOURCE_DIR}/shop/*.cpp ${PROJECT_SOURCE_DIR}/services/*.cpp
     ${PROJECT_SOURCE_DIR}/match/*.cpp ${PROJECT_SOURCE_DIR}/presentation/*.cpp
     ${PROJECT_SOURCE_DIR}/art/*.cpp)

function(yatzy_bake_art target program out regular bold)
    set(pictures)
    foreach(name die_white die_dark coin diamond tick lock sound_on sound_off star flare
                 small_icon large_icon)
        list(APPEND pictures ${out}/${name}.png)
    endforeach()
    add_custom_command(
        OUTPUT ${out}/glyphs.txt ${out}/glyphs.png ${pictures}
        COMMAND ${program} ${out} ${regular} ${bold} ${YATZY_BAKE_CONTENT}
        DEPENDS ${program} ${regular} ${bold} ${YATZY_BAKE_CONTENT} ${ARGN}
        COMMENT "Baking the pictures and the glyph atlas")
    add_custom_target(${target} ALL DEPENDS ${out}/glyphs.txt)
endfunction()
