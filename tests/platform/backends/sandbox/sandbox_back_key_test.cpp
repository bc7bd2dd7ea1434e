// The back key on the sandboxes' sheets, which stand for the phone's own screens: the advert closes
// as its Close button closes it, the purchase sheet cancels, the leaderboards close; the menu
// behind never sees the key (it would open its exit confirmation), and the next press, with the
// sheet gone, is the menu's again.
#include "platform/backends/sandbox/sandbox_advertising.h"
#include "platform/backends/sandbox/sandbox_game_services.h"
#include "platform/backends/sandbox/sandbox_purchasing.h"
#include "platform/core/input.h"
#include "platform/leaderboard_catalogue.h"
#include "platform/sandbox_test_folder.h"
#include "platform/store_catalogue.h"

#include "progress/app_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Answers every purchase and records its failures.
class Listener final : public PurchaseListener {
public:
    StoreController* controller = nullptr;
    std::vector<std::string> failures;

    void OnInitialized(StoreController& c, ExtensionProvider&) override { controller = &c; }

    void OnInitializeFailed(InitializationFailureReason) override {}

    ProcessingResult ProcessPurchase(const Product&) override { return ProcessingResult::Complete; }

    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        failures.push_back(product.definition.id + " " + std::string(to_string(reason)));
    }
};

class SandboxBackKey : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        gift_given_today();
        start_menu();
        ads_.attach(engine());
        store_.attach(engine());
        games_.attach(engine());
        games_.activate(false);
        store_.initialize(listener_, {{"gems_1", ProductType::Consumable, "gems_1"}});
        advance(0.6);
    }

public:
    // For the table's steps, which run outside the fixture.
    using AppTest::advance;

    void back() {
        backend_.key(Key::Back);
        advance(0.6);
    }

    SandboxAdvertising ads_{engine().events(),
                            {.min_load_seconds = 0.5,
                             .max_load_seconds = 0.5,
                             .reward = {.type = "coins", .amount = 1.0}}};
    test::TestFolder folder_;
    SandboxPurchasing store_{engine().events(),
                             {.data_dir = folder_.str(), .products = test::coin_packs()}};
    SandboxGameServices games_{engine().events(), test::three_boards(folder_.str())};
    std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
    // What the rewarded adverts' callbacks saw.
    int closed_ = 0;
    int rewards_ = 0;
};

struct Sheet {
    const char* name;
    std::function<void(SandboxBackKey&)> open; // leaves the sheet on screen
    std::function<bool(SandboxBackKey&)> is_up;
};

class OnEverySheet : public SandboxBackKey, public ::testing::WithParamInterface<Sheet> {};

TEST_P(OnEverySheet, TheSheetTakesTheBackKeyAndTheMenuNeverSeesIt) {
    const Sheet& sheet = GetParam();
    sheet.open(*this);
    ASSERT_TRUE(sheet.is_up(*this));
    back();
    EXPECT_FALSE(sheet.is_up(*this));
    EXPECT_FALSE(shown("Menu.exit_panel"));
    back();
    EXPECT_TRUE(shown("Menu.exit_panel")); // the sheet gone, the key is the menu's
}

void show_advert(SandboxBackKey& t, bool rewarded) {
    if (rewarded) {
        auto ad = t.ads_.create_rewarded("unit");
        ad->load();
        t.advance(0.6);
        ad->show();
    } else {
        auto ad = t.ads_.create_interstitial("unit");
        ad->load();
        t.advance(0.6);
        ad->show();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sandbox, OnEverySheet,
    ::testing::Values(Sheet{"Interstitial", [](SandboxBackKey& t) { show_advert(t, false); },
                            [](SandboxBackKey& t) { return t.ads_.is_showing(); }},
                      Sheet{"RewardedAdvert", [](SandboxBackKey& t) { show_advert(t, true); },
                            [](SandboxBackKey& t) { return t.ads_.is_showing(); }},
                      Sheet{"PurchaseSheet",
                            [](SandboxBackKey& t) {
                                t.listener_->controller->initiate_purchase(
                                    *t.listener_->controller->product("gems_1"));
                                t.advance(0.1);
                            },
                            [](SandboxBackKey& t) { return t.store_.is_sheet_open(); }},
                      Sheet{"Leaderboards",
                            [](SandboxBackKey& t) {
                                t.games_.sign_in([](bool) {});
                                t.advance(1.0);
                                t.games_.show_leaderboards_ui();
                            },
                            [](SandboxBackKey& t) { return t.games_.is_leaderboards_ui_open(); }}),
    [](const ::testing::TestParamInfo<Sheet>& info) { return std::string(info.param.name); });

TEST_F(SandboxBackKey, AnAdvertClosedByTheKeyPaysOnlyWhatItsCloseButtonWould) {
    struct Case {
        double watched;
        int rewards; // paid in all, a while after the key closed it
    };

    // Before the countdown's end nothing is paid; after it, the reward it had earned, once.
    for (const Case c : {Case{2.0, 0}, Case{5.5, 1}}) {
        closed_ = 0;
        rewards_ = 0;
        auto ad = ads_.create_rewarded("unit");
        ad->on_closed = [this](RewardedAd&) { ++closed_; };
        ad->on_user_earned_reward = [this](RewardedAd&, const AdReward&) { ++rewards_; };
        ad->load();
        advance(0.6);
        ad->show();
        advance(c.watched);
        back();
        EXPECT_FALSE(ads_.is_showing());
        advance(6.0);
        EXPECT_EQ(closed_, 1) << c.watched;
        EXPECT_EQ(rewards_, c.rewards) << c.watched;
    }
}

TEST_F(SandboxBackKey, ThePurchaseSheetCancelledByTheKeyReportsTheCancel) {
    listener_->controller->initiate_purchase(*listener_->controller->product("gems_1"));
    advance(0.1);
    ASSERT_TRUE(store_.is_sheet_open());
    back();
    EXPECT_EQ(listener_->failures, std::vector<std::string>{"gems_1 UserCancelled"});
}

} // namespace
