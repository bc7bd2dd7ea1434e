// The sandbox purchase service: initialisation, the purchase flow and the record of unfinished
// purchases. The confirmation sheet is in sandbox_purchase_sheet.cpp.
#include "platform/backends/sandbox/sandbox_purchasing.h"

#include "platform/backends/sandbox/sandbox_data_folder.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path in_data(const std::string& data_dir, const char* name) {
    return data_dir.empty() ? fs::path{} : fs::path(data_dir) / name;
}

constexpr const char* record_name = "store_sandbox.json";
constexpr const char* local_folder_name = "purchasing";

} // namespace

// The product collection of one initialisation; its list is fixed, so a Product pointer stays
// valid for the service's life.
class SandboxPurchasing::Controller final : public StoreController {
public:
    Controller(SandboxPurchasing& owner, std::vector<Product> products)
        : owner_(&owner)
        , products_(std::move(products)) {}

    const Product* product(std::string_view id) const override {
        for (const Product& p : products_) {
            if (p.definition.id == id) {
                return &p;
            }
        }
        return nullptr;
    }

    void initiate_purchase(const Product& product) override { owner_->start_purchase(product); }

    void confirm_pending_purchase(const Product& product) override { owner_->confirm(product); }

private:
    SandboxPurchasing* owner_;
    std::vector<Product> products_;
};

SandboxPurchasingOptions default_sandbox_purchasing(const std::string& data_dir) {
    return {.data_dir = data_dir,
            .products = {{"gems_1", "5000 Coins", "A pouch of 5000 coins", "$0.99", true},
                         {"gems_2", "10000 Coins", "A bag of 10000 coins", "$1.99", true},
                         {"gems_3", "50000 Coins", "A chest of 50000 coins", "$4.99", true},
                         {"gems_4", "100000 Coins", "A vault of 100000 coins", "$9.99", true}},
            .initialize_seconds = 0.5};
}

SandboxPurchasing::SandboxPurchasing(EventQueue& events, SandboxPurchasingOptions options)
    : SandboxService("Sandbox purchases", &events)
    , options_(std::move(options))
    , record_file_(in_data(options_.data_dir, record_name))
    , log_file_(options_.data_dir.empty()
                    ? fs::path{}
                    : fs::path(options_.data_dir) / local_folder_name / "transactions.json") {
    load_record();
}

SandboxPurchasing::~SandboxPurchasing() = default;

// ---------------------------------------------------------------------------------------------
// Service interface

void SandboxPurchasing::clear_transaction_log() {
    finished_.clear();
    save_log();
}

void SandboxPurchasing::initialize(std::shared_ptr<PurchaseListener> listener,
                                   std::vector<ProductDefinition> products) {
    if (listener == nullptr) {
        return; // nobody to answer
    }
    listeners_.push_back(listener);
    after(options_.initialize_seconds, [this, listener, products = std::move(products)] {
        post([this, listener, products] { answer_initialize(listener, products); });
    });
}

void SandboxPurchasing::answer_initialize(const std::shared_ptr<PurchaseListener>& listener,
                                          const std::vector<ProductDefinition>& products) {
    if (engine() == nullptr || engine()->device().reachability() == Reachability::NotReachable) {
        listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    std::vector<Product> listed;
    for (const ProductDefinition& definition : products) {
        const SandboxProduct* p = sold(definition.id);
        if (p == nullptr) {
            continue; // the store does not sell it
        }
        listed.push_back(Product{.definition = definition,
                                 .metadata = {p->price, p->title, p->description},
                                 .available_to_purchase = p->available,
                                 .transaction_id = {}});
    }
    if (listed.empty()) {
        listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    controllers_.push_back(std::make_unique<Controller>(*this, std::move(listed)));
    listener_ = listener;
    definitions_ = products;
    listener->OnInitialized(*controllers_.back(), extensions_);

    // Purchases the store never finished come back now (also those of an earlier run). Those
    // already in the queue arrive with their own event.
    std::vector<std::uint64_t> waiting;
    for (const Unfinished& purchase : unfinished_) {
        if (!purchase.in_flight) {
            waiting.push_back(purchase.serial);
        }
    }
    for (std::uint64_t serial : waiting) {
        process(serial);
    }
}

void SandboxPurchasing::start_purchase(const Product& product) {
    const std::string& id = product.definition.id;
    auto scripted = failures_.find(id);
    const SandboxProduct* p = sold(id);
    const bool unfinished_of_same =
        std::any_of(unfinished_.begin(), unfinished_.end(),
                    [&](const Unfinished& purchase) { return purchase.product_id == id; });
    if (scripted != failures_.end() && !scripted->second.empty()) {
        const PurchaseFailureReason reason = scripted->second.front();
        scripted->second.pop_front();
        fail(product, reason);
    } else if (p == nullptr || !p->available) {
        fail(product, PurchaseFailureReason::ProductUnavailable);
    } else if (unfinished_of_same || is_sheet_open()) {
        // A consumable not yet consumed cannot be bought again, nor two at once.
        fail(product, PurchaseFailureReason::ExistingPurchasePending);
    } else if (engine() == nullptr) {
        log("purchase of " + id + " refused: the service is not attached to the engine");
        fail(product, PurchaseFailureReason::PurchasingUnavailable);
    } else if (engine()->device().reachability() == Reachability::NotReachable) {
        fail(product, PurchaseFailureReason::PurchasingUnavailable);
    } else {
        open_sheet(product);
    }
}

void SandboxPurchasing::buy(const Product& product) {
    close_sheet();
    deliver(product.definition.id);
}

void SandboxPurchasing::fail(const Product& product, PurchaseFailureReason reason) {
    post([this, product, reason] {
        if (listener_ != nullptr) {
            listener_->OnPurchaseFailed(product, reason);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Delivery and finishing

std::string SandboxPurchasing::deliver(const std::string& product_id, std::string transaction_id) {
    if (transaction_id.empty()) {
        transaction_id = fresh_transaction_id();
    }
    unfinished_.push_back({.serial = next_serial_++,
                           .product_id = product_id,
                           .transaction_id = transaction_id,
                           .in_flight = false});
    save_record(); // kept before anyone hears of it, so a crash cannot lose it
    if (listener_ != nullptr) {
        send_to_listener(unfinished_.back());
    }
    return transaction_id;
}

void SandboxPurchasing::send_to_listener(Unfinished& purchase) {
    purchase.in_flight = true;
    post([this, serial = purchase.serial] { process(serial); });
}

void SandboxPurchasing::process(std::uint64_t serial) {
    auto find = [this, serial] {
        return std::find_if(unfinished_.begin(), unfinished_.end(),
                            [serial](const Unfinished& p) { return p.serial == serial; });
    };
    auto it = find();
    if (it == unfinished_.end()) {
        return; // confirmed meanwhile
    }
    it->in_flight = false;
    if (listener_ == nullptr) {
        return; // waits for the next initialisation
    }
    const std::string transaction_id = it->transaction_id;
    std::shared_ptr<PurchaseListener> listener = listener_; // stays alive through the call
    const ProcessingResult result =
        listener->ProcessPurchase(product_for(it->product_id, transaction_id));
    if (result == ProcessingResult::Complete) {
        it = find(); // the listener may have changed the list
        if (it != unfinished_.end()) {
            unfinished_.erase(it);
            finish(transaction_id);
        }
    }
}

void SandboxPurchasing::confirm(const Product& product) {
    auto it = std::find_if(unfinished_.begin(), unfinished_.end(), [&](const Unfinished& p) {
        return p.product_id == product.definition.id &&
               (product.transaction_id.empty() || p.transaction_id == product.transaction_id);
    });
    if (it == unfinished_.end()) {
        return;
    }
    const std::string transaction_id = it->transaction_id;
    unfinished_.erase(it);
    finish(transaction_id);
}

void SandboxPurchasing::finish(const std::string& transaction_id) {
    save_record();
    finished_.push_back(transaction_id);
    save_log();
}

// ---------------------------------------------------------------------------------------------
// Local data

std::string SandboxPurchasing::local_data_folder() const {
    return in_data(options_.data_dir, local_folder_name).string();
}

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
// Tools and records

std::map<std::string, std::string> SandboxPurchasing::prices() const {
    std::map<std::string, std::string> result;
    for (const SandboxProduct& p : options_.products) {
        result[p.id] = p.price;
    }
    return result;
}

void SandboxPurchasing::fail_next(const std::string& product_id, PurchaseFailureReason reason) {
    failures_[product_id].push_back(reason);
}

std::vector<PendingPurchase> SandboxPurchasing::pending() const {
    std::vector<PendingPurchase> result;
    for (const Unfinished& purchase : unfinished_) {
        result.push_back({purchase.product_id, purchase.transaction_id});
    }
    return result;
}

const SandboxProduct* SandboxPurchasing::sold(const std::string& id) const {
    for (const SandboxProduct& p : options_.products) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

Product SandboxPurchasing::product_for(const std::string& id,
                                       const std::string& transaction_id) const {
    Product product;
    product.definition = {.id = id, .type = ProductType::Consumable, .store_id = id};
    for (const ProductDefinition& definition : definitions_) {
        if (definition.id == id) {
            product.definition = definition;
        }
    }
    if (const SandboxProduct* p = sold(id)) {
        product.metadata = {p->price, p->title, p->description};
        product.available_to_purchase = p->available;
    }
    product.transaction_id = transaction_id;
    return product;
}

std::string SandboxPurchasing::fresh_transaction_id() {
    // The counter is kept with the record; the local time makes ids of different runs differ
    // even when the record was lost.
    std::string id = "sandbox-" + std::to_string(next_transaction_++);
    if (engine() != nullptr) {
        id += "-" + std::to_string(engine()->clock().now().ticks());
    }
    return id;
}

void SandboxPurchasing::load_record() {
    SandboxJsonFile::ReadResult read = record_file_.read();
    if (!read.problem.empty()) {
        log(read.problem + "; starting with no unfinished purchases");
    }
    if (read.data) {
        try {
            std::vector<Unfinished> kept;
            for (const nlohmann::json& p : read.data->at("unfinished")) {
                kept.push_back({.serial = next_serial_++,
                                .product_id = p.at("product").get<std::string>(),
                                .transaction_id = p.at("transaction").get<std::string>(),
                                .in_flight = false});
            }
            next_transaction_ = read.data->value("next_transaction", std::uint64_t{1});
            unfinished_ = std::move(kept);
        } catch (const std::exception& e) {
            log(record_file_.move_aside(std::string("holds unexpected data (") + e.what() + ")") +
                "; starting with no unfinished purchases");
        }
    }
    SandboxJsonFile::ReadResult log_read = log_file_.read();
    if (!log_read.problem.empty()) {
        log(log_read.problem + "; starting with an empty transaction log");
    }
    if (log_read.data) {
        for (const nlohmann::json& id : log_read.data->value("finished", nlohmann::json::array())) {
            if (id.is_string()) {
                finished_.push_back(id.get<std::string>());
            }
        }
    }
}

void SandboxPurchasing::save_record() {
    nlohmann::json unfinished = nlohmann::json::array();
    for (const Unfinished& p : unfinished_) {
        unfinished.push_back({{"product", p.product_id}, {"transaction", p.transaction_id}});
    }
    report_save(
        record_file_.write({{"next_transaction", next_transaction_}, {"unfinished", unfinished}}));
}

void SandboxPurchasing::save_log() {
    report_save(log_file_.write({{"finished", finished_}}));
}

void SandboxPurchasing::report_save(const std::string& error) {
    if (!error.empty() && error != last_save_error_) {
        log(error);
    }
    last_save_error_ = error;
}

} // namespace platform
