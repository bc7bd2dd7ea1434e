// What the desktop game's sandboxes take from the app's settings file: the coin packs the sandbox
// store sells (with their localized texts) and the leaderboards its game-services screen lists.
// A plain conversion, used once by main before the backend is created.
#pragma once

namespace platform {
struct DesktopOptions;
}

namespace yatzy {

struct Settings;

void apply_account_settings(const Settings& settings, platform::DesktopOptions& options);

} // namespace yatzy
