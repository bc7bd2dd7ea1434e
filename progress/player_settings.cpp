// The settings panel's switches, one for each row of the settings table, each a stored value of
// its own; the sound and the coach go through the menu's own switches so that its buttons and this
// panel stay in step.
#include "progress/player_settings.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/label.h"
#include "platform/ui/pop_up.h"

#include "match/coach_switch.h"
#include "presentation/how_to_script.h"
#include "presentation/text_size.h"
#include "progress/menu.h"

#include <string>
#include <string_view>

namespace yatzy {

// Runs the settings panel as a view of the preference store. Each switch changes its value,
// directly or through the component that owns it, and then calls refresh, which reads the store
// again and redraws every caption. The panel therefore shows what was stored, even when a press
// could change nothing. The dimming layer is borrowed from the running Menu, and the panel still
// opens and closes without one.
PlayerSettings* PlayerSettings::instance = nullptr;

namespace {

void show_switch(platform::Label* text, platform::SceneObject* lit, bool on,
                 std::string_view on_text, std::string_view off_text) {
    if (text != nullptr) {
        text->text = on ? on_text : off_text;
    }
    if (lit != nullptr) {
        lit->set_active(on);
    }
}

} // namespace

void PlayerSettings::awake() {
    if (instance != nullptr) {
        object().destroy();
        return;
    }
    instance = this;
}

void PlayerSettings::on_destroy() {
    // A duplicate destroyed by awake also comes through here, and must not clear the pointer to
    // the panel that stays.
    if (instance == this) {
        instance = nullptr;
    }
}

void PlayerSettings::open() {
    refresh();
    platform::open_pop_up(settings_panel); // over the menu's dimming layer, as the scene built it
}

void PlayerSettings::close() {
    platform::close_pop_up(settings_panel);
}

void PlayerSettings::refresh() {
    const platform::PreferenceStore& prefs = engine().prefs();
    for (std::size_t i = 0; i < setting_rows::all.size(); ++i) {
        const SettingRow& row = *setting_rows::all[i];
        show_switch(words[i], lits[i], row.is_on(prefs), row.on_word, row.off_word);
    }
}

void PlayerSettings::switch_setting(std::size_t row) {
    if (row >= setting_rows::all.size()) {
        engine().log().line("PlayerSettings.switch_setting: no setting " + std::to_string(row));
        return;
    }
    const SettingRow& setting = *setting_rows::all[row];
    // The sound and the coach are the menu's own switches; larger text takes effect at once.
    if (&setting == &setting_rows::sound) {
        switch_sound();
    } else if (&setting == &setting_rows::coach) {
        switch_coach();
    } else {
        const bool on = setting.flip(engine().prefs());
        TextSize* sizes = TextSize::instance;
        if (&setting == &setting_rows::large_text && sizes != nullptr) {
            sizes->apply(on);
        }
    }
    refresh();
}

void PlayerSettings::switch_sound() {
    if (Menu* menu = Menu::instance) {
        menu->sound_on_off();
    } else {
        engine().log().line("PlayerSettings.switch_sound: no menu is running; sound is unchanged");
    }
}

void PlayerSettings::switch_coach() {
    if (coach != nullptr) {
        coach->toggle();
    } else {
        engine().log().line("PlayerSettings.switch_coach: no coach switch in this scene; the coach "
                            "is unchanged");
    }
}

void PlayerSettings::how_to_play() {
    if (how_to != nullptr) {
        how_to->open_pause();
    }
}

} // namespace yatzy
