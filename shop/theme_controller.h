// The themes shop's controller: the card (dice) and background tiles of the menu's themes pop-up,
// their prices, and the tiles' colours gathered when it starts. Each menu visit makes one, which
// destroys the older one and lives on across scene changes, so the next match reads the colours
// of the last menu visit (`cards_colors`). Its tiles belong to the menu scene: once that scene is
// gone, only the value lists are read. It lays nothing out and applies nothing to the dice.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
class FieldTable;
class Engine;
} // namespace platform

namespace yatzy {

class ThemeObject;

class ThemeController : public platform::Component {
public:
    // --- fields, in the order of the shop's data (the scene wires the tiles and prices)
    std::vector<ThemeObject*> cards; // a tile's place is its theme index
    std::vector<ThemeObject*> bgs;
    std::vector<std::int32_t> cards_prices;
    std::vector<std::int32_t> bgs_prices;
    std::vector<platform::Color> cards_colors; // filled at start from the card tiles' colours
    std::vector<platform::Color> bgs_colors;
    static ThemeController* instance;
    // Its fields by name and kind (shop/theme_controller_fields.cpp): what tools read and the
    // objects registered.
    static const platform::FieldTable& fields();

    // Creation: the older controller's object goes, this one registers.
    void awake() override;
    void on_destroy() override;
    // Once, after creation, when there are card tiles: set_cards, then set_bgs.
    void start() override;

    void set_cards();
    void set_bgs();

    // Whether the tiles are still there (the menu scene that made them has not been unloaded).
    bool tiles_alive() const;
    // The tile of the theme in use ("CardTheme" or "BgTheme", default 0) as read now; a stored
    // index outside the list reads as theme 0. Null when the list is empty.
    ThemeObject* tile_in_use(bool card);

private:
    void set_list(bool card);

    // The ids of the tiles' objects, to tell whether they still exist; ids are never reused.
    std::vector<std::uint64_t> tile_ids_;
};

// A theme index read from the store, checked against a list of `count` themes: one outside it
// (never written by the shop, but the store is not validated) reads as theme 0, with one log line
// that names the key and the reader.
std::int32_t checked_theme_index(platform::Engine& engine, std::string_view key,
                                 std::int32_t stored, std::size_t count, std::string_view reader);

} // namespace yatzy
