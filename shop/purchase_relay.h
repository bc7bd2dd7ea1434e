// The listener the purchase service keeps for the rest of the run: it forwards the service's
// results to Purchaser's class-wide handlers, so nothing of a scene is needed when a purchase
// completes, and it confirms granted purchases to the service once the store has committed them.
// Shared with the service and dying with it; Purchaser holds it only weakly. When it goes it
// resets Purchaser's class-wide controller fields that came from its service.
#pragma once

#include "platform/services/purchasing.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace yatzy {

class PurchaseRelay final : public platform::PurchaseListener,
                            public std::enable_shared_from_this<PurchaseRelay> {
public:
    explicit PurchaseRelay(platform::Engine& engine);
    ~PurchaseRelay() override;
    PurchaseRelay(const PurchaseRelay&) = delete;
    PurchaseRelay& operator=(const PurchaseRelay&) = delete;

    void OnInitialized(platform::StoreController& controller,
                       platform::ExtensionProvider& extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    platform::ProcessingResult ProcessPurchase(const platform::Product& purchased) override;
    void OnPurchaseFailed(const platform::Product& product,
                          platform::PurchaseFailureReason reason) override;

    platform::Engine& engine() const { return engine_; }

    // The purchase was answered Pending after its grant was written: it is confirmed to the
    // service at the first frame that starts with every store write committed.
    void confirm_after_commit(const platform::Product& product);
    // Whether a grant of this transaction still waits for its commit and confirmation.
    bool awaits_confirmation(const std::string& transaction_id) const;

private:
    void confirm_when_saved(const platform::Product& product);

    platform::Engine& engine_;
    // The controller of the service's latest initialisation, kept for confirmations whatever the
    // scene was when it arrived, and every one handed over (to know which to reset on going).
    platform::StoreController* controller_ = nullptr;
    std::vector<platform::StoreController*> given_;
    std::multiset<std::string> awaiting_;
};

} // namespace yatzy
