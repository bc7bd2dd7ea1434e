// bake_art: the build step that makes the game's art once. Draws every picture with its mipmap
// levels and renders the glyphs of the characters the content uses, and writes them as PNG files
// (and the glyph table) into the folder the game loads them from.
//
//   bake_art [--page PICTURE,...] OUT_DIR REGULAR.ttf BOLD.ttf [CONTENT_FILE...]
//   bake_art --icons OUT_DIR
//
// --page bakes for the browser: only the named pictures (those of the first screen), each as its
// first level alone in a PNG file with plain rows stored uncompressed, for the web build to pack
// with zlib (main/web/deflate_png.py), which does far better than stb's deflate; and the atlas as
// a raw image (glyphs.px, its rows as differences from the row above), which the page reads at
// its start with next to no work and its web server compresses on the way.
//
// --icons draws the browser game's icons for its web app manifest: icon-192.png and icon-512.png
// (the game's icon on its rounded tile) and icon-maskable-512.png (on felt to the edges), as PNG
// files stored uncompressed, for the web build to pack with zlib (main/web/deflate_png.py),
// which does far better than stb's deflate.
#include "platform/backends/gl/baked_art.h"
#include "platform/backends/gl/font_atlas.h"
#include "platform/backends/gl/png_file.h"

#include "art/pictures.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split_names(const std::string& list) {
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

// The icon's pixels with straight alpha, as PNG files hold them (the painter's are
// premultiplied).
std::vector<std::uint8_t> straight_alpha(const platform::Bitmap& b) {
    std::vector<std::uint8_t> out(b.rgba);
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        const int a = out[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            out[i + c] =
                a == 0 ? 0
                       : static_cast<std::uint8_t>(std::min(255, (out[i + c] * 255 + a / 2) / a));
        }
    }
    return out;
}

int bake_icons(const std::string& out) {
    struct Icon {
        const char* file;
        int size;
        bool full_bleed;
    };

    for (const Icon& icon : {Icon{"icon-192.png", 192, false}, Icon{"icon-512.png", 512, false},
                             Icon{"icon-maskable-512.png", 512, true}}) {
        const platform::Bitmap b = yatzy::art::draw_app_icon(icon.size, icon.full_bleed);
        const std::vector<std::uint8_t> pixels = straight_alpha(b);
        const std::string path = out + "/" + icon.file;
        if (std::string e = platform::gl::write_png_stored(
                path, b.width, b.height, 4, pixels.data(), platform::gl::PngRows::Plain);
            !e.empty()) {
            std::cerr << "bake_art: " << e << '\n';
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--icons") {
        std::error_code ec;
        std::filesystem::create_directories(argv[2], ec);
        if (ec) {
            std::cerr << "bake_art: cannot make " << argv[2] << ": " << ec.message() << '\n';
            return 1;
        }
        return bake_icons(argv[2]);
    }
    std::optional<std::vector<std::string>> page; // the page's pictures, with --page
    if (argc > 2 && std::string(argv[1]) == "--page") {
        page = split_names(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if (argc < 4) {
        std::cerr << "usage: bake_art [--page PICTURE,...] OUT_DIR REGULAR.ttf BOLD.ttf "
                     "[CONTENT_FILE...]\n       bake_art --icons OUT_DIR\n";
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
    if (std::string e = page ? platform::gl::bake_page_pictures(out, art, *page)
                             : platform::gl::bake_pictures(out, art);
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
    if (std::string e = atlas.save_baked(page ? platform::gl::page_atlas_path(out)
                                              : platform::gl::baked_atlas_path(out),
                                         platform::gl::baked_glyphs_path(out));
        !e.empty()) {
        std::cerr << "bake_art: " << e << '\n';
        return 1;
    }
    return 0;
}
