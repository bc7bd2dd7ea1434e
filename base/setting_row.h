// The player's settings as one table: each row is one stored value (its key, its default, the kind
// of control, the values it takes and how any other stored value reads) with what the settings
// panel shows for it. The panel builds its rows from `setting_rows::all`, every reader of a
// setting goes through its row, and the tests of bad stored values walk every row's key. Adding a
// setting is a row here and the code that uses it. Data and reading only; what a setting does is
// the code that reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {
class PreferenceStore;
} // namespace platform

namespace yatzy {

// The control the panel builds for a row: today every setting is a switch between two values.
enum class SettingKind { Switch };

struct SettingRow {
    // The panel's names for the row: "switch_<name>" (its switch, also the row's object) and
    // "<name>_text" (the switch's word).
    std::string_view name;
    std::string_view key;
    std::int32_t default_value; // read while the key is not stored
    SettingKind kind;
    // The range: the value written for on and the one written for off. Any other stored value
    // reads as `otherwise` (one of the two).
    std::int32_t on;
    std::int32_t off;
    std::int32_t otherwise;
    std::string_view caption; // as the panel shows it
    std::string_view line;    // the line under the caption
    std::string_view on_word; // the switch's word while on
    std::string_view off_word;

    // The stored value as the game takes it: the default while missing, `otherwise` out of range.
    std::int32_t read(const platform::PreferenceStore& prefs) const;
    bool is_on(const platform::PreferenceStore& prefs) const;
    void write(platform::PreferenceStore& prefs, bool is_on) const;
    // Turns the switch over; whether it is on now.
    bool flip(platform::PreferenceStore& prefs) const;
};

namespace setting_rows {

// Sound effects: the very value of the menu's sound button.
inline constexpr SettingRow sound{.name = "sound",
                                  .key = "sound",
                                  .default_value = 1,
                                  .kind = SettingKind::Switch,
                                  .on = 1,
                                  .off = 0,
                                  .otherwise = 1,
                                  .caption = "SOUND",
                                  .line = "Dice, coins and fanfares",
                                  .on_word = "ON",
                                  .off_word = "OFF"};

// The opponent's pace: as it has always played, or fast (shorter pauses).
inline constexpr SettingRow opponent_pace{.name = "pace",
                                          .key = "opponent_pace",
                                          .default_value = 0,
                                          .kind = SettingKind::Switch,
                                          .on = 1,
                                          .off = 0,
                                          .otherwise = 0,
                                          .caption = "OPPONENT PACE",
                                          .line = "Fast: shorter pauses, same play",
                                          .on_word = "FAST",
                                          .off_word = "NORMAL"};

inline constexpr SettingRow reduced_motion{.name = "motion",
                                           .key = "reduced_motion",
                                           .default_value = 0,
                                           .kind = SettingKind::Switch,
                                           .on = 1,
                                           .off = 0,
                                           .otherwise = 1,
                                           .caption = "REDUCED MOTION",
                                           .line = "No shaking or growing pulses",
                                           .on_word = "ON",
                                           .off_word = "OFF"};

inline constexpr SettingRow large_text{.name = "large_text",
                                       .key = "large_text",
                                       .default_value = 0,
                                       .kind = SettingKind::Switch,
                                       .on = 1,
                                       .off = 0,
                                       .otherwise = 1,
                                       .caption = "LARGER TEXT",
                                       .line = "Bigger letters on every screen",
                                       .on_word = "ON",
                                       .off_word = "OFF"};

// The coach: the very value of the menu's coach switch.
inline constexpr SettingRow coach{.name = "coach",
                                  .key = "coach",
                                  .default_value = 0,
                                  .kind = SettingKind::Switch,
                                  .on = 1,
                                  .off = 0,
                                  .otherwise = 0,
                                  .caption = "COACH",
                                  .line = "Best holds and boxes, fair dice",
                                  .on_word = "ON",
                                  .off_word = "OFF"};

// What the coach plays for: on, the best chance to win; off (stored 1), the most points.
inline constexpr SettingRow coach_mode{.name = "coach_mode",
                                       .key = "coach_mode",
                                       .default_value = 0,
                                       .kind = SettingKind::Switch,
                                       .on = 0,
                                       .off = 1,
                                       .otherwise = 0,
                                       .caption = "COACH PLAYS TO WIN",
                                       .line = "Off: for the most points instead",
                                       .on_word = "ON",
                                       .off_word = "OFF"};

// Every row, in the panel's order from the top.
inline constexpr std::array<const SettingRow*, 6> all = {
    &sound, &opponent_pace, &reduced_motion, &large_text, &coach, &coach_mode};

} // namespace setting_rows

} // namespace yatzy
