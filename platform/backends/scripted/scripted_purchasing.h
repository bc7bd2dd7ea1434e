// The in-app purchase service of tests and the headless driver: a store with a catalogue of
// products and localized prices, whose answers (initialisation, failures, deliveries) are scripted.
// Owned by the backend for its whole life. Like a real store it keeps purchases that were not
// finished and delivers them again after the next initialisation; it does not drop duplicates.
//
// Index: service interface · catalogue · scripting · records
#pragma once

#include "platform/core/event_queue.h"
#include "platform/services/purchasing.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One answer of the listener's ProcessPurchase.
struct ProcessedPurchase {
    std::string product_id;
    std::string transaction_id;
    ProcessingResult result = ProcessingResult::Complete;
};

// A purchase that the store has not finished: not yet delivered, on its way, or answered Pending.
struct PendingPurchase {
    std::string product_id;
    std::string transaction_id;
};

class ScriptedPurchasing final : public PurchasingService {
public:
    explicit ScriptedPurchasing(EventQueue& events);
    ~ScriptedPurchasing() override;
    ScriptedPurchasing(const ScriptedPurchasing&) = delete;
    ScriptedPurchasing& operator=(const ScriptedPurchasing&) = delete;

    // --- service interface
    void clear_transaction_log() override;
    // Answers at the next frame (or after the frames set): OnInitialized with a controller that
    // lists the defined products found in the catalogue, then every unfinished purchase; or
    // OnInitializeFailed when a failure is scripted.
    void initialize(std::shared_ptr<PurchaseListener> listener,
                    std::vector<ProductDefinition> products) override;

    // --- catalogue: "gems_1" to "gems_4" at $0.99, $1.99, $4.99, $9.99 unless changed.
    // Adds or replaces a product. A product already listed by a controller changes in place, so
    // a description that appears later is seen by code that waits for it.
    void set_product(const std::string& id, ProductMetadata metadata, bool available = true);
    // Later initialisations no longer list it.
    void remove_product(const std::string& id);
    // {product id: localized price text} of the catalogue.
    std::map<std::string, std::string> prices() const;

    // --- scripting
    // The next initialisation fails with `reason`.
    void fail_next_initialize(InitializationFailureReason reason) { init_failure_ = reason; }

    // Frames (queue drains) an initialisation takes to answer; default 1, the next frame.
    void set_initialize_frames(int frames) { init_frames_ = frames < 1 ? 1 : frames; }

    // The next purchase started of `product_id` fails with `reason` (several calls queue up).
    void fail_next(const std::string& product_id, PurchaseFailureReason reason);
    // A completed purchase arrives now: ProcessPurchase at the next frame, or after the next
    // initialisation if the store is not initialised. An empty transaction id gets a fresh one;
    // a repeated one is delivered again. Returns the transaction id.
    std::string deliver(const std::string& product_id, std::string transaction_id = {});

    // Fresh transaction ids read this prefix and a count from 1; "txn-" unless set.
    void set_transaction_prefix(std::string prefix) { transaction_prefix_ = std::move(prefix); }

    // --- records
    bool is_initialized() const { return listener_ != nullptr; }

    int initialize_calls() const { return initialize_calls_; }

    int clear_transaction_log_calls() const { return clear_log_calls_; }

    // Product ids of every purchase started through a controller, failed ones included.
    const std::vector<std::string>& purchases_started() const { return started_; }

    // Every ProcessPurchase answer, oldest first.
    const std::vector<ProcessedPurchase>& processed() const { return processed_; }

    std::vector<PendingPurchase> pending() const;

    // Transaction ids finished (answered Complete or confirmed) since the log was last cleared.
    const std::vector<std::string>& finished_transactions() const { return finished_; }

private:
    class Controller;

    struct CatalogueEntry {
        ProductMetadata metadata;
        bool available = true;
    };

    struct Unfinished {
        std::uint64_t serial = 0;
        std::string product_id;
        std::string transaction_id;
        bool in_flight = false; // an event for it is in the queue
    };

    void answer_initialize(const std::shared_ptr<PurchaseListener>& listener,
                           const std::vector<ProductDefinition>& products,
                           std::optional<InitializationFailureReason> failure);
    void start_purchase(const Product& product);
    void send_to_listener(Unfinished& purchase);
    void process(std::uint64_t serial);
    void confirm(const Product& product);
    Product product_for(const std::string& id, const std::string& transaction_id) const;
    std::string fresh_transaction_id();

    EventQueue& events_;
    std::shared_ptr<bool> alive_;
    std::map<std::string, CatalogueEntry> catalogue_;
    std::vector<std::unique_ptr<Controller>> controllers_; // every one handed out, kept
    ExtensionProvider extensions_;
    std::vector<std::shared_ptr<PurchaseListener>> listeners_; // kept for the run
    std::shared_ptr<PurchaseListener> listener_;               // the latest initialised one
    std::vector<ProductDefinition> definitions_;               // of the latest initialisation
    std::optional<InitializationFailureReason> init_failure_;
    int init_frames_ = 1;
    std::map<std::string, std::deque<PurchaseFailureReason>> failures_;
    std::vector<Unfinished> unfinished_;
    std::uint64_t next_serial_ = 1;
    std::uint64_t next_transaction_ = 1;
    std::string transaction_prefix_ = "txn-";
    std::set<std::string> seen_transactions_;
    std::vector<std::string> started_;
    std::vector<ProcessedPurchase> processed_;
    std::vector<std::string> finished_;
    int initialize_calls_ = 0;
    int clear_log_calls_ = 0;
};

} // namespace platform
