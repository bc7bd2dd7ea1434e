// Scenes and life cycles: load at the end of the frame, objects that survive scene changes, the
// order of the life-cycle calls, and the three ways a controller registers its class-wide
// instance, across scene loads.
#include "platform/ui/tweens.h"

#include "support/headless_fixture.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

class Lifecycle : public platform::Component {
public:
    void awake() override { calls.push_back(object().name() + ".awake"); }

    void on_enable() override { calls.push_back(object().name() + ".enable"); }

    void start() override { calls.push_back(object().name() + ".start"); }

    void update(float) override {
        if (updates++ == 0) {
            calls.push_back(object().name() + ".update");
        }
    }

    void on_disable() override { calls.push_back(object().name() + ".disable"); }

    void on_destroy() override { calls.push_back(object().name() + ".destroy"); }

    int updates = 0;
};

// Rule 1: a second one removes itself; the first stays in charge.
class RemovesItself : public platform::Component {
public:
    static RemovesItself* instance;

    void awake() override {
        if (instance != nullptr) {
            object().destroy();
            return;
        }
        instance = this;
    }

    void on_destroy() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
};

RemovesItself* RemovesItself::instance = nullptr;

// Rule 2: registers only while the reference is empty; never removes itself.
class FirstStays : public platform::Component {
public:
    static FirstStays* instance;

    void awake() override {
        if (instance == nullptr) {
            instance = this;
        }
    }

    void on_destroy() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
};

FirstStays* FirstStays::instance = nullptr;

// Rule 3: the new one destroys the older one's object and takes over; it survives scene changes.
class TakesOver : public platform::Component {
public:
    static TakesOver* instance;
    int visit = 0;

    void awake() override {
        if (instance != nullptr && instance != this) {
            instance->object().destroy();
        }
        instance = this;
        object().keep_across_scenes();
    }

    void on_destroy() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
};

TakesOver* TakesOver::instance = nullptr;

// Waits a long time in a routine, and moves its object and scales it in a sequence meanwhile.
class Busy : public platform::Component {
public:
    void start() override {
        start_routine(wait_long());
        platform::tween::move(object(), {10.0f, 0.0f, 0.0f}, 100.0f);
        auto& s = platform::tween::sequence(engine());
        s.append(platform::tween::scale(object(), 2.0f, 50.0f))
            .append(platform::tween::scale(object(), 1.0f, 50.0f));
    }

private:
    platform::Routine wait_long() { co_await platform::seconds(100.0); }
};

class Scenes : public test::HeadlessTest {
protected:
    int menu_visits = 0;

    void SetUp() override {
        calls.clear();
        engine().register_scene("menu", [this](platform::Engine& e) {
            ++menu_visits;
            auto& removes = e.create_object("removes");
            removes.add_component<RemovesItself>();
            removes.keep_across_scenes(); // lives for the whole run, like the sound player
            e.create_object("first").add_component<FirstStays>();
            auto& takes = e.create_object("takes");
            takes.add_component<TakesOver>().visit = menu_visits;
        });
        engine().register_scene("game", [](platform::Engine& e) {
            e.create_object("first").add_component<FirstStays>();
        });
        engine().register_scene("busy", [](platform::Engine& e) {
            e.create_object("busy").add_component<Busy>();
            auto& kept = e.create_object("kept");
            kept.keep_across_scenes();
            kept.create_child("kept_busy").add_component<Busy>();
        });
        engine().register_scene("life", [](platform::Engine& e) {
            auto& parent = e.create_object("parent");
            parent.add_component<Lifecycle>();
            auto& hidden = parent.create_child("hidden");
            hidden.add_component<Lifecycle>();
            hidden.set_active(false);
        });
    }
};

} // namespace

TEST_F(Scenes, LifecycleOrderAndHiddenObjectsWakeWhenShown) {
    engine().load_scene_now("life");
    EXPECT_EQ(calls, (std::vector<std::string>{"parent.awake", "parent.enable"}));
    backend_.frame();
    EXPECT_EQ(calls.back(), "parent.update");
    EXPECT_EQ(calls[2], "parent.start");
    calls.clear();
    platform::SceneObject* hidden = engine().find_object("hidden");
    hidden->set_active(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden.awake", "hidden.enable"}));
    backend_.frame();
    EXPECT_EQ(calls[2], "hidden.start");
    calls.clear();
    engine().find_object("parent")->destroy();
    EXPECT_TRUE(calls.empty()); // removal only marks
    backend_.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden.disable", "hidden.destroy", "parent.disable",
                                               "parent.destroy"}));
    EXPECT_EQ(engine().object_count(), 0u);
}

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrameAndKeptObjectsSurvive) {
    engine().load_scene_now("menu");
    RemovesItself* sound = RemovesItself::instance;
    ASSERT_NE(sound, nullptr);
    engine().load_scene("game");
    EXPECT_EQ(engine().active_scene(), "menu");
    backend_.frame();
    EXPECT_EQ(engine().active_scene(), "game");
    EXPECT_EQ(RemovesItself::instance, sound); // kept across the change
    EXPECT_NE(engine().find_object("removes"), nullptr);
    ASSERT_NE(TakesOver::instance, nullptr);
    EXPECT_EQ(engine().find_object("takes"), &TakesOver::instance->object());
}

TEST_F(Scenes, TheThreeRegistrationRulesAcrossSceneLoads) {
    engine().load_scene_now("menu");
    RemovesItself* first_removes = RemovesItself::instance;
    ASSERT_NE(TakesOver::instance, nullptr);
    EXPECT_EQ(TakesOver::instance->visit, 1);

    engine().load_scene("game");
    backend_.frame();
    // The menu's FirstStays went with its scene, so the game's one registered.
    ASSERT_NE(FirstStays::instance, nullptr);
    EXPECT_EQ(&FirstStays::instance->object(), engine().find_object("first"));
    EXPECT_EQ(TakesOver::instance->visit, 1); // the shop of the last visit is still there

    engine().load_scene("menu");
    backend_.frame();
    backend_.frame();
    // Rule 1: the second copy removed itself; the first is still the one.
    EXPECT_EQ(RemovesItself::instance, first_removes);
    int copies = 0;
    engine().for_each_in_draw_order(
        [&](platform::SceneObject& o) { copies += o.name() == "removes"; });
    EXPECT_EQ(copies, 1);
    // Rule 3: the new visit's controller destroyed the older one and took over.
    EXPECT_EQ(TakesOver::instance->visit, 2);
    int takers = 0;
    engine().for_each_in_draw_order(
        [&](platform::SceneObject& o) { takers += o.name() == "takes"; });
    EXPECT_EQ(takers, 1);
    // Rule 2: a FirstStays exists again (the game's went with the game scene).
    ASSERT_NE(FirstStays::instance, nullptr);
    EXPECT_EQ(&FirstStays::instance->object(), engine().find_object("first"));
}

TEST_F(Scenes, FirstStaysKeepsTheOlderWhileBothLive) {
    auto& a = engine().create_object("a");
    auto& first = a.add_component<FirstStays>();
    auto& b = engine().create_object("b");
    b.add_component<FirstStays>();
    EXPECT_EQ(FirstStays::instance, &first);
    a.destroy();
    backend_.frame();
    EXPECT_EQ(FirstStays::instance, nullptr); // cleared with its object, never left dangling
}

TEST_F(Scenes, TheCensusCountsWhatLivesAndNothingOfAnEarlierSceneIsLeftOver) {
    engine().load_scene_now("busy");
    backend_.frame();
    platform::Engine::Census c = engine().census();
    EXPECT_EQ(c.objects, 3u);
    EXPECT_EQ(c.components, 2u);
    EXPECT_EQ(c.routines, 2u);
    EXPECT_EQ(c.tweens, 4u); // a move and a sequence each
    EXPECT_EQ(c.leftover_objects + c.leftover_routines + c.leftover_tweens, 0u);

    // The scene's own object goes with it, with its routine and tweens; the kept one's stay, and
    // are not left over.
    engine().load_scene("game");
    backend_.frame();
    c = engine().census();
    EXPECT_EQ(c.objects, 3u); // kept, kept_busy, first
    EXPECT_EQ(c.routines, 1u);
    EXPECT_EQ(c.tweens, 2u);
    EXPECT_EQ(c.leftover_objects + c.leftover_routines + c.leftover_tweens, 0u);
}
