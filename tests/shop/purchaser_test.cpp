// The coin store on the real menu scene with the scriptable purchase service: prices on the
// labels once the service knows them, each pack's coins added on top of the stored balance, an
// unknown product granting nothing, the service initialised once per run and only from the menu,
// failures that only write log lines, and a purchase granted exactly once per transaction, also
// when the store delivers it again after the app died before or after saving the grant.
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/debug_log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

#include "art/texts.h"
#include "main/headless_accounts.h"
#include "progress/app_fixture.h"
#include "scenes/scenes.h"
#include "shop/purchase_relay.h"
#include "shop/purchaser.h"
#include "shop/store.h"
#include "support/app_data.h"

#include <gmock/gmock.h>
#include <limits>
#include <memory>

namespace {

using platform::ProcessingResult;
using platform::PurchaseFailureReason;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CoinStore : public test::AppTest {
protected:
    // The menu of a player who has had today's gift (so no coins are stored), with the service
    // initialised and the coin store panel open.
    void open_store() {
        gift_given_today();
        start_menu();
        advance(0.1);
        ASSERT_TRUE(click("Menu.open_gold_store"));
        advance(0.5);
    }

    std::vector<std::string> labels() {
        return {text("Purchaser.gems1_text"), text("Purchaser.gems2_text"),
                text("Purchaser.gems3_text"), text("Purchaser.gems4_text")};
    }
};

TEST_F(CoinStore, TheLabelsShowTheLocalizedPricesOnceTheServiceAnswers) {
    backend_.purchases().set_initialize_frames(20);
    gift_given_today();
    start_menu();
    frames(2);
    EXPECT_THAT(labels(), ElementsAre("BUY", "BUY", "BUY", "BUY")); // the scene's own text
    advance(0.5);
    EXPECT_THAT(labels(), ElementsAre("$0.99", "$1.99", "$4.99", "$9.99"));
    EXPECT_TRUE(yatzy::Purchaser::IsInitialized());
    EXPECT_EQ(backend_.purchases().clear_transaction_log_calls(), 1);
}

TEST_F(CoinStore, APackWithoutADescriptionKeepsItsTextAndTheFirstIsWaitedFor) {
    backend_.purchases().set_product("gems_1", {"0,99 EUR", "", ""});
    backend_.purchases().set_product("gems_2", {"1,99 EUR", "", ""});
    backend_.purchases().set_product("gems_3", {"4,99 EUR", "Chest", "A chest of coins"});
    open_store();
    EXPECT_THAT(labels(), ElementsAre("BUY", "BUY", "4,99 EUR", "$9.99"));
    // The routine waits for the first pack's description, then fills what has one.
    backend_.purchases().set_product("gems_1", {"0,99 EUR", "Pouch", "A pouch of coins"});
    frames(2);
    EXPECT_THAT(labels(), ElementsAre("0,99 EUR", "BUY", "4,99 EUR", "$9.99"));
}

TEST_F(CoinStore, AChestOnAFreshInstallStoresNineHundredPlusFiftyThousand) {
    open_store();
    ASSERT_EQ(stored("coins"), std::nullopt);
    backend_.audio().take();
    ASSERT_TRUE(click("Purchaser.buy_3"));
    frames(1);
    EXPECT_EQ(stored("coins"), 50900);
    EXPECT_EQ(text("Menu.coins_text"), "50900");
    EXPECT_THAT(backend_.audio().take(), Contains("coin"));
    advance(1.4);
    EXPECT_GT(scale("Menu.coin_go"), 1.1f); // the icon pops
    // Saved first, confirmed to the store after: nothing is left for it to deliver again.
    EXPECT_THAT(backend_.purchases().pending(), IsEmpty());
    ASSERT_EQ(backend_.purchases().finished_transactions().size(), 1u);
}

struct Pack {
    const char* button;
    const char* product;
    int coins;
};

class Packs : public CoinStore, public ::testing::WithParamInterface<Pack> {};

TEST_P(Packs, EachButtonBuysItsProductAndAddsItsCoinsToTheBalance) {
    const Pack p = GetParam();
    store("coins", 1234);
    open_store();
    ASSERT_TRUE(click(p.button));
    frames(1);
    EXPECT_THAT(backend_.purchases().purchases_started(), ElementsAre(p.product));
    EXPECT_EQ(stored("coins"), 1234 + p.coins);
    EXPECT_EQ(text("Menu.coins_text"), std::to_string(1234 + p.coins));
}

INSTANTIATE_TEST_SUITE_P(CoinStore, Packs,
                         ::testing::Values(Pack{"Purchaser.buy_1", "gems_1", 5000},
                                           Pack{"Purchaser.buy_2", "gems_2", 10000},
                                           Pack{"Purchaser.buy_3", "gems_3", 50000},
                                           Pack{"Purchaser.buy_4", "gems_4", 100000}));

TEST_F(CoinStore, AnUnknownProductGrantsNothingAndIsStillCompleted) {
    store("coins", 700);
    open_store();
    backend_.purchases().deliver("gems_5", "t-unknown");
    frames(2);
    EXPECT_EQ(stored("coins"), 700);
    ASSERT_EQ(backend_.purchases().processed().size(), 1u);
    EXPECT_EQ(backend_.purchases().processed()[0].result, ProcessingResult::Complete);
    EXPECT_THAT(backend_.purchases().pending(), IsEmpty());
}

TEST_F(CoinStore, ATransactionDeliveredTwiceInOneRunIsGrantedOnce) {
    store("coins", 300);
    open_store();
    // The second delivery arrives before the first is confirmed, and again after it.
    backend_.purchases().deliver("gems_1", "t-1");
    backend_.purchases().deliver("gems_1", "t-1");
    frames(3);
    backend_.purchases().deliver("gems_1", "t-1");
    frames(3);
    EXPECT_EQ(stored("coins"), 5300);
    EXPECT_THAT(backend_.purchases().pending(), IsEmpty());
    // A new transaction of the same pack is a new purchase.
    backend_.purchases().deliver("gems_1", "t-2");
    frames(3);
    EXPECT_EQ(stored("coins"), 10300);
}

TEST_F(CoinStore, BuyingBeforeInitialisationOrAPackNotForSaleDoesNothing) {
    backend_.purchases().set_initialize_frames(60);
    open_store();
    ASSERT_FALSE(yatzy::Purchaser::IsInitialized());
    engine().log().take();
    ASSERT_TRUE(click("Purchaser.buy_1"));
    advance(1.0);
    ASSERT_TRUE(yatzy::Purchaser::IsInitialized());
    backend_.purchases().set_product("gems_2", {"$1.99", "Bag", "A bag"}, false);
    ASSERT_TRUE(click("Purchaser.buy_2"));
    frames(2);
    EXPECT_THAT(backend_.purchases().purchases_started(), IsEmpty());
    EXPECT_EQ(stored("coins"), std::nullopt);
    EXPECT_THAT(engine().log().take(), IsEmpty());
}

TEST_F(CoinStore, AFailedPurchaseWritesTheProductAndTheReason) {
    store("coins", 300);
    open_store();
    engine().log().take();
    backend_.purchases().fail_next("gems_2", PurchaseFailureReason::UserCancelled);
    ASSERT_TRUE(click("Purchaser.buy_2"));
    frames(2);
    EXPECT_THAT(engine().log().take(), ElementsAre("Purchase failed: gems_2", "UserCancelled"));
    EXPECT_EQ(stored("coins"), 300);
}

TEST_F(CoinStore, AFailedInitialisationLeavesTheSceneTextAndTheNextVisitTriesAgain) {
    backend_.purchases().fail_next_initialize(
        platform::InitializationFailureReason::PurchasingUnavailable);
    open_store();
    EXPECT_THAT(labels(), ElementsAre("BUY", "BUY", "BUY", "BUY"));
    ASSERT_TRUE(click("Purchaser.buy_4"));
    frames(2);
    EXPECT_THAT(backend_.purchases().purchases_started(), IsEmpty());
    engine().load_scene_now("menu");
    advance(0.1);
    EXPECT_EQ(backend_.purchases().initialize_calls(), 2);
    EXPECT_THAT(labels(), ElementsAre("$0.99", "$1.99", "$4.99", "$9.99"));
}

TEST_F(CoinStore, ReturningToTheMenuRefillsTheLabelsFromTheSameController) {
    open_store();
    engine().load_scene_now("game");
    advance(0.1);
    backend_.purchases().set_product("gems_4", {"$8.99", "Vault", "A vault of coins"});
    engine().load_scene_now("menu");
    advance(0.1);
    EXPECT_EQ(backend_.purchases().initialize_calls(), 1);
    EXPECT_EQ(backend_.purchases().clear_transaction_log_calls(), 2);
    EXPECT_THAT(labels(), ElementsAre("$0.99", "$1.99", "$4.99", "$8.99"));
}

TEST_F(CoinStore, AnInitialisationThatCompletesAfterTheMenuWasLeftIsIgnored) {
    backend_.purchases().set_initialize_frames(30);
    gift_given_today();
    start_menu();
    frames(2);
    engine().load_scene_now("game");
    advance(1.0);
    EXPECT_EQ(backend_.purchases().initialize_calls(), 1);
    EXPECT_FALSE(yatzy::Purchaser::IsInitialized());
    engine().load_scene_now("menu");
    advance(1.0);
    EXPECT_EQ(backend_.purchases().initialize_calls(), 2);
    EXPECT_TRUE(yatzy::Purchaser::IsInitialized());
    EXPECT_THAT(labels(), ElementsAre("$0.99", "$1.99", "$4.99", "$9.99"));
}

TEST_F(CoinStore, APurchaseCompletingDuringAMatchIsGrantedThere) {
    store("coins", 400);
    open_store();
    engine().load_scene_now("game");
    advance(0.1);
    backend_.purchases().deliver("gems_2", "t-match");
    frames(2);
    EXPECT_EQ(stored("coins"), 10400);
    EXPECT_THAT(backend_.purchases().pending(), IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// A pack is credited whole or not at all: the balance is a 32-bit value.

TEST_F(CoinStore, APackWhoseCoinsWouldNotFitIsNotSold) {
    store("coins", std::numeric_limits<std::int32_t>::max() - 6000);
    open_store();
    EXPECT_TRUE(shown("Purchaser.unavailable_text"));
    EXPECT_EQ(text("Purchaser.unavailable_text"), yatzy::Purchaser::unavailable_full);
    EXPECT_TRUE(enabled("Purchaser.buy_1"));
    for (const char* pack : {"Purchaser.buy_2", "Purchaser.buy_3", "Purchaser.buy_4"}) {
        EXPECT_FALSE(enabled(pack)) << pack;
        click(pack);
    }
    frames(2);
    EXPECT_THAT(backend_.purchases().purchases_started(), IsEmpty());
    ASSERT_TRUE(click("Purchaser.buy_1"));
    frames(3);
    EXPECT_EQ(stored("coins"), std::numeric_limits<std::int32_t>::max() - 1000);
    EXPECT_THAT(backend_.purchases().pending(), IsEmpty());
    EXPECT_FALSE(enabled("Purchaser.buy_1")) << "now that one would not fit either";
}

TEST_F(CoinStore, APurchaseWithoutATransactionIdIsNotGranted) {
    store("coins", 300);
    open_store();
    auto relay = std::make_shared<yatzy::PurchaseRelay>(engine());
    platform::Product product;
    product.definition.id = "gems_1";
    for (int delivery = 0; delivery < 2; ++delivery) {
        EXPECT_EQ(yatzy::Purchaser::ProcessPurchase(*relay, product), ProcessingResult::Pending);
        frames(2);
    }
    EXPECT_EQ(stored("coins"), 300) << "it could not be told from a second delivery";
}

// ---------------------------------------------------------------------------------------------
// Across runs of the app: the store's values outlive the run; the purchase store delivers again
// what it was never told is finished.

struct Disk {
    std::map<std::string, std::int32_t, std::less<>> values;
    bool broken = false; // commits fail: the app dies before its writes reach the disk
};

class DiskMedium final : public platform::StoreMedium {
public:
    explicit DiskMedium(std::shared_ptr<Disk> disk)
        : disk_(std::move(disk)) {}

    std::map<std::string, std::int32_t, std::less<>> load_all() override { return disk_->values; }

    std::string write(const Batch& batch) override {
        if (disk_->broken) {
            return "the disk is gone";
        }
        if (batch.clear_first) {
            disk_->values.clear();
        }
        for (const auto& [key, value] : batch.writes) {
            disk_->values.insert_or_assign(key, value);
        }
        return {};
    }

    std::string describe() const override { return "test disk"; }

private:
    std::shared_ptr<Disk> disk_;
};

// One run of the app in the menu, with the purchase service initialised.
struct AppRun {
    explicit AppRun(const std::shared_ptr<Disk>& disk)
        : backend(yatzy::with_accounts(
              test::app_data().settings,
              platform::HeadlessOptions{.medium = std::make_unique<DiskMedium>(disk)})) {
        yatzy::register_app(backend.engine(), test::app_data());
        backend.engine().load_scene_now("menu");
        backend.advance(0.1);
    }

    platform::HeadlessBackend backend;
};

TEST(CoinStoreRestart, AGrantSavedButNotConfirmedIsNotGrantedAgain) {
    auto disk = std::make_shared<Disk>();
    std::int32_t before = 0;
    {
        AppRun first(disk);
        before = first.backend.engine().prefs().get_int("coins", 900);
        first.backend.purchases().deliver("gems_3", "t-crash");
        first.backend.frame(); // granted and saved; the confirmation would come next frame
        ASSERT_EQ(disk->values.at("coins"), before + 50000);
        ASSERT_EQ(first.backend.purchases().pending().size(), 1u);
    } // the app dies
    AppRun second(disk);
    second.backend.engine().log().take();
    second.backend.purchases().deliver("gems_3", "t-crash"); // delivered again, as stores do
    second.backend.frames(3);
    EXPECT_EQ(second.backend.engine().prefs().get_int("coins", 0), before + 50000);
    EXPECT_THAT(second.backend.purchases().pending(), IsEmpty());
    EXPECT_EQ(second.backend.purchases().processed().back().result, ProcessingResult::Complete);
    EXPECT_THAT(second.backend.engine().log().take(),
                Contains("Purchaser.ProcessPurchase: transaction t-crash of gems_3 was granted "
                         "before; nothing is added"));
}

TEST(CoinStoreRestart, AGrantThatNeverReachedTheDiskIsNeitherConfirmedNorLost) {
    auto disk = std::make_shared<Disk>();
    std::int32_t before = 0;
    {
        AppRun first(disk);
        before = first.backend.engine().prefs().get_int("coins", 900);
        disk->broken = true;
        first.backend.purchases().deliver("gems_4", "t-lost");
        first.backend.frames(5);
        // Granted in memory, but not on disk, so the store is not told it is finished.
        EXPECT_EQ(first.backend.engine().prefs().get_int("coins", 0), before + 100000);
        EXPECT_EQ(first.backend.purchases().pending().size(), 1u);
        EXPECT_THAT(first.backend.purchases().finished_transactions(), IsEmpty());
    } // the app dies with its writes
    disk->broken = false;
    ASSERT_EQ(disk->values.at("coins"), before);
    AppRun second(disk);
    second.backend.purchases().deliver("gems_4", "t-lost");
    second.backend.frames(3);
    EXPECT_EQ(disk->values.at("coins"), before + 100000);
    EXPECT_THAT(second.backend.purchases().pending(), IsEmpty());
}

TEST(CoinStoreRestart, ADeliveryThatWouldNotFitStaysUnconfirmedUntilALaterRunWhereItFits) {
    auto disk = std::make_shared<Disk>();
    const std::int32_t full = std::numeric_limits<std::int32_t>::max() - 50;
    disk->values["coins"] = full;
    {
        AppRun first(disk);
        platform::Engine& engine = first.backend.engine();
        yatzy::art::add_texts(engine.art());
        const std::int32_t before = engine.prefs().get_int("coins", 0); // the day's gift added
        ASSERT_GE(before, full);
        first.backend.purchases().deliver("gems_4", "t-vault");
        first.backend.frames(3);
        EXPECT_EQ(engine.prefs().get_int("coins", 0), before) << "never cut short";
        EXPECT_EQ(disk->values.count(yatzy::granted_transaction_key("t-vault")), 0u);
        EXPECT_EQ(first.backend.purchases().pending().size(), 1u) << "left with the service";
        const platform::SceneObject* told = engine.registry().find("Store.notice_text");
        ASSERT_NE(told, nullptr) << "the player is told";
        EXPECT_THAT(told->get_component<platform::Label>()->text,
                    ::testing::HasSubstr("could not be added"));
    }
    disk->values["coins"] = 1000; // spent meanwhile
    AppRun second(disk);
    second.backend.purchases().deliver("gems_4", "t-vault"); // delivered again, as stores do
    second.backend.frames(3);
    EXPECT_EQ(disk->values.at("coins"), 101000);
    EXPECT_THAT(second.backend.purchases().pending(), IsEmpty());
}

} // namespace
