// bake_art: the build step that makes the game's art once. Draws every picture with its mipmap
// levels and renders the glyphs of the characters the content uses, and writes them as PNG files
// (and the glyph table) into the folder the game loads them from.
//
//   bake_art [--glyphs-only] OUT_DIR REGULAR.ttf BOLD.ttf [CONTENT_FILE...]
#include "platform/backends/gl/baked_art.h"
#include "platform/backends/gl/font_atlas.h"

#include "art/pictures.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const bool glyphs_only = argc > 1 && std::string(argv[1]) == "--glyphs-only";
    if (glyphs_only) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::cerr << "usage: bake_art [--glyphs-only] OUT_DIR REGULAR.ttf BOLD.ttf "
                     "[CONTENT_FILE...]\n";
        return 2;
    }
    const std::string out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "bake_art: cannot make " << out << ": " << ec.message() << '\n';
        return 1;
    }
    platform::ArtLibrary art;
    yatzy::art::add_pictures(art);
    if (std::string e = glyphs_only ? std::string() : platform::gl::bake_pictures(out, art);
        !e.empty()) {
        std::cerr << "bake_art: " << e << '\n';
        return 1;
    }
    platform::gl::FontAtlas atlas;
    for (auto [face, path] : {std::pair{platform::gl::FontFace::Regular, argv[2]},
                              std::pair{platform::gl::FontFace::Bold, argv[3]}}) {
        if (std::string e = atlas.load(face, path); !e.empty()) {
            std::cerr << "bake_art: " << e << '\n';
            return 1;
        }
    }
    const std::vector<std::string> content(argv + 4, argv + argc);
    const std::vector<std::uint32_t> characters = platform::gl::code_points_in(content);
    for (std::uint32_t cp : characters) {
        atlas.glyph(platform::gl::FontFace::Regular, cp);
        atlas.glyph(platform::gl::FontFace::Bold, cp);
    }
    if (atlas.full()) {
        std::cerr << "bake_art: the glyph atlas is full\n";
        return 1;
    }
    if (std::string e = atlas.save_baked(platform::gl::baked_atlas_path(out),
                                         platform::gl::baked_glyphs_path(out));
        !e.empty()) {
        std::cerr << "bake_art: " << e << '\n';
        return 1;
    }
    return 0;
}
