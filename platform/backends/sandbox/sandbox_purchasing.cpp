// The sandbox purchase service: initialisation, the purchase flow and the record of unfinished
// purchases. The confirmation sheet is in sandbox_purchase_sheet.cpp.
#include "platform/backends/sandbox/sandbox_purchasing.h"

#include "platform/backends/sandbox/sandbox_data_folder.h"
#include "platform/backends/sandbox/sandbox_json_file.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/time/clock.h"

#include <filesystem>
#include <optional>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

// With no data folder the path stays empty. Joining the name to an empty folder would instead give
// the relative path "store_sandbox.json" and put the record in the working directory.
fs::path in_data(const std::string& data_dir, const char* name) {
    return data_dir.empty() ? fs::path{} : fs::path(data_dir) / name;
}

// Kept data is found by these names alone, so renaming either one leaves earlier purchases or
// transactions unread.
constexpr const char* record_name = "store_sandbox.json";
constexpr const char* local_folder_name = "purchasing";

} // namespace

// The base reads options.products before options is moved from. Both files then take their paths
// from the member options_, which the header declares ahead of them; keep that order.
SandboxPurchasing::SandboxPurchasing(EventQueue& events, SandboxPurchasingOptions options)
    : SimulatedPurchasing(options.products)
    , SandboxService("Sandbox purchases", &events)
    , options_(std::move(options))
    , record_file_(std::make_unique<SandboxJsonFile>(in_data(options_.data_dir, record_name)))
    , log_file_(std::make_unique<SandboxJsonFile>(
          options_.data_dir.empty()
              ? fs::path{}
              : fs::path(options_.data_dir) / local_folder_name / "transactions.json")) {
    // Runs last because it needs both files and the counters at their starting values. Nothing is
    // attached yet, so its log lines wait for attach.
    load_record();
}

// Defined here because the header only forward-declares SandboxJsonFile, and unique_ptr needs the
// complete type to delete it.
SandboxPurchasing::~SandboxPurchasing() = default;

// ---------------------------------------------------------------------------------------------
// Service interface

void SandboxPurchasing::initialize(std::shared_ptr<PurchaseListener> listener,
                                   std::vector<ProductDefinition> products) {
    if (listener == nullptr) {
        return; // nobody to answer
    }
    keep_listener(listener);
    // The timer only posts the answer, so the network and the product list are looked at when the
    // answer is given, not when it was asked for.
    after(options_.initialize_seconds, [this, listener, products = std::move(products)] {
        post([this, listener, products] {
            if (engine() == nullptr ||
                engine()->device().reachability() == Reachability::NotReachable) {
                listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
                return;
            }
            std::vector<Product> listed = listing(products);
            if (listed.empty()) {
                listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
                return;
            }
            open_store(listener, products, std::move(listed));
        });
    });
}

void SandboxPurchasing::purchase_requested(const Product& product) {
    const std::string& id = product.definition.id;
    // Refusals come first, so their reason is the one reported even while a sheet is open.
    if (std::optional<PurchaseFailureReason> reason = refusal(id)) {
        fail(product, *reason);
    } else if (is_sheet_open()) {
        fail(product, PurchaseFailureReason::ExistingPurchasePending); // not two at once
    } else if (engine() == nullptr) {
        // Checked before the device is asked and before open_sheet, since both need an attached
        // engine.
        log("purchase of " + id + " refused: the service is not attached to the engine");
        fail(product, PurchaseFailureReason::PurchasingUnavailable);
    } else if (engine()->device().reachability() == Reachability::NotReachable) {
        fail(product, PurchaseFailureReason::PurchasingUnavailable);
    } else {
        open_sheet(product);
    }
}

void SandboxPurchasing::buy(const Product& product) {
    // Closing sets sheet_id_ to 0, so a further press on this sheet no longer matches its id and
    // cannot buy or cancel again.
    close_sheet();
    deliver(product.definition.id);
}

// ---------------------------------------------------------------------------------------------
// Local data

std::string SandboxPurchasing::local_data_folder() const {
    return in_data(options_.data_dir, local_folder_name).string();
}

// Returns an empty string on success and when there is no data folder. Only the folder is removed:
// finished_ stays in memory, and the next save_log writes the whole list again.
std::string SandboxPurchasing::remove_local_data() {
    if (options_.data_dir.empty()) {
        return {};
    }
    std::string error = remove_inside_data_folder(options_.data_dir, local_data_folder());
    if (!error.empty()) {
        log(error);
    }
    return error;
}

// ---------------------------------------------------------------------------------------------
// Records

std::string SandboxPurchasing::fresh_transaction_id() {
    // The counter is kept with the record; the local time makes ids of different runs differ
    // even when the record was lost.
    std::string id = "sandbox-" + std::to_string(next_transaction_++);
    // With the counter at 7 the id is "sandbox-7" plus the clock's ticks, or just "sandbox-7"
    // while no engine is attached; the next id takes 8.
    if (engine() != nullptr) {
        id += "-" + std::to_string(engine()->clock().now().ticks());
    }
    return id;
}

void SandboxPurchasing::load_record() {
    SandboxJsonFile::ReadResult read = record_file_->read();
    if (!read.problem.empty()) {
        log(read.problem + "; starting with no unfinished purchases");
    }
    if (read.data) {
        try {
            // Filled aside so that the record is taken whole or not at all: if the third entry
            // lacks its "transaction", the exception leaves unfinished_ and next_transaction_ as
            // they were.
            std::vector<Unfinished> kept;
            for (const nlohmann::json& p : read.data->at("unfinished")) {
                // Serials are not in the file; each purchase gets a new one for this run. Nothing
                // is on its way after a start, hence in_flight is false.
                kept.push_back({.serial = next_purchase_serial_++,
                                .product_id = p.at("product").get<std::string>(),
                                .transaction_id = p.at("transaction").get<std::string>(),
                                .in_flight = false});
            }
            // A missing counter starts at 1, while one of the wrong type throws and rejects the
            // record.
            next_transaction_ = read.data->value("next_transaction", std::uint64_t{1});
            unfinished_ = std::move(kept);
        } catch (const std::exception& e) {
            log(record_file_->move_aside(std::string("holds unexpected data (") + e.what() + ")") +
                "; starting with no unfinished purchases");
        }
    }
    SandboxJsonFile::ReadResult log_read = log_file_->read();
    if (!log_read.problem.empty()) {
        log(log_read.problem + "; starting with an empty transaction log");
    }
    if (log_read.data) {
        for (const nlohmann::json& id : log_read.data->value("finished", nlohmann::json::array())) {
            // Unlike the record above, one bad entry is skipped and the others are kept.
            if (id.is_string()) {
                finished_.push_back(id.get<std::string>());
            }
        }
    }
}

void SandboxPurchasing::save_record() {
    if (!record_file_->is_persistent()) {
        return; // kept for the session only: nothing to put together
    }
    nlohmann::json unfinished = nlohmann::json::array();
    for (const Unfinished& p : unfinished_) {
        unfinished.push_back({{"product", p.product_id}, {"transaction", p.transaction_id}});
    }
    // The counter and the list go out in one write, so a reloaded record never pairs a purchase
    // with a counter from another save.
    report_save(
        record_file_->write({{"next_transaction", next_transaction_}, {"unfinished", unfinished}}));
}

void SandboxPurchasing::save_log() {
    if (!log_file_->is_persistent()) {
        return;
    }
    report_save(log_file_->write({{"finished", finished_}}));
}

// Logs a repeated error once. The results A, A, success, A give two lines, because a success
// empties last_save_error_. Both files share that field.
void SandboxPurchasing::report_save(const std::string& error) {
    if (!error.empty() && error != last_save_error_) {
        log(error);
    }
    last_save_error_ = error;
}

} // namespace platform
