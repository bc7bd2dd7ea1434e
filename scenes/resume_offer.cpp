// The saved match's caption on the menu's offer.
#include "scenes/resume_offer.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

#include "match/match_save.h"

#include <algorithm>
#include <string>

namespace yatzy {

void ResumeOffer::awake() {
    title_id_ = title != nullptr ? title->id() : 0;
}

platform::SceneObject* ResumeOffer::live_title() const {
    return title_id_ != 0 ? engine().object_by_id(title_id_) : nullptr;
}

void ResumeOffer::on_enable() {
    if (platform::SceneObject* t = live_title()) {
        t->set_active(false);
    }
    const std::optional<MatchSave> save = match_save::load(engine().prefs(), engine().log());
    if (line == nullptr || !save.has_value()) {
        return;
    }
    // The turn under way: the player's next, or the opponent's answer to the player's last.
    const int turn = std::clamp(save->turn == 0 ? save->step + 1 : save->step, 1, MatchSave::cells);
    line->text = "You " + std::to_string(save->my_score) + " \u2013 " +
                 std::to_string(save->op_score) + (save->multi ? " Rival" : " Opponent") +
                 "  \u00b7  turn " + std::to_string(turn) + " of " +
                 std::to_string(MatchSave::cells);
}

void ResumeOffer::on_disable() {
    if (platform::SceneObject* t = live_title()) {
        t->set_active(true);
    }
}

} // namespace yatzy
