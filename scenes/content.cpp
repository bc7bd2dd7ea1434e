// Locating, reading and validating the content file.
#include "scenes/content.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace yatzy {

namespace {

constexpr std::size_t category_count = 13;

[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw ContentError(file + ": " + what);
}

} // namespace

std::string assets_dir() {
    if (const char* env = std::getenv("YATZY_ASSETS_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
#ifdef YATZY_ASSETS_DIR
    return YATZY_ASSETS_DIR;
#else
    return "assets";
#endif
}

Content load_content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(path, "cannot be read (missing file?)");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse_content(text.str(), path);
}

Content parse_content(const std::string& text, const std::string& file) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double (1e999) is an out_of_range error.
        fail(file, std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) {
        fail(file, "must hold a JSON object");
    }
    Content content;
    const std::string field = "category_captions";
    if (!doc.contains(field)) {
        fail(file, "field \"" + field + "\" is missing");
    }
    const nlohmann::json& captions = doc[field];
    if (!captions.is_array() || captions.size() != category_count) {
        fail(file, "field \"" + field + "\" must be a list of " + std::to_string(category_count) +
                       " texts");
    }
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (!captions[i].is_string() || captions[i].get<std::string>().empty()) {
            fail(file,
                 "field \"" + field + "[" + std::to_string(i) + "]\" must be a non-empty text");
        }
        content.category_captions.push_back(captions[i].get<std::string>());
    }
    return content;
}

} // namespace yatzy
