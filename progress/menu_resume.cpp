// The menu's side of a match saved when the app stopped: the offer to take it up again (shown
// while one is saved), which starts the game scene with its stake and game type and takes no
// stake, and the confirmation that starting a new match instead forfeits it (for this visit).
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/label.h"
#include "platform/ui/pop_up.h"

#include "base/stored_keys.h"
#include "match/match_save.h"
#include "progress/menu.h"

#include <string>

namespace yatzy {

void Menu::offer_saved_match() {
    platform::PreferenceStore& prefs = engine().prefs();
    if (prefs.get_int(keys::match_resume, 0) != 0) {
        prefs.set_int(keys::match_resume, 0); // asked for before the app stopped; asked again
    }
    // Reading it checks it: a save that cannot describe a match is removed here.
    const bool saved = match_save::load(prefs, engine().log()).has_value();
    if (resume_offer != nullptr) {
        resume_offer->set_active(saved);
    }
}

void Menu::resume_match() {
    if (is_waiting()) {
        return;
    }
    platform::Engine& e = engine();
    platform::PreferenceStore& prefs = e.prefs();
    const std::optional<MatchSave> save = match_save::load(prefs, e.log());
    if (!save.has_value()) {
        if (resume_offer != nullptr) {
            resume_offer->set_active(false);
        }
        return;
    }
    // The match goes on with its own stake and type: the end pays the stake it was played for,
    // and a rival match is not kept waiting again.
    bet = save->bet;
    if (bet_text != nullptr) {
        bet_text->text = std::to_string(bet);
    }
    prefs.set_int(keys::bet, bet);
    prefs.set_int(keys::is_multi, save->multi ? 1 : 0);
    prefs.set_int(keys::match_resume, 1);
    e.load_scene("game");
}

void Menu::open_forfeit() {
    // In the game-type pop-up's place: the choice is now between the two matches.
    if (card_choose_panel != nullptr && card_choose_panel->active_self()) {
        close_choosing();
    }
    platform::open_pop_up(forfeit_panel);
}

void Menu::close_forfeit() {
    // The saved match is kept, and offered as before.
    platform::close_pop_up(forfeit_panel);
}

void Menu::confirm_forfeit() {
    // The saved match ends when the new one starts and its save replaces it: a rival match's
    // wait cancelled, or a stake the coins do not cover, leaves it saved.
    forfeit_confirmed_ = true;
    platform::close_pop_up(forfeit_panel);
    play();
}

} // namespace yatzy
