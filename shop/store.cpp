// The coin store's grants.
#include "shop/store.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"

#include "base/stored_keys.h"
#include "base/stored_math.h"

namespace yatzy {

// Adds a pack's fixed number of coins to the stored balance, then asks the menu to refresh its
// label. The first object to awake registers in instance and outlives its scene; later ones leave
// that pointer alone, also when they are destroyed.
Store* Store::instance = nullptr;

void Store::awake() {
    if (instance != nullptr) {
        return; // the first one stays registered
    }
    instance = this;
    object().keep_across_scenes();
}

void Store::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Store::buy_gold_1() {
    grant(5000);
}

void Store::buy_gold_2() {
    grant(10000);
}

void Store::buy_gold_3() {
    grant(50000);
}

void Store::buy_gold_4() {
    grant(100000);
}

void Store::grant(std::int32_t amount) {
    platform::Engine& e = engine();
    platform::PreferenceStore& prefs = e.prefs();
    // A balance never stored counts as 900, so a first pack of 5000 stores 5900.
    prefs.set_int(keys::coins, stored_math::add(prefs.get_int(keys::coins, 900), amount));
    if (!show_coins || !show_coins()) {
        e.log().line("Store: no menu is running; the coin label is not refreshed");
    }
}

} // namespace yatzy
