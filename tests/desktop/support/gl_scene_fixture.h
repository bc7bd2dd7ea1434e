// A GL context (a hidden window) and an offscreen framebuffer of any size, with the renderer and
// a headless engine, so tests build a scene in code, draw it and read its pixels. One per test.
#pragma once

#include "platform/backends/desktop/glfw_window.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/bitmap.h"

#include "main/headless_accounts.h"
#include "support/app_data.h"

#include <GLES3/gl3.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace test {

// An offscreen colour + depth target; the renderer draws into whatever framebuffer is bound.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void bind() const;

    int width() const { return width_; }

    int height() const { return height_; }

private:
    int width_;
    int height_;
    GLuint fbo_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
};

class GlSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::Engine& engine() { return backend_.engine(); }

    // Draws the engine's scene into a target of this size (the engine's screen is set to the
    // same size, so hit testing and drawing agree) and reads it back, rows from the top.
    platform::Bitmap render(int width = 540, int height = 960);
    // Also written to the build folder under this name, to look at when a test fails.
    platform::Bitmap render_and_save(const std::string& name, int width = 540, int height = 960);

    platform::HeadlessBackend backend_{yatzy::with_accounts(test::app_data().settings)};
    std::unique_ptr<platform::GlfwWindow> window_;
    std::unique_ptr<platform::gl::GlRenderer> renderer_;
};

// --- pixel helpers
struct Rgb {
    int r, g, b;
};

Rgb pixel(const platform::Bitmap& b, int x, int y);
int luminance(Rgb c);
// Where a canvas point lands in a picture of the given size (the renderer's letterboxing).
platform::Vec2 canvas_to_pixel(platform::Vec2 canvas, int width, int height);

// Connected areas (4-neighbours) of pixels inside a box that pass a test, larger than min_area.
struct Blob {
    int area = 0;
    platform::Vec2 centre{0.0f};
};

template <class Pred>
std::vector<Blob> find_blobs(const platform::Bitmap& b, int x0, int y0, int x1, int y1,
                             int min_area, Pred pred);

} // namespace test

#include "support/gl_scene_fixture_blobs.h"
