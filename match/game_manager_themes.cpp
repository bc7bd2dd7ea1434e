// The card theme at the start of a match: the colour and face texture of both sides' dice, from
// the colours the themes shop gathered on the last menu visit, and the opponent's own colours in
// a match of the multiplayer type.
#include "platform/engine.h"
#include "platform/mesh_renderer.h"
#include "platform/scene_object.h"
#include "platform/services/analytics.h"

#include "match/dice.h"
#include "match/game_manager.h"
#include "progress/stored_keys.h"
#include "services/analytics_events.h"
#include "shop/theme_controller.h"

#include <string>

namespace yatzy {

namespace {

constexpr std::int32_t last_white_theme = 9;
constexpr int multi_draw_range = 100;
constexpr int multi_plain_from = 81; // 19 in 100 draws give the opponent theme 0
constexpr int multi_colour_range = 15;

// The material that all dice of one side share, reached through the side's first die.
platform::Material* side_material(const std::vector<Dice*>& dice) {
    if (dice.empty() || dice.front() == nullptr) {
        return nullptr;
    }
    auto* mesh = dice.front()->object().get_component<platform::MeshRenderer>();
    return mesh != nullptr ? mesh->material.get() : nullptr;
}

} // namespace

void GameManager::set_themes() {
    platform::Engine& e = engine();
    const std::int32_t stored = e.prefs().get_int(keys::card_theme, 0);
    // The colours of the last menu visit's shop; the game scene may run without one (started on
    // its own), and then the dice keep the scene's colours.
    const ThemeController* shop = ThemeController::instance;
    const std::vector<platform::Color>* colors =
        shop != nullptr && !shop->cards_colors.empty() ? &shop->cards_colors : nullptr;
    std::int32_t t = stored;
    if (colors != nullptr) {
        t = checked_theme_index(e, keys::card_theme, stored, colors->size(),
                                "GameManager.set_themes");
    } else {
        e.log().line("GameManager.set_themes: no themes controller with card colours is running; "
                     "the dice keep their colours");
    }
    analytics_events::theme_set(e.analytics(), t);

    platform::Material* mine = side_material(dice_list);
    platform::Material* theirs = side_material(op_dice_list);
    auto colour_of = [colors](std::size_t i) { return (*colors)[i]; };
    if (colors != nullptr) {
        if (mine != nullptr) {
            mine->color = colour_of(static_cast<std::size_t>(t));
        }
        if (theirs != nullptr) {
            theirs->color = colour_of(static_cast<std::size_t>(t));
        }
    }
    const std::string& face = t > last_white_theme ? black_texture : white_texture;
    if (mine != nullptr) {
        mine->texture = face;
    }
    if (theirs != nullptr) {
        theirs->texture = face;
    }
    if (!isMulti) {
        return;
    }
    // Presented as another player: the opponent's dice get a look of their own.
    if (e.random().range(0, multi_draw_range) >= multi_plain_from) {
        if (mine != nullptr) {
            mine->texture = white_texture;
        }
        if (colors != nullptr && theirs != nullptr) {
            theirs->color = colour_of(0);
        }
        return;
    }
    const int d = e.random().range(0, multi_colour_range);
    // The shop's content holds at least 15 card themes; a shorter list falls back to theme 0.
    if (colors != nullptr && theirs != nullptr) {
        const auto i = static_cast<std::size_t>(d);
        theirs->color = colour_of(i < colors->size() ? i : 0);
    }
}

} // namespace yatzy
