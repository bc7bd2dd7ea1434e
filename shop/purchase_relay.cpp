// The purchase service's listener: forwarding to Purchaser and confirming committed grants.
#include "shop/purchase_relay.h"

#include "platform/core/engine.h"
#include "platform/core/event_queue.h"
#include "platform/store/preference_store.h"

#include "shop/purchaser.h"

#include <algorithm>

namespace yatzy {

PurchaseRelay::PurchaseRelay(platform::Engine& engine)
    : engine_(engine) {}

PurchaseRelay::~PurchaseRelay() {
    // The service that handed these out is going (it holds this listener for its whole life).
    if (std::find(given_.begin(), given_.end(), Purchaser::m_StoreController) != given_.end()) {
        Purchaser::m_StoreController = nullptr;
        Purchaser::m_StoreExtensionProvider = nullptr;
    }
}

void PurchaseRelay::OnInitialized(platform::StoreController& controller,
                                  platform::ExtensionProvider& extensions) {
    controller_ = &controller;
    given_.push_back(&controller);
    Purchaser::OnInitialized(engine_, controller, extensions);
}

void PurchaseRelay::OnInitializeFailed(platform::InitializationFailureReason reason) {
    Purchaser::OnInitializeFailed(engine_, reason);
}

platform::ProcessingResult PurchaseRelay::ProcessPurchase(const platform::Product& purchased) {
    return Purchaser::ProcessPurchase(*this, purchased);
}

void PurchaseRelay::OnPurchaseFailed(const platform::Product& product,
                                     platform::PurchaseFailureReason reason) {
    Purchaser::OnPurchaseFailed(engine_, product, reason);
}

void PurchaseRelay::confirm_after_commit(const platform::Product& product) {
    awaiting_.insert(product.transaction_id);
    // Events posted now run at the start of the next frame, after this frame's commit.
    std::weak_ptr<PurchaseRelay> self = weak_from_this();
    engine_.events().post([self, product] {
        if (auto relay = self.lock()) {
            relay->confirm_when_saved(product);
        }
    });
}

bool PurchaseRelay::awaits_confirmation(const std::string& transaction_id) const {
    return awaiting_.contains(transaction_id);
}

void PurchaseRelay::confirm_when_saved(const platform::Product& product) {
    if (engine_.prefs().has_pending() || !engine_.prefs().is_saving()) {
        // The commit failed (it is retried at the end of every frame), something was written
        // since, or the store runs in memory; the purchase stays with the service until the
        // grant is surely on disk.
        std::weak_ptr<PurchaseRelay> self = weak_from_this();
        engine_.events().post([self, product] {
            if (auto relay = self.lock()) {
                relay->confirm_when_saved(product);
            }
        });
        return;
    }
    if (auto it = awaiting_.find(product.transaction_id); it != awaiting_.end()) {
        awaiting_.erase(it);
    }
    if (controller_ != nullptr) {
        controller_->confirm_pending_purchase(product);
    }
}

} // namespace yatzy
