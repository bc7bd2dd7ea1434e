// The on-screen purchase sandbox: initialisation, the confirmation sheet, failures, and the store's
// habit of delivering unfinished purchases again, also after a restart.
#include "platform/backends/sandbox/sandbox_purchasing.h"
#include "platform/core/debug_log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/sandbox_test_folder.h"
#include "platform/store_catalogue.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include "support/headless_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Records every call; answers ProcessPurchase with `answer` (and runs `on_process` first).
class Listener final : public PurchaseListener {
public:
    ProcessingResult answer = ProcessingResult::Complete;
    std::function<void()> on_process;
    // Null until OnInitialized has run; buy() checks this before using it.
    StoreController* controller = nullptr;
    std::vector<std::string> calls;
    // Copies, so a test can still read the transaction identifiers after the service that
    // delivered them has been destroyed.
    std::vector<Product> processed;

    void OnInitialized(StoreController& c, ExtensionProvider&) override {
        controller = &c;
        calls.push_back("initialized");
    }

    void OnInitializeFailed(InitializationFailureReason reason) override {
        calls.push_back("init failed " + std::string(to_string(reason)));
    }

    ProcessingResult ProcessPurchase(const Product& purchased) override {
        // Runs inside the callback and before the purchase is recorded, which lets a test call the
        // service while it is still delivering.
        if (on_process) {
            on_process();
        }
        processed.push_back(purchased);
        calls.push_back("process " + purchased.definition.id);
        return answer;
    }

    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        calls.push_back("failed " + product.definition.id + " " + std::string(to_string(reason)));
    }
};

std::vector<ProductDefinition> packs() {
    std::vector<ProductDefinition> defs;
    for (const char* id : {"gems_1", "gems_2", "gems_3", "gems_4"}) {
        defs.push_back({id, ProductType::Consumable, id});
    }
    return defs;
}

// Fixture for a store that is already initialised when a test begins. The record of unfinished
// purchases lies in `folder_`, which is declared before `store_` and so outlives it.
class SandboxPurchasingTest : public test::HeadlessTest {
protected:
    test::TestFolder folder_;
    std::unique_ptr<SandboxPurchasing> store_;
    std::shared_ptr<Listener> listener_;

    SandboxPurchasingTest() { restart(); }

    // A new service on the same data folder, as after the app was restarted, and initialised.
    void restart() {
        // Destroyed before the new service is made, so that two services never work on the same
        // folder at once.
        store_.reset();
        store_ = std::make_unique<SandboxPurchasing>(
            engine().events(),
            SandboxPurchasingOptions{.data_dir = folder_.str(), .products = test::coin_packs()});
        store_->attach(engine());
        // A new listener for each start: its list of calls begins empty, and its answer is back to
        // Complete whatever the test had set before.
        listener_ = std::make_shared<Listener>();
        store_->initialize(listener_, packs());
        // Enough for the initialisation, which is not finished after 0.3 s. Unfinished purchases
        // are expected to arrive within this time too.
        backend_.advance(0.6);
    }

    // Starts a purchase and runs one frame, so a failure that needs no answer from the player has
    // already been reported on return. The id must be one of packs(), because the product is used
    // without a check.
    void buy(const std::string& id) {
        ASSERT_NE(listener_->controller, nullptr);
        listener_->controller->initiate_purchase(*listener_->controller->product(id));
        backend_.frame();
    }

    void click(const std::string& name) {
        SceneObject* o = engine().registry().find(name);
        ASSERT_NE(o, nullptr) << name;
        backend_.click(*o);
        backend_.frame(); // the answer arrives at the start of the next frame
    }

    std::string text(const std::string& name) {
        SceneObject* o = engine().registry().find(name);
        Label* label = o != nullptr ? o->get_component<Label>() : nullptr;
        return label != nullptr ? label->text : "<none>";
    }
};

TEST_F(SandboxPurchasingTest, InitialisationListsTheProductsWithLocalizedPrices) {
    ASSERT_EQ(listener_->calls, std::vector<std::string>{"initialized"});
    const Product* p = listener_->controller->product("gems_3");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->metadata.localized_price_string, "$4.99");
    EXPECT_EQ(p->metadata.localized_title, "50000 Coins");
    EXPECT_FALSE(p->metadata.localized_description.empty());
    EXPECT_TRUE(p->available_to_purchase);
    EXPECT_EQ(store_->prices().at("gems_1"), "$0.99");

    auto late = std::make_shared<Listener>();
    store_->initialize(late, packs());
    // The wait is cut in two. The network goes away after 0.3 s, and the start still fails at 0.6
    // s, so the connection counts when the answer is due and not just when the call is made.
    backend_.advance(0.3);
    EXPECT_TRUE(late->calls.empty()); // it takes a moment
    backend_.device().set_network(false);
    backend_.advance(0.3);
    EXPECT_EQ(late->calls, std::vector<std::string>{"init failed PurchasingUnavailable"});
}

TEST_F(SandboxPurchasingTest, BuyInTheSheetCompletesThePurchase) {
    int behind = 0;
    SceneObject& button = engine().create_object("behind");
    button.set_size({1080.0f, 1920.0f});
    button.add_component<Button>().add_listener([&] { ++behind; });
    // Drops the "initialized" entry from the fixture's start, so that the lists below hold just
    // what the purchase causes.
    listener_->calls.clear();

    buy("gems_3");
    ASSERT_TRUE(store_->is_sheet_open());
    EXPECT_EQ(text("Sandbox.purchase_text"), "Confirm purchase: 50000 Coins for $4.99");
    backend_.click_at({0.0f, 700.0f}); // above the sheet: the layer takes it
    EXPECT_EQ(behind, 0);
    // An open sheet reports nothing by itself; the listener hears of the purchase after a button
    // is clicked.
    EXPECT_TRUE(listener_->calls.empty());

    click("Sandbox.purchase_buy");
    EXPECT_EQ(listener_->calls, std::vector<std::string>{"process gems_3"});
    const std::string transaction = listener_->processed.at(0).transaction_id;
    EXPECT_FALSE(transaction.empty());
    // The listener answered Complete, so the transaction moves straight from unfinished to
    // finished and nothing is left to confirm.
    EXPECT_TRUE(store_->pending().empty());
    EXPECT_EQ(store_->finished_transactions(), std::vector<std::string>{transaction});
    EXPECT_FALSE(store_->is_sheet_open());
    EXPECT_EQ(engine().registry().find("Sandbox.purchase_buy"), nullptr);

    // With the sheet closed, the layer that took the clicks is gone as well and the button behind
    // can be reached again.
    backend_.click(button);
    EXPECT_EQ(behind, 1);
}

TEST_F(SandboxPurchasingTest, FailuresReachOnPurchaseFailedWithTheirReason) {
    listener_->calls.clear();
    buy("gems_1");
    click("Sandbox.purchase_cancel");
    buy("gems_2");
    // The second purchase is refused and the sheet stays with gems_2, so the cancel that follows
    // belongs to gems_2. That is why the failure of gems_4 comes first in the list.
    buy("gems_4"); // while the sheet is open
    click("Sandbox.purchase_cancel");
    store_->fail_next("gems_2", PurchaseFailureReason::PaymentDeclined);
    // No button is clicked after this: the failure set up for the product arrives with the frame
    // that buy() runs. The same goes for the purchase without a network below.
    buy("gems_2");
    backend_.device().set_network(false);
    buy("gems_1");
    EXPECT_EQ(listener_->calls, (std::vector<std::string>{
                                    "failed gems_1 UserCancelled",
                                    "failed gems_4 ExistingPurchasePending",
                                    "failed gems_2 UserCancelled",
                                    "failed gems_2 PaymentDeclined",
                                    "failed gems_1 PurchasingUnavailable",
                                }));
    // No failed purchase may stay on record, or it would be delivered at the next start.
    EXPECT_TRUE(store_->pending().empty());
}

TEST_F(SandboxPurchasingTest, UnfinishedPurchaseComesBackAfterARestart) {
    // Answered Pending and never confirmed, or never heard of because the app died first.
    listener_->answer = ProcessingResult::Pending;
    buy("gems_2");
    click("Sandbox.purchase_buy");
    ASSERT_EQ(listener_->processed.size(), 1u);
    const std::string pending = listener_->processed[0].transaction_id;
    // The purchase is on record as soon as this returns. The service is destroyed before a frame
    // can run the event, so the listener never hears of it, as if the app had died.
    const std::string lost = store_->deliver("gems_4"); // its event never runs
    store_.reset();
    // Runs a frame without the service, so an event it left in the queue would show up here and
    // not reach a destroyed object unnoticed.
    backend_.frame();

    restart();
    // Initialisation is reported first, then the unfinished purchases in the order in which they
    // were made.
    EXPECT_EQ(listener_->calls,
              (std::vector<std::string>{"initialized", "process gems_2", "process gems_4"}));
    // Delivered again under the same transaction identifiers, so the game can recognise a purchase
    // it has seen before.
    EXPECT_EQ(listener_->processed.at(0).transaction_id, pending);
    EXPECT_EQ(listener_->processed.at(1).transaction_id, lost);

    // Confirmed (or answered Complete) now: nothing comes back any more.
    listener_->controller->confirm_pending_purchase(listener_->processed.at(0));
    // The listener made by restart() answers Complete, so both purchases are finished by now;
    // confirming them once more must change nothing.
    listener_->controller->confirm_pending_purchase(listener_->processed.at(1));
    EXPECT_TRUE(store_->pending().empty());
    restart();
    EXPECT_EQ(listener_->calls, std::vector<std::string>{"initialized"});
}

TEST_F(SandboxPurchasingTest, RemovingTheLocalDataLeavesTheStoreRecord) {
    const std::filesystem::path local = store_->local_data_folder();
    EXPECT_EQ(local, folder_.path() / "purchasing");
    // Removes the local data in the middle of a delivery, while the service is working on that
    // very purchase. An empty string means that it succeeded.
    listener_->on_process = [&] { EXPECT_EQ(store_->remove_local_data(), ""); };
    listener_->answer = ProcessingResult::Pending;
    store_->deliver("gems_1");
    backend_.frame();
    store_->clear_transaction_log();
    // The folder was removed during the delivery. It must be there again now, so that the next
    // removal has something to remove.
    ASSERT_TRUE(std::filesystem::exists(local / "transactions.json"));
    EXPECT_EQ(store_->remove_local_data(), "");
    EXPECT_FALSE(std::filesystem::exists(local));
    // The unfinished purchase is not part of the local data: the store's record lies beside the
    // "purchasing" folder, directly in the data folder.
    EXPECT_EQ(store_->pending().size(), 1u);

    restart(); // the unfinished purchase is still known
    EXPECT_EQ(listener_->calls, (std::vector<std::string>{"initialized", "process gems_1"}));
}

TEST_F(SandboxPurchasingTest, UnreadableRecordIsSetAsideAndReported) {
    // The running service goes first, so that it cannot write its own record over the broken one.
    store_.reset();
    folder_.write("store_sandbox.json", "{\"unfinished\": [ {\"product\": 7 ");
    // Empties the log, so that the single line expected below can only come from the restart.
    engine().log().take();
    restart();
    const std::vector<std::string> lines = engine().log().take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("store_sandbox.json"), std::string::npos) << lines[0];
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "store_sandbox.json.unreadable"));
    // The store still starts, with an empty record: there is nothing to deliver again.
    EXPECT_EQ(listener_->calls, std::vector<std::string>{"initialized"});
}

} // namespace
