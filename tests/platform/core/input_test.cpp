// Clicks: the top-most active element that catches touches takes the click; a disabled button
// swallows it; the dimming layer of a pop-up keeps everything behind it from being pressed.
#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/label.h"

#include "support/headless_fixture.h"

namespace {

// Sets up a button and a full-canvas panel on a headless engine, sends clicks and keys through
// backend_, and counts the presses that reach the button's listener. The member initialisers run
// in declaration order, so the panel is created after the button and lies over it once active. It
// starts inactive, and a test that wants it to block input has to activate it and also turn on
// raycast_target.
class Clicks : public test::HeadlessTest {
protected:
    int presses = 0;
    platform::SceneObject& button_object = make_button();
    platform::SceneObject& dim = make_dimming_layer();

    platform::SceneObject& make_button() {
        auto& o = engine().create_object("play");
        o.set_size({300, 120});
        o.set_position({0, -500, 0});
        o.add_component<platform::Image>();
        o.add_component<platform::Button>().add_listener([this] { ++presses; });
        // last_click_name reports this registered name; the panel is not registered and is
        // reported by its object name.
        engine().registry().add("Menu.play", o);
        return o;
    }

    platform::SceneObject& make_dimming_layer() {
        auto& o = engine().create_object("panel");
        o.set_size({1080, 1920});
        // Fully transparent, so what the panel catches depends on raycast_target and not on its
        // colour.
        o.add_component<platform::Image>().color = {0, 0, 0, 0};
        o.set_active(false);
        return o;
    }
};

} // namespace

TEST_F(Clicks, ButtonTakesTheClickAndADisabledOneSwallowsIt) {
    EXPECT_TRUE(backend_.click(button_object));
    EXPECT_EQ(engine().last_click_name(), "Menu.play");
    EXPECT_EQ(presses, 1);
    button_object.get_component<platform::Button>()->interactable = false;
    EXPECT_TRUE(backend_.click(button_object)); // taken, and nothing happens
    EXPECT_EQ(presses, 1);
}

TEST_F(Clicks, TheDimmingLayerCatchesTheClickOnlyWhileItCatchesTouches) {
    dim.set_active(true); // shown, but not yet catching touches: clicks go through
    EXPECT_TRUE(backend_.click(button_object));
    EXPECT_EQ(presses, 1);
    dim.get_component<platform::Image>()->raycast_target = true;
    // True only says that something took the click; the name and the unchanged count show that it
    // was the panel.
    EXPECT_TRUE(backend_.click(button_object));
    EXPECT_EQ(engine().last_click_name(), "panel");
    EXPECT_EQ(presses, 1);
    dim.get_component<platform::Image>()->raycast_target = false; // closing: at once pressable
    backend_.click(button_object);
    EXPECT_EQ(presses, 2);
}

TEST_F(Clicks, LabelsAndHiddenElementsDoNotTakeClicks) {
    auto& label = engine().create_object("caption");
    label.set_size({1080, 1920});
    label.add_component<platform::Label>().text = "over everything";
    backend_.click(button_object);
    EXPECT_EQ(presses, 1);
    button_object.set_active(false);
    // Clicks the button's old centre by position: with the button hidden and a label that takes no
    // clicks, nothing is hit and the result is false.
    EXPECT_FALSE(backend_.click_at({0, -500}));
    EXPECT_EQ(presses, 1);
}

TEST_F(Clicks, PressAndReleaseMustBeOnTheSameElementAndALetterboxedScreenMapsBack) {
    // At full width the 1080 by 1920 canvas leaves 2340 - 1920 = 420 pixels over, a bar of 210 at
    // each end.
    backend_.device().set_screen(1080, 2340); // taller than the canvas: bars above and below
    const auto rect = engine().canvas_rect(button_object);
    ASSERT_TRUE(rect.has_value());
    const platform::Vec2 on = engine().canvas_to_screen(rect->centre());
    EXPECT_NEAR(engine().screen_to_canvas(on).y, -500.0f, 1e-3f);
    engine().input().pointer_down(on);
    // The button is 120 high, so its edge is 60 from the centre and 400 lands well outside.
    engine().input().pointer_up({on.x, on.y + 400}); // released off the button
    // Runs a frame before counting, so a press wrongly accepted would have had its chance to show.
    backend_.frame();
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(backend_.click(button_object));
    EXPECT_EQ(presses, 1);
}

TEST_F(Clicks, KeysPressButtonsAndArrowsMoveFocusOverShownButtons) {
    button_object.add_component<platform::KeyShortcut>(platform::Key::Space);
    backend_.key(platform::Key::Space);
    EXPECT_EQ(presses, 1);
    dim.set_active(true); // a pop-up's dimming layer covers it: the key does not reach it
    dim.get_component<platform::Image>()->raycast_target = true;
    backend_.key(platform::Key::Space);
    EXPECT_EQ(presses, 1);
    // The panel is taken away first, so that the disabled button is the sole reason the next key
    // does nothing.
    dim.set_active(false);
    button_object.get_component<platform::Button>()->interactable = false;
    backend_.key(platform::Key::Space);
    EXPECT_EQ(presses, 1);

    int second = 0;
    auto& other = engine().create_object("other");
    other.set_size({100, 100});
    other.set_position({300, 700, 0});
    auto& other_button = other.add_component<platform::Button>();
    other_button.add_listener([&] { ++second; });
    auto& hidden = engine().create_object("hidden");
    hidden.set_size({100, 100});
    auto& hidden_button = hidden.add_component<platform::Button>();
    hidden.set_active(false);
    auto& list = engine().create_object("cells").add_component<platform::FocusList>();
    // The hidden button is entry 0 and the shown one entry 1, so the first Down has to pass over 0
    // and focus 1.
    list.set_buttons({&hidden_button, &other_button});
    backend_.key(platform::Key::Down); // the hidden entry is skipped
    EXPECT_EQ(list.focused(), 1);
    EXPECT_TRUE(other_button.has_focus());
    // Enter goes to the button that has focus, which raises second while presses is left out of
    // it.
    backend_.key(platform::Key::Enter);
    EXPECT_EQ(second, 1);
}
