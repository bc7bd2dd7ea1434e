// GameManager's field table: what tools read of the match and the objects the scene wires.
#include "platform/core/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include "match/dice.h"
#include "match/game_manager.h"
#include "match/writer.h"

namespace yatzy {

// Pairs the name of each public data member of a match with a pointer to that member, sorted by
// kind: lists of scene objects, single objects, plain values and enumerations. The entries keep
// the header's order of declaration. The static `instance`, the `open_end_panel` link and the
// private state, such as `rolling_` or `dice_look_`, have no entry. A member that is renamed or
// removed breaks the build here, but its quoted name is a separate string that the compiler does
// not check.
const platform::FieldTable& GameManager::fields() {
    // Built on the first call and reused by later ones; C++ runs this initialisation once even if
    // threads race for it. The entries hold member pointers, not values, so the table belongs to
    // no single match. The enumeration names stand in the order of the enumerators' numbers: "Bot"
    // at position 1 is Turn::Bot = 1.
    static const auto table =
        platform::Fields<GameManager>("GameManager")
            .objects("dice_list", &GameManager::dice_list)
            .objects("op_dice_list", &GameManager::op_dice_list)
            .objects("preview_texts", &GameManager::preview_texts)
            .objects("writers", &GameManager::writers)
            .objects("main_my_texts", &GameManager::main_my_texts)
            .objects("main_op_texts", &GameManager::main_op_texts)
            .value("dice_values", &GameManager::dice_values)
            .value("my_score", &GameManager::my_score)
            .value("op_score", &GameManager::op_score)
            .object("my_score_text", &GameManager::my_score_text)
            .object("op_score_text", &GameManager::op_score_text)
            .value("my_bonus_score", &GameManager::my_bonus_score)
            .value("op_bonus_score", &GameManager::op_bonus_score)
            .enumeration("turn", &GameManager::turn, {"Player", "Bot"})
            .enumeration("state", &GameManager::state, {"Playing", "Pause", "GameOver"})
            .object("panel", &GameManager::panel)
            .value("scale", &GameManager::scale)
            .objects("lights", &GameManager::lights)
            .value("count", &GameManager::count)
            .object("extra_roll_button", &GameManager::extra_roll_button)
            .object("play_button", &GameManager::play_button)
            .value("bot_yatzy", &GameManager::bot_yatzy)
            .value("player_yatzy", &GameManager::player_yatzy)
            .object("yatzy_transform", &GameManager::yatzy_transform)
            .value("white_texture", &GameManager::white_texture)
            .value("black_texture", &GameManager::black_texture)
            .object("whose_score", &GameManager::whose_score)
            .value("isMulti", &GameManager::isMulti)
            .object("roll_button", &GameManager::roll_button)
            .value("step", &GameManager::step)
            .object("bonus_my_sum_text", &GameManager::bonus_my_sum_text)
            .object("bonus_bot_sum_text", &GameManager::bonus_bot_sum_text)
            .object("my_tick", &GameManager::my_tick)
            .object("bot_tick", &GameManager::bot_tick)
            .value("values", &GameManager::values);
    // The static table outlives the call, so the returned reference stays good.
    return table;
}

} // namespace yatzy
