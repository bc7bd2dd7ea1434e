// The scriptable purchase service: when its initialisations are answered and what they answer,
// the purchases it completes at once and its records. Every answer to the app goes through the
// main-thread queue.
#include "platform/backends/scripted/scripted_purchasing.h"

#include "platform/backends/scripted/scripted_delivery.h"

#include <utility>

namespace platform {

// Scripts the store's answers on top of the shared purchase logic. An initialisation takes its
// scripted failure at once and answers after the set number of frames, by failing or by opening
// the store. A purchase is then checked by refusal and ends in fail or deliver, both of which
// answer the listener through the queue.
ScriptedPurchasing::ScriptedPurchasing(EventQueue& events,
                                       const std::vector<StoreProduct>& catalogue)
    : SimulatedPurchasing(catalogue)
    , events_(events)
    , alive_(std::make_shared<bool>(true)) {}

ScriptedPurchasing::~ScriptedPurchasing() = default;

void ScriptedPurchasing::clear_transaction_log() {
    ++clear_log_calls_;
    SimulatedPurchasing::clear_transaction_log();
}

void ScriptedPurchasing::initialize(std::shared_ptr<PurchaseListener> listener,
                                    std::vector<ProductDefinition> products) {
    ++initialize_calls_;
    // The call is counted, but a scripted failure stays in place for the next initialisation that
    // has a listener.
    if (listener == nullptr) {
        return; // nobody to answer
    }
    keep_listener(listener);
    // Taking the failure now ties it to this initialisation, even if another is requested before
    // the answer arrives.
    std::optional<InitializationFailureReason> failure = std::exchange(init_failure_, std::nullopt);
    std::weak_ptr<bool> alive = alive_;
    detail::post_after_frames(events_, init_frames_,
                              [this, alive, listener, products = std::move(products), failure] {
                                  // Checked before any use of this, which the event holds as a
                                  // plain pointer.
                                  if (alive.expired()) {
                                      return;
                                  }
                                  if (failure) {
                                      listener->OnInitializeFailed(*failure);
                                      return;
                                  }
                                  // The listing is made when the answer runs, so catalogue changes
                                  // made during the wait are included.
                                  open_store(listener, products, listing(products));
                              });
}

void ScriptedPurchasing::set_product(const std::string& id, ProductMetadata metadata,
                                     bool available) {
    SimulatedPurchasing::set_product({.id = id,
                                      .title = std::move(metadata.localized_title),
                                      .description = std::move(metadata.localized_description),
                                      .price = std::move(metadata.localized_price_string),
                                      .available = available});
}

void ScriptedPurchasing::purchase_requested(const Product& product) {
    const std::string& id = product.definition.id;
    started_.push_back(id);
    // This also uses up one scripted failure for the product, so call it once per purchase.
    if (std::optional<PurchaseFailureReason> reason = refusal(id)) {
        fail(product, *reason);
    } else {
        deliver(id);
    }
}

// The count goes up for skipped ids too and does not restart when the prefix changes. If "txn-1"
// was already delivered, the first call returns "txn-2" and the next one tries "txn-3".
std::string ScriptedPurchasing::fresh_transaction_id() {
    std::string id;
    do {
        id = transaction_prefix_ + std::to_string(next_transaction_++);
    } while (seen_transactions_.contains(id));
    return id;
}

} // namespace platform
