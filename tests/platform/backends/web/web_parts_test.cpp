// The browser backend's parts that need no browser: the keyboard map (the desktop's keys from
// the DOM's key and code values, shortcuts left to the browser) and the canvas's sizes at a pixel
// ratio.
#include "platform/backends/web/canvas_fit.h"
#include "platform/backends/web/dom_keys.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using platform::CanvasFit;
using platform::Key;
using platform::key_for_dom;

TEST(DomKeys, TheDesktopKeysMapFromKeyOrCode) {
    struct Case {
        const char* key;
        const char* code;
        std::optional<Key> expected;
    };

    for (const Case& c : {
             Case{"Escape", "Escape", Key::Back},
             Case{"Backspace", "Backspace", std::nullopt}, // the browser's, as on the desktop
             Case{" ", "Space", Key::Space},
             Case{"Unidentified", "Space", Key::Space},
             Case{"Enter", "NumpadEnter", Key::Enter},
             Case{"Tab", "Tab", Key::Tab},
             Case{"ArrowUp", "ArrowUp", Key::Up},
             Case{"ArrowLeft", "ArrowLeft", Key::Left},
             Case{"1", "Digit1", Key::Num1},
             Case{"5", "", Key::Num5},          // a phone's on-screen keyboard
             Case{"&", "Digit1", Key::Num1},    // a layout with symbols on the digit row
             Case{"End", "Numpad1", Key::Num1}, // the number pad without Num Lock
             Case{"6", "Digit6", std::nullopt}, // five dice only
             Case{"0", "Digit0", std::nullopt},
             Case{"a", "KeyA", std::nullopt},
             Case{"", "", std::nullopt},
             Case{"Digit1", "Digit12", std::nullopt},
         }) {
        EXPECT_EQ(key_for_dom(c.key, c.code, false, false, false), c.expected)
            << "key \"" << c.key << "\" code \"" << c.code << "\"";
    }
}

TEST(DomKeys, ShortcutsWithCtrlAltOrMetaStayTheBrowsers) {
    EXPECT_EQ(key_for_dom("1", "Digit1", true, false, false), std::nullopt);
    EXPECT_EQ(key_for_dom("Tab", "Tab", false, true, false), std::nullopt);
    EXPECT_EQ(key_for_dom("Backspace", "Backspace", false, false, true), std::nullopt);
}

TEST(CanvasFit, TheBufferIsTheCssSizeTimesThePixelRatio) {
    EXPECT_EQ(platform::fit_canvas(540, 960, 1.0), (CanvasFit{540, 960, 540, 960}));
    EXPECT_EQ(platform::fit_canvas(400, 700, 2.0), (CanvasFit{400, 700, 800, 1400}));
    EXPECT_EQ(platform::fit_canvas(393.5, 851.2, 2.75), (CanvasFit{394, 851, 1084, 2340}));
}

TEST(CanvasFit, OddRatiosAndSizesStillGiveAUsableBuffer) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(platform::fit_canvas(300, 500, 0.0), (CanvasFit{300, 500, 300, 500}));
    EXPECT_EQ(platform::fit_canvas(300, 500, -2.0), (CanvasFit{300, 500, 300, 500}));
    EXPECT_EQ(platform::fit_canvas(300, 500, nan), (CanvasFit{300, 500, 300, 500}));
    // A hidden or collapsed canvas.
    EXPECT_EQ(platform::fit_canvas(0, 0, 2.0), (CanvasFit{1, 1, 2, 2}));
    EXPECT_EQ(platform::fit_canvas(nan, -5, 1.0), (CanvasFit{1, 1, 1, 1}));
    // A huge window on a dense screen stays within the cap, keeping its shape.
    const CanvasFit big = platform::fit_canvas(3840, 2160, 3.0);
    EXPECT_EQ(big.pixel_width, platform::max_canvas_pixels);
    EXPECT_NEAR(big.pixel_height, platform::max_canvas_pixels * 2160.0 / 3840.0, 1.0);
}

} // namespace
