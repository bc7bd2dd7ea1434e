// What belongs to the publisher's accounts, read from assets/settings.json: the app's display
// name, the address of its page in the app store, the two advert units and the reward of a rewarded
// advert, the three leaderboards,
// the four coin packs as the store account lists them, and the analytics project's keys. Loaded
// and validated once when the app is registered; a missing or malformed file or field is a
// SettingsError naming the file and the field.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

namespace yatzy {

// Advert units in the advertising service's own form: the account's publisher identifier and a
// 10-digit unit number joined by "/".
struct AdvertUnits {
    std::string interstitial;
    std::string rewarded;
};

// What a rewarded advert pays, as the advert account reports it to the app: a type ("coins") and
// a positive amount.
struct AdvertReward {
    std::string type;
    double amount = 0.0;
};

// How a leaderboard's scores are written, as the game-services project sets each board's format
// ("score_format" in the file): the number as posted ("number"), or the level and the experience
// the best player's score packs ("level_and_experience": "Level 3 · 420 experience").
enum class ScoreFormat { Number, LevelAndExperience };

// One leaderboard of the game-services project: its 18-character identifier, the title the
// sandbox's leaderboard screen shows and how that screen writes the board's scores.
struct LeaderboardSetting {
    std::string id;
    std::string title;
    ScoreFormat score_format = ScoreFormat::Number;
};

// One coin pack as the store account lists it. `id` is the app's product identifier ("gems_1"
// to "gems_4"); the title, description and price are what the sandbox store reports as the
// localized texts.
struct ProductSetting {
    std::string id;
    std::string store_id;
    std::string title;
    std::string description;
    std::string price;
};

// The analytics project: a 32-digit and a 40-digit hexadecimal key.
struct AnalyticsKeys {
    std::string game_key;
    std::string secret_key;
};

struct Settings {
    std::string display_name;
    std::string store_page; // an http:// or https:// address
    AdvertUnits adverts;
    AdvertReward advert_reward; // "adverts.reward" in the file
    // Best player, most matches played, most Yatzy marks: the order of GPGSIds.
    std::array<LeaderboardSetting, 3> leaderboards;
    std::array<ProductSetting, 4> products; // packs 1 to 4, "gems_1" to "gems_4"
    AnalyticsKeys analytics;
};

// The field names of the three leaderboards in the file, in the order of Settings::leaderboards.
inline constexpr std::array<const char*, 3> leaderboard_fields = {
    "leaderboard_best_yatzy_player", "leaderboard_most_addicted_player",
    "leaderboard_total_number_of_yatzy"};

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and validates a settings file; throws SettingsError.
Settings load_settings(const std::string& path);
// Validates settings given as text; `file` names it in messages.
Settings parse_settings(const std::string& text, const std::string& file);

} // namespace yatzy
