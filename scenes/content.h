// What comes with the scenes, read from assets/content.json: the captions of the score sheet's
// categories, the card (dice) and background themes with their colours and prices, and the seven
// daily gifts. Loaded and validated once when the app is registered; a missing or malformed file
// or field is a ContentError whose message names the file and the field.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace yatzy {

// One theme of the shop: its caption, its colour (opaque unless the file says otherwise) and its
// price in coins. Theme 0 of each list is owned from the start and costs nothing.
struct ThemeContent {
    std::string name;
    platform::Color color;
    std::int32_t price = 0;
};

// One daily gift: an amount, in coins when `type` is 0 and in diamonds otherwise.
struct GiftContent {
    std::int32_t value = 0;
    std::int32_t type = 0;
};

struct Content {
    std::vector<std::string> category_captions; // 13, in category order
    // At least 15: the opponent's colour is drawn from the first 15. Themes 10 and up are shown
    // with the dark face texture.
    std::vector<ThemeContent> card_themes;
    std::vector<ThemeContent> bg_themes; // at least 1
    // Exactly 7, the first of them coins: it is paid on the first frame of a fresh install and
    // so stores the balance the menu shows.
    std::vector<GiftContent> daily_gifts;
};

inline constexpr std::size_t min_card_themes = 15;
inline constexpr std::size_t daily_gift_count = 7;

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The checkout's folder of the app's data files, as the build names it: what the tests read, and
// the entry points' default. Nothing here looks at the environment; main/ chooses the folder.
std::string built_assets_dir();

// Reads and validates a content file; throws ContentError.
Content load_content(const std::string& path);
// Validates content given as text; `file` names it in messages.
Content parse_content(const std::string& text, const std::string& file);

} // namespace yatzy
