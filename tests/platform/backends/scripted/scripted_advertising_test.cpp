// The scriptable advertising service: answers through the main-thread queue, in posting order,
// from adverts the app may already have dropped; fill, earn and loading-time scripting.
#include "platform/backends/scripted/scripted_advertising.h"
#include "platform/core/event_queue.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::AdReward;
using platform::EventQueue;
using platform::InterstitialAd;
using platform::RewardedAd;
using platform::ScriptedAdvertising;
using platform::ShownAd;

// Shared setup: the advert callbacks append text lines to heard_, and drain() runs the queue and
// hands those lines over, so one list comparison checks both which events came and in which order.
class ScriptedAdvertisingTest : public ::testing::Test {
protected:
    // Declared before ads_ because members are built in declaration order and ads_ takes the queue
    // in its constructor; swapping the two would hand it a queue that does not exist yet.
    EventQueue queue_;
    ScriptedAdvertising ads_{queue_, {.type = "coins", .amount = 1.0}};
    std::vector<std::string> heard_;

    // The callbacks copy the label instead of reading it from the advert, so each line names its
    // advert even after the test has dropped it. They hold the fixture by plain pointer, so events
    // may run only while the fixture lives.
    std::shared_ptr<InterstitialAd> interstitial(const std::string& label) {
        auto ad = ads_.create_interstitial("unit/inter");
        ad->label = label;
        ad->on_loaded = [this, label](InterstitialAd&) { heard_.push_back(label + " loaded"); };
        ad->on_failed_to_load = [this, label](InterstitialAd&, const std::string& message) {
            heard_.push_back(label + " failed: " + message);
        };
        ad->on_closed = [this, label](InterstitialAd&) { heard_.push_back(label + " closed"); };
        return ad;
    }

    // Hooks up the full set of rewarded events, including opening, failed to show and reward; an
    // event missing here would go unheard and an order check could pass wrongly.
    std::shared_ptr<RewardedAd> rewarded(const std::string& label) {
        auto ad = ads_.create_rewarded("unit/rewarded");
        ad->label = label;
        ad->on_loaded = [this, label](RewardedAd&) { heard_.push_back(label + " loaded"); };
        ad->on_failed_to_load = [this, label](RewardedAd&, const std::string& message) {
            heard_.push_back(label + " failed: " + message);
        };
        ad->on_opening = [this, label](RewardedAd&) { heard_.push_back(label + " opening"); };
        ad->on_failed_to_show = [this, label](RewardedAd&, const std::string& message) {
            heard_.push_back(label + " failed to show: " + message);
        };
        ad->on_user_earned_reward = [this, label](RewardedAd&, const AdReward& reward) {
            // The cast drops the fraction, so the fixture's amount of 1.0 is heard as "reward
            // coins 1" and not as "1.000000".
            heard_.push_back(label + " reward " + reward.type + " " +
                             std::to_string(static_cast<int>(reward.amount)));
        };
        ad->on_closed = [this, label](RewardedAd&) { heard_.push_back(label + " closed"); };
        return ad;
    }

    // Stands for one frame. The swap leaves heard_ empty, so a call returns just the lines added
    // since the previous one, and a test can compare a frame's events without earlier ones in the
    // way.
    std::vector<std::string> drain() {
        queue_.drain();
        std::vector<std::string> taken;
        taken.swap(heard_);
        return taken;
    }
};

TEST_F(ScriptedAdvertisingTest, EventsArriveAtTheNextDrainInPostingOrder) {
    // The ready callback goes through the same queue as the load answers, so it comes first
    // because it was asked for first.
    ads_.initialize([this] { heard_.push_back("ready"); });
    auto inter = interstitial("inter");
    auto first = rewarded("first");
    first->load();
    inter->load();
    // load() only posts its answer: until the queue is drained no callback has run and is_loaded()
    // stays false.
    EXPECT_TRUE(heard_.empty());
    EXPECT_FALSE(first->is_loaded());

    EXPECT_EQ(drain(), (std::vector<std::string>{"ready", "first loaded", "inter loaded"}));
    EXPECT_TRUE(first->is_loaded());
    EXPECT_TRUE(inter->is_loaded());
    EXPECT_EQ(ads_.rewarded_loads(), 1);
    EXPECT_EQ(ads_.interstitial_loads(), 1);
}

TEST_F(ScriptedAdvertisingTest, DroppedAdvertStillDeliversItsEvents) {
    auto ad = rewarded("dropped");
    ad->load();
    // This was the test's only owning pointer. The callback still receives the advert by
    // reference, so the service has to keep the object alive until the answer has run.
    ad.reset(); // the app replaced it in its slot
    EXPECT_EQ(drain(), (std::vector<std::string>{"dropped loaded"}));
}

TEST_F(ScriptedAdvertisingTest, AnAdvertNobodyHoldsAnyMoreIsLetGoAtTheNextCreation) {
    // The returned shared_ptr is a temporary that dies with this statement, so from here on the
    // test only watches the advert and does not own it.
    std::weak_ptr<RewardedAd> dropped = rewarded("dropped");
    auto held = rewarded("held");
    std::weak_ptr<RewardedAd> loading = rewarded("loading");
    // lock() gives an owner for the length of this call only; afterwards the unanswered load is
    // the one reason to keep the advert.
    loading.lock()->load();
    // Creating an advert triggers the clean-up: "dropped" has no owner and no load under way and
    // goes, while "loading" has no outside owner either but must stay for its answer.
    rewarded("next");
    EXPECT_TRUE(dropped.expired());
    EXPECT_FALSE(loading.expired()) << "its answer is on its way";
    EXPECT_EQ(drain(), (std::vector<std::string>{"loading loaded"}));
    // The answer was delivered by the drain above, so this creation finds nothing left to wait for
    // and releases the advert.
    rewarded("after");
    EXPECT_TRUE(loading.expired());
    EXPECT_EQ(held->label, "held");
}

TEST_F(ScriptedAdvertisingTest, NoFillFailsLoadsUntilFillReturns) {
    // No fill stays in force until it is switched back, unlike fail_next_loads, which runs out by
    // itself. The same advert object can be loaded again after a failure.
    ads_.set_fill(false);
    auto ad = interstitial("inter");
    ad->load();
    EXPECT_EQ(drain(), (std::vector<std::string>{"inter failed: No fill"}));
    EXPECT_FALSE(ad->is_loaded());

    ads_.set_fill(true);
    ad->load();
    EXPECT_EQ(drain(), (std::vector<std::string>{"inter loaded"}));
}

TEST_F(ScriptedAdvertisingTest, FailNextLoadsFailsExactlyThatMany) {
    // The count is shared by the adverts and spent in the order of the load() calls: a uses the
    // first failure, b the second, and c finds none left and loads.
    ads_.fail_next_loads(2, "Network error");
    auto a = rewarded("a");
    auto b = rewarded("b");
    auto c = rewarded("c");
    a->load();
    b->load();
    c->load();
    EXPECT_EQ(drain(), (std::vector<std::string>{"a failed: Network error",
                                                 "b failed: Network error", "c loaded"}));
}

TEST_F(ScriptedAdvertisingTest, LoadingTimeIsCountedInFrames) {
    // One drain counts as one frame, so with 3 the first two drains bring nothing and the third
    // delivers the answer.
    ads_.set_load_frames(3);
    auto ad = rewarded("slow");
    ad->load();
    EXPECT_TRUE(drain().empty());
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(drain(), (std::vector<std::string>{"slow loaded"}));
}

// One row of the show test: whether the reward is granted, and the complete list of events
// expected after show(), in order.
struct RewardedCase {
    bool earn;
    std::vector<std::string> heard;
};

// Joins the fixture with the parameter interface, so each RewardedCase runs with its own fresh
// queue and service.
class RewardedShow : public ScriptedAdvertisingTest,
                     public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedShow, OpensPaysWhenEarningAndCloses) {
    ads_.set_earn(GetParam().earn);
    auto ad = rewarded("rewardedAd");
    ad->load();
    // The result is thrown away on purpose: it holds the "loaded" line, which would otherwise
    // stand in front of the show events compared below.
    drain();
    ad->show();
    EXPECT_FALSE(ad->is_loaded()); // at once, before any event
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(drain(), GetParam().heard);
    EXPECT_EQ(ads_.take_shown(), (std::vector<ShownAd>{{"rewarded", "rewardedAd"}}));
    // take_shown() hands over the record and empties it, so a second call finds nothing.
    EXPECT_TRUE(ads_.take_shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EarnModes, RewardedShow,
    ::testing::Values(RewardedCase{true,
                                   {"rewardedAd opening", "rewardedAd reward coins 1",
                                    "rewardedAd closed"}},
                      RewardedCase{false, {"rewardedAd opening", "rewardedAd closed"}}),
    [](const ::testing::TestParamInfo<RewardedCase>& info) {
        // Supplies the readable end of the test name; GoogleTest requires these names to be unique
        // within the suite and free of spaces and punctuation.
        return info.param.earn ? std::string("Earn") : std::string("NoEarn");
    });

TEST_F(ScriptedAdvertisingTest, ShowingAnAdvertThatIsNotLoaded) {
    auto reward = rewarded("r");
    auto inter = interstitial("i");
    reward->load();
    // The refusal is queued behind the load answer already posted, so "r loaded" is heard before
    // "not ready", although the advert was not loaded when show() was called.
    reward->show(); // still loading
    inter->show();  // never loaded: nothing at all
    EXPECT_EQ(drain(), (std::vector<std::string>{"r loaded", "r failed to show: not ready"}));
    EXPECT_TRUE(ads_.take_shown().empty());

    // The first show() clears the loaded state at once, so the second is refused, but its refusal
    // waits in the queue behind the opening, reward and closed events of the first.
    reward->show();
    reward->show(); // already shown
    EXPECT_EQ(drain(), (std::vector<std::string>{"r opening", "r reward coins 1", "r closed",
                                                 "r failed to show: not ready"}));
}

TEST_F(ScriptedAdvertisingTest, InterstitialShowReportsClosedAndIsRecorded) {
    auto inter = interstitial("interstitial");
    inter->load();
    drain();
    inter->show();
    EXPECT_FALSE(inter->is_loaded());
    EXPECT_EQ(drain(), (std::vector<std::string>{"interstitial closed"}));
    // The first field is the kind of advert and the second its label; they match here only because
    // the test chose that label.
    EXPECT_EQ(ads_.take_shown(), (std::vector<ShownAd>{{"interstitial", "interstitial"}}));
}

} // namespace

// Builds its own service because the fixture's reward is fixed at 1 coin. std::to_string prints a
// floating-point amount with six decimals, hence "gems 3.000000" for 3.0.
TEST(ScriptedAdvertisingReward, ARewardedAdvertPaysTheRewardTheServiceWasMadeWith) {
    EventQueue queue;
    ScriptedAdvertising ads(queue, {.type = "gems", .amount = 3.0});
    auto ad = ads.create_rewarded("unit/rewarded");
    std::vector<std::string> paid;
    ad->on_user_earned_reward = [&paid](RewardedAd&, const AdReward& reward) {
        paid.push_back(reward.type + " " + std::to_string(reward.amount));
    };
    ad->load();
    queue.drain();
    ad->show();
    queue.drain();
    EXPECT_EQ(paid, (std::vector<std::string>{"gems 3.000000"}));
}
