// Colouring the table from the stored background theme.
#include "scenes/table_background.h"

#include "platform/core/engine.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"

#include "base/stored_keys.h"
#include "scenes/content.h"
#include "shop/theme_controller.h"

#include <algorithm>

namespace yatzy {

std::vector<platform::Color> theme_colors(const std::vector<ThemeContent>& themes) {
    std::vector<platform::Color> out;
    out.reserve(themes.size());
    for (const ThemeContent& t : themes) {
        out.push_back(t.color);
    }
    return out;
}

void TableBackground::apply() {
    // Returning before applied_ is set lets colours supplied later still take effect on the next
    // update.
    if (colors.empty()) {
        return;
    }
    const std::int32_t stored = engine().prefs().get_int(keys::bg_theme, 0);
    // Compares the raw stored number, not the checked index, so an out-of-range value is checked
    // once rather than every frame. Targets need adding before the first apply, or they wait for a
    // theme change.
    if (applied_ == stored) {
        return;
    }
    applied_ = stored;
    const platform::Color c = colors[static_cast<std::size_t>(
        checked_theme_index(engine(), keys::bg_theme, stored, colors.size(), "TableBackground"))];
    shown_ = c;
    for (const Target& t : targets) {
        if (t.image == nullptr) {
            continue;
        }
        // Clamped because a shade above 1 can overshoot: 0.9 times 1.2 is 1.08. Alpha is not
        // shaded.
        auto channel = [&t](float v) { return std::clamp(v * t.shade, 0.0f, 1.0f); };
        t.image->color = platform::Color{channel(c.r), channel(c.g), channel(c.b), c.a};
    }
}

} // namespace yatzy
