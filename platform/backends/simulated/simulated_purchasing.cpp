// The shared store logic: the catalogue, the controllers, the purchase flow up to the family's
// own step, delivery to the listener and the record of unfinished and finished purchases.
#include "platform/backends/simulated/simulated_purchasing.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Keeps the catalogue and carries each purchase from request to finish. Opening the store creates
// a controller, makes its listener the current one and processes unfinished purchases that are not
// already queued. Purchases started through a controller go to the family's purchase_requested;
// deliver records a purchase as unfinished before queuing it for the listener. A purchase leaves
// that list when the listener answers Complete or the app confirms it, and its transaction id
// joins the finished ones. Events sent through the queue are skipped once the service is gone.
ProductMetadata metadata_of(const StoreProduct& p) {
    return {.localized_price_string = p.price,
            .localized_title = p.title,
            .localized_description = p.description};
}

} // namespace

// The product collection of one initialisation. Its list is fixed at creation, so a Product
// pointer stays valid for the service's life; catalogue changes arrive in place.
class SimulatedPurchasing::Controller final : public StoreController {
public:
    Controller(SimulatedPurchasing& owner, std::vector<Product> products)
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

    void initiate_purchase(const Product& product) override { owner_->purchase_requested(product); }

    void confirm_pending_purchase(const Product& product) override { owner_->confirm(product); }

    // Changes only products this controller already lists; one that is new to the catalogue
    // appears in the next listing. Definitions are left alone.
    void update(const StoreProduct& entry) {
        for (Product& p : products_) {
            if (p.definition.id == entry.id) {
                p.metadata = metadata_of(entry);
                p.available_to_purchase = entry.available;
            }
        }
    }

private:
    SimulatedPurchasing* owner_;
    std::vector<Product> products_;
};

SimulatedPurchasing::SimulatedPurchasing(const std::vector<StoreProduct>& catalogue)
    : alive_(std::make_shared<bool>(true)) {
    for (const StoreProduct& p : catalogue) {
        // If the catalogue repeats an id, the first entry is kept, whereas set_product replaces
        // it.
        catalogue_.try_emplace(p.id, p);
    }
}

SimulatedPurchasing::~SimulatedPurchasing() = default;

// ---------------------------------------------------------------------------------------------
// Catalogue and initialisation

void SimulatedPurchasing::set_product(const StoreProduct& product) {
    catalogue_.insert_or_assign(product.id, product);
    for (auto& controller : controllers_) {
        controller->update(product);
    }
}

// Open controllers still list the product, but refusal no longer finds it and answers
// ProductUnavailable.
void SimulatedPurchasing::remove_product(const std::string& id) {
    catalogue_.erase(id);
}

// The pointer refers to the catalogue's own entry, so it must not be used after that product is
// removed.
const StoreProduct* SimulatedPurchasing::sold(const std::string& id) const {
    auto it = catalogue_.find(id);
    return it != catalogue_.end() ? &it->second : nullptr;
}

void SimulatedPurchasing::keep_listener(std::shared_ptr<PurchaseListener> listener) {
    listeners_.push_back(std::move(listener));
}

// Follows the order of the definitions. The transaction id stays empty because a listed product is
// not a purchase, and confirm treats an empty id as matching any transaction of that product.
std::vector<Product>
SimulatedPurchasing::listing(const std::vector<ProductDefinition>& products) const {
    std::vector<Product> listed;
    for (const ProductDefinition& definition : products) {
        const StoreProduct* p = sold(definition.id);
        if (p == nullptr) {
            continue; // the store does not sell it
        }
        listed.push_back(Product{.definition = definition,
                                 .metadata = metadata_of(*p),
                                 .available_to_purchase = p->available,
                                 .transaction_id = {}});
    }
    return listed;
}

void SimulatedPurchasing::open_store(const std::shared_ptr<PurchaseListener>& listener,
                                     const std::vector<ProductDefinition>& products,
                                     std::vector<Product> listed) {
    // Each controller is allocated on its own, so the reference below stays valid if the list
    // grows during OnInitialized.
    controllers_.push_back(std::make_unique<Controller>(*this, std::move(listed)));
    Controller& controller = *controllers_.back();
    // Set before OnInitialized, so that a purchase delivered from inside that callback already has
    // a listener and the new definitions.
    listener_ = listener;
    definitions_ = products;
    listener->OnInitialized(controller, extensions_);

    // Purchases the store never finished come back now, as after a restart of the app. Those
    // already in the queue arrive with their own event.
    std::vector<std::uint64_t> waiting;
    // Serials are collected first because process can erase entries and the listener can add
    // others, which would upset a loop over the list itself.
    for (const Unfinished& purchase : unfinished_) {
        if (!purchase.in_flight) {
            waiting.push_back(purchase.serial);
        }
    }
    for (std::uint64_t serial : waiting) {
        process(serial);
    }
}

// ---------------------------------------------------------------------------------------------
// Purchases

std::optional<PurchaseFailureReason> SimulatedPurchasing::refusal(const std::string& id) {
    // Scripted failures come before the catalogue checks and are used up one per call. With two
    // queued for a product, its first two purchases fail and the third goes on to the checks
    // below.
    if (auto scripted = failures_.find(id);
        scripted != failures_.end() && !scripted->second.empty()) {
        const PurchaseFailureReason reason = scripted->second.front();
        scripted->second.pop_front();
        return reason;
    }
    const StoreProduct* p = sold(id);
    if (p == nullptr || !p->available) {
        return PurchaseFailureReason::ProductUnavailable;
    }
    // One unfinished purchase blocks another of the same product until it is completed or
    // confirmed. Calling deliver directly skips this check.
    if (std::any_of(unfinished_.begin(), unfinished_.end(),
                    [&](const Unfinished& purchase) { return purchase.product_id == id; })) {
        return PurchaseFailureReason::ExistingPurchasePending;
    }
    return std::nullopt;
}

// The product is copied because the event runs later. The listener is looked up at that time, so
// the failure goes to whichever is current then.
void SimulatedPurchasing::fail(const Product& product, PurchaseFailureReason reason) {
    send([this, product, reason] {
        if (listener_ != nullptr) {
            listener_->OnPurchaseFailed(product, reason);
        }
    });
}

void SimulatedPurchasing::fail_next(const std::string& product_id, PurchaseFailureReason reason) {
    failures_[product_id].push_back(reason);
}

std::string SimulatedPurchasing::deliver(const std::string& product_id,
                                         std::string transaction_id) {
    if (transaction_id.empty()) {
        transaction_id = fresh_transaction_id();
    }
    // Reported for ids given by the caller as well as fresh ones, so a family can avoid them when
    // it makes new ids.
    on_delivered(transaction_id);
    unfinished_.push_back({.serial = next_purchase_serial_++,
                           .product_id = product_id,
                           .transaction_id = transaction_id,
                           .in_flight = false});
    on_unfinished_changed(); // kept before anyone hears of it
    // Without a listener the purchase stays unfinished and not in flight, which is what open_store
    // looks for.
    if (listener_ != nullptr) {
        send_to_listener(unfinished_.back());
    }
    return transaction_id;
}

void SimulatedPurchasing::send_to_listener(Unfinished& purchase) {
    // Marked before queuing, so that open_store does not process the same purchase while its event
    // is waiting.
    purchase.in_flight = true;
    // The event carries the serial, not a reference, because the entry may be erased or moved
    // before it runs.
    send([this, serial = purchase.serial] { process(serial); });
}

void SimulatedPurchasing::process(std::uint64_t serial) {
    auto find = [this, serial] {
        return std::find_if(unfinished_.begin(), unfinished_.end(),
                            [serial](const Unfinished& p) { return p.serial == serial; });
    };
    auto it = find();
    if (it == unfinished_.end()) {
        return; // confirmed meanwhile
    }
    // Cleared before the listener is called, so a purchase it does not complete is offered again
    // at the next initialisation.
    it->in_flight = false;
    if (listener_ == nullptr) {
        return; // waits for the next initialisation
    }
    // Copied because the listener may confirm the purchase during the call, which erases the entry
    // and leaves the iterator invalid.
    const std::string product_id = it->product_id;
    const std::string transaction_id = it->transaction_id;
    std::shared_ptr<PurchaseListener> listener = listener_; // stays alive through the call
    const ProcessingResult result =
        listener->ProcessPurchase(product_for(product_id, transaction_id));
    // The answer is reported whatever it is, and before the purchase is finished.
    on_processed({product_id, transaction_id, result});
    if (result == ProcessingResult::Complete) {
        it = find(); // the listener may have changed the list
        // If the listener confirmed the purchase itself and then answered Complete, the entry is
        // gone and is not finished twice.
        if (it != unfinished_.end()) {
            unfinished_.erase(it);
            finish(transaction_id);
        }
    }
}

void SimulatedPurchasing::confirm(const Product& product) {
    // With t1 and t2 both unfinished for one product, an empty transaction id confirms t1, the
    // older, while t2 confirms exactly that one. No match changes nothing.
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

// Call this after erasing the entry, so that on_unfinished_changed sees the list without it. The
// id is passed by reference and must be a copy that outlives the erased entry.
void SimulatedPurchasing::finish(const std::string& transaction_id) {
    on_unfinished_changed();
    finished_.push_back(transaction_id);
    on_finished_changed();
}

void SimulatedPurchasing::clear_transaction_log() {
    // Only finished ids are forgotten; unfinished purchases are still delivered again.
    finished_.clear();
    on_finished_changed();
}

// ---------------------------------------------------------------------------------------------
// Records

std::map<std::string, std::string> SimulatedPurchasing::prices() const {
    std::map<std::string, std::string> result;
    // Products that are not available are included too.
    for (const auto& [id, p] : catalogue_) {
        result[id] = p.price;
    }
    return result;
}

std::vector<PendingPurchase> SimulatedPurchasing::pending() const {
    std::vector<PendingPurchase> result;
    // Includes purchases whose event is still in the queue.
    for (const Unfinished& purchase : unfinished_) {
        result.push_back({purchase.product_id, purchase.transaction_id});
    }
    return result;
}

Product SimulatedPurchasing::product_for(const std::string& id,
                                         const std::string& transaction_id) const {
    Product product;
    // Fallback for a purchase the app did not define at the last initialisation. If definitions
    // repeat an id, the last one wins because the loop runs to the end.
    product.definition = {.id = id, .type = ProductType::Consumable, .store_id = id};
    for (const ProductDefinition& definition : definitions_) {
        if (definition.id == id) {
            product.definition = definition;
        }
    }
    // A product no longer sold keeps default metadata, so its unfinished purchase can still be
    // processed.
    if (const StoreProduct* p = sold(id)) {
        product.metadata = metadata_of(*p);
        product.available_to_purchase = p->available;
    }
    product.transaction_id = transaction_id;
    return product;
}

void SimulatedPurchasing::send(std::function<void()> event) {
    // The weak reference is tested when the event runs, which protects events that captured this.
    std::weak_ptr<bool> alive = alive_;
    queue_event([alive, event = std::move(event)] {
        if (!alive.expired()) {
            event();
        }
    });
}

} // namespace platform
