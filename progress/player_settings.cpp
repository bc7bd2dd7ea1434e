// The settings panel's switches, each a stored value of its own; sound goes through the menu's own
// switch so that its button and this panel stay in step.
#include "progress/player_settings.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/label.h"
#include "platform/ui/pop_up.h"

#include "base/stored_keys.h"
#include "match/coach_advice.h"
#include "match/coach_switch.h"
#include "presentation/how_to_script.h"
#include "presentation/text_size.h"
#include "progress/menu.h"

namespace yatzy {

PlayerSettings* PlayerSettings::instance = nullptr;

namespace {

void show_switch(platform::Label* text, platform::SceneObject* lit, bool on, const char* on_text,
                 const char* off_text) {
    if (text != nullptr) {
        text->text = on ? on_text : off_text;
    }
    if (lit != nullptr) {
        lit->set_active(on);
    }
}

// A yes/no setting turned over: written as 1 or 0.
bool flip(platform::PreferenceStore& prefs, std::string_view key) {
    const bool on = prefs.get_int(key, 0) == 0;
    prefs.set_int(key, on ? 1 : 0);
    return on;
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
    // As every reader of "sound" does: anything but 0 is on.
    show_switch(sound_text, sound_lit, prefs.get_int(keys::sound, 1) != 0, "ON", "OFF");
    show_switch(pace_text, pace_lit, prefs.get_int(keys::opponent_pace, 0) == 1, "FAST", "NORMAL");
    show_switch(motion_text, motion_lit, prefs.get_int(keys::reduced_motion, 0) != 0, "ON", "OFF");
    show_switch(large_text_text, large_text_lit, prefs.get_int(keys::large_text, 0) != 0, "ON",
                "OFF");
    // As the coach reads it: on only at 1.
    show_switch(coach_text, coach_lit, prefs.get_int(keys::coach, 0) == 1, "ON", "OFF");
    show_switch(coach_mode_text, coach_mode_lit, stored_coach_mode(prefs) == CoachMode::win, "ON",
                "OFF");
}

void PlayerSettings::switch_sound() {
    if (Menu* menu = Menu::instance) {
        menu->sound_on_off();
    } else {
        engine().log().line("PlayerSettings.switch_sound: no menu is running; sound is unchanged");
    }
    refresh();
}

void PlayerSettings::switch_pace() {
    platform::PreferenceStore& prefs = engine().prefs();
    prefs.set_int(keys::opponent_pace, prefs.get_int(keys::opponent_pace, 0) == 1 ? 0 : 1);
    refresh();
}

void PlayerSettings::switch_motion() {
    flip(engine().prefs(), keys::reduced_motion);
    refresh();
}

void PlayerSettings::switch_large_text() {
    const bool large = flip(engine().prefs(), keys::large_text);
    if (TextSize* sizes = TextSize::instance) {
        sizes->apply(large);
    }
    refresh();
}

void PlayerSettings::switch_coach() {
    if (coach != nullptr) {
        coach->toggle();
    } else {
        engine().log().line("PlayerSettings.switch_coach: no coach switch in this scene; the coach "
                            "is unchanged");
    }
    refresh();
}

void PlayerSettings::switch_coach_mode() {
    platform::PreferenceStore& prefs = engine().prefs();
    const bool to_win = stored_coach_mode(prefs) != CoachMode::win;
    prefs.set_int(keys::coach_mode, to_win ? 0 : 1);
    refresh();
}

void PlayerSettings::how_to_play() {
    if (how_to != nullptr) {
        how_to->open_pause();
    }
}

} // namespace yatzy
