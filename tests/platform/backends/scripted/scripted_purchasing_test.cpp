// The scriptable purchase service: initialisation, the purchase flow, scripted failures, and the
// store's habits that the app must cope with (redelivery of unfinished purchases, duplicates).
#include "platform/backends/scripted/scripted_purchasing.h"
#include "platform/core/event_queue.h"
#include "platform/store_catalogue.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Records every call; answers ProcessPurchase with `answer`.
class Listener final : public PurchaseListener {
public:
    // Read anew at each ProcessPurchase, so a test can switch to Pending at any moment before the
    // drain that delivers the purchase.
    ProcessingResult answer = ProcessingResult::Complete;
    // Not owned, and null until OnInitialized has run; the fixture uses that null to detect an
    // initialisation that did not succeed.
    StoreController* controller = nullptr;
    std::vector<std::string> calls;
    // Copies, not pointers, so the transaction ids can still be compared after later purchases of
    // the same product.
    std::vector<Product> processed;

    void OnInitialized(StoreController& c, ExtensionProvider&) override {
        controller = &c;
        calls.push_back("initialized");
    }

    void OnInitializeFailed(InitializationFailureReason reason) override {
        calls.push_back("init failed " + std::string(to_string(reason)));
    }

    // The returned answer decides what the store does next: Complete finishes the transaction,
    // while Pending leaves it in pending() to be confirmed or delivered again.
    ProcessingResult ProcessPurchase(const Product& purchased) override {
        processed.push_back(purchased);
        calls.push_back("process " + purchased.definition.id);
        return answer;
    }

    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        calls.push_back("failed " + product.definition.id + " " + std::string(to_string(reason)));
    }
};

// The definitions the app asks for. Asking is not enough to be listed: the store offers a product
// only if its own catalogue has it too.
std::vector<ProductDefinition> packs() {
    std::vector<ProductDefinition> defs;
    for (const char* id : {"gems_1", "gems_2", "gems_3", "gems_4"}) {
        defs.push_back({id, ProductType::Consumable, id});
    }
    return defs;
}

// Shared setup of queue, store and recording listener. Calls into the store only post work, so a
// test acts, drains the queue and then reads what the listener recorded.
class ScriptedPurchasingTest : public ::testing::Test {
protected:
    // Must stay above store_, which receives the queue in its constructor and is built right after
    // it.
    EventQueue queue_;
    ScriptedPurchasing store_{queue_, test::coin_packs()};
    std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();

    // Brings the store to the ready state with one drain, so it fits only the default delay. The
    // calls are cleared so that tests compare just what follows "initialized". A failed ASSERT
    // leaves this helper but not the calling test.
    void initialize(std::vector<ProductDefinition> defs = packs()) {
        store_.initialize(listener_, std::move(defs));
        queue_.drain();
        ASSERT_NE(listener_->controller, nullptr);
        listener_->calls.clear();
    }

    // Needs an initialised store and a listed id: product() returns null for an unlisted one, and
    // the result is dereferenced here. The outcome reaches the listener only at the next drain.
    void buy(const std::string& id) {
        listener_->controller->initiate_purchase(*listener_->controller->product(id));
    }
};

TEST_F(ScriptedPurchasingTest, InitializationListsOnlyCatalogueProductsAtTheNextFrame) {
    auto defs = packs();
    // Asked for by the app but absent from the catalogue: initialisation still succeeds and this
    // product is simply not listed.
    defs.push_back({"gems_9", ProductType::Consumable, "gems_9"});
    // Called directly and not through the helper, which would drain at once and clear the very
    // calls this test examines.
    store_.initialize(listener_, defs);
    EXPECT_TRUE(listener_->calls.empty());
    queue_.drain();
    ASSERT_EQ(listener_->calls, (std::vector<std::string>{"initialized"}));
    const StoreController& c = *listener_->controller;
    EXPECT_EQ(c.product("gems_9"), nullptr);
    const std::vector<std::string> prices{"$0.99", "$1.99", "$4.99", "$9.99"};
    // The prices line up with the ids shifted by one: i = 2 looks up "gems_3" and expects
    // prices[2], which is "$4.99".
    for (int i = 0; i < 4; ++i) {
        const Product* p = c.product("gems_" + std::to_string(i + 1));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->available_to_purchase);
        EXPECT_EQ(p->metadata.localized_price_string, prices[i]);
        EXPECT_FALSE(p->metadata.localized_description.empty());
    }
    EXPECT_EQ(store_.prices().at("gems_3"), "$4.99");
}

TEST_F(ScriptedPurchasingTest, ScriptedInitializationFailureAndDelay) {
    // Applies to one initialisation only, so the second attempt below needs no reset to succeed.
    store_.fail_next_initialize(InitializationFailureReason::PurchasingUnavailable);
    store_.initialize(listener_, packs());
    queue_.drain();
    EXPECT_EQ(listener_->calls, (std::vector<std::string>{"init failed PurchasingUnavailable"}));
    EXPECT_FALSE(store_.is_initialized());

    listener_->calls.clear();
    // With 3 frames the first two drains must leave the listener silent and the third brings
    // "initialized".
    store_.set_initialize_frames(3);
    store_.initialize(listener_, packs()); // only the next one failed
    queue_.drain();
    queue_.drain();
    EXPECT_TRUE(listener_->calls.empty());
    queue_.drain();
    EXPECT_EQ(listener_->calls, (std::vector<std::string>{"initialized"}));
}

TEST_F(ScriptedPurchasingTest, MetadataChangesReachTheListedProductInPlace) {
    // Set before initialisation, so the product is already listed with an empty description.
    store_.set_product("gems_1", {"$0.99", "5000 Coins", ""});
    initialize();
    // This pointer is deliberately kept across the next set_product(): the change must appear
    // through it, so the store has to update the listed product and not replace it, which would
    // leave callers with an old pointer.
    const Product* p = listener_->controller->product("gems_1");
    EXPECT_TRUE(p->metadata.localized_description.empty());
    store_.set_product("gems_1", {"0,99 €", "5000 Coins", "Coins"});
    EXPECT_EQ(p->metadata.localized_description, "Coins");
    EXPECT_EQ(p->metadata.localized_price_string, "0,99 €");
}

TEST_F(ScriptedPurchasingTest, PurchaseCompletesWithAFreshTransactionAtTheNextFrame) {
    initialize();
    buy("gems_3");
    EXPECT_TRUE(listener_->calls.empty());
    // Draining here finishes the first purchase. Without it the second buy of the same product
    // would be refused as ExistingPurchasePending.
    queue_.drain();
    buy("gems_3");
    queue_.drain();
    ASSERT_EQ(listener_->calls, (std::vector<std::string>{"process gems_3", "process gems_3"}));
    const std::string first = listener_->processed[0].transaction_id;
    EXPECT_FALSE(first.empty());
    // Two purchases of one product must carry different transaction ids, or an app that filters
    // repeated ids would take the second for a redelivery and not pay it out.
    EXPECT_NE(first, listener_->processed[1].transaction_id);
    EXPECT_TRUE(store_.pending().empty());
    EXPECT_EQ(store_.finished_transactions().size(), 2u);
}

TEST_F(ScriptedPurchasingTest, ScriptedFailureHitsOnlyTheNextPurchaseOfThatProduct) {
    initialize();
    // The failure is tied to the product and not to the next purchase in general: gems_1 is bought
    // first and goes through, gems_2 fails once, and the second gems_2 succeeds.
    store_.fail_next("gems_2", PurchaseFailureReason::UserCancelled);
    buy("gems_1");
    buy("gems_2");
    queue_.drain();
    buy("gems_2");
    queue_.drain();
    EXPECT_EQ(listener_->calls,
              (std::vector<std::string>{"process gems_1", "failed gems_2 UserCancelled",
                                        "process gems_2"}));
}

TEST_F(ScriptedPurchasingTest, StoreRefusesUnavailableProductsAndUnconsumedOnes) {
    initialize();
    // The last argument withdraws the product from sale while it stays listed, so buy() still
    // finds it and the refusal comes from the store.
    store_.set_product("gems_4", {"$9.99", "100000 Coins", "Coins"}, false);
    buy("gems_4");
    buy("gems_1");
    buy("gems_1"); // a second tap before the first purchase has been processed
    queue_.drain();
    EXPECT_EQ(listener_->calls,
              (std::vector<std::string>{"failed gems_4 ProductUnavailable", "process gems_1",
                                        "failed gems_1 ExistingPurchasePending"}));
    // Refused attempts are counted too: one for gems_4 and two for gems_1.
    EXPECT_EQ(store_.purchases_started().size(), 3u);
}

TEST_F(ScriptedPurchasingTest, PendingPurchaseIsRedeliveredAfterTheNextInitialization) {
    initialize();
    listener_->answer = ProcessingResult::Pending;
    // deliver() plays a purchase arriving from the store without the app having asked, and returns
    // the transaction id it will carry.
    const std::string txn = store_.deliver("gems_2");
    queue_.drain();
    ASSERT_EQ(store_.pending().size(), 1u);

    auto restarted = std::make_shared<Listener>(); // the app after a restart
    // Initialising the same store with a new listener imitates the restart: the store keeps its
    // unfinished purchase while the app's side begins empty.
    store_.initialize(restarted, packs());
    queue_.drain();
    // "initialized" must come before the redelivery, because only then does the app hold a
    // controller to work with.
    ASSERT_EQ(restarted->calls, (std::vector<std::string>{"initialized", "process gems_2"}));
    EXPECT_EQ(restarted->processed[0].transaction_id, txn);
    // The new listener answers Complete by default, which finishes the purchase that the first one
    // had left pending.
    EXPECT_TRUE(store_.pending().empty());
    EXPECT_EQ(listener_->processed.size(), 1u); // the old listener hears no more
}

TEST_F(ScriptedPurchasingTest, DeliveryBeforeInitializationWaitsForIt) {
    store_.deliver("gems_1", "early");
    // With no listener yet the delivery is neither lost nor reported; it is held back until an
    // initialisation succeeds.
    queue_.drain();
    EXPECT_TRUE(listener_->calls.empty());
    store_.initialize(listener_, packs());
    queue_.drain();
    EXPECT_EQ(listener_->calls, (std::vector<std::string>{"initialized", "process gems_1"}));
    EXPECT_EQ(listener_->processed[0].transaction_id, "early");
}

// The store does not filter repeated ids: both deliveries of "T-1" reach the listener although the
// first was completed, so recognising a duplicate is the app's task.
TEST_F(ScriptedPurchasingTest, SameTransactionDeliveredTwiceReachesTheListenerTwice) {
    initialize();
    store_.deliver("gems_1", "T-1");
    queue_.drain();
    store_.deliver("gems_1", "T-1");
    queue_.drain();
    ASSERT_EQ(listener_->processed.size(), 2u);
    EXPECT_EQ(listener_->processed[1].transaction_id, "T-1");
    EXPECT_EQ(store_.processed().size(), 2u);
}

// The listener is called even for an id outside the catalogue, with the product marked as not
// available, so app code cannot assume that a delivered product is one it knows.
TEST_F(ScriptedPurchasingTest, UnknownProductIsStillDelivered) {
    initialize();
    store_.deliver("gems_9");
    queue_.drain();
    ASSERT_EQ(listener_->calls, (std::vector<std::string>{"process gems_9"}));
    EXPECT_FALSE(listener_->processed[0].available_to_purchase);
}

TEST_F(ScriptedPurchasingTest, ConfirmFinishesAPendingPurchaseAndTheLogCanBeCleared) {
    initialize();
    // Pending is needed here: with Complete the purchase would already be finished and there would
    // be nothing to confirm.
    listener_->answer = ProcessingResult::Pending;
    store_.deliver("gems_3", "T-9");
    queue_.drain();
    // Confirming with the recorded copy is enough; it moves "T-9" from the pending purchases to
    // the finished transactions.
    listener_->controller->confirm_pending_purchase(listener_->processed[0]);
    EXPECT_TRUE(store_.pending().empty());
    EXPECT_EQ(store_.finished_transactions(), (std::vector<std::string>{"T-9"}));

    // Empties the list of finished transactions and counts the call, so tests can check that the
    // app asked for it.
    store_.clear_transaction_log();
    EXPECT_TRUE(store_.finished_transactions().empty());
    EXPECT_EQ(store_.clear_transaction_log_calls(), 1);

    store_.initialize(listener_, packs()); // nothing left to redeliver
    queue_.drain();
    // Still the single delivery from before: a confirmed purchase does not come back at the next
    // initialisation.
    EXPECT_EQ(listener_->processed.size(), 1u);
}

TEST(PurchaseFailureReason, NamesRoundTripAndUnknownNamesAreRejected) {
    for (auto reason :
         {PurchaseFailureReason::PurchasingUnavailable,
          PurchaseFailureReason::ExistingPurchasePending, PurchaseFailureReason::ProductUnavailable,
          PurchaseFailureReason::SignatureInvalid, PurchaseFailureReason::UserCancelled,
          PurchaseFailureReason::PaymentDeclined, PurchaseFailureReason::DuplicateTransaction,
          PurchaseFailureReason::Unknown}) {
        EXPECT_EQ(purchase_failure_from_string(to_string(reason)), reason) << to_string(reason);
    }
    EXPECT_EQ(to_string(PurchaseFailureReason::UserCancelled), "UserCancelled");
    // Matching is case-sensitive, and a name that matches nothing becomes Unknown here.
    EXPECT_EQ(purchase_failure_from_string("usercancelled"), PurchaseFailureReason::Unknown);
    // This form returns an empty optional for an unrecognised name, so a caller can tell a bad
    // name from the genuine reason Unknown.
    EXPECT_FALSE(parse_purchase_failure("NoSuchReason").has_value());
    EXPECT_EQ(to_string(InitializationFailureReason::AppNotKnown), "AppNotKnown");
}

} // namespace
