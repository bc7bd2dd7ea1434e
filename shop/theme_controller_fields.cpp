// ThemeController's field table: the tiles (read as their looks while the menu that made them
// is there), and the prices and colours it keeps into the match.
#include "platform/core/fields.h"

#include "shop/theme_controller.h"
#include "shop/theme_object.h"

namespace yatzy {

namespace {

std::vector<int> looks(const std::vector<ThemeObject*>& tiles) {
    std::vector<int> out;
    for (const ThemeObject* tile : tiles) {
        out.push_back(
            static_cast<int>(tile != nullptr ? tile->look() : ThemeObject::Look::ForSale));
    }
    return out;
}

const std::vector<std::string> look_names = {"ForSale", "Owned", "InUse"};

} // namespace

const platform::FieldTable& ThemeController::fields() {
    auto alive = [](const ThemeController& c) { return c.tiles_alive(); };
    static const auto table =
        platform::Fields<ThemeController>("ThemeController")
            .objects("cards", &ThemeController::cards)
            .read_as_enumerations(look_names,
                                  [](const ThemeController& c) { return looks(c.cards); })
            .only_while(alive)
            .objects("bgs", &ThemeController::bgs)
            .read_as_enumerations(look_names, [](const ThemeController& c) { return looks(c.bgs); })
            .only_while(alive)
            .value("cards_prices", &ThemeController::cards_prices)
            .value("bgs_prices", &ThemeController::bgs_prices)
            .value("cards_colors", &ThemeController::cards_colors)
            .value("bgs_colors", &ThemeController::bgs_colors);
    return table;
}

} // namespace yatzy
