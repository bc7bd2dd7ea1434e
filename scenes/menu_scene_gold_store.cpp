// The coin store pop-up: four coin packs, each with its coin pile, its amount and a buy button
// that carries the pack's price label (its text until the purchase service reports prices),
// and the purchase controller whose labels and buttons they are.
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "progress/menu.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/settings.h"
#include "scenes/ui_kit.h"
#include "shop/purchaser.h"

#include <array>
#include <string>

namespace yatzy::menu_scene {

namespace {

namespace palette = ui::palette;

// Builds the pop-up from the controller outwards: the Purchaser comes first, then the card, then
// one row per pack, whose button and price label are handed back to the controller. A press goes
// from a row's button straight to one of four buy methods, while texts reach the screen through
// label pointers the controller holds. The row index ties this together, choosing the pack, the
// buy method, the registered name and the slots for button and label, so reordering one of these
// means reordering them all. build_gold_store reads menu.panel, so the dimming layer must exist
// before it runs.
constexpr platform::Vec2 card_size{940.0f, 1280.0f};
constexpr platform::Vec2 row_size{840.0f, 210.0f};
// Rows are centred at 300, 64, -172 and -408. The step exceeds the row height of 210 by 26, which
// is the gap between rows. The last row ends at -513, just above the note at -580, so a fifth row
// would run over the note.
constexpr float first_row_y = 300.0f;
constexpr float row_step = 236.0f;
constexpr platform::Vec2 buy_size{250.0f, 116.0f};

// Display data only: the controller never receives a Pack, so editing an amount here changes the
// text and not what a purchase grants.
struct Pack {
    const char* amount;
    const char* name;
    int coins_drawn; // the pile's height
};

// The count of four is repeated in the prices array, the gems1_text to gems4_text fields and the
// buy_1 to buy_4 methods; a change here has to reach them too.
constexpr std::array<Pack, 4> packs = {Pack{"5000", "POUCH", 1}, Pack{"10000", "BAG", 2},
                                       Pack{"50000", "CHEST", 3}, Pack{"100000", "VAULT", 4}};

// A pile of coins, each a little higher and further right than the one before.
void coin_pile(platform::SceneObject& row, int count) {
    // Shifts the first coin left by half the pile's spread, so a pile of any height stays centred
    // on -330. With four coins the start is -357 and the coins stand at -357, -339, -321 and -303.
    const float start_x = -330.0f - 9.0f * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        const float x = start_x + 18.0f * static_cast<float>(i);
        const float y = -22.0f + 16.0f * static_cast<float>(i);
        ui::picture(row, "coin_" + std::to_string(i), "coin", {x, y}, {116.0f, 116.0f});
    }
}

// Stores the button in the controller itself but returns the price label, because the labels go
// into separately named fields that the caller fills. The index i must be below packs.size().
platform::Label& pack_row(Wiring& w, platform::SceneObject& body, Purchaser& purchaser,
                          std::size_t i) {
    const Pack& pack = packs[i];
    const float y = first_row_y - row_step * static_cast<float>(i);
    platform::SceneObject& row = ui::plate(body, "pack_" + std::to_string(i + 1), {0.0f, y},
                                           row_size, palette::pale_gold, 40.0f);
    row.get_component<platform::Image>()->outline_width = 4.0f;
    row.get_component<platform::Image>()->outline_color = palette::gold;
    coin_pile(row, pack.coins_drawn);
    ui::text(row, "amount", {-60.0f, 22.0f}, {300.0f, 80.0f}, pack.amount,
             {.font_size = 68.0f,
              .color = palette::brown_ink,
              .bold = true,
              .align = platform::Label::Align::Left});
    ui::text(row, "name", {-60.0f, -46.0f}, {300.0f, 44.0f}, std::string(pack.name) + " OF COINS",
             {.font_size = 30.0f,
              .color = palette::ink_soft,
              .bold = true,
              .align = platform::Label::Align::Left});
    // Tied to the last position, not to a particular pack. The tag reaches 110 above the row's
    // centre, 5 past the row's upper edge, and stays 16 clear of the buy button below it.
    if (i == packs.size() - 1) {
        platform::SceneObject& tag =
            ui::plate(row, "best_value", {250.0f, 88.0f}, {210.0f, 44.0f}, palette::accent, 22.0f);
        ui::text(tag, "caption", {0.0f, 0.0f}, {210.0f, 44.0f}, "BEST VALUE",
                 {.font_size = 26.0f, .color = palette::white, .bold = true});
    }

    // The button's own caption stays empty; the visible text is the separate label below, so a
    // price can replace "BUY" through the returned reference.
    platform::Button& buy = ui::button(row, "buy", {250.0f, -8.0f}, buy_size, palette::bonus_green,
                                       "", {.font_size = 44.0f});
    platform::Label& price = ui::text(buy.object(), "price", {0.0f, 2.0f}, buy_size, "BUY",
                                      {.font_size = 48.0f, .color = palette::white, .bold = true});
    const std::string n = std::to_string(i + 1);
    // The listeners outlive this call and hold a raw pointer, so the controller must live as long
    // as the buttons can be pressed.
    Purchaser* p = &purchaser;
    // The buy methods take no argument, so the index is turned into a method here. The default
    // branch serves i = 3 and would send any larger index to buy_4 as well.
    switch (i) {
    case 0:
        buy.add_listener([p] { p->buy_1(); });
        break;
    case 1:
        buy.add_listener([p] { p->buy_2(); });
        break;
    case 2:
        buy.add_listener([p] { p->buy_3(); });
        break;
    default:
        buy.add_listener([p] { p->buy_4(); });
        break;
    }
    // Registered names count from 1 and buy_buttons from 0: the first row is "Purchaser.buy_1" in
    // slot 0.
    register_object(w.engine, "Purchaser.buy_" + n, buy.object());
    purchaser.buy_buttons[i] = &buy;
    return price;
}

} // namespace

void build_gold_store(Wiring& w) {
    Menu& menu = w.menu;
    platform::SceneObject& controller = w.engine.create_object("Purchaser");
    auto& purchaser = controller.add_component<Purchaser>();
    // The bound comes from store_ids, so the settings must list at least that many products.
    for (std::size_t i = 0; i < purchaser.store_ids.size(); ++i) {
        purchaser.store_ids[i] = w.settings.products[i].store_id;
    }
    register_object(w.engine, "Purchaser", controller);

    ui::Card c =
        ui::card(w.engine, "gold_store_panel", card_size, "COIN STORE", ui::dimmed(menu.panel));
    ui::text(c.body, "line", {0.0f, 450.0f}, {800.0f, 50.0f},
             "Coins pay for stakes, dice and tables",
             {.font_size = 36.0f, .color = palette::ink_soft});
    std::array<platform::Label*, 4> prices{};
    for (std::size_t i = 0; i < packs.size(); ++i) {
        prices[i] = &pack_row(w, c.body, purchaser, i);
    }
    purchaser.gems1_text = prices[0];
    purchaser.gems2_text = prices[1];
    purchaser.gems3_text = prices[2];
    purchaser.gems4_text = prices[3];
    ui::text(c.body, "note", {0.0f, -580.0f}, {820.0f, 44.0f},
             "Paid through your app store account",
             {.font_size = 30.0f, .color = palette::ink_soft});
    // Shown over the note while the game cannot save what a purchase grants.
    platform::SceneObject& cover = ui::plate(c.body, "unavailable_plate", {0.0f, -578.0f},
                                             {860.0f, 64.0f}, palette::paper, 0.0f);
    platform::Label& unavailable = ui::text(
        cover, "unavailable", {0.0f, 0.0f}, {860.0f, 64.0f}, Purchaser::unavailable_unsaved,
        {.font_size = 30.0f, .color = palette::accent, .bold = true});
    // Hidden at the start. The label is a child of the cover, so switching the cover alone shows
    // or hides both, and at 860 by 64 it hides the whole 820 by 44 note.
    cover.set_active(false);
    purchaser.unavailable_notice = &cover;
    purchaser.unavailable_text = &unavailable;
    register_object(w.engine, "Purchaser.unavailable_text", unavailable.object());

    platform::Button& close = ui::close_button(c);
    close.add_listener([&menu] { menu.close_gold_store(); });
    register_object(w.engine, "Menu.close_gold_store", close.object());
    menu.gold_store_panel = &c.root;
    platform::register_fields(w.engine.registry(), Purchaser::fields(), &purchaser);
}

} // namespace yatzy::menu_scene
