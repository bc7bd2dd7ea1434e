// The card theme at the start of a match: the colour and face texture of both sides' dice, from
// the colours the themes shop gathered on the last menu visit, and the opponent's own colours in
// a match of the multiplayer type. The look is drawn once per match and kept with its save, so a
// resumed match shows the dice it had.
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/services/analytics.h"
#include "platform/store/preference_store.h"
#include "platform/world/mesh_renderer.h"

#include "base/analytics_events.h"
#include "base/stored_keys.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "shop/theme_controller.h"

#include <string>

namespace yatzy {

namespace {

constexpr std::int32_t last_white_theme = 9;
constexpr int multi_draw_range = 100;
constexpr int multi_plain_from = 81; // 19 in 100 draws give the opponent theme 0
constexpr int multi_colour_range = 15;
constexpr int white_face = 0;
constexpr int dark_face = 1;
constexpr std::int32_t last_recorded_theme = 1023; // the highest index a saved match holds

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
    dice_look_ = draw_dice_look();
    apply_dice_look(dice_look_);
}

DiceLook GameManager::draw_dice_look() {
    platform::Engine& e = engine();
    const std::int32_t stored = e.prefs().get_int(keys::card_theme, 0);
    const std::vector<platform::Color>* colors = shop_colors();
    std::int32_t t = stored;
    if (colors != nullptr) {
        t = checked_theme_index(e, keys::card_theme, stored, colors->size(),
                                "GameManager.set_themes");
    } else {
        e.log().line("GameManager.set_themes: no themes controller with card colours is running; "
                     "the dice keep their colours");
        // Nothing to colour with; the look keeps a theme index a saved match can hold.
        t = t >= 0 && t <= last_recorded_theme ? t : 0;
    }
    analytics_events::theme_set(e.analytics(), t);

    const int face = t > last_white_theme ? dark_face : white_face;
    DiceLook look{.my_color = t, .my_face = face, .op_color = t, .op_face = face};
    if (!isMulti) {
        return look;
    }
    // Presented as another player: the opponent's dice get a look of their own.
    if (e.random().range(0, multi_draw_range) >= multi_plain_from) {
        look.my_face = white_face;
        look.op_color = 0;
        return look;
    }
    const int d = e.random().range(0, multi_colour_range);
    // The shop's content holds at least 15 card themes; a shorter list falls back to theme 0.
    look.op_color = colors == nullptr || static_cast<std::size_t>(d) < colors->size() ? d : 0;
    return look;
}

void GameManager::apply_dice_look(const DiceLook& look) {
    const std::vector<platform::Color>* colors = shop_colors();
    platform::Material* mine = side_material(dice_list);
    platform::Material* theirs = side_material(op_dice_list);
    // A saved look may name a theme the content no longer holds: theme 0's colour then.
    auto colour_of = [colors](int i) {
        const auto n = static_cast<std::size_t>(i);
        return (*colors)[n < colors->size() ? n : 0];
    };
    if (colors != nullptr) {
        if (mine != nullptr) {
            mine->color = colour_of(look.my_color);
        }
        if (theirs != nullptr) {
            theirs->color = colour_of(look.op_color);
        }
    }
    if (mine != nullptr) {
        mine->texture = look.my_face == dark_face ? black_texture : white_texture;
    }
    if (theirs != nullptr) {
        theirs->texture = look.op_face == dark_face ? black_texture : white_texture;
    }
}

const std::vector<platform::Color>* GameManager::shop_colors() const {
    // The colours of the last menu visit's shop; the game scene may run without one (started on
    // its own), and then the dice keep the scene's colours.
    const ThemeController* shop = ThemeController::instance;
    return shop != nullptr && !shop->cards_colors.empty() ? &shop->cards_colors : nullptr;
}

} // namespace yatzy
