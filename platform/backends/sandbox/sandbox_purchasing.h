// The in-app purchase service of the desktop and browser builds: a store of the products given in
// its options (localized titles, descriptions and prices) whose purchases ask for confirmation in
// an on-screen sheet ("Sandbox.purchase_buy", "Sandbox.purchase_cancel"). Owned by the backend for
// the run; attach it once the engine exists. Every answer reaches the listener through the
// main-thread queue, at the start of a frame.
//
// Like a real store it keeps every purchase it has not finished (not yet delivered, on its way, or
// answered Pending and not confirmed) in <data folder>/store_sandbox.json and delivers those again
// at the next initialisation, also after a restart. That record stands for the store's own side
// and is never inside the local data folder (<data folder>/purchasing, the transaction log),
// which the app may delete at any time.
//
// Index: options · service interface · local data · tools and records
#pragma once

#include "platform/backends/sandbox/sandbox_json_file.h"
#include "platform/backends/sandbox/sandbox_service.h"
#include "platform/backends/scripted/scripted_purchasing.h"
#include "platform/core/event_queue.h"
#include "platform/services/purchasing.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// --- options
struct SandboxProduct {
    std::string id;          // the app's identifier ("gems_1")
    std::string title;       // localized
    std::string description; // localized
    std::string price;       // localized price text ("$0.99")
    bool available = true;
};

struct SandboxPurchasingOptions {
    std::string data_dir; // empty: nothing is kept between runs
    std::vector<SandboxProduct> products;
    double initialize_seconds = 0.5; // how long an initialisation takes to answer
};

// The four coin packs "gems_1" to "gems_4" at $0.99, $1.99, $4.99 and $9.99, for tests and for runs
// without the app's settings.
SandboxPurchasingOptions default_sandbox_purchasing(const std::string& data_dir = {});

class SandboxPurchasing final : public PurchasingService, public SandboxService {
public:
    SandboxPurchasing(EventQueue& events, SandboxPurchasingOptions options);
    ~SandboxPurchasing() override;

    // --- service interface
    // Forgets the finished transactions of the local transaction log.
    void clear_transaction_log() override;
    // Answers after the initialisation time: OnInitialized with a controller listing the defined
    // products that the store sells, then every unfinished purchase; or OnInitializeFailed
    // (PurchasingUnavailable without a network, NoProductsAvailable when none is sold).
    void initialize(std::shared_ptr<PurchaseListener> listener,
                    std::vector<ProductDefinition> products) override;

    // --- local data
    // <data folder>/purchasing, or empty without a data folder.
    std::string local_data_folder() const override;
    // Deletes the local data folder safely (see remove_inside_data_folder); failures are also
    // written to the debug log. The record of unfinished purchases is not touched.
    std::string remove_local_data() override;

    // --- tools and records
    // {product id: localized price text} of every product sold.
    std::map<std::string, std::string> prices() const;
    // The next purchase started of `product_id` fails with `reason`, without the sheet.
    void fail_next(const std::string& product_id, PurchaseFailureReason reason);
    // A completed purchase arrives now, as a store redelivers one: ProcessPurchase at the next
    // frame, or after the next initialisation. An empty transaction id gets a fresh one; a repeated
    // one is delivered again. Returns the transaction id.
    std::string deliver(const std::string& product_id, std::string transaction_id = {});
    std::vector<PendingPurchase> pending() const;

    // Transaction ids finished (answered Complete or confirmed) since the log was last cleared.
    const std::vector<std::string>& finished_transactions() const { return finished_; }

    bool is_initialized() const { return listener_ != nullptr; }

    bool is_sheet_open() const { return object(sheet_id_) != nullptr; }

private:
    class Controller;

    struct Unfinished {
        std::uint64_t serial = 0;
        std::string product_id;
        std::string transaction_id;
        bool in_flight = false; // an event for it is in the queue
    };

    void answer_initialize(const std::shared_ptr<PurchaseListener>& listener,
                           const std::vector<ProductDefinition>& products);
    void start_purchase(const Product& product);
    void open_sheet(const Product& product);
    void close_sheet();
    void buy(const Product& product);
    void fail(const Product& product, PurchaseFailureReason reason);
    void send_to_listener(Unfinished& purchase);
    void process(std::uint64_t serial);
    void finish(const std::string& transaction_id);
    void confirm(const Product& product);
    const SandboxProduct* sold(const std::string& id) const;
    Product product_for(const std::string& id, const std::string& transaction_id) const;
    std::string fresh_transaction_id();
    void load_record();
    void save_record();
    void save_log();
    void report_save(const std::string& error);

    SandboxPurchasingOptions options_;
    SandboxJsonFile record_file_; // unfinished purchases: the store's side
    SandboxJsonFile log_file_;    // finished transactions: the local data folder
    std::vector<std::unique_ptr<Controller>> controllers_; // every one handed out, kept
    ExtensionProvider extensions_;
    std::vector<std::shared_ptr<PurchaseListener>> listeners_; // kept for the run
    std::shared_ptr<PurchaseListener> listener_;               // the latest initialised one
    std::vector<ProductDefinition> definitions_;               // of the latest initialisation
    std::map<std::string, std::deque<PurchaseFailureReason>> failures_;
    std::vector<Unfinished> unfinished_;
    std::vector<std::string> finished_;
    std::uint64_t next_serial_ = 1;
    std::uint64_t next_transaction_ = 1;
    std::uint64_t sheet_id_ = 0;
    std::string last_save_error_;
};

} // namespace platform
