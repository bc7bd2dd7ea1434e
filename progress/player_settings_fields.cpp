// The settings pop-up's field table (read as "Settings"): its panel and its switches' captions.
#include "platform/core/fields.h"
#include "platform/ui/label.h"

#include "progress/player_settings.h"

namespace yatzy {

// The switches' lit marks are read through their pills ("Settings.switch_sound", ...).
const platform::FieldTable& PlayerSettings::fields() {
    static const auto table = platform::Fields<PlayerSettings>("Settings")
                                  .object("settings_panel", &PlayerSettings::settings_panel)
                                  .object("sound_text", &PlayerSettings::sound_text)
                                  .object("pace_text", &PlayerSettings::pace_text)
                                  .object("motion_text", &PlayerSettings::motion_text)
                                  .object("large_text_text", &PlayerSettings::large_text_text)
                                  .object("coach_text", &PlayerSettings::coach_text)
                                  .object("coach_mode_text", &PlayerSettings::coach_mode_text);
    return table;
}

} // namespace yatzy
