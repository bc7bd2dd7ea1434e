// The names of every value the app keeps in the preference store, in one place, but for the
// player's settings, which are the rows of base/setting_row.h. Each reader still passes its own
// default at its call site: the same key is read with different defaults in different places, and
// those defaults are part of the behaviour. Names only; no accessors.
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

// --- themes ("sound", the menu's sound button, is a setting: base/setting_row.h)
inline constexpr std::string_view card_theme = "CardTheme";
inline constexpr std::string_view bg_theme = "BgTheme";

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

// --- the match saved at its latest turn boundary (match/match_save.h): one family of its own
inline constexpr std::string_view match_saved = "match_saved"; // 1 while a match is saved, else 0
inline constexpr std::string_view match_opened = "match_opened";
// One-shot: 1 from the menu's resume button until the game scene takes the saved match up.
inline constexpr std::string_view match_resume = "match_resume";
inline constexpr std::string_view match_step = "match_step";
inline constexpr std::string_view match_turn = "match_turn";
inline constexpr std::string_view match_multi = "match_multi";
inline constexpr std::string_view match_bet = "match_bet";
inline constexpr std::string_view match_my_score = "match_my_score";
inline constexpr std::string_view match_op_score = "match_op_score";
inline constexpr std::string_view match_my_bonus_score = "match_my_bonus_score";
inline constexpr std::string_view match_op_bonus_score = "match_op_bonus_score";
inline constexpr std::string_view match_my_tick = "match_my_tick";
inline constexpr std::string_view match_bot_tick = "match_bot_tick";
inline constexpr std::string_view match_player_yatzy = "match_player_yatzy";
inline constexpr std::string_view match_my_color = "match_my_color";
inline constexpr std::string_view match_my_face = "match_my_face";
inline constexpr std::string_view match_op_color = "match_op_color";
inline constexpr std::string_view match_op_face = "match_op_face";

// "match_my_" / "match_op_" followed by the category's index (0..12): the score written there,
// or -1 while the category is free.
inline std::string match_my(int category) {
    return "match_my_" + std::to_string(category);
}

inline std::string match_op(int category) {
    return "match_op_" + std::to_string(category);
}

// The turn under way (MatchSave::TurnSave). The player's: the rolls left (the roll counter),
// and "match_die_" / "match_held_" followed by the die's position (0..4): its face (0 before the
// turn's first roll) and 1 while it is held. The opponent's: "match_bot_random_" followed by
// 0..3, the random source's state as its turn began, in four 32-bit quarters (low first).
inline constexpr std::string_view match_rolls_left = "match_rolls_left";

inline std::string match_die(int die) {
    return "match_die_" + std::to_string(die);
}

inline std::string match_held(int die) {
    return "match_held_" + std::to_string(die);
}

inline std::string match_bot_random(int quarter) {
    return "match_bot_random_" + std::to_string(quarter);
}

// "bought_card_" / "bought_bg_" followed by the theme's index in decimal.
inline std::string bought_card(int index) {
    return "bought_card_" + std::to_string(index);
}

inline std::string bought_bg(int index) {
    return "bought_bg_" + std::to_string(index);
}

// --- the player's records (progress/match_records.h): running sums over every match counted (a
// match played to its end, or left through the pause panel, which counts as lost), and the last
// 50 matches in a ring of slots
inline constexpr std::string_view records_played = "records_played";
inline constexpr std::string_view records_won = "records_won";             // a tie counts as won
inline constexpr std::string_view records_finished = "records_finished";   // played to the end
inline constexpr std::string_view records_total_sum = "records_total_sum"; // of finished matches
inline constexpr std::string_view records_best = "records_best";
inline constexpr std::string_view records_run = "records_run"; // wins in a row, up to the last
inline constexpr std::string_view records_best_run = "records_best_run";
inline constexpr std::string_view records_next = "records_next"; // the slot the next match takes
inline constexpr std::string_view records_kept = "records_kept"; // slots holding a match, 0..50

// "record_match_" followed by the slot, 0 to 49: one match packed in one value (the player's
// total in bits 0-11, the opponent's in bits 12-23, bit 24 set for a match left before its end).
inline std::string record_match(int slot) {
    return "record_match_" + std::to_string(slot);
}

// "record_band_" followed by the band, 0 to 6: how many finished matches ended with the player's
// total in that band (below 100, then 50 points each, then 350 and more).
inline std::string record_band(int band) {
    return "record_band_" + std::to_string(band);
}

// --- the player's settings (the sound, the opponent's pace, reduced motion, larger text, the coach
// and what it plays for) are the rows of base/setting_row.h, keys and all

// --- the coin store (shop/purchaser.h): "granted_txn_" followed by the 16 hexadecimal digits of
// a transaction's digest; 1 once that transaction's coins are granted
inline std::string granted_txn(std::string_view digest) {
    return "granted_txn_" + std::string(digest);
}

} // namespace yatzy::keys
