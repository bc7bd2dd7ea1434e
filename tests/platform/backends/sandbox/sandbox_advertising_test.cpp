// The on-screen advertising sandbox: loading time and failures, the test advert's screen, the
// rewarded countdown, and delivery of every event at the start of a frame.
#include "platform/backends/sandbox/sandbox_advertising.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "support/headless_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Writes "update <frame>" into the shared record at every update step.
class FrameProbe final : public Component {
public:
    // Stores the address of the caller's vector and not a copy, so the vector must still exist
    // whenever the probe is updated.
    explicit FrameProbe(std::vector<std::string>& record)
        : record_(&record) {}

    void update(float) override {
        // The counter is read inside the step, so the entry carries the number of the frame that
        // is running. The load test relies on this to place an event between two frames.
        record_->push_back("update " + std::to_string(engine().frame_count()));
    }

private:
    std::vector<std::string>* record_;
};

// Fixture that puts the service on the headless engine and notes each event of a rewarded advert
// with the frame it came in. Time moves when a test calls `backend_.advance()` or
// `backend_.frame()`. `ads_` is a member of the derived class, so it is destroyed before the
// members of HeadlessTest.
class SandboxAdvertisingTest : public test::HeadlessTest {
protected:
    SandboxAdvertisingTest() { ads_.attach(engine()); }

    // Equal minimum and maximum leave the load time no spread: a load takes 1.0 s. The tests can
    // therefore step just short of it (0.95 s) and just past it (1.15 s).
    SandboxAdvertising ads_{engine().events(),
                            {.min_load_seconds = 1.0,
                             .max_load_seconds = 1.0,
                             .reward = {.type = "coins", .amount = 1.0}}};
    std::vector<std::string> events_;

    // The frame number goes last, after a space, because names() cuts each entry at its last
    // space.
    void note(const std::string& what) {
        events_.push_back(what + " " + std::to_string(engine().frame_count()));
    }

    // Creates an advert with handlers that write to `events_`, but does not load it. The handlers
    // capture the fixture. The returned pointer is what keeps the advert held, so a caller that
    // ignores the result drops it at once.
    std::shared_ptr<RewardedAd> rewarded() {
        auto ad = ads_.create_rewarded("unit");
        ad->on_loaded = [this](RewardedAd&) { note("loaded"); };
        ad->on_failed_to_load = [this](RewardedAd&, const std::string& m) { note("failed " + m); };
        ad->on_opening = [this](RewardedAd&) { note("opening"); };
        ad->on_failed_to_show = [this](RewardedAd&, const std::string& m) {
            note("not shown " + m);
        };
        ad->on_user_earned_reward = [this](RewardedAd&, const AdReward& r) {
            note("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        };
        ad->on_closed = [this](RewardedAd&) { note("closed"); };
        return ad;
    }

    // Advancing 1.2 s covers the 1.0 s load with some margin. The record is emptied afterwards, so
    // a test's list starts with what happens after loading; notes from adverts made earlier are
    // lost too.
    std::shared_ptr<RewardedAd> loaded_rewarded() {
        auto ad = rewarded();
        ad->load();
        backend_.advance(1.2);
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and would not
        // compile in a function that returns one.
        EXPECT_TRUE(ad->is_loaded());
        events_.clear();
        return ad;
    }

    std::string text(const std::string& name) {
        SceneObject* o = engine().registry().find(name);
        Label* label = o != nullptr ? o->get_component<Label>() : nullptr;
        return label != nullptr ? label->text : "<none>";
    }

    void click(const std::string& name) {
        SceneObject* o = engine().registry().find(name);
        // A failed ASSERT leaves this helper but not the test that called it. Events caused by the
        // click are looked for after a further frame, which the caller has to run.
        ASSERT_NE(o, nullptr) << name;
        backend_.click(*o);
    }

    // The events seen, without their frame numbers.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const std::string& e : events_) {
            // The last space is the right place to cut, since an event can hold spaces itself:
            // "reward coins 1 420" becomes "reward coins 1", while cutting at the first space
            // would leave "reward".
            out.push_back(e.substr(0, e.rfind(' ')));
        }
        return out;
    }
};

TEST_F(SandboxAdvertisingTest, LoadAnswersAfterItsTimeAtTheStartOfAFrame) {
    std::vector<std::string> record;
    // The probe exists before the load starts, so there are update entries on both sides of the
    // event.
    engine().create_object("probe").add_component<FrameProbe>(record);
    auto ad = ads_.create_rewarded("unit");
    ad->on_loaded = [&](RewardedAd&) {
        record.push_back("loaded " + std::to_string(engine().frame_count()));
    };
    ad->load();
    // 0.95 s is short of the 1.0 s load; the next 0.2 s bring the total to 1.15 s.
    backend_.advance(0.95);
    EXPECT_FALSE(ad->is_loaded());
    backend_.advance(0.2);
    ASSERT_TRUE(ad->is_loaded());

    auto loaded = std::find_if(record.begin(), record.end(),
                               [](const std::string& r) { return r.starts_with("loaded"); });
    // The event needs an entry before it and one after it, because both neighbours are read below.
    ASSERT_NE(loaded, record.end());
    ASSERT_NE(loaded, record.begin());
    ASSERT_NE(loaded + 1, record.end());
    // The event comes between the last frame's updates and this frame's: at the frame's start.
    const std::uint64_t frame = std::stoull(loaded->substr(7));
    // The number follows the seven characters of "loaded ". For an event in frame 60 the record
    // has to read "update 59", "loaded 60", "update 60".
    EXPECT_EQ(*(loaded - 1), "update " + std::to_string(frame - 1));
    EXPECT_EQ(*(loaded + 1), "update " + std::to_string(frame));
    EXPECT_GE(engine().time(), 1.0);
}

TEST_F(SandboxAdvertisingTest, AnAdvertNobodyHoldsAnyMoreIsLetGoButOneOnScreenStays) {
    // The temporary shared_ptr ends with this statement, so from here on nothing in the test owns
    // the advert; the weak_ptr just watches it.
    std::weak_ptr<RewardedAd> dropped = rewarded();
    std::weak_ptr<RewardedAd> shown = loaded_rewarded();
    // lock() gives an owner for the length of this call. Afterwards it is the service that must
    // keep the advert alive while it is on screen.
    shown.lock()->show();
    // The result is ignored on purpose: what counts is the create call, after which adverts that
    // nobody holds are expected to be gone.
    rewarded();
    EXPECT_TRUE(dropped.expired());
    EXPECT_FALSE(shown.expired()) << "on screen";
    backend_.advance(6.0); // the countdown pays
    click("Sandbox.ad_close");
    backend_.frames(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"opening", "reward coins 1", "closed"}));
    // The same step as above, now that the advert is closed: being on screen no longer protects
    // it, and another create call lets it go.
    rewarded();
    EXPECT_TRUE(shown.expired());
}

TEST_F(SandboxAdvertisingTest, LoadsFailWithoutNetworkOrWithoutFill) {
    struct Case {
        bool network;
        bool fill;
        std::string expected;
    };

    // Each row sets both switches, so no row depends on the one before. The last row, with both
    // on, shows that earlier failures do not stick.
    for (const Case& c : {Case{false, true, "failed No network connection"},
                          Case{true, false, "failed No fill"}, Case{true, true, "loaded"}}) {
        backend_.device().set_network(c.network);
        ads_.set_fill(c.fill);
        events_.clear();
        auto ad = rewarded();
        ad->load();
        backend_.advance(1.2);
        // The list must hold exactly one entry, so a load that reported both a failure and a
        // success would be caught.
        EXPECT_EQ(names(), std::vector<std::string>{c.expected});
        EXPECT_EQ(ad->is_loaded(), c.expected == "loaded");
    }
}

TEST_F(SandboxAdvertisingTest, RewardedAdvertPaysOnlyOnceItsCountdownHasRun) {
    auto ad = loaded_rewarded();
    // Set before show(), because the record of shown adverts checked at the end is expected to
    // carry this label.
    ad->label = "first";
    ad->show();
    // Showing uses up the load at once. The title and the countdown can also be read before a
    // frame has run, whereas the "opening" event needs the frame that follows.
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_EQ(text("Sandbox.ad_title"), "TEST ADVERT");
    EXPECT_EQ(text("Sandbox.ad_countdown"), "Reward in 5 s");
    backend_.frame();
    EXPECT_EQ(names(), std::vector<std::string>{"opening"});

    // Of the 5 s countdown 4 s have gone, which leaves 1 s on the label and still no reward.
    backend_.advance(4.0);
    EXPECT_EQ(text("Sandbox.ad_countdown"), "Reward in 1 s");
    EXPECT_EQ(names(), std::vector<std::string>{"opening"});
    backend_.advance(0.9); // 4.9 s after the show
    EXPECT_EQ(names(), std::vector<std::string>{"opening"});
    // 4.9 s and 0.15 s make 5.05 s, just past the 5 s, so the reward falls within this step.
    backend_.advance(0.15);
    EXPECT_EQ(names(), (std::vector<std::string>{"opening", "reward coins 1"}));
    EXPECT_EQ(text("Sandbox.ad_countdown"), "Reward earned");

    click("Sandbox.ad_close");
    backend_.frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"opening", "reward coins 1", "closed"}));
    EXPECT_FALSE(ads_.is_showing());
    EXPECT_EQ(engine().registry().find("Sandbox.ad_close"), nullptr);
    // The record holds the kind of the advert and its label.
    EXPECT_EQ(ads_.take_shown(), (std::vector<ShownAd>{{"rewarded", "first"}}));
}

TEST_F(SandboxAdvertisingTest, ClosingBeforeTheCountdownEndsPaysNothing) {
    auto ad = loaded_rewarded();
    ad->show();
    backend_.advance(2.0);
    click("Sandbox.ad_close");
    // Long past the 5 s countdown, so a countdown that went on running after the close would show
    // up here as a reward.
    backend_.advance(10.0);
    EXPECT_EQ(names(), (std::vector<std::string>{"opening", "closed"}));
}

TEST_F(SandboxAdvertisingTest, ShownAdvertCoversTheScreenAndTakesEveryClick) {
    int behind = 0;
    SceneObject& button = engine().create_object("behind");
    button.set_size({400.0f, 200.0f});
    // Counts the clicks that get through to the button: none while an advert is up, one after it
    // is closed.
    button.add_component<Button>().add_listener([&] { ++behind; });

    auto first = loaded_rewarded();
    auto second = loaded_rewarded();
    auto interstitial = ads_.create_interstitial("unit");
    int closed = 0;
    interstitial->on_closed = [&](InterstitialAd&) { ++closed; };
    interstitial->show(); // not loaded: nothing
    EXPECT_FALSE(ads_.is_showing());
    interstitial->load();
    backend_.advance(1.2);
    interstitial->show();
    ASSERT_TRUE(ads_.is_showing());

    // Aimed at the button, but the click must land on the advert's own object, which the engine
    // reports as the last one clicked.
    backend_.click(button);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(engine().last_click_name(), "Sandbox.ad");
    first->show(); // one advert at a time
    backend_.frame();
    // The refused show is answered through on_failed_to_show at the next frame. It does not use up
    // the load, unlike a show that succeeds, so `first` can still be shown later.
    EXPECT_EQ(names(), std::vector<std::string>{"not shown another advert is on screen"});
    EXPECT_TRUE(first->is_loaded());

    click("Sandbox.ad_close");
    backend_.frame();
    EXPECT_EQ(closed, 1);
    backend_.click(button);
    EXPECT_EQ(behind, 1);
    // The refused advert is not in the record, and the interstitial has an empty label because
    // none was set.
    EXPECT_EQ(ads_.take_shown(), (std::vector<ShownAd>{{"interstitial", ""}}));
}

TEST(SandboxAdvertising, ServiceMayGoBeforeOrAfterTheEngine) {
    // Backends destroy the engine first; tests may drop the service first. Neither may leave
    // anything behind that reaches a dead object.
    auto backend = std::make_unique<HeadlessBackend>();
    auto ads = std::make_unique<SandboxAdvertising>(backend->engine().events());
    ads->attach(backend->engine());
    auto ad = ads->create_rewarded("unit");
    ad->load();
    backend->advance(2.0);
    ad->show();
    backend->frame();
    // The service goes while the test still holds the advert. The 6 s that follow would run a 5 s
    // countdown to its end if anything of it were left in the engine.
    ads.reset();
    backend->advance(6.0);
    EXPECT_EQ(backend->engine().registry().find("Sandbox.ad"), nullptr);

    // The engine goes first (the queue, like in every backend, outlives the service).
    EventQueue queue;
    // This service gets a queue of the test's own, so that events can still be drained once the
    // backend and its engine are gone.
    ads = std::make_unique<SandboxAdvertising>(queue);
    ads->attach(backend->engine());
    auto other = ads->create_rewarded("unit");
    other->load();
    backend.reset();
    // Nothing told the service to detach: it has to notice the end of the engine by itself.
    EXPECT_FALSE(ads->is_attached());
    other->load();
    other->show();
    // With no engine left to start a frame, the test runs whatever the two calls may have queued.
    // The advert must stay unloaded.
    queue.drain();
    EXPECT_FALSE(other->is_loaded());
}

} // namespace
