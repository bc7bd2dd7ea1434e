// The engine's keys for the browser's keyboard events, from their `key` and `code` values: the
// same keys as the desktop (Escape is the back key; Space, Enter, Tab, the arrows and 1 to 5,
// also on the number pad; Backspace is left to the browser). Plain functions, built in every
// build so they are tested natively.
#pragma once

#include "platform/core/input.h"

#include <optional>
#include <string_view>

namespace platform {

// The key for an event, or nullopt for keys the game does not use and for shortcuts held with
// Ctrl, Alt or Meta (which stay the browser's: reload, tabs, ...). The page calls preventDefault
// exactly for the keys that map, so Space does not scroll and Tab does not move the focus away.
std::optional<Key> key_for_dom(std::string_view key, std::string_view code, bool ctrl, bool alt,
                               bool meta);

} // namespace platform
