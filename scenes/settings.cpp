// Reading and validating the settings file.
#include "scenes/settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace yatzy {

namespace {

[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw SettingsError(file + ": " + what);
}

std::string required_text(const nlohmann::json& doc, const std::string& file,
                          const std::string& field) {
    if (!doc.contains(field)) {
        fail(file, "field \"" + field + "\" is missing");
    }
    const nlohmann::json& v = doc[field];
    if (!v.is_string() || v.get<std::string>().empty()) {
        fail(file, "field \"" + field + "\" must be a non-empty text");
    }
    return v.get<std::string>();
}

bool is_web_address(const std::string& s) {
    for (const char* scheme : {"https://", "http://"}) {
        const std::string p = scheme;
        if (s.size() > p.size() && s.compare(0, p.size(), p) == 0) {
            // No spaces or control characters: the address goes to the system's browser as is.
            for (unsigned char c : s) {
                if (c <= ' ' || c == 0x7f) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

} // namespace

Settings load_settings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(path, "cannot be read (missing file?)");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse_settings(text.str(), path);
}

Settings parse_settings(const std::string& text, const std::string& file) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        fail(file, std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) {
        fail(file, "must hold a JSON object");
    }
    Settings s;
    s.display_name = required_text(doc, file, "display_name");
    s.store_page = required_text(doc, file, "store_page");
    if (!is_web_address(s.store_page)) {
        fail(file, "field \"store_page\" must be a web address (http:// or https://, no spaces)");
    }
    return s;
}

} // namespace yatzy
