// The coin store's grants.
#include "shop/store.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"

#include "base/stored_keys.h"
#include "base/stored_math.h"

namespace yatzy {

// Adds a pack's coins to the stored balance. Each buy method passes its pack's amount to the
// shared grant, which checks that it fits before writing, then asks for the label refresh.
Store* Store::instance = nullptr;

void Store::awake() {
    if (instance != nullptr) {
        return; // the first one stays registered
    }
    instance = this;
    object().keep_across_scenes();
}

void Store::on_destroy() {
    // An unregistered copy must not clear the registered one when it goes.
    if (instance == this) {
        instance = nullptr;
    }
}

std::int32_t Store::pack_coins(std::size_t pack) {
    static constexpr std::int32_t coins[] = {5000, 10000, 50000, 100000};
    return pack >= 1 && pack <= 4 ? coins[pack - 1] : 0;
}

bool Store::fits(const platform::PreferenceStore& prefs, std::int32_t amount) {
    // Widened to 64 bits before adding, so the sum cannot overflow: 2147480000 plus 5000 gives
    // 2147485000, past the 32-bit limit, and is refused.
    return static_cast<std::int64_t>(prefs.get_int(keys::coins, 900)) + amount <=
           stored_math::int32_max;
}

bool Store::buy_gold_1() {
    return grant(pack_coins(1));
}

bool Store::buy_gold_2() {
    return grant(pack_coins(2));
}

bool Store::buy_gold_3() {
    return grant(pack_coins(3));
}

bool Store::buy_gold_4() {
    return grant(pack_coins(4));
}

bool Store::grant(std::int32_t amount) {
    platform::Engine& e = engine();
    platform::PreferenceStore& prefs = e.prefs();
    if (!fits(prefs, amount)) {
        e.log().line("Store: " + std::to_string(amount) +
                     " coins do not fit in the balance whole; nothing is added");
        return false;
    }
    prefs.set_int(keys::coins, prefs.get_int(keys::coins, 900) + amount);
    // The coins are already written, so a missing refresh is only logged; false would tell the
    // caller that nothing was granted.
    if (!show_coins || !show_coins()) {
        e.log().line("Store: no menu is running; the coin label is not refreshed");
    }
    return true;
}

} // namespace yatzy
