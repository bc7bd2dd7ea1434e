// Fuzzing the settings loader: any text is either valid settings or a SettingsError whose message
// starts with the file's name; nothing else may escape, and nothing may crash.
#include "scenes/settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const yatzy::Settings settings = yatzy::parse_settings(text, "settings.json");
        if (settings.display_name.empty() || settings.store_page.empty()) {
            std::abort();
        }
    } catch (const yatzy::SettingsError& e) {
        if (std::string(e.what()).rfind("settings.json: ", 0) != 0) {
            std::abort(); // the message must name the file
        }
    }
    return 0;
}
