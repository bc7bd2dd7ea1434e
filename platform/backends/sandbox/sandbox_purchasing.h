// The in-app purchase service of the desktop and browser builds: a store of the products given in
// its options (localized titles, descriptions and prices) whose purchases ask for confirmation in
// an on-screen sheet ("Sandbox.purchase_buy", "Sandbox.purchase_cancel", which the back key also
// presses). Owned by the backend for the run; attach it once the engine exists. Every answer
// reaches the listener through the main-thread queue, at the start of a frame.
//
// Like a real store it keeps every purchase it has not finished (not yet delivered, on its way, or
// answered Pending and not confirmed) in <data folder>/store_sandbox.json and delivers those again
// at the next initialisation, also after a restart. That record stands for the store's own side
// and is never inside the local data folder (<data folder>/purchasing, the transaction log),
// which the app may delete at any time.
//
// Index: options · service interface · local data · tools and records
#pragma once

#include "platform/backends/sandbox/sandbox_service.h"
#include "platform/backends/simulated/simulated_purchasing.h"
#include "platform/core/event_queue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SandboxJsonFile;

// --- options
struct SandboxPurchasingOptions {
    std::string data_dir; // empty: nothing is kept between runs
    std::vector<StoreProduct> products;
    double initialize_seconds = 0.5; // how long an initialisation takes to answer
};

class SandboxPurchasing final : public SimulatedPurchasing, public SandboxService {
public:
    SandboxPurchasing(EventQueue& events, SandboxPurchasingOptions options);
    ~SandboxPurchasing() override;

    // --- service interface (and clear_transaction_log, which also empties the local log)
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

    // --- tools and records (and prices, fail_next, deliver, pending, finished_transactions,
    // is_initialized; a failure set by fail_next comes without the sheet)
    bool is_sheet_open() const { return object(sheet_id_) != nullptr; }

private:
    // A purchase that no refusal stops opens the confirmation sheet, unless one is open or the
    // store cannot be reached.
    void purchase_requested(const Product& product) override;

    void queue_event(std::function<void()> event) override { post(std::move(event)); }

    // "sandbox-<count>-<local time>".
    std::string fresh_transaction_id() override;

    void on_unfinished_changed() override { save_record(); }

    void on_finished_changed() override { save_log(); }

    void open_sheet(const Product& product);
    void close_sheet();
    void buy(const Product& product);
    void load_record();
    void save_record();
    void save_log();
    void report_save(const std::string& error);

    SandboxPurchasingOptions options_;
    std::unique_ptr<SandboxJsonFile> record_file_; // unfinished purchases: the store's side
    std::unique_ptr<SandboxJsonFile> log_file_;    // finished transactions: the local data folder
    std::uint64_t next_transaction_ = 1;
    std::uint64_t sheet_id_ = 0;
    std::string last_save_error_;
};

} // namespace platform
