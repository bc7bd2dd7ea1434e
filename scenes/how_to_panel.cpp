// The steps of how to play. The texts say what the game does, no more.
#include "scenes/how_to_panel.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

#include "presentation/how_to_script.h"
#include "scenes/pop_up_kit.h"
#include "scenes/shape_layout.h"
#include "scenes/ui_kit.h"

#include <array>
#include <string>

namespace yatzy {

namespace {

namespace palette = ui::palette;

constexpr std::array<const char*, 7> how_to_steps = {
    "Press ROLL to throw the dice. You have up to three rolls a turn.",
    "Tap dice to hold them: held dice keep their faces on the next roll.",
    "Tap a free box of your column to choose it, then press PLAY to write its score.",
    "Then the computer opponent takes its turn. Both match types are played against it.",
    "After thirteen turns each, the higher total wins. A tie counts as your win.",
    "A win or a tie pays 2.5 \u00d7 your stake. Every match adds your total to your "
    "experience.",
    "Turn the coach on (menu or pause) to see the best holds and boxes, assuming fair dice.",
};

// On a landscape window the first four steps stand on the left and the rest on the right, tops
// aligned; the title and the button stay at the top and the bottom. Its own object, so it is
// arranged while the panel is hidden too.
void arrange_for_landscape(platform::Engine& engine, platform::SceneObject& panel) {
    constexpr std::size_t left_steps = 4;
    constexpr float left_lift = -290.0f; // steps 1 to 4 about the room's middle
    constexpr float right_lift = 430.0f; // steps 5 to 7 up to the same top
    auto& shape = engine.create_object("HowToShape").add_component<ShapeLayout>();
    shape.top_band = 250.0f;
    shape.bottom_band = 250.0f;
    shape.max_column_width = 1500.0f;
    shape.one_scale = true;
    shape.left = {.size = {960.0f, 710.0f}, .max_scale = 1.3f};
    shape.right = shape.left;
    for (std::size_t i = 0; i < how_to_steps.size(); ++i) {
        const bool left = i < left_steps;
        for (const std::string& name : {"step_" + std::to_string(i), "text_" + std::to_string(i)}) {
            if (platform::SceneObject* part = ui::child_named(panel, name)) {
                shape.add(*part, left ? ShapeLayout::Column::Left : ShapeLayout::Column::Right,
                          left ? left_lift : right_lift);
            }
        }
    }
    // On a canvas narrower than 1080 units (a phone taller than 16:9) the panel's contents shrink
    // to its width.
    shape.fit_children_in_portrait(panel, ShapeLayout::Fit::Centre);
    shape.arrange(engine.camera().visible_size());
}

} // namespace

HowToScript& build_how_to_panel(platform::Engine& engine) {
    platform::SceneObject& controller = engine.create_object("HowToScript");
    auto& how_to = controller.add_component<HowToScript>();

    platform::SceneObject& panel = ui::cover(engine, "how_to_panel", palette::night);
    ui::text(panel, "title", {0.0f, 760.0f}, {900.0f, 110.0f}, "HOW TO PLAY",
             {.font_size = 84.0f, .color = palette::gold, .bold = true});
    constexpr float first_y = 560.0f;
    constexpr float pitch = 180.0f;
    for (std::size_t i = 0; i < how_to_steps.size(); ++i) {
        const float y = first_y - pitch * static_cast<float>(i);
        platform::SceneObject& badge = ui::plate(panel, "step_" + std::to_string(i), {-430.0f, y},
                                                 {84.0f, 84.0f}, palette::accent, 42.0f);
        ui::text(badge, "number", {0.0f, 2.0f}, {84.0f, 84.0f}, std::to_string(i + 1),
                 {.font_size = 46.0f, .color = palette::white, .bold = true});
        ui::text(
            panel, "text_" + std::to_string(i), {50.0f, y}, {840.0f, 170.0f}, how_to_steps[i],
            {.font_size = 40.0f, .color = palette::white, .align = platform::Label::Align::Left});
    }
    platform::Button& close =
        ui::button(panel, "close", {0.0f, -720.0f}, {480.0f, 140.0f}, palette::gold, "GOT IT",
                   {.font_size = 56.0f, .color = palette::brown_ink, .bold = true});
    close.add_listener([&how_to] { how_to.close_pause(); });
    engine.registry().add("HowToScript.close_pause", close.object());
    arrange_for_landscape(engine, panel);
    how_to.how_to_panel = &panel;
    platform::register_fields(engine.registry(), HowToScript::fields(), &how_to);
    return how_to;
}

} // namespace yatzy
