// The names of every value the app keeps in the preference store, in one place. Each reader still
// passes its own default at its call site: the same key is read with different defaults in
// different places, and those defaults are part of the behaviour. Names only; no accessors.
#pragma once

#include <string>
#include <string_view>

namespace yatzy::keys {

// --- the economy and progress
inline constexpr std::string_view coins = "coins";
inline constexpr std::string_view bet = "bet";
inline constexpr std::string_view user_level = "user_level";
inline constexpr std::string_view exp = "exp";
inline constexpr std::string_view diamonds = "diamonds";

// --- the match
inline constexpr std::string_view is_multi = "isMulti";
inline constexpr std::string_view positive_winner = "positive_winner";
inline constexpr std::string_view number_of_play = "number_of_play";
inline constexpr std::string_view total_yatzy = "total_yatzy";
inline constexpr std::string_view user_first = "user_first";

// --- settings and themes
inline constexpr std::string_view sound = "sound";
inline constexpr std::string_view card_theme = "CardTheme";
inline constexpr std::string_view bg_theme = "BgTheme";

// --- the coach: 1 while it is on (default 0, off)
inline constexpr std::string_view coach = "coach";

// --- the daily gift
inline constexpr std::string_view gift = "gift";
inline constexpr std::string_view year = "year";
inline constexpr std::string_view month = "month";
inline constexpr std::string_view day = "day";
inline constexpr std::string_view hour = "hour";
inline constexpr std::string_view minute = "minute";
inline constexpr std::string_view millisecond = "millisecond";
inline constexpr std::string_view session = "Session";
inline constexpr std::string_view double_coins = "double_coins";

// --- one-shot flags and counters
inline constexpr std::string_view rate = "rate";
inline constexpr std::string_view play_again = "play_again";
inline constexpr std::string_view new_game_starter = "new_game_starter";
inline constexpr std::string_view session_count = "SessionCount";
inline constexpr std::string_view longtime_notif = "longtime_notif";

// "bought_card_" / "bought_bg_" followed by the theme's index in decimal.
inline std::string bought_card(int index) {
    return "bought_card_" + std::to_string(index);
}

inline std::string bought_bg(int index) {
    return "bought_bg_" + std::to_string(index);
}

} // namespace yatzy::keys
