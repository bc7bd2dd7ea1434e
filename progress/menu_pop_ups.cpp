// The menu's pop-ups with their shared dimming layer, the themes list's scroll, the exit and
// quit, the sound switch, the rewarded-advert button and the coin pop after a purchase.
#include "platform/core/debug_log.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/dim_layer.h"
#include "platform/ui/image.h"
#include "platform/ui/pop_up.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/tweens.h"
#include "platform/world/audio_source.h"

#include "base/setting_row.h"
#include "base/stored_keys.h"
#include "presentation/sounds.h"
#include "progress/menu.h"
#include "services/ad_mob_manager.h"
#include "shop/theme_controller.h"

namespace yatzy {

namespace {
// Opens and closes the menu's pop-ups over one shared dimming layer, and answers the sound, advert
// and quit buttons. An ordinary pop-up goes through open_pop_up and close_pop_up: the layer dims
// and the panel grows; later the panel shrinks, and the layer lifts only when no other listed
// pop-up is open. The no-connection panel bypasses that pair and switches at once. The sound
// setting is read from the preference store on each press, not kept in the menu, and a missing
// sound player, advert or themes controller is logged and skipped.
constexpr float coin_pop_delay = 0.9f;
constexpr float coin_pop_time = 0.5f;
constexpr float coin_back_time = 0.6f;
constexpr float coin_pop_scale = 1.2f;
} // namespace

// Each pop-up comes and goes as the scene built it (platform::PopUp): over the shared dimming
// layer, which stays while any pop-up still holds it (the exit confirmation closed over the themes
// shop leaves the shop dimmed), so the menu under an open pop-up never takes a click.
void Menu::panel_on() {
    if (platform::DimLayer* layer = platform::DimLayer::of(panel)) {
        layer->on();
    }
}

void Menu::panel_off() {
    if (platform::DimLayer* layer = platform::DimLayer::of(panel)) {
        layer->off();
    }
}

void Menu::open_no_connection() {
    platform::open_pop_up(no_connection_panel);
}

void Menu::close_no_connection() {
    platform::close_pop_up(no_connection_panel);
}

void Menu::open_not_enough() {
    platform::open_pop_up(not_enough_panel);
}

void Menu::close_not_enough() {
    platform::close_pop_up(not_enough_panel);
}

void Menu::open_themes() {
    platform::open_pop_up(store_panel);
    start_routine(scroll_starter());
}

void Menu::close_themes() {
    platform::close_pop_up(store_panel);
}

platform::Routine Menu::scroll_starter() {
    co_await platform::next_frame();
    // Stays 0 without a themes controller, which theme_scroll_value turns into 0, the list's
    // start. With 12 cards and theme 3 in use the bar goes to 3 / 12 = 0.25.
    int tile_count = 0;
    if (const ThemeController* shop = ThemeController::instance) {
        tile_count = static_cast<int>(shop->cards.size());
    } else {
        engine().log().line("Menu.scroll_starter: no themes controller is running; the themes "
                            "list stays at its start");
    }
    if (scrollbar != nullptr) {
        scrollbar->set_value(
            theme_scroll_value(engine().prefs().get_int(keys::card_theme, 0), tile_count));
    }
}

void Menu::open_gold_store() {
    platform::open_pop_up(gold_store_panel);
}

void Menu::close_gold_store() {
    platform::close_pop_up(gold_store_panel);
}

void Menu::open_exit() {
    platform::open_pop_up(exit_panel);
}

void Menu::close_exit() {
    platform::close_pop_up(exit_panel);
}

void Menu::quit() {
    engine().device().quit();
}

void Menu::set_sound_muted(bool muted) {
    Sounds* sounds = Sounds::instance;
    if (sounds == nullptr || sounds->audio_core == nullptr) {
        engine().log().line("Menu: no effects player is running; the sound switch reaches no "
                            "audio source");
        return;
    }
    sounds->audio_core->mute = muted;
}

void Menu::sound_on_off() {
    platform::PreferenceStore& prefs = engine().prefs();
    if (setting_rows::sound.is_on(prefs)) {
        if (sound_icon != nullptr) {
            sound_icon->sprite = "sound_off";
        }
        setting_rows::sound.write(prefs, false);
        set_sound_muted(true);
    } else {
        if (sound_icon != nullptr) {
            sound_icon->sprite = "sound_on";
        }
        set_sound_muted(false);
        setting_rows::sound.write(prefs, true);
    }
}

void Menu::show_ad() {
    if (AdMobManager* ads = AdMobManager::instance) {
        ads->ShowRewardedAd();
    } else {
        engine().log().line("Menu.show_ad: no advert controller is running; no advert is shown");
    }
}

void Menu::pop_coins_go() {
    if (Sounds* sounds = Sounds::instance) {
        sounds->coin_sound();
    } else {
        engine().log().line("Menu.pop_coins_go: no effects player is running");
    }
    // The coin's pop is a growing pulse, left out with reduced motion.
    if (coin_go == nullptr || setting_rows::reduced_motion.is_on(engine().prefs())) {
        return;
    }
    platform::SceneObject* coin = coin_go;
    platform::tween::scale(*coin, coin_pop_scale, coin_pop_time)
        .set_delay(coin_pop_delay)
        .set_ease(platform::Ease::OutExpo)
        .on_complete([coin] { platform::tween::scale(*coin, 1.0f, coin_back_time); });
}

} // namespace yatzy
