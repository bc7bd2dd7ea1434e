// What belongs to the publisher's accounts, read from assets/settings.json: the app's display
// name and the address of its page in the app store (advert units, leaderboards and analytics
// keys join them as those services are built). Loaded and validated once when the app is
// registered; a missing or malformed file or field is a SettingsError naming the file and field.
#pragma once

#include <stdexcept>
#include <string>

namespace yatzy {

struct Settings {
    std::string display_name;
    std::string store_page; // an http:// or https:// address
};

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and validates a settings file; throws SettingsError.
Settings load_settings(const std::string& path);
// Validates settings given as text; `file` names it in messages.
Settings parse_settings(const std::string& text, const std::string& file);

} // namespace yatzy
