// The daily gift's panel over its own dark backdrop: the row of seven gifts (days 1 to 4 above,
// 5 and 6 beside a wide seventh below), the countdown to the next gift, the double button and
// the collect button; and the daily reward's controller on a root object of the menu scene.
// Each gift's slot shows its coming look (a gold card with the small picture) over its given
// look (a green card with a tick and the large picture); the marker of a gift that the row has
// passed is hidden, which uncovers the given look.
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "progress/daily_reward.h"
#include "progress/menu.h"
#include "scenes/content.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/ui_kit.h"

namespace yatzy::menu_scene {

namespace {

namespace palette = ui::palette;

constexpr platform::Vec2 card_size{960.0f, 1300.0f};
constexpr platform::Vec2 slot_size{200.0f, 250.0f};
constexpr float slot_pitch = 220.0f;
constexpr float first_row_y = 190.0f;
constexpr float second_row_y = -85.0f;

constexpr platform::Color given_color = platform::Color::rgb255(214, 238, 222);
constexpr platform::Color given_edge = platform::Color::rgb255(46, 160, 90);
constexpr platform::Color coming_edge = platform::Color::rgb255(232, 178, 52);

// Where slot k sits, and its width (the seventh is as wide as two).
platform::Vec2 slot_at(std::size_t k) {
    if (k < 4) {
        return {slot_pitch * (static_cast<float>(k) - 1.5f), first_row_y};
    }
    if (k < 6) {
        return {slot_pitch * (static_cast<float>(k - 4) - 1.5f), second_row_y};
    }
    return {slot_pitch, second_row_y};
}

platform::Vec2 slot_dimensions(std::size_t k) {
    return k < 6 ? slot_size : platform::Vec2{slot_size.x + slot_pitch, slot_size.y};
}

void build_slot(DailyReward& reward, platform::SceneObject& body, std::size_t k) {
    const platform::Vec2 size = slot_dimensions(k);
    platform::SceneObject& slot =
        ui::plate(body, "gift_" + std::to_string(k), slot_at(k), size, given_color, 30.0f);
    auto& base = *slot.get_component<platform::Image>();
    base.outline_width = 4.0f;
    base.outline_color = given_edge;
    // The given look: the large picture and a tick in the corner.
    platform::Image& big =
        ui::picture(slot, "today_gift_big_img", "coin", {0.0f, 4.0f}, {120.0f, 120.0f});
    platform::SceneObject& badge =
        ui::plate(slot, "tick", {46.0f, -36.0f}, {50.0f, 50.0f}, given_edge, 25.0f);
    badge.get_component<platform::Image>()->outline_width = 3.0f;
    badge.get_component<platform::Image>()->outline_color = palette::white;
    ui::picture(badge, "mark", "tick", {0.0f, 0.0f}, {34.0f, 34.0f}, palette::white);

    // The coming look, over it.
    platform::SceneObject& marker =
        ui::plate(slot, "gift_panel", {0.0f, 0.0f}, size, palette::pale_gold, 30.0f);
    auto& cover = *marker.get_component<platform::Image>();
    cover.outline_width = 4.0f;
    cover.outline_color = coming_edge;
    platform::Image& small =
        ui::picture(marker, "today_gift_img", "coin", {0.0f, 4.0f}, {96.0f, 96.0f});

    // Over both: the day and the amount, and on the last, widest gift two stars.
    if (k + 1 == daily_gift_count) {
        for (const float x : {-140.0f, 140.0f}) {
            ui::picture(slot, "star", "star", {x, 4.0f}, {70.0f, 70.0f}, palette::gold);
        }
    }
    ui::text(slot, "day", {0.0f, size.y * 0.5f - 34.0f}, {size.x - 40.0f, 40.0f},
             "DAY " + std::to_string(k + 1),
             {.font_size = 30.0f, .color = palette::brown_ink, .bold = true});
    platform::Label& amount =
        ui::text(slot, "today_gift_text", {0.0f, -size.y * 0.5f + 38.0f}, {size.x - 20.0f, 50.0f},
                 "0", {.font_size = 44.0f, .color = palette::brown_ink, .bold = true});

    reward.gift_panels.push_back(&marker);
    reward.today_gift_text.push_back(&amount);
    reward.today_gift_img.push_back(&small);
    reward.today_gift_big_img.push_back(&big);
}

} // namespace

void build_gift(Wiring& w) {
    platform::SceneObject& controller = w.engine.create_object("DailyReward");
    auto& reward = controller.add_component<DailyReward>();
    for (const GiftContent& g : w.content.daily_gifts) {
        reward.gift_values.push_back(daily_gift{g.value, g.type});
    }
    reward.coin_sprite = "coin";
    reward.diamond_sprite = "diamond";

    // Shown and hidden at once over its own backdrop; it rests hidden at full size.
    ui::Card c = ui::card(w.engine, "daily_bonus_object", card_size, "DAILY GIFT",
                          {.motion = {.grows = false}});
    platform::SceneObject& backdrop =
        ui::plate(c.root, "backdrop", {0.0f, 0.0f}, {8000.0f, 8000.0f}, palette::dim);
    backdrop.get_component<platform::Image>()->color = platform::Color{0.0f, 0.0f, 0.0f, 0.72f};
    backdrop.get_component<platform::Image>()->raycast_target = true; // the menu waits behind
    backdrop.set_order(-1);

    ui::text(c.body, "line", {0.0f, 440.0f}, {820.0f, 100.0f},
             "A new gift every day: come back tomorrow!",
             {.font_size = 38.0f, .color = palette::ink});
    for (std::size_t k = 0; k < daily_gift_count; ++k) {
        build_slot(reward, c.body, k);
    }

    ui::text(c.body, "next", {0.0f, -275.0f}, {600.0f, 40.0f}, "NEXT GIFT IN",
             {.font_size = 32.0f, .color = palette::ink_soft, .bold = true});
    platform::Label& countdown =
        ui::text(c.body, "remaining_time_text", {0.0f, -345.0f}, {600.0f, 90.0f}, "",
                 {.font_size = 76.0f, .color = palette::accent, .bold = true});
    reward.remaining_time_text = &countdown;

    platform::Button& twice = ui::two_line_button(
        c.body, "double", {-200.0f, -505.0f}, {400.0f, 140.0f}, palette::advert_blue,
        "\u25b6 DOUBLE IT", "Watch an ad", palette::white);
    twice.add_listener([&reward] { reward.double_coins_video_watch(); });
    register_object(w.engine, "DailyReward.double_coins_video_watch", twice.object());
    platform::Button& collect =
        ui::button(c.body, "collect", {220.0f, -505.0f}, {360.0f, 140.0f}, palette::gold, "COLLECT",
                   {.font_size = 54.0f, .color = palette::brown_ink, .bold = true});
    collect.add_listener([&reward] { reward.close_gift(); });
    register_object(w.engine, "DailyReward.close_gift", collect.object());

    reward.daily_bonus_object = &c.root;
    platform::register_fields(w.engine.registry(), DailyReward::fields(), &reward);
    register_object(w.engine, "DailyReward", controller);
}

} // namespace yatzy::menu_scene
