// The shop's controller: registration across menu visits, and the start that shows every tile as
// for sale, owned or in use from the store.
#include "shop/theme_controller.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"

#include "base/stored_keys.h"
#include "shop/theme_object.h"

#include <string>

namespace yatzy {

ThemeController* ThemeController::instance = nullptr;

std::int32_t checked_theme_index(platform::Engine& engine, std::string_view key,
                                 std::int32_t stored, std::size_t count, std::string_view reader) {
    if (stored >= 0 && static_cast<std::size_t>(stored) < count) {
        return stored;
    }
    engine.log().line(std::string(reader) + ": stored \"" + std::string(key) +
                      "\" = " + std::to_string(stored) + " lies outside the " +
                      std::to_string(count) + " themes; theme 0 is used");
    return 0;
}

void ThemeController::awake() {
    if (instance != nullptr && instance != this) {
        // The controller of the previous menu visit, kept for the match since: this one replaces
        // it, with tiles of its own.
        instance->object().destroy();
    }
    instance = this;
    // The scene is built and wired by now: note which objects the tiles are.
    tile_ids_.clear();
    for (const auto* list : {&cards, &bgs}) {
        for (const ThemeObject* tile : *list) {
            tile_ids_.push_back(tile != nullptr ? tile->object().id() : 0);
        }
    }
}

void ThemeController::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ThemeController::start() {
    if (cards.empty()) {
        return;
    }
    // The menu may have been left before its first frame (the controller starts in the next
    // scene then): its tiles are gone, and nothing of them is read.
    if (!tiles_alive()) {
        engine().log().line("ThemeController: the menu's tiles were gone before the shop "
                            "started; no theme colours are gathered");
        return;
    }
    set_cards();
    set_bgs();
}

bool ThemeController::tiles_alive() const {
    for (const std::uint64_t id : tile_ids_) {
        if (id == 0 || engine().object_by_id(id) == nullptr) {
            return false;
        }
    }
    return tile_ids_.size() == cards.size() + bgs.size();
}

void ThemeController::set_cards() {
    set_list(true);
}

void ThemeController::set_bgs() {
    set_list(false);
}

void ThemeController::set_list(bool card) {
    std::vector<ThemeObject*>& tiles = card ? cards : bgs;
    const std::vector<std::int32_t>& prices = card ? cards_prices : bgs_prices;
    std::vector<platform::Color>& colors = card ? cards_colors : bgs_colors;
    const platform::PreferenceStore& prefs = engine().prefs();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        ThemeObject* tile = tiles[i];
        if (tile == nullptr) {
            engine().log().line("ThemeController: tile " + std::to_string(i) + " is missing");
            colors.push_back(platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
            continue;
        }
        const int n = static_cast<int>(i);
        tile->index = n;
        tile->set_price(i < prices.size() ? prices[i] : 0);
        colors.push_back(tile->color_img != nullptr ? tile->color_img->color
                                                    : platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
        const std::string key = card ? keys::bought_card(n) : keys::bought_bg(n);
        if (prefs.get_int(key, 0) == 1 || i == 0) {
            tile->set_bought();
        } else {
            tile->set_sell();
        }
    }
    if (ThemeObject* in_use = tile_in_use(card)) {
        card ? in_use->set_in_use_card() : in_use->set_in_use_bg();
    }
}

ThemeObject* ThemeController::tile_in_use(bool card) {
    std::vector<ThemeObject*>& tiles = card ? cards : bgs;
    if (tiles.empty()) {
        return nullptr;
    }
    const std::string_view key = card ? keys::card_theme : keys::bg_theme;
    const std::int32_t i = checked_theme_index(engine(), key, engine().prefs().get_int(key, 0),
                                               tiles.size(), "ThemeController");
    return tiles[static_cast<std::size_t>(i)];
}

} // namespace yatzy
