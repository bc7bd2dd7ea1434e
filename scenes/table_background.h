// The table's colour from the background theme in use ("BgTheme"): the felt and the bands and
// plates that are shades of it. Applied when the scene starts and again whenever the stored
// theme changes (the shop's use button), so the menu follows the choice at once. A component of
// each scene's table, owned by it; it knows only the colours it was given.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class Image;
}

namespace yatzy {

struct ThemeContent;

// The shades of the theme colour that the scenes use: the lighter table top of the menu, the
// darker bands of the bars and the night of the full-screen records.
inline constexpr float table_top_shade = 1.2f;
inline constexpr float band_shade = 0.65f;
inline constexpr float night_shade = 0.43f;

// The colours of a list of themes, by index.
std::vector<platform::Color> theme_colors(const std::vector<ThemeContent>& themes);

class TableBackground : public platform::Component {
public:
    struct Target {
        platform::Image* image = nullptr;
        float shade = 1.0f; // the theme colour times this, per colour channel
    };

    std::vector<platform::Color> colors; // the background themes' colours, by index
    std::vector<Target> targets;

    void add(platform::Image& image, float shade) { targets.push_back({&image, shade}); }

    void awake() override { apply(); }

    void update(float /*dt*/) override { apply(); }

    // The theme colour shown now, for inspection.
    std::optional<platform::Color> shown() const { return shown_; }

private:
    void apply();

    std::optional<std::int32_t> applied_; // the stored value last applied
    std::optional<platform::Color> shown_;
};

} // namespace yatzy
