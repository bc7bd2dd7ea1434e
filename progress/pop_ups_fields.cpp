// PopUps' field table: it holds only the game scene's pop-up objects.
#include "platform/core/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "progress/pop_ups.h"

namespace yatzy {

// Builds a single table that pairs a name with the address of each scene-wired PopUps member, then
// hands the same table to every caller. The entries are member pointers rather than objects, so
// the table holds no scene state and does not depend on PopUps::instance being set.
const platform::FieldTable& PopUps::fields() {
    // Built on the first call only. The compiler does not tie a string to its member, so renaming
    // a member leaves the name here unchanged.
    static const auto table = platform::Fields<PopUps>("PopUps")
                                  .object("panel", &PopUps::panel)
                                  .object("winlost_panel", &PopUps::winlost_panel)
                                  .object("pause_panel", &PopUps::pause_panel)
                                  .object("my_score_text", &PopUps::my_score_text)
                                  .object("op_score_text", &PopUps::op_score_text)
                                  .object("you_win_text", &PopUps::you_win_text)
                                  .object("you_lost_text", &PopUps::you_lost_text)
                                  .object("reward_coin_text", &PopUps::reward_coin_text)
                                  .object("reward_exp_text", &PopUps::reward_exp_text)
                                  .object("fireworks", &PopUps::fireworks)
                                  .object("forfeit_note", &PopUps::forfeit_note);
    return table;
}

} // namespace yatzy
