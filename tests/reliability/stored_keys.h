// Every key of the store that the app reads or writes, and the extreme values the tests of bad
// stored values put under each. Theme keys run over more themes than the content sells, since a
// stored index may point past the end.
#pragma once

#include "base/setting_row.h"
#include "base/stored_keys.h"
#include "progress/match_records.h"
#include "shop/purchaser.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Card and background theme keys tried: "bought_card_0" .. "bought_card_<n-1>", and so for
// "bought_bg_".
inline constexpr int theme_keys_tried = 24;

// Each entry is the set of keys one case writes: every key of its own alone, and each theme family
// ("bought_card_0" .. "bought_card_<n-1>", "bought_bg_0" ..) together, since the shop reads a
// family's keys side by side, each for its own theme. The saved match's keys are read together
// too: alone, any but "match_saved" and "match_resume" is no save at all (bad_saved_match_test
// puts each into an otherwise good save).
// Every key of the saved match.
inline std::vector<std::string> match_save_keys() {
    namespace k = yatzy::keys;
    std::vector<std::string> keys;
    for (const std::string_view key :
         {k::match_saved, k::match_opened, k::match_resume, k::match_step, k::match_turn,
          k::match_multi, k::match_bet, k::match_my_score, k::match_op_score,
          k::match_my_bonus_score, k::match_op_bonus_score, k::match_my_tick, k::match_bot_tick,
          k::match_player_yatzy, k::match_my_color, k::match_my_face, k::match_op_color,
          k::match_op_face}) {
        keys.emplace_back(key);
    }
    for (int c = 0; c < 13; ++c) {
        keys.push_back(k::match_my(c));
        keys.push_back(k::match_op(c));
    }
    keys.emplace_back(k::match_rolls_left);
    for (int d = 0; d < 5; ++d) {
        keys.push_back(k::match_die(d));
        keys.push_back(k::match_held(d));
    }
    for (int q = 0; q < 4; ++q) {
        keys.push_back(k::match_bot_random(q));
    }
    return keys;
}

inline std::vector<std::vector<std::string>> stored_key_cases() {
    namespace k = yatzy::keys;
    std::vector<std::vector<std::string>> cases;
    for (const std::string_view key : {k::coins,
                                       k::bet,
                                       k::user_level,
                                       k::exp,
                                       k::diamonds,
                                       k::is_multi,
                                       k::positive_winner,
                                       k::number_of_play,
                                       k::total_yatzy,
                                       k::user_first,
                                       k::card_theme,
                                       k::bg_theme,
                                       k::gift,
                                       k::year,
                                       k::month,
                                       k::day,
                                       k::hour,
                                       k::minute,
                                       k::millisecond,
                                       k::session,
                                       k::double_coins,
                                       k::rate,
                                       k::play_again,
                                       k::new_game_starter,
                                       k::session_count,
                                       k::longtime_notif,
                                       k::match_saved,
                                       k::match_resume}) {
        cases.push_back({std::string(key)});
    }
    // Every setting's key: the rows of the settings table.
    for (const yatzy::SettingRow* row : yatzy::setting_rows::all) {
        cases.push_back({std::string(row->key)});
    }
    // The record of a granted purchase: the first transaction the purchase service hands out,
    // the one a walk's coin pack gets.
    cases.push_back({yatzy::granted_transaction_key("txn-1")});
    // The records: their running sums, read and written side by side; the ring of the last
    // matches with its two indexes; the bands of the distribution.
    cases.push_back({std::string(k::records_played), std::string(k::records_won),
                     std::string(k::records_finished), std::string(k::records_total_sum),
                     std::string(k::records_best), std::string(k::records_run),
                     std::string(k::records_best_run)});
    std::vector<std::string> ring = {std::string(k::records_next), std::string(k::records_kept)};
    for (int slot = 0; slot < yatzy::match_records::slots; ++slot) {
        ring.push_back(k::record_match(slot));
    }
    cases.push_back(std::move(ring));
    std::vector<std::string> bands;
    for (int band = 0; band < yatzy::match_records::bands; ++band) {
        bands.push_back(k::record_band(band));
    }
    cases.push_back(std::move(bands));
    for (const auto family : {&k::bought_card, &k::bought_bg}) {
        std::vector<std::string> keys;
        for (int n = 0; n < theme_keys_tried; ++n) {
            keys.push_back(family(n));
        }
        cases.push_back(std::move(keys));
    }
    cases.push_back(match_save_keys());
    return cases;
}

inline const std::vector<std::int32_t>& extreme_values() {
    static const std::vector<std::int32_t> values = {INT32_MIN, -1, 0, 1, 7, INT32_MAX};
    return values;
}

} // namespace test
