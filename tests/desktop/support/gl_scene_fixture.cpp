// The GL test fixture: hidden window, offscreen target, pixel helpers.
#include "support/gl_scene_fixture.h"

#include "platform/backends/gl/framebuffer_capture.h"
#include "platform/backends/gl/png_file.h"

#include "art/colours.h"
#include "art/game_art.h"

#include <filesystem>

namespace test {

// Builds a framebuffer with an 8-bit RGBA colour buffer and a 24-bit depth buffer, both of the
// given size. It needs a current GL context and leaves the new framebuffer bound.
OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(width)
    , height_(height) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

OffscreenTarget::~OffscreenTarget() {
    // Goes back to the window's own framebuffer before the offscreen one and its two buffers are
    // deleted; the context must still be current here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void OffscreenTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlSceneTest::SetUp() {
    platform::WindowOptions w;
    w.width = 64;
    w.height = 64;
    w.visible = false;
    w.vsync = false;
    std::string error;
    // The hidden window supplies the GL context, so it opens before the renderer is initialised. A
    // failed assertion returns from here at once, leaving later members null, which the resets in
    // TearDown accept.
    window_ = platform::GlfwWindow::open(w, error);
    ASSERT_TRUE(window_) << error;
    renderer_ = std::make_unique<platform::gl::GlRenderer>();
    yatzy::art::install(engine());
    platform::gl::RendererOptions r;
    r.backdrop = {yatzy::art::table_colour, yatzy::art::surround_colour};
    r.font_regular = std::string(YATZY_ASSETS_DIR) + "/fonts/DejaVuSans.ttf";
    r.font_bold = std::string(YATZY_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf";
    r.baked_dir = std::string(YATZY_ASSETS_DIR) + "/baked"; // the game's own art
    ASSERT_EQ(renderer_->init(r), "");
    ASSERT_EQ(renderer_->art_note(), "");
}

void GlSceneTest::TearDown() {
    renderer_.reset(); // while the context is still there
    window_.reset();
}

platform::Bitmap GlSceneTest::render(int width, int height) {
    backend_.device().set_screen(width, height);
    // The target lives only for this call, so the pixels are read back while it is still bound and
    // before its destructor deletes the buffers.
    OffscreenTarget target(width, height);
    target.bind();
    renderer_->draw(engine(), width, height);
    return platform::gl::read_framebuffer(width, height);
}

platform::Bitmap GlSceneTest::render_and_save(const std::string& name, int width, int height) {
    platform::Bitmap b = render(width, height);
    const std::string dir = std::string(YATZY_BINARY_DIR) + "/tests/desktop/frames";
    std::filesystem::create_directories(dir);
    platform::gl::write_png(dir + "/" + name + ".png", b);
    return b;
}

Rgb pixel(const platform::Bitmap& b, int x, int y) {
    const std::uint8_t* p = b.pixel(x, y);
    return {p[0], p[1], p[2]};
}

int luminance(Rgb c) {
    // The weights add up to 100, so the result stays within 0 to 255: white gives 255, and pure
    // red gives 7650 / 100 = 76 after integer division.
    return (c.r * 30 + c.g * 59 + c.b * 11) / 100;
}

platform::Vec2 canvas_to_pixel(platform::Vec2 canvas, int width, int height) {
    // The canvas takes the window's shape (platform::Camera::canvas_for) and is 1920 units high.
    const float s = height / 1920.0f;
    // Canvas coordinates start at the centre with y upwards, while picture rows count from the
    // top, hence the minus. At 540x960 the scale is 0.5, so canvas (100, 200) lands at (320, 380).
    return {width * 0.5f + canvas.x * s, height * 0.5f - canvas.y * s};
}

} // namespace test
