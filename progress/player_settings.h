// The controller of the menu's settings panel: one switch for each row of the settings table
// (base/setting_row.h: the sound, the opponent's pace, reduced motion, larger text, the coach and
// what it plays for), and how to play (the how-to panel the pause panel opens in a match). The
// sound goes through the menu's own sound button and the coach through the menu's coach switch,
// so both always agree. Each setting is one stored value, read where it takes effect; this panel
// only writes them and shows them. Registered as "Settings" (the name `Settings` itself is the
// publisher's account settings). One per menu scene (a second removes itself), reached through
// `instance`; the scene owns every object it refers to.
#pragma once

#include "platform/core/component.h"

#include "base/setting_row.h"

#include <array>
#include <cstddef>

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
    // Each row's switch, in the order of setting_rows::all: its word ("ON"/"OFF", "NORMAL"/"FAST"),
    // registered as "<name>_text", and the lit part shown while on.
    std::array<platform::Label*, setting_rows::all.size()> words{};
    std::array<platform::SceneObject*, setting_rows::all.size()> lits{};
    CoachSwitch* coach = nullptr;  // the menu's coach switch
    HowToScript* how_to = nullptr; // the menu scene's how-to panel

    void awake() override;
    void on_destroy() override;

    void open();
    void close();
    // The switch of setting_rows::all[row] turned over ("Settings.switch_<name>").
    void switch_setting(std::size_t row);
    void how_to_play();
    // Every switch as the store holds it.
    void refresh();

private:
    void switch_sound();
    void switch_coach();
};

} // namespace yatzy
