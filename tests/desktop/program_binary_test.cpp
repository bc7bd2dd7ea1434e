// Linked programs kept between runs: the second build of a program loads the binary the first
// kept, a binary the driver refuses is compiled again and replaced, and a scene drawn with the
// loaded programs has the very pixels of one drawn with compiled ones.
#include "platform/backends/gl/gl_program.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/gl/program_binary_file.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/sandbox_test_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/world/mesh_renderer.h"

#include "art/colours.h"
#include "support/gl_scene_fixture.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace {

constexpr const char* vertex = "#version 300 es\n"
                               "in vec2 at;\n"
                               "void main() { gl_Position = vec4(at, 0.0, 1.0); }\n";
// The output is taken from tint, so the linker keeps that uniform active and a lookup by name can
// find it.
constexpr const char* fragment = "#version 300 es\n"
                                 "precision mediump float;\n"
                                 "uniform vec4 tint;\n"
                                 "out vec4 colour;\n"
                                 "void main() { colour = tint; }\n";

// Both tests share one folder for kept binaries. It is handed over as a setting on the GlProgram
// class, not on an object, so it outlives the programs built under it.
class ProgramBinaries : public test::GlSceneTest {
protected:
    // Clears the class-wide folder first, so that a later test in the same process does not load
    // or write binaries in this test's folder.
    void TearDown() override {
        platform::gl::GlProgram::keep_binaries_in({});
        GlSceneTest::TearDown();
    }

    // A folder that does not exist counts as 0, since directory_iterator would throw on it; the
    // fixture only names the folder and does not create it.
    int files() const {
        int n = 0;
        if (std::filesystem::exists(dir_)) {
            for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) {
                ++n;
            }
        }
        return n;
    }

    // Must stay declared above dir_, whose initialiser reads it.
    test::TestFolder folder_;
    std::string dir_ = folder_.str() + "/programs";
};

TEST_F(ProgramBinaries, TheSecondBuildLoadsTheKeptBinaryAndARefusedOneIsCompiledAgain) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) {
        GTEST_SKIP() << "this driver hands out no program binaries";
    }
    platform::gl::GlProgram::keep_binaries_in(dir_);
    {
        // The scope ends this program before the next is built, so the two share nothing but the
        // kept file.
        platform::gl::GlProgram compiled;
        ASSERT_EQ(compiled.build(vertex, fragment), "");
        EXPECT_FALSE(compiled.from_binary());
        EXPECT_EQ(files(), 1);
    }
    {
        platform::gl::GlProgram loaded;
        ASSERT_EQ(loaded.build(vertex, fragment), "");
        EXPECT_TRUE(loaded.from_binary());
        EXPECT_GE(loaded.uniform("tint"), 0);
    }
    // The binary spoilt (as a driver of another build would find it): compiled, and kept anew.
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        // Opening with both in and out keeps the existing contents. The text is exactly 16
        // characters, so it replaces the last 16 bytes and the length stays the same. The stream
        // closes at the end of each pass, which puts the damage on disk before the next build.
        std::fstream file(entry.path(), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(-16, std::ios::end);
        file.write("spoilt spoilt sp", 16);
    }
    {
        platform::gl::GlProgram again;
        ASSERT_EQ(again.build(vertex, fragment), "");
        EXPECT_FALSE(again.from_binary());
        // A refused binary must not leave a GL error pending, or a later check would report it.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Loading here proves that the recompiled program was written back, and a count still at 1
    // that it replaced the spoilt file.
    platform::gl::GlProgram last;
    ASSERT_EQ(last.build(vertex, fragment), "");
    EXPECT_TRUE(last.from_binary());
    EXPECT_EQ(files(), 1);

    // Without a folder nothing is kept or loaded.
    platform::gl::GlProgram::keep_binaries_in({});
    // The good file is still in dir_, so compiling here comes from the cleared setting and not
    // from a missing binary.
    platform::gl::GlProgram plain;
    ASSERT_EQ(plain.build(vertex, fragment), "");
    EXPECT_FALSE(plain.from_binary());
}

TEST_F(ProgramBinaries, AScenesPixelsAreTheSameWithLoadedPrograms) {
    auto& back = engine().create_object("back");
    back.set_size({1080, 1920});
    back.add_component<platform::Image>().color = platform::Color::rgb255(30, 60, 90);
    auto& coin = engine().create_object("coin");
    coin.set_position({200, 400, 0});
    coin.set_size({200, 200});
    coin.add_component<platform::Image>().sprite = "coin";
    auto& caption = engine().create_object("caption");
    caption.set_position({0, -300, 0});
    caption.set_size({800, 120});
    caption.add_component<platform::Label>().text = "Full house 25";
    auto& die = engine().create_object("die");
    auto& mesh = die.add_component<platform::MeshRenderer>();
    mesh.mesh = "die";
    mesh.model_size = 400;
    mesh.material->texture = "die_white";

    // The reference picture, drawn by the fixture's own renderer; later renders need the same size
    // to be comparable.
    const platform::Bitmap compiled = render(270, 480);
    std::set<std::uint32_t> colours; // the die, the coin and the caption are drawn
    // Packs red, green and blue into one number and leaves alpha out: 30, 60, 90 becomes 0x1E3C5A.
    for (std::size_t i = 0; i + 3 < compiled.rgba.size(); i += 4) {
        colours.insert(compiled.rgba[i] << 16 | compiled.rgba[i + 1] << 8 | compiled.rgba[i + 2]);
    }
    // Guards the comparison below, which two blank pictures would also pass.
    EXPECT_GT(colours.size(), 200u);
    platform::gl::RendererOptions r;
    // Backdrop and fonts affect the picture, so they have to match what the reference was drawn
    // with.
    r.backdrop = {yatzy::art::table_colour, yatzy::art::surround_colour};
    r.font_regular = std::string(YATZY_ASSETS_DIR) + "/fonts/DejaVuSans.ttf";
    r.font_bold = std::string(YATZY_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf";
    r.baked_dir = std::string(YATZY_ASSETS_DIR) + "/baked";
    r.program_binaries = dir_;
    for (int run = 0; run < 2; ++run) { // the first keeps the binaries, the second loads them
        // The assignment destroys the previous renderer before init runs, while the scene stays in
        // the engine.
        renderer_ = std::make_unique<platform::gl::GlRenderer>();
        ASSERT_EQ(renderer_->init(r), "");
        const platform::Bitmap drawn = render(270, 480);
        EXPECT_EQ(drawn.rgba, compiled.rgba) << "run " << run;
    }
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // Holds on either kind of driver: files must exist when there are binary formats, and none may
    // when there are not.
    EXPECT_EQ(files() > 0, formats > 0);
}

} // namespace
