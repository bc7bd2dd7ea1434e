// The scriptable purchase service: its store controllers, the purchase flow and the record of
// unfinished purchases. Every answer to the app goes through the main-thread queue.
#include "platform/backends/scripted/scripted_purchasing.h"

#include "platform/backends/scripted/scripted_delivery.h"

#include <algorithm>
#include <utility>

namespace platform {

// The product collection of one initialisation. Its list is fixed at creation, so a Product
// pointer stays valid for the service's life; metadata changes arrive in place.
class ScriptedPurchasing::Controller final : public StoreController {
public:
    Controller(ScriptedPurchasing& owner, std::vector<Product> products)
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

    void update(const std::string& id, const CatalogueEntry& entry) {
        for (Product& p : products_) {
            if (p.definition.id == id) {
                p.metadata = entry.metadata;
                p.available_to_purchase = entry.available;
            }
        }
    }

private:
    ScriptedPurchasing* owner_;
    std::vector<Product> products_;
};

ScriptedPurchasing::ScriptedPurchasing(EventQueue& events)
    : events_(events)
    , alive_(std::make_shared<bool>(true)) {
    set_product("gems_1", {"$0.99", "5000 Coins", "A pouch of 5000 coins"});
    set_product("gems_2", {"$1.99", "10000 Coins", "A bag of 10000 coins"});
    set_product("gems_3", {"$4.99", "50000 Coins", "A chest of 50000 coins"});
    set_product("gems_4", {"$9.99", "100000 Coins", "A vault of 100000 coins"});
}

ScriptedPurchasing::~ScriptedPurchasing() = default;

void ScriptedPurchasing::clear_transaction_log() {
    ++clear_log_calls_;
    finished_.clear();
}

void ScriptedPurchasing::initialize(std::shared_ptr<PurchaseListener> listener,
                                    std::vector<ProductDefinition> products) {
    ++initialize_calls_;
    if (listener == nullptr) {
        return; // nobody to answer
    }
    listeners_.push_back(listener);
    std::optional<InitializationFailureReason> failure = std::exchange(init_failure_, std::nullopt);
    std::weak_ptr<bool> alive = alive_;
    detail::post_after_frames(events_, init_frames_,
                              [this, alive, listener, products = std::move(products), failure] {
                                  if (!alive.expired()) {
                                      answer_initialize(listener, products, failure);
                                  }
                              });
}

void ScriptedPurchasing::answer_initialize(const std::shared_ptr<PurchaseListener>& listener,
                                           const std::vector<ProductDefinition>& products,
                                           std::optional<InitializationFailureReason> failure) {
    if (failure) {
        listener->OnInitializeFailed(*failure);
        return;
    }
    std::vector<Product> listed;
    for (const ProductDefinition& definition : products) {
        auto entry = catalogue_.find(definition.id);
        if (entry == catalogue_.end()) {
            continue; // the store does not know it
        }
        listed.push_back(Product{.definition = definition,
                                 .metadata = entry->second.metadata,
                                 .available_to_purchase = entry->second.available,
                                 .transaction_id = {}});
    }
    controllers_.push_back(std::make_unique<Controller>(*this, std::move(listed)));
    Controller& controller = *controllers_.back();
    listener_ = listener;
    definitions_ = products;
    listener->OnInitialized(controller, extensions_);

    // Purchases the store never finished come back now, as after a restart of the app. Those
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

void ScriptedPurchasing::set_product(const std::string& id, ProductMetadata metadata,
                                     bool available) {
    CatalogueEntry& entry = catalogue_[id];
    entry.metadata = std::move(metadata);
    entry.available = available;
    for (auto& controller : controllers_) {
        controller->update(id, entry);
    }
}

void ScriptedPurchasing::remove_product(const std::string& id) {
    catalogue_.erase(id);
}

std::map<std::string, std::string> ScriptedPurchasing::prices() const {
    std::map<std::string, std::string> result;
    for (const auto& [id, entry] : catalogue_) {
        result[id] = entry.metadata.localized_price_string;
    }
    return result;
}

void ScriptedPurchasing::fail_next(const std::string& product_id, PurchaseFailureReason reason) {
    failures_[product_id].push_back(reason);
}

std::string ScriptedPurchasing::deliver(const std::string& product_id, std::string transaction_id) {
    if (transaction_id.empty()) {
        transaction_id = fresh_transaction_id();
    }
    seen_transactions_.insert(transaction_id);
    unfinished_.push_back({.serial = next_serial_++,
                           .product_id = product_id,
                           .transaction_id = transaction_id,
                           .in_flight = false});
    if (listener_ != nullptr) {
        send_to_listener(unfinished_.back());
    }
    return transaction_id;
}

std::vector<PendingPurchase> ScriptedPurchasing::pending() const {
    std::vector<PendingPurchase> result;
    for (const Unfinished& purchase : unfinished_) {
        result.push_back({purchase.product_id, purchase.transaction_id});
    }
    return result;
}

void ScriptedPurchasing::start_purchase(const Product& product) {
    const std::string& id = product.definition.id;
    started_.push_back(id);
    std::optional<PurchaseFailureReason> failure;
    auto scripted = failures_.find(id);
    auto entry = catalogue_.find(id);
    const bool unfinished_of_same =
        std::any_of(unfinished_.begin(), unfinished_.end(),
                    [&](const Unfinished& purchase) { return purchase.product_id == id; });
    if (scripted != failures_.end() && !scripted->second.empty()) {
        failure = scripted->second.front();
        scripted->second.pop_front();
    } else if (entry == catalogue_.end() || !entry->second.available) {
        failure = PurchaseFailureReason::ProductUnavailable;
    } else if (unfinished_of_same) {
        // A consumable that is not yet consumed cannot be bought again.
        failure = PurchaseFailureReason::ExistingPurchasePending;
    }
    if (!failure) {
        deliver(id);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    events_.post([this, alive, product, reason = *failure] {
        if (!alive.expired() && listener_ != nullptr) {
            listener_->OnPurchaseFailed(product, reason);
        }
    });
}

void ScriptedPurchasing::send_to_listener(Unfinished& purchase) {
    purchase.in_flight = true;
    std::weak_ptr<bool> alive = alive_;
    events_.post([this, alive, serial = purchase.serial] {
        if (!alive.expired()) {
            process(serial);
        }
    });
}

void ScriptedPurchasing::process(std::uint64_t serial) {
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
    const std::string product_id = it->product_id;
    const std::string transaction_id = it->transaction_id;
    std::shared_ptr<PurchaseListener> listener = listener_; // stays alive through the call
    const ProcessingResult result =
        listener->ProcessPurchase(product_for(product_id, transaction_id));
    processed_.push_back({product_id, transaction_id, result});
    if (result == ProcessingResult::Complete) {
        it = find(); // the listener may have changed the list
        if (it != unfinished_.end()) {
            unfinished_.erase(it);
            finished_.push_back(transaction_id);
        }
    }
}

void ScriptedPurchasing::confirm(const Product& product) {
    auto it = std::find_if(unfinished_.begin(), unfinished_.end(), [&](const Unfinished& p) {
        return p.product_id == product.definition.id &&
               (product.transaction_id.empty() || p.transaction_id == product.transaction_id);
    });
    if (it == unfinished_.end()) {
        return;
    }
    finished_.push_back(it->transaction_id);
    unfinished_.erase(it);
}

Product ScriptedPurchasing::product_for(const std::string& id,
                                        const std::string& transaction_id) const {
    Product product;
    product.definition = {.id = id, .type = ProductType::Consumable, .store_id = id};
    for (const ProductDefinition& definition : definitions_) {
        if (definition.id == id) {
            product.definition = definition;
        }
    }
    if (auto entry = catalogue_.find(id); entry != catalogue_.end()) {
        product.metadata = entry->second.metadata;
        product.available_to_purchase = entry->second.available;
    }
    product.transaction_id = transaction_id;
    return product;
}

std::string ScriptedPurchasing::fresh_transaction_id() {
    std::string id;
    do {
        id = transaction_prefix_ + std::to_string(next_transaction_++);
    } while (seen_transactions_.contains(id));
    return id;
}

} // namespace platform
