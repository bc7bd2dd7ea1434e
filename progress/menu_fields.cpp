// Menu's field table: the player's level, stake and coins, and the objects the scene wires.
#include "platform/core/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"

#include "match/dice.h"
#include "progress/menu.h"

namespace yatzy {

// Builds a table that pairs text names with the menu's members, and hands the same table to every
// caller. Object entries point at the members that hold the pointers wired by the scene, while
// value entries cover the numbers the menu keeps itself. Entries are pointers to members, not
// addresses inside one menu, so building the table needs no live Menu. The order follows the
// declarations in the class, and a new field joins the table only when a line is added here.
const platform::FieldTable& Menu::fields() {
    // Built on the first call and kept by the static; `max_bet` and `min_bet` are const members,
    // so their entries point to const int.
    static const auto table = platform::Fields<Menu>("Menu")
                                  .object("panel", &Menu::panel)
                                  .object("card_choose_panel", &Menu::card_choose_panel)
                                  .object("not_enough_panel", &Menu::not_enough_panel)
                                  .object("store_panel", &Menu::store_panel)
                                  .object("loading_panel", &Menu::loading_panel)
                                  .object("no_connection_panel", &Menu::no_connection_panel)
                                  .object("bar_content", &Menu::bar_content)
                                  .object("level_text", &Menu::level_text)
                                  .object("exp_text", &Menu::exp_text)
                                  .object("bet_text", &Menu::bet_text)
                                  .object("coins_text", &Menu::coins_text)
                                  .value("level", &Menu::level)
                                  .value("bet", &Menu::bet)
                                  .value("coins", &Menu::coins)
                                  .value("max_bet", &Menu::max_bet)
                                  .value("min_bet", &Menu::min_bet)
                                  .object("scrollbar", &Menu::scrollbar)
                                  .object("dice_0", &Menu::dice_0)
                                  .object("dice_1", &Menu::dice_1)
                                  .object("sound_icon", &Menu::sound_icon)
                                  .object("exit_panel", &Menu::exit_panel)
                                  .object("coin_go", &Menu::coin_go)
                                  .object("gold_store_panel", &Menu::gold_store_panel)
                                  .object("resume_offer", &Menu::resume_offer)
                                  .object("forfeit_panel", &Menu::forfeit_panel);
    // A reference to the static stays valid after the return, so callers need no copy.
    return table;
}

} // namespace yatzy
