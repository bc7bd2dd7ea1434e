// The in-app purchase service of tests and the headless driver: a store with a catalogue of
// products and localized prices, whose answers (initialisation, failures, deliveries) are scripted.
// Owned by the backend for its whole life. Like a real store it keeps purchases that were not
// finished and delivers them again after the next initialisation; it does not drop duplicates.
//
// Index: service interface · catalogue · scripting · records
#pragma once

#include "platform/backends/simulated/simulated_purchasing.h"
#include "platform/core/event_queue.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class ScriptedPurchasing final : public SimulatedPurchasing {
public:
    // `catalogue`: the products the store sells.
    ScriptedPurchasing(EventQueue& events, const std::vector<StoreProduct>& catalogue);
    ~ScriptedPurchasing() override;

    // --- service interface
    void clear_transaction_log() override;
    // Answers at the next frame (or after the frames set): OnInitialized with a controller that
    // lists the defined products found in the catalogue, then every unfinished purchase; or
    // OnInitializeFailed when a failure is scripted.
    void initialize(std::shared_ptr<PurchaseListener> listener,
                    std::vector<ProductDefinition> products) override;

    // --- catalogue (and prices)
    // Adds or replaces a product. A product already listed by a controller changes in place, so
    // a description that appears later is seen by code that waits for it.
    void set_product(const std::string& id, ProductMetadata metadata, bool available = true);
    // Later initialisations no longer list it.
    using SimulatedPurchasing::remove_product;

    // --- scripting (and fail_next, deliver)
    // The next initialisation fails with `reason`.
    void fail_next_initialize(InitializationFailureReason reason) { init_failure_ = reason; }

    // Frames (queue drains) an initialisation takes to answer; default 1, the next frame.
    void set_initialize_frames(int frames) { init_frames_ = frames < 1 ? 1 : frames; }

    // Fresh transaction ids read this prefix and a count from 1; "txn-" unless set.
    void set_transaction_prefix(std::string prefix) { transaction_prefix_ = std::move(prefix); }

    // --- records (and is_initialized, pending, finished_transactions)
    int initialize_calls() const { return initialize_calls_; }

    int clear_transaction_log_calls() const { return clear_log_calls_; }

    // Product ids of every purchase started through a controller, failed ones included.
    const std::vector<std::string>& purchases_started() const { return started_; }

    // Every ProcessPurchase answer, oldest first.
    const std::vector<ProcessedPurchase>& processed() const { return processed_; }

private:
    // A purchase that no refusal stops completes at once.
    void purchase_requested(const Product& product) override;

    void queue_event(std::function<void()> event) override { events_.post(std::move(event)); }

    // The prefix and the next count, skipping any id delivered before.
    std::string fresh_transaction_id() override;

    void on_delivered(const std::string& transaction_id) override {
        seen_transactions_.insert(transaction_id);
    }

    void on_processed(const ProcessedPurchase& answer) override { processed_.push_back(answer); }

    EventQueue& events_;
    std::shared_ptr<bool> alive_;
    std::optional<InitializationFailureReason> init_failure_;
    int init_frames_ = 1;
    std::uint64_t next_transaction_ = 1;
    std::string transaction_prefix_ = "txn-";
    std::set<std::string> seen_transactions_;
    std::vector<std::string> started_;
    std::vector<ProcessedPurchase> processed_;
    int initialize_calls_ = 0;
    int clear_log_calls_ = 0;
};

} // namespace platform
