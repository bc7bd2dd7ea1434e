// The controller of the menu's settings panel: sound effects on or off (the very value and switch
// of the menu's sound button, so both always agree), the opponent's pace (as it has always played,
// or fast), reduced motion, larger text, the coach (through the menu's own coach switch, so both
// agree), what the coach plays for (the best chance to win, or the most points), and how to play
// (the how-to panel the pause panel opens in a match). Each setting is one stored value, read where
// it takes effect; this panel only writes them and shows them. Registered as "Settings" (the name
// `Settings` itself is the publisher's account settings). One per menu scene (a second removes
// itself), reached through `instance`; the scene owns every object it refers to.
#pragma once

#include "platform/core/component.h"

namespace platform {
class FieldTable;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

class CoachSwitch;
class HowToScript;

class PlayerSettings : public platform::Component {
public:
    // --- fields (the scene wires the objects)
    static PlayerSettings* instance;
    // Its fields by name and kind (progress/player_settings_fields.cpp): what tools read and the
    // objects registered.
    static const platform::FieldTable& fields();
    platform::SceneObject* settings_panel = nullptr; // the pop-up, over the menu's dimming layer
    // Each switch: its caption ("ON"/"OFF", "NORMAL"/"FAST") and the lit part shown while on.
    platform::Label* sound_text = nullptr;
    platform::SceneObject* sound_lit = nullptr;
    platform::Label* pace_text = nullptr;
    platform::SceneObject* pace_lit = nullptr;
    platform::Label* motion_text = nullptr;
    platform::SceneObject* motion_lit = nullptr;
    platform::Label* large_text_text = nullptr;
    platform::SceneObject* large_text_lit = nullptr;
    platform::Label* coach_text = nullptr;
    platform::SceneObject* coach_lit = nullptr;
    platform::Label* coach_mode_text = nullptr; // "ON": the coach plays to win; "OFF": for points
    platform::SceneObject* coach_mode_lit = nullptr;
    CoachSwitch* coach = nullptr;  // the menu's coach switch
    HowToScript* how_to = nullptr; // the menu scene's how-to panel

    void awake() override;
    void on_destroy() override;

    void open();
    void close();
    void switch_sound();
    void switch_pace();
    void switch_motion();
    void switch_large_text();
    void switch_coach();
    void switch_coach_mode();
    void how_to_play();
    // Every switch as the store holds it.
    void refresh();
};

} // namespace yatzy
