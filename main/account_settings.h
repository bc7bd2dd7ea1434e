// What the sandboxes of the desktop and browser games take from the app's settings file: the
// coin packs the sandbox store sells (with their localized texts), what a rewarded advert pays
// and the leaderboards its game-services screen lists, each writing its scores in the format the
// settings give it. A plain conversion, used once by each entry point before its backend is
// created.
#pragma once

#include "platform/backends/sandbox/sandbox_services.h"

namespace yatzy {

struct Settings;

platform::SandboxAccounts account_sandboxes(const Settings& settings);

} // namespace yatzy
