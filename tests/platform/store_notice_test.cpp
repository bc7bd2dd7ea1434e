// The store notice: shown over whatever scene is up, it takes every touch until the player
// presses OK (or Enter), stays through scene loads, and is gone for good once closed.
#include "platform/core/debug_log.h"
#include "platform/core/registry.h"
#include "platform/store_notice.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "support/headless_fixture.h"

namespace {

// Both scenes build the same play button under the same registry name, so one press can be tried
// before and after a scene change. The count lives in the fixture and carries over between scenes.
class StoreNoticeTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        for (const char* scene : {"first", "second"}) {
            engine().register_scene(scene, [this](platform::Engine& e) {
                platform::SceneObject& o = e.create_object("play");
                o.set_size({400.0f, 200.0f});
                o.add_component<platform::Image>().raycast_target = true;
                o.add_component<platform::Button>().add_listener([this] { ++presses_; });
                e.registry().add("Scene.play", o);
            });
        }
    }

    // True only if the object exists, the backend's click succeeds and the engine names this
    // object as the one last clicked. The null test must come first, as the click dereferences the
    // pointer.
    bool click(const std::string& name) {
        platform::SceneObject* o = engine().registry().find(name);
        return o != nullptr && backend_.click(*o) && engine().last_click_name() == name;
    }

    int presses_ = 0;
};

TEST_F(StoreNoticeTest, CoversEveryScreenUntilThePlayerPressesOk) {
    // Shown before any scene is loaded, so the notice has to survive the first load as well as the
    // later change.
    platform::StoreNotice::show(engine(), "Your saved progress could not be read.");
    engine().load_scene_now("first");
    ASSERT_NE(platform::StoreNotice::instance, nullptr);
    const platform::SceneObject* text = engine().registry().find("Store.notice_text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_component<platform::Label>()->text,
              "Your saved progress could not be read.");
    EXPECT_EQ(engine().log().lines().back(),
              "store notice: Your saved progress could not be read.");

    EXPECT_FALSE(click("Scene.play"));
    engine().load_scene("second");
    // A requested load takes effect at the end of the frame, so one frame must run before the
    // second scene's button exists.
    backend_.frame();
    EXPECT_FALSE(click("Scene.play")) << "the notice outlives the scene it was shown over";
    EXPECT_EQ(presses_, 0);

    EXPECT_TRUE(click("Store.notice_ok"));
    // Closing by the button shows at once: the instance and the registered text are gone with no
    // frame in between.
    EXPECT_EQ(platform::StoreNotice::instance, nullptr);
    EXPECT_EQ(engine().registry().find("Store.notice_text"), nullptr);
    EXPECT_TRUE(click("Scene.play"));
    // The two refused presses were never delivered late; only the one after closing counts.
    EXPECT_EQ(presses_, 1);
    engine().load_scene("first");
    backend_.frames(2);
    EXPECT_EQ(engine().registry().find("Store.notice"), nullptr) << "told once";
}

// An empty text creates no instance, so a caller can pass an empty message without blocking the
// screen.
TEST_F(StoreNoticeTest, EnterClosesItAndAnEmptyTextShowsNothing) {
    platform::StoreNotice::show(engine(), "");
    EXPECT_EQ(platform::StoreNotice::instance, nullptr);
    engine().load_scene_now("first");
    platform::StoreNotice::show(engine(), "Your progress cannot be saved.");
    backend_.frame();
    backend_.key(platform::Key::Enter);
    // The key press is given a frame before the result is checked, unlike the click on OK.
    backend_.frame();
    EXPECT_EQ(platform::StoreNotice::instance, nullptr);
    EXPECT_TRUE(click("Scene.play"));
}

} // namespace
