// The themes shop pop-up: one scrolling list with a tile per card (dice) theme, each showing a
// die in that theme, and a tile per background theme, each showing a small table; every tile has
// its price with a buy button, or its use button. The shop's controller sits on a root object of
// its own that outlives the scene (the match reads its colours); only the tiles are the pop-up's.
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"
#include "platform/world/mesh_renderer.h"

#include "match/dice.h"
#include "progress/menu.h"
#include "scenes/content.h"
#include "scenes/controller_links.h"
#include "scenes/in_use_face.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/scroll_list.h"
#include "scenes/table_background.h"
#include "scenes/ui_kit.h"
#include "shop/theme_controller.h"
#include "shop/theme_object.h"

#include <memory>

namespace yatzy::menu_scene {

namespace {

namespace palette = ui::palette;
using ui::TextStyle;

constexpr platform::Vec2 card_size{940.0f, 1420.0f};
constexpr float card_inner_top = 704.0f; // inside the card's edge line
// The window the list scrolls in, in the card's units.
constexpr float window_top = 540.0f;
constexpr float window_bottom = -550.0f;
constexpr float window_height = window_top - window_bottom;
constexpr float window_x = -22.0f;
constexpr float window_width = 796.0f;
constexpr float bar_x = 412.0f;
// A tile and the space around it; headers open each section.
constexpr float row_height = 150.0f;
constexpr platform::Vec2 tile_size{780.0f, 136.0f};
constexpr float header_height = 80.0f;
constexpr std::size_t first_dark_theme = 10;

constexpr platform::Color list_color = platform::Color::rgb255(226, 219, 202);
constexpr platform::Color use_ink = platform::Color::rgb255(18, 84, 44);
constexpr platform::Color use_edge = platform::Color::rgb255(46, 160, 90);

const TextStyle name_style{
    .font_size = 42.0f, .color = palette::ink, .bold = true, .align = platform::Label::Align::Left};
const TextStyle kind_style{
    .font_size = 28.0f, .color = palette::ink_soft, .align = platform::Label::Align::Left};

void section_header(ScrollList& list, const std::string& name, const std::string& title,
                    const std::string& line) {
    platform::SceneObject& header = list.content->create_child(name);
    header.set_size({tile_size.x, header_height});
    ui::text(header, "title", {-190.0f, -6.0f}, {400.0f, 52.0f}, title,
             {.font_size = 40.0f,
              .color = palette::accent,
              .bold = true,
              .align = platform::Label::Align::Left});
    ui::text(
        header, "line", {150.0f, -8.0f}, {460.0f, 36.0f}, line,
        {.font_size = 28.0f, .color = palette::ink_soft, .align = platform::Label::Align::Right});
    list.add_row(header, header_height);
}

// The left of a card tile: a die in the theme, tilted to show three faces, and a chip of the
// theme's colour beside the caption.
platform::Image& card_look(platform::SceneObject& tile, const ThemeContent& theme, bool dark) {
    platform::SceneObject& die = tile.create_child("die");
    die.set_local_position({-318.0f, 0.0f, 60.0f});
    die.set_local_euler(Dice::face_orientation(5) + platform::Vec3{-20.0f, 28.0f, -10.0f});
    auto& mesh = die.add_component<platform::MeshRenderer>();
    mesh.mesh = "die";
    mesh.model_size = 84.0f;
    mesh.material = std::make_shared<platform::Material>();
    mesh.material->color = theme.color;
    mesh.material->texture = dark ? "die_dark" : "die_white";
    ui::text(tile, "kind", {-60.0f, -30.0f}, {230.0f, 36.0f}, dark ? "Dark face" : "White face",
             kind_style);
    platform::SceneObject& chip =
        ui::plate(tile, "color_img", {-200.0f, -30.0f}, {26.0f, 26.0f}, theme.color, 13.0f);
    auto& image = *chip.get_component<platform::Image>();
    image.outline_width = 2.0f;
    image.outline_color = platform::Color{0.0f, 0.0f, 0.0f, 0.25f};
    return image;
}

// The left of a background tile: a small table in the theme's colour.
platform::Image& bg_look(platform::SceneObject& tile, const ThemeContent& theme) {
    platform::SceneObject& swatch =
        ui::plate(tile, "color_img", {-300.0f, 0.0f}, {128.0f, 96.0f}, theme.color, 20.0f);
    auto& image = *swatch.get_component<platform::Image>();
    image.outline_width = 3.0f;
    image.outline_color = platform::Color{0.0f, 0.0f, 0.0f, 0.2f};
    platform::Color top = theme.color;
    top.r = std::min(top.r * table_top_shade, 1.0f);
    top.g = std::min(top.g * table_top_shade, 1.0f);
    top.b = std::min(top.b * table_top_shade, 1.0f);
    ui::plate(swatch, "table_top", {0.0f, 0.0f}, {92.0f, 62.0f}, top, 14.0f);
    ui::plate(swatch, "die", {14.0f, -4.0f}, {26.0f, 26.0f}, palette::white, 6.0f);
    ui::text(tile, "kind", {-85.0f, -30.0f}, {260.0f, 36.0f}, "Table colour", kind_style);
    return image;
}

ThemeObject& build_tile(Wiring& w, ScrollList& list, const ThemeContent& theme, bool card,
                        std::size_t i) {
    const std::string list_name = card ? "ThemeController.cards" : "ThemeController.bgs";
    const std::string at = indexed(list_name, i);
    platform::SceneObject& tile =
        list.content->create_child((card ? "card_" : "bg_") + std::to_string(i));
    tile.set_size(tile_size);
    auto& face = tile.add_component<platform::Image>();
    face.color = palette::white;
    face.corner_radius = 30.0f;
    face.outline_width = 3.0f;
    face.outline_color = palette::card_edge;
    auto& theme_tile = tile.add_component<ThemeObject>();
    theme_tile.show_coins = links::show_coins;
    theme_tile.open_not_enough = links::open_not_enough;

    theme_tile.color_img =
        card ? &card_look(tile, theme, i >= first_dark_theme) : &bg_look(tile, theme);
    ui::text(tile, "name", {-85.0f, 20.0f}, {260.0f, 50.0f}, theme.name, name_style);

    // For sale: the price beside a coin, and the buy button.
    platform::SceneObject& sell = tile.create_child("sell_go");
    ui::picture(sell, "coin", "coin", {92.0f, 0.0f}, {50.0f, 50.0f});
    platform::Label& price = ui::text(sell, "price_text", {186.0f, 0.0f}, {120.0f, 50.0f}, "0",
                                      {.font_size = 40.0f,
                                       .color = palette::accent,
                                       .bold = true,
                                       .align = platform::Label::Align::Left});
    platform::Button& buy =
        ui::button(sell, "buy", {302.0f, 0.0f}, {146.0f, 84.0f}, palette::gold, "BUY",
                   {.font_size = 38.0f, .color = palette::brown_ink, .bold = true});
    buy.add_listener([&theme_tile, card] { card ? theme_tile.buy_card() : theme_tile.buy_bg(); });

    // Owned: the use button, white until its theme is the one in use.
    platform::Button& use =
        ui::button(tile, "use_go", {270.0f, 0.0f}, {212.0f, 84.0f}, palette::white, "USE",
                   {.font_size = 36.0f, .color = use_ink, .bold = true});
    auto& use_image = *use.object().get_component<platform::Image>();
    use_image.outline_width = 4.0f;
    use_image.outline_color = use_edge;
    // In use, the player sees the palette's green under a white word; the image keeps the
    // controller's state colour beneath it.
    platform::SceneObject& in_use = ui::plate(use.object(), "in_use_face", {0.0f, 0.0f},
                                              {212.0f, 84.0f}, palette::my_cell, 42.0f);
    in_use.set_order(-1); // under the word
    in_use.set_active(false);
    auto& look = use.object().add_component<InUseFace>();
    look.state = &use_image;
    look.face = &in_use;
    look.word = use.object().get_component_in_children<platform::Label>();
    look.owned_word = use_ink;
    look.in_use_word = palette::white;
    use.add_listener(
        [&theme_tile, card] { card ? theme_tile.set_in_use_card() : theme_tile.set_in_use_bg(); });
    use.object().set_active(false);

    theme_tile.sell_go = &sell;
    theme_tile.use_go = &use.object();
    theme_tile.use_text = use.object().get_component_in_children<platform::Label>();
    theme_tile.price_text = &price;

    register_object(w.engine, at + (card ? ".buy_card" : ".buy_bg"), buy.object());
    register_object(w.engine, at + (card ? ".set_in_use_card" : ".set_in_use_bg"), use.object());
    register_object(w.engine, at + ".sell_go", sell);
    register_object(w.engine, at + ".use_go", use.object());
    register_object(w.engine, at + ".use_text", theme_tile.use_text->object());
    register_object(w.engine, at + ".price_text", price.object());
    register_object(w.engine, at + ".color_img", theme_tile.color_img->object());
    list.add_row(tile, row_height);
    return theme_tile;
}

// A paper band over one edge of the window, from the window to the card's edge: rows that
// reach past the window are cut there, and nothing under it can be pressed.
void window_edge(platform::SceneObject& parent, const char* name, float from, float to) {
    const float mid = (from + to) * 0.5f;
    const float height = to > from ? to - from : from - to;
    platform::SceneObject& edge =
        ui::plate(parent, name, {window_x, mid}, {window_width + 24.0f, height}, palette::paper);
    edge.get_component<platform::Image>()->raycast_target = true;
}

} // namespace

void build_themes(Wiring& w) {
    Menu& menu = w.menu;
    ui::Card c = ui::card(w.engine, "store_panel", card_size, "THEMES", ui::dimmed(menu.panel));
    // Under the ribbon, the title and the close button.
    platform::SceneObject& shop_view = c.body.create_child("shop");
    shop_view.set_order(-1);

    platform::SceneObject& window =
        ui::plate(shop_view, "list", {window_x, (window_top + window_bottom) * 0.5f},
                  {window_width, window_height}, list_color, 28.0f);
    window.get_component<platform::Image>()->raycast_target = true; // drags start anywhere on it
    auto& list = window.add_component<ScrollList>();
    list.window_height = window_height;
    list.content = &window.create_child("content");

    platform::SceneObject& controller_object = w.engine.create_object("ThemeController");
    controller_object.keep_across_scenes();
    auto& shop = controller_object.add_component<ThemeController>();

    section_header(list, "dice_header", "DICE", "Colours for your dice");
    for (std::size_t i = 0; i < w.content.card_themes.size(); ++i) {
        const ThemeContent& theme = w.content.card_themes[i];
        shop.cards.push_back(&build_tile(w, list, theme, true, i));
        shop.cards_prices.push_back(theme.price);
    }
    section_header(list, "tables_header", "TABLES", "The felt of the table");
    for (std::size_t i = 0; i < w.content.bg_themes.size(); ++i) {
        const ThemeContent& theme = w.content.bg_themes[i];
        shop.bgs.push_back(&build_tile(w, list, theme, false, i));
        shop.bgs_prices.push_back(theme.price);
    }
    // Space at the end, so that the menu's scroll to card theme t (t over the number of card
    // tiles) brings that tile to the top of the window.
    const float tail =
        list.length() - header_height - row_height * static_cast<float>(shop.cards.size());
    if (tail < window_height - header_height) {
        list.add_space(window_height - header_height - tail);
    }

    window_edge(shop_view, "top_edge", window_top, card_inner_top);
    window_edge(shop_view, "bottom_edge", window_bottom, -card_inner_top);
    ui::text(shop_view, "hint", {window_x, -628.0f}, {window_width, 44.0f},
             "Bought themes stay yours: tap USE to choose one",
             {.font_size = 30.0f, .color = palette::ink_soft});

    platform::SceneObject& bar = shop_view.create_child("scrollbar");
    bar.set_local_position({bar_x, (window_top + window_bottom) * 0.5f, 0.0f});
    bar.set_size({22.0f, window_height});
    auto& scroll = bar.add_component<platform::ScrollBar>();
    scroll.direction = platform::ScrollBar::Direction::TopToBottom;
    scroll.handle_size =
        list.length() > 0.0f ? std::min(window_height / list.length(), 1.0f) : 1.0f;
    scroll.track_color = platform::Color{0, 0, 0, 0.12f};
    scroll.handle_color = palette::accent;
    scroll.on_value_changed = [&list](float v) { list.scroll_to(v); };
    list.bar = &scroll;
    list.scroll_to(0.0f);
    menu.scrollbar = &scroll;

    platform::Button& close = ui::close_button(c);
    close.add_listener([&menu] { menu.close_themes(); });
    register_object(w.engine, "Menu.close_themes", close.object());
    menu.store_panel = &c.root;
    platform::register_fields(w.engine.registry(), ThemeController::fields(), &shop);
    register_object(w.engine, "ThemeController", controller_object);
}

} // namespace yatzy::menu_scene
