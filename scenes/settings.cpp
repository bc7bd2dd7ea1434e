// Reading and validating the settings file. Nested fields are named in messages by their path
// ("adverts.rewarded", "products[2].price").
#include "scenes/settings.h"

#include "platform/store/regular_file.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace yatzy {

namespace {

// The checks below report through here, so each message starts with the file. Being noreturn, it
// lets a caller such as read_score_format end on a failure without returning a value.
[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw SettingsError(file + ": " + what);
}

// Top-level fields are looked up with an empty path and keep their bare name, without a leading
// dot; "adverts" and "rewarded" give "adverts.rewarded".
std::string joined(const std::string& path, const std::string& field) {
    return path.empty() ? field : path + "." + field;
}

// The result refers into the document, so it must not outlive it. The presence check has to come
// first, because indexing a const JSON object with an absent key is undefined. A field holding
// null counts as present and is left to the caller's type check.
const nlohmann::json& required(const nlohmann::json& doc, const std::string& file,
                               const std::string& path, const std::string& field) {
    if (!doc.contains(field)) {
        fail(file, "field \"" + joined(path, field) + "\" is missing");
    }
    return doc[field];
}

// Returns a copy, so the text stays valid after the parsed document is gone. The type is tested
// before the value is read, which keeps the library's own type error from replacing the message
// made here.
std::string required_text(const nlohmann::json& doc, const std::string& file,
                          const std::string& path, const std::string& field) {
    const nlohmann::json& v = required(doc, file, path, field);
    if (!v.is_string() || v.get<std::string>().empty()) {
        fail(file, "field \"" + joined(path, field) + "\" must be a non-empty text");
    }
    return v.get<std::string>();
}

// An empty object passes; whatever it lacks is reported later under the path of the absent field.
const nlohmann::json& required_object(const nlohmann::json& doc, const std::string& file,
                                      const std::string& path, const std::string& field) {
    const nlohmann::json& v = required(doc, file, path, field);
    if (!v.is_object()) {
        fail(file, "field \"" + joined(path, field) + "\" must be an object");
    }
    return v;
}

bool is_web_address(const std::string& s) {
    for (const char* scheme : {"https://", "http://"}) {
        const std::string p = scheme;
        if (s.size() > p.size() && s.compare(0, p.size(), p) == 0) {
            // No spaces or control characters: the address goes to the system's browser as is.
            for (unsigned char c : s) {
                // The unsigned type matters here: bytes of non-ASCII text are above 0x7f and pass,
                // whereas as negative signed values they would compare below the space and be
                // refused.
                if (c <= ' ' || c == 0x7f) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

// "publisher/0123456789": a publisher identifier of letters, digits, '-' and '_', a slash and a
// unit number of exactly ten digits.
bool is_advert_unit(const std::string& s) {
    // The split is at the first slash. A second one would land in the unit part and fail the digit
    // test, so exactly one slash can pass.
    const auto slash = s.find('/');
    if (slash == std::string::npos || slash == 0) {
        return false;
    }
    for (std::size_t i = 0; i < slash; ++i) {
        // The character functions are defined only for values of unsigned char and EOF, so a
        // possibly negative char is converted first.
        const auto c = static_cast<unsigned char>(s[i]);
        if (std::isalnum(c) == 0 && c != '-' && c != '_') {
            return false;
        }
    }
    const std::string unit = s.substr(slash + 1);
    if (unit.size() != 10) {
        return false;
    }
    for (unsigned char c : unit) {
        if (std::isdigit(c) == 0) {
            return false;
        }
    }
    return true;
}

// Exactly `length` characters from the identifier alphabet (letters, digits, '-' and '_').
bool is_identifier(const std::string& s, std::size_t length) {
    if (s.size() != length) {
        return false;
    }
    for (unsigned char c : s) {
        if (std::isalnum(c) == 0 && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

// Accepts upper and lower case. A "0x" prefix is refused, since x is no hexadecimal digit.
bool is_hex(const std::string& s, std::size_t length) {
    if (s.size() != length) {
        return false;
    }
    for (unsigned char c : s) {
        if (std::isxdigit(c) == 0) {
            return false;
        }
    }
    return true;
}

AdvertUnits read_adverts(const nlohmann::json& doc, const std::string& file) {
    const nlohmann::json& ads = required_object(doc, file, "", "adverts");
    AdvertUnits units;
    // Each pair ties a field's name to the member it fills, so both units go through the same
    // checks. Another unit needs only another pair here, of the same type as these, because a
    // braced list in a range-for must have a single element type.
    for (auto [field, out] :
         {std::pair{"interstitial", &units.interstitial}, std::pair{"rewarded", &units.rewarded}}) {
        *out = required_text(ads, file, "adverts", field);
        if (!is_advert_unit(*out)) {
            fail(file, std::string("field \"adverts.") + field +
                           "\" must be a publisher identifier and a 10-digit unit number "
                           "joined by \"/\"");
        }
    }
    return units;
}

// Looks up "adverts" again instead of relying on read_adverts, so the two readers can run in
// either order.
AdvertReward read_advert_reward(const nlohmann::json& doc, const std::string& file) {
    const nlohmann::json& ads = required_object(doc, file, "", "adverts");
    const nlohmann::json& reward = required_object(ads, file, "adverts", "reward");
    AdvertReward out;
    out.type = required_text(reward, file, "adverts.reward", "type");
    const nlohmann::json& amount = required(reward, file, "adverts.reward", "amount");
    // Fractions such as 0.5 are accepted and zero is not. The is_number test guards the
    // conversion, which would otherwise throw the library's exception in place of a SettingsError.
    if (!amount.is_number() || !(amount.get<double>() > 0.0)) {
        fail(file, "field \"adverts.reward.amount\" must be a positive number");
    }
    out.amount = amount.get<double>();
    return out;
}

// The match is exact and case-sensitive, and there is no default: an unknown format stops the
// loading.
ScoreFormat read_score_format(const nlohmann::json& board, const std::string& file,
                              const std::string& path) {
    const std::string format = required_text(board, file, path, "score_format");
    if (format == "number") {
        return ScoreFormat::Number;
    }
    if (format == "level_and_experience") {
        return ScoreFormat::LevelAndExperience;
    }
    fail(file,
         "field \"" + path + ".score_format\" must be \"number\" or \"level_and_experience\"");
}

// A board's place in the array comes from leaderboard_fields, not from the order in the file, so
// that list and the array's size have to stay in step.
std::array<LeaderboardSetting, 3> read_leaderboards(const nlohmann::json& doc,
                                                    const std::string& file) {
    const nlohmann::json& boards = required_object(doc, file, "", "leaderboards");
    std::array<LeaderboardSetting, 3> out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::string path = std::string("leaderboards.") + leaderboard_fields[i];
        const nlohmann::json& board =
            required_object(boards, file, "leaderboards", leaderboard_fields[i]);
        out[i].id = required_text(board, file, path, "id");
        if (!is_identifier(out[i].id, 18)) {
            fail(file, "field \"" + path +
                           ".id\" must be an identifier of 18 letters, digits, '-' or '_'");
        }
        // Comparing only with the boards already read covers each pair once: the third is checked
        // against the first and second, the first against none. The message names the later of the
        // two.
        for (std::size_t j = 0; j < i; ++j) {
            if (out[j].id == out[i].id) {
                fail(file, "field \"" + path + ".id\" repeats another leaderboard's identifier");
            }
        }
        out[i].title = required_text(board, file, path, "title");
        out[i].score_format = read_score_format(board, file, path);
    }
    return out;
}

std::array<ProductSetting, 4> read_products(const nlohmann::json& doc, const std::string& file) {
    const nlohmann::json& list = required(doc, file, "", "products");
    std::array<ProductSetting, 4> out;
    // The array test is needed beside the size test, because size() on a JSON object counts its
    // members and an object with four fields would match.
    if (!list.is_array() || list.size() != out.size()) {
        fail(file, "field \"products\" must list the four coin packs gems_1 to gems_4");
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::string path = "products[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            fail(file, "field \"" + path + "\" must be an object");
        }
        // Position decides the identifier: entry 0 must be "gems_1" and entry 3 "gems_4". This
        // fixes the order of the packs and also rules out duplicates among these ids.
        const std::string expected = "gems_" + std::to_string(i + 1);
        out[i].id = required_text(list[i], file, path, "id");
        if (out[i].id != expected) {
            fail(file, "field \"" + path + ".id\" must be \"" + expected + "\"");
        }
        out[i].store_id = required_text(list[i], file, path, "store_id");
        out[i].title = required_text(list[i], file, path, "title");
        out[i].description = required_text(list[i], file, path, "description");
        out[i].price = required_text(list[i], file, path, "price");
    }
    return out;
}

// Emptiness is tested before the format, so an empty key gets the general message about non-empty
// text and not the one about digits.
AnalyticsKeys read_analytics(const nlohmann::json& doc, const std::string& file) {
    const nlohmann::json& keys = required_object(doc, file, "", "analytics");
    AnalyticsKeys out;
    out.game_key = required_text(keys, file, "analytics", "game_key");
    if (!is_hex(out.game_key, 32)) {
        fail(file, "field \"analytics.game_key\" must be 32 hexadecimal digits");
    }
    out.secret_key = required_text(keys, file, "analytics", "secret_key");
    if (!is_hex(out.secret_key, 40)) {
        fail(file, "field \"analytics.secret_key\" must be 40 hexadecimal digits");
    }
    return out;
}

} // namespace

Settings load_settings(const std::string& path) {
    std::string text;
    // An empty result from read_asset means success; otherwise it is the reason. Only "missing"
    // gets its own wording, and other reasons are quoted as they are.
    if (const std::string why = platform::read_asset(path, text); !why.empty()) {
        fail(path,
             why == "missing" ? "cannot be read (missing file?)" : "cannot be read (" + why + ")");
    }
    return parse_settings(text, path);
}

// Here `file` serves only as the prefix of messages; nothing is opened. The first failing check
// throws, so a caller gets complete settings or none. Fields that no reader asks for are ignored.
Settings parse_settings(const std::string& text, const std::string& file) {
    nlohmann::json doc;
    try {
        // Only the parsing is inside the try block, so the readers below have to check types
        // themselves before converting values.
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double (1e999) is an out_of_range error.
        fail(file, std::string("is not valid JSON (") + e.what() + ")");
    }
    // Valid JSON can also be a bare number or a list, and the field lookups below need an object.
    if (!doc.is_object()) {
        fail(file, "must hold a JSON object");
    }
    Settings s;
    // The order of these calls decides which problem is reported when a file has several.
    s.display_name = required_text(doc, file, "", "display_name");
    s.store_page = required_text(doc, file, "", "store_page");
    if (!is_web_address(s.store_page)) {
        fail(file, "field \"store_page\" must be a web address (http:// or https://, no spaces)");
    }
    s.adverts = read_adverts(doc, file);
    s.advert_reward = read_advert_reward(doc, file);
    s.leaderboards = read_leaderboards(doc, file);
    s.products = read_products(doc, file);
    s.analytics = read_analytics(doc, file);
    return s;
}

} // namespace yatzy
