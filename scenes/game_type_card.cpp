// The game-type pop-up's captions.
#include "scenes/game_type_card.h"

#include "platform/core/engine.h"
#include "platform/store/preference_store.h"
#include "platform/ui/label.h"

#include "base/stored_keys.h"
#include "progress/menu.h"

#include <string>

namespace yatzy {

// Rereads the stored flag each time the object is enabled, so the captions follow the latest
// choice; a missing flag, or a value other than 1, gives the classic text.
void GameTypeCard::on_enable() {
    const bool rival = engine().prefs().get_int(keys::is_multi, 0) == 1;
    if (title != nullptr) {
        title->text = rival ? "RIVAL MATCH" : "CLASSIC MATCH";
    }
    if (line != nullptr) {
        line->text = rival ? "The computer opponent at its own pace. Needs a network connection; "
                             "the match starts after a short wait."
                           : "You against the computer opponent. The match starts at once.";
    }
    // Without a Menu instance the stake label simply keeps its earlier text.
    if (stake != nullptr && Menu::instance != nullptr) {
        stake->text = std::to_string(Menu::instance->bet);
    }
}

} // namespace yatzy
