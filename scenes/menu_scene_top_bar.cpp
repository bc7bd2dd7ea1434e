// The menu's top bar: the level in a star with the experience bar beside it, and the coin
// balance with its coin icon and the coin store's button.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "progress/menu.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/table_background.h"
#include "scenes/ui_kit.h"

namespace yatzy::menu_scene {

namespace {
namespace palette = ui::palette;
constexpr float bar_y = 850.0f;
constexpr platform::Vec2 exp_bar_at{-135.0f, -22.0f};
constexpr platform::Vec2 exp_bar_size{420.0f, 50.0f};
constexpr float coins_x = 290.0f;
} // namespace

void build_top_bar(Wiring& w) {
    Menu& menu = w.menu;
    platform::SceneObject& bar = w.engine.create_object("top_bar");
    bar.set_local_position({0.0f, bar_y, 0.0f});
    platform::SceneObject& band =
        ui::plate(bar, "band", {0.0f, 10.0f}, {1800.0f, 240.0f}, palette::felt_dark);
    w.background.add(*band.get_component<platform::Image>(), band_shade);
    ui::plate(bar, "edge", {0.0f, -110.0f}, {1800.0f, 6.0f},
              platform::Color::rgb255(255, 206, 84, 120));

    // The level: a gold star with the number in it.
    ui::picture(bar, "level_star", "star", {-448.0f, -4.0f}, {168.0f, 168.0f}, palette::gold);
    platform::Label& level =
        ui::text(bar, "level_text", {-448.0f, -12.0f}, {120.0f, 70.0f}, "1",
                 {.font_size = 52.0f, .color = palette::brown_ink, .bold = true});
    menu.level_text = &level;

    // The experience within the level: a track, the fill over it and the numbers on top.
    ui::text(bar, "exp_caption", {exp_bar_at.x, 40.0f}, {exp_bar_size.x, 40.0f}, "EXPERIENCE",
             {.font_size = 28.0f, .color = palette::mint, .bold = true});
    platform::SceneObject& track = ui::plate(bar, "exp_track", exp_bar_at, exp_bar_size,
                                             platform::Color{0, 0, 0, 0.4f}, exp_bar_size.y * 0.5f);
    track.get_component<platform::Image>()->outline_width = 3.0f;
    track.get_component<platform::Image>()->outline_color = platform::Color{1, 1, 1, 0.25f};
    platform::SceneObject& fill = ui::plate(bar, "bar_content", exp_bar_at, exp_bar_size,
                                            palette::gold, exp_bar_size.y * 0.5f);
    auto& fill_image = *fill.get_component<platform::Image>();
    fill_image.fill_method = platform::Image::FillMethod::Horizontal;
    fill_image.fill_amount = 0.0f;
    menu.bar_content = &fill_image;
    platform::Label& exp = ui::text(bar, "exp_text", exp_bar_at, exp_bar_size, "0/100",
                                    {.font_size = 32.0f, .color = palette::white, .bold = true});
    menu.exp_text = &exp;

    // The coins: a dark pill with the coin icon, the balance and the store's button.
    ui::plate(bar, "coins_pill", {coins_x + 20.0f, -4.0f}, {380.0f, 100.0f},
              platform::Color{0, 0, 0, 0.4f}, 50.0f);
    platform::Image& coin =
        ui::picture(bar, "coin_go", "coin", {coins_x - 150.0f, -4.0f}, {118.0f, 118.0f});
    menu.coin_go = &coin.object();
    platform::Label& coins =
        ui::text(bar, "coins_text", {coins_x + 10.0f, -6.0f}, {220.0f, 70.0f}, "0",
                 {.font_size = 54.0f, .color = palette::white, .bold = true});
    menu.coins_text = &coins;
    platform::Button& store =
        ui::round_button(bar, "gold_store_button", {coins_x + 168.0f, -4.0f}, 80.0f, palette::gold);
    ui::text(store.object(), "plus", {0.0f, 4.0f}, {80.0f, 80.0f}, "+",
             {.font_size = 70.0f, .color = palette::brown_ink, .bold = true});
    store.add_listener([&menu] { menu.open_gold_store(); });
    register_object(w.engine, "Menu.open_gold_store", store.object());
}

} // namespace yatzy::menu_scene
