// A theme tile: its three looks, putting its theme in use and buying it.
#include "shop/theme_object.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/analytics.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "base/analytics_events.h"
#include "base/stored_keys.h"
#include "base/stored_math.h"
#include "shop/theme_controller.h"

#include <string>

namespace yatzy {

namespace {

// Switches a shop tile between for sale, owned and in use, and stores what was bought or chosen.
// ThemeController sets the price and the first look; after that buy() and set_in_use() change the
// tile and the preference store together. The look has no field of its own: look() reads it back
// from the use button's active state and caption.
void set_shown(platform::SceneObject* o, bool shown) {
    if (o != nullptr) {
        o->set_active(shown);
    }
}

} // namespace

void ThemeObject::set_price(std::int32_t money) {
    price = money;
    if (price_text != nullptr) {
        price_text->text = std::to_string(money);
    }
}

void ThemeObject::show_use_button(const char* caption) {
    set_shown(sell_go, false);
    set_shown(use_go, true);
    if (use_text != nullptr) {
        use_text->text = caption;
    }
}

void ThemeObject::set_use_color(float r, float g, float b) {
    if (use_go == nullptr) {
        return;
    }
    if (auto* image = use_go->get_component<platform::Image>()) {
        image->color = platform::Color{r, g, b, 1.0f};
    }
}

void ThemeObject::set_bought() {
    show_use_button("USE");
    set_use_color(1.0f, 1.0f, 1.0f);
}

void ThemeObject::set_sell() {
    set_shown(sell_go, true);
    set_shown(use_go, false);
}

void ThemeObject::set_in_use_card() {
    set_in_use(true);
}

void ThemeObject::set_in_use_bg() {
    set_in_use(false);
}

void ThemeObject::set_in_use(bool card) {
    show_use_button("IN USE");
    const std::string_view key = card ? keys::card_theme : keys::bg_theme;
    platform::PreferenceStore& prefs = engine().prefs();
    // The theme in use until now (the tile at the stored index) goes back to owned.
    if (ThemeController* shop = ThemeController::instance) {
        // Must run before the key is overwritten below. With 2 stored and this tile at index 5,
        // tile 2 goes back to owned and then 5 is stored; after the write the lookup would find
        // this tile, and tile 2 would keep its "IN USE" caption.
        ThemeObject* previous = shop->tile_in_use(card);
        if (previous != nullptr && previous != this) {
            previous->set_bought();
        }
    } else if (prefs.get_int(key, 0) != index) {
        engine().log().line("ThemeObject: no themes controller is running; the theme in use "
                            "before is not shown as owned");
    }
    prefs.set_int(key, index);
    set_use_color(0.0f, 1.0f, 0.0f);
}

void ThemeObject::buy_card() {
    buy(true);
}

void ThemeObject::buy_bg() {
    buy(false);
}

bool ThemeObject::buy(bool card) {
    platform::Engine& e = engine();
    platform::PreferenceStore& prefs = e.prefs();
    // A price equal to the balance passes: 900 coins against a price of 900 leave 0. A price of
    // 1000 gives -100, and the method returns with nothing stored.
    if (stored_math::sub(prefs.get_int(keys::coins, 900), price) < 0) {
        if (!open_not_enough || !open_not_enough()) {
            e.log().line("ThemeObject: no menu is running; the not-enough-coins pop-up is not "
                         "shown");
        }
        return false;
    }
    if (card) {
        analytics_events::theme_bought(e.analytics(), index);
    }
    // Buying makes the tile owned but does not select it; the theme in use changes in set_in_use()
    // alone.
    show_use_button("USE");
    set_use_color(1.0f, 1.0f, 1.0f);
    prefs.set_int(keys::coins, stored_math::sub(prefs.get_int(keys::coins, 900), price));
    prefs.set_int(card ? keys::bought_card(index) : keys::bought_bg(index), 1);
    if (!show_coins || !show_coins()) {
        e.log().line("ThemeObject: no menu is running; the coin label is not refreshed");
    }
    return true;
}

ThemeObject::Look ThemeObject::look() const {
    if (use_go == nullptr || !use_go->active_self()) {
        return Look::ForSale;
    }
    // Compares with the caption set_in_use() writes, so the two texts must change together.
    // Without a caption label, a visible use button reads as owned.
    return use_text != nullptr && use_text->text == "IN USE" ? Look::InUse : Look::Owned;
}

} // namespace yatzy
