// The settings pop-up's field table (read as "Settings"): its panel and each row's switch word
// ("<name>_text", in the order of the settings table).
#include "platform/core/fields.h"
#include "platform/ui/label.h"

#include "progress/player_settings.h"

#include <string>

namespace yatzy {

namespace {

platform::Fields<PlayerSettings> make_table() {
    platform::Fields<PlayerSettings> table("Settings");
    table.object("settings_panel", &PlayerSettings::settings_panel);
    for (std::size_t i = 0; i < setting_rows::all.size(); ++i) {
        table.computed_object(std::string(setting_rows::all[i]->name) + "_text",
                              [i](const PlayerSettings& s) { return s.words[i]; });
    }
    return table;
}

} // namespace

// The switches' lit marks are read through their pills ("Settings.switch_sound", ...).
const platform::FieldTable& PlayerSettings::fields() {
    static const auto table = make_table();
    return table;
}

} // namespace yatzy
