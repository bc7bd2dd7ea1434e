// The coin store's grants: adds the coins of a completed pack purchase and refreshes the menu's
// coin label with the coin pop. A pack whose coins do not fit in the balance whole (it would pass
// the largest 32-bit value) is refused, never cut short: nothing is added, and the caller leaves
// the purchase unconfirmed. The first one created (with the menu scene) registers as
// `instance` and is kept across scenes for the whole run, since purchases can complete in any
// scene; copies made by later menu visits stay unregistered and go with their scene. It keeps no
// state and never talks to the purchase service (Purchaser does).
#pragma once

#include "platform/core/component.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {
class FieldTable;
class PreferenceStore;
} // namespace platform

namespace yatzy {

class Store : public platform::Component {
public:
    static Store* instance;
    // Its fields by name and kind (shop/store_fields.cpp): what tools read and the objects
    // registered.
    static const platform::FieldTable& fields();

    // --- links the scene sets: what this controller asks of those above it, looked up at the
    // moment of use; each says whether one was there
    std::function<bool()> show_coins; // the menu's coin label refreshed, with the coin pop

    void awake() override;
    void on_destroy() override;

    // Each adds its pack's coins; false (and nothing added) when they do not fit whole.
    bool buy_gold_1(); // 5000 coins
    bool buy_gold_2(); // 10000 coins
    bool buy_gold_3(); // 50000 coins
    bool buy_gold_4(); // 100000 coins

    // The coins of pack 1 to 4 (0 for any other number).
    static std::int32_t pack_coins(std::size_t pack);
    // Whether the balance as stored now (default 900, as the grant reads it) takes `amount` more
    // coins whole.
    static bool fits(const platform::PreferenceStore& prefs, std::int32_t amount);

private:
    bool grant(std::int32_t amount);
};

} // namespace yatzy
