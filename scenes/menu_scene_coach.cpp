// The menu's coach switch: a pill between the stake and the match types that turns the coach on
// or off for the matches to come.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "match/coach_switch.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/ui_kit.h"

namespace yatzy::menu_scene {

void build_coach_switch(Wiring& w) {
    platform::SceneObject& root = w.engine.create_object("CoachSwitch");
    root.set_local_position({0.0f, -112.0f, 0.0f});
    auto& coach = root.add_component<CoachSwitch>();
    w.coach = &coach;
    platform::Button& b =
        ui::button(root, "toggle", {0.0f, 0.0f}, {520.0f, 76.0f}, ui::palette::felt_dark,
                   "COACH: OFF", {.font_size = 36.0f, .color = ui::palette::gold, .bold = true});
    auto* image = b.object().get_component<platform::Image>();
    image->outline_width = 3.0f;
    image->outline_color = ui::palette::gold;
    coach.caption = b.object().get_component_in_children<platform::Label>();
    b.add_listener([&coach] { coach.toggle(); });
    register_object(w.engine, "CoachSwitch", root);
    register_object(w.engine, "CoachSwitch.toggle", b.object());
}

} // namespace yatzy::menu_scene
