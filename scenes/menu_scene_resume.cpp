// The menu's parts for a match saved when the app stopped: the offer in the title's place, with
// the score and the resume button, and the confirmation that a new match forfeits it, above the
// game-type pop-up.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "progress/menu.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/resume_offer.h"
#include "scenes/ui_kit.h"

namespace yatzy::menu_scene {

namespace {
namespace palette = ui::palette;
// Height of the offer's centre: with the 360-unit card it spans 480 - 180 = 300 up to 480 + 180 =
// 660.
constexpr float offer_y = 480.0f;
} // namespace

void build_resume_offer(Wiring& w) {
    Menu& menu = w.menu;
    // build_shape_layout finds this object by its name and skips a name that it can't find, so a
    // rename here, or building the offer after the layout, would leave it out without an error.
    platform::SceneObject& offer = w.engine.create_object("resume_offer");
    offer.set_local_position({0.0f, offer_y, 0.0f});
    platform::SceneObject& card = ui::plate(offer, "card", {0.0f, 0.0f}, {880.0f, 360.0f},
                                            platform::Color{0, 0, 0, 0.28f}, 48.0f);
    card.get_component<platform::Image>()->outline_width = 4.0f;
    card.get_component<platform::Image>()->outline_color = palette::gold;
    ui::text(offer, "caption", {0.0f, 125.0f}, {760.0f, 48.0f}, "MATCH IN PROGRESS",
             {.font_size = 38.0f, .color = palette::mint, .bold = true});
    auto& captions = offer.add_component<ResumeOffer>();
    captions.line = &ui::text(offer, "line", {0.0f, 55.0f}, {820.0f, 60.0f}, "",
                              {.font_size = 44.0f, .color = palette::paper, .bold = true});
    // Read once, here, so w.title has to be set before this function runs.
    captions.title = w.title;
    platform::Button& resume = ui::button(
        offer, "resume", {0.0f, -85.0f}, {680.0f, 140.0f}, palette::gold, "\u25b6  RESUME MATCH",
        {.font_size = 60.0f, .color = palette::brown_ink, .bold = true});
    // The capture refers to the Menu itself, not to the local name, so it stays valid after this
    // function returns for as long as the Menu lives.
    resume.add_listener([&menu] { menu.resume_match(); });
    register_object(w.engine, "Menu.resume_match", resume.object());
    register_object(w.engine, "Menu.resume_offer.line", captions.line->object());
    offer.set_active(false);
    menu.resume_offer = &offer;
}

// Both buttons only pass the press on to Menu: confirm_forfeit for the new match, close_forfeit
// for keeping the old one. Nothing is forfeited here.
void build_forfeit(Wiring& w) {
    Menu& menu = w.menu;
    ui::Card c = ui::card(w.engine, "forfeit_panel", {860.0f, 700.0f}, "FORFEIT YOUR MATCH?",
                          ui::dimmed(menu.panel));
    ui::text(c.body, "line", {0.0f, 90.0f}, {740.0f, 200.0f},
             "A new match ends the match in progress: its stake is not paid back.",
             {.font_size = 40.0f, .color = palette::ink});
    // The two buttons mirror each other about the centre: 350 wide at -195 and 195, they cover
    // -370 to -20 and 20 to 370, which leaves a gap of 40 and lines up with the 740-wide text
    // above.
    platform::Button& forfeit =
        ui::button(c.body, "forfeit", {-195.0f, -180.0f}, {350.0f, 130.0f}, palette::accent,
                   "NEW MATCH", {.font_size = 46.0f, .color = palette::white, .bold = true});
    forfeit.add_listener([&menu] { menu.confirm_forfeit(); });
    register_object(w.engine, "Menu.confirm_forfeit", forfeit.object());
    platform::Button& keep =
        ui::button(c.body, "keep", {195.0f, -180.0f}, {350.0f, 130.0f}, palette::gold, "KEEP IT",
                   {.font_size = 46.0f, .color = palette::brown_ink, .bold = true});
    keep.add_listener([&menu] { menu.close_forfeit(); });
    register_object(w.engine, "Menu.close_forfeit", keep.object());
    menu.forfeit_panel = &c.root;
}

} // namespace yatzy::menu_scene
