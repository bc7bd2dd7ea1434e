// Reading and validating the content file, and the folder the build names for it.
#include "scenes/content.h"

#include "platform/store/regular_file.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace yatzy {

namespace {

using nlohmann::json;

// Turns the content file's JSON text into a Content, or throws ContentError at the first problem
// found. load_content reads the bytes and hands them to parse_content, which parses them and then
// fills the captions, both theme lists and the gifts in turn. Each of those steps fetches its list
// through required, checks the values with whole, text and color, and reports a bad one through
// fail. Nothing is shared between calls, and a Content half filled when a check throws never
// reaches the caller.
constexpr std::size_t category_count = 13;

// Never returns, so the helpers below can go on after a failed check as if the value were good.
[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw ContentError(file + ": " + what);
}

std::string quoted(const std::string& field) {
    return "field \"" + field + "\"";
}

std::string item(const std::string& list, std::size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// `key` is what is looked up in `doc`; `field` is the full path for the message, such as key
// "price" with field "card_themes[2].price". The result refers into `doc`, which must outlive it.
// A key present with a null value passes here and is left to the caller's type check.
const json& required(const json& doc, const std::string& file, const std::string& key,
                     const std::string& field) {
    if (!doc.is_object() || !doc.contains(key)) {
        fail(file, quoted(field) + " is missing");
    }
    return doc[key];
}

// A whole number within [lo, hi] (the 32-bit range unless narrower).
std::int32_t whole(const json& v, const std::string& file, const std::string& field,
                   std::int64_t lo = std::numeric_limits<std::int32_t>::min(),
                   std::int64_t hi = std::numeric_limits<std::int32_t>::max()) {
    // True for signed and unsigned integers, false for 3.0, which JSON parsing stores as a
    // floating-point number.
    bool ok = v.is_number_integer();
    std::int64_t n = 0;
    // Compared while still unsigned, since a value above the signed 64-bit range could turn
    // negative when converted and slip under `hi`. With the default limits 3000000000 exceeds
    // 2147483647, so ok becomes false. The cast of `hi` needs it to be non-negative.
    if (ok && v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        ok = u <= static_cast<std::uint64_t>(hi);
        n = ok ? static_cast<std::int64_t>(u) : 0;
    } else if (ok) {
        n = v.get<std::int64_t>();
    }
    if (!ok || n < lo || n > hi) {
        fail(file, quoted(field) + " must be a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi));
    }
    return static_cast<std::int32_t>(n);
}

std::string text(const json& v, const std::string& file, const std::string& field) {
    // The type is tested first because get<std::string>() on another type throws the JSON
    // library's own exception, not a ContentError.
    if (!v.is_string() || v.get<std::string>().empty()) {
        fail(file, quoted(field) + " must be a non-empty text");
    }
    return v.get<std::string>();
}

// [red, green, blue] or [red, green, blue, alpha], each 0 to 255.
platform::Color color(const json& v, const std::string& file, const std::string& field) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        fail(file, quoted(field) + " must be a list of 3 or 4 whole numbers from 0 to 255 (red, "
                                   "green, blue and optionally alpha)");
    }
    // Alpha starts at 255, so [10, 20, 30] comes out opaque. The size check above keeps the loop
    // within these four entries.
    int c[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < v.size(); ++i) {
        c[i] = whole(v[i], file, item(field, i), 0, 255);
    }
    return platform::Color::rgb255(c[0], c[1], c[2], c[3]);
}

std::vector<ThemeContent> themes(const json& doc, const std::string& file, const std::string& key,
                                 std::size_t at_least) {
    const json& list = required(doc, file, key, key);
    if (!list.is_array() || list.size() < at_least) {
        fail(file,
             quoted(key) + " must be a list of at least " + std::to_string(at_least) + " themes");
    }
    std::vector<ThemeContent> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = item(key, i);
        if (!list[i].is_object()) {
            fail(file, quoted(at) + " must be an object with \"name\", \"color\" and \"price\"");
        }
        ThemeContent t;
        t.name = text(required(list[i], file, "name", at + ".name"), file, at + ".name");
        t.color = color(required(list[i], file, "color", at + ".color"), file, at + ".color");
        t.price = whole(required(list[i], file, "price", at + ".price"), file, at + ".price", 0);
        if (i == 0 && t.price != 0) {
            fail(file,
                 quoted(at + ".price") + " must be 0: the first theme is owned from the start");
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<GiftContent> gifts(const json& doc, const std::string& file) {
    const std::string key = "daily_gifts";
    const json& list = required(doc, file, key, key);
    // The exact count also guarantees that out[0] exists for the check after the loop.
    if (!list.is_array() || list.size() != daily_gift_count) {
        fail(file, quoted(key) + " must be a list of exactly " + std::to_string(daily_gift_count) +
                       " gifts");
    }
    std::vector<GiftContent> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = item(key, i);
        if (!list[i].is_object()) {
            fail(file, quoted(at) + " must be an object with \"value\" and \"type\"");
        }
        GiftContent g;
        g.value = whole(required(list[i], file, "value", at + ".value"), file, at + ".value", 1);
        // Any 32-bit whole number is accepted, negative ones included; only the first gift's type
        // is restricted.
        g.type = whole(required(list[i], file, "type", at + ".type"), file, at + ".type");
        out.push_back(g);
    }
    // The first gift is paid on the first frame of a fresh install; as coins it stores the
    // balance the menu shows, before any reader with another default sees the key absent.
    if (out[0].type != 0) {
        fail(file, quoted(key + "[0].type") + " must be 0: the first gift is a coin gift");
    }
    return out;
}

std::vector<std::string> captions(const json& doc, const std::string& file) {
    const std::string field = "category_captions";
    const json& list = required(doc, file, field, field);
    // The texts keep the file's order, so a caption's index is its category's index.
    if (!list.is_array() || list.size() != category_count) {
        fail(file,
             quoted(field) + " must be a list of " + std::to_string(category_count) + " texts");
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        out.push_back(text(list[i], file, item(field, i)));
    }
    return out;
}

} // namespace

std::string built_assets_dir() {
#ifdef YATZY_ASSETS_DIR
    return YATZY_ASSETS_DIR;
#else
    return "assets";
#endif
}

Content load_content(const std::string& path) {
    std::string body;
    // An empty result means the file was read into `body`; otherwise it is the reason for the
    // failure.
    if (const std::string why = platform::read_asset(path, body); !why.empty()) {
        fail(path,
             why == "missing" ? "cannot be read (missing file?)" : "cannot be read (" + why + ")");
    }
    return parse_content(body, path);
}

Content parse_content(const std::string& body, const std::string& file) {
    json doc;
    try {
        doc = json::parse(body);
    } catch (const json::exception& e) {
        // Not only syntax: a number too large for a double (1e999) is an out_of_range error.
        fail(file, std::string("is not valid JSON (") + e.what() + ")");
    }
    // Valid JSON such as [] or 5 gets its own message here, not one about a missing field.
    if (!doc.is_object()) {
        fail(file, "must hold a JSON object");
    }
    Content content;
    // The order of these calls decides which problem is reported when the file has several.
    content.category_captions = captions(doc, file);
    content.card_themes = themes(doc, file, "card_themes", min_card_themes);
    content.bg_themes = themes(doc, file, "bg_themes", 1);
    content.daily_gifts = gifts(doc, file);
    return content;
}

} // namespace yatzy
