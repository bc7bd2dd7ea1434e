// The store logic that the on-screen sandbox and the scripted purchase services share: the
// catalogue of products given when the service is made, the store controllers handed out at
// initialisation, the purchases the store has not finished (not yet delivered, on their way, or
// answered Pending; each initialisation delivers them again), the refusals a purchase meets and
// the transactions finished since the log was cleared. Each family decides when answers arrive,
// what a purchase that is not refused does, and what it keeps of its records.
//
// Index: catalogue · service interface · records · for each family
#pragma once

#include "platform/services/purchasing.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// --- catalogue
// A product as the store's account lists it, with its localized texts.
struct StoreProduct {
    std::string id;          // the app's identifier
    std::string title;       // localized
    std::string description; // localized
    std::string price;       // localized price text
    bool available = true;
};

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

class SimulatedPurchasing : public PurchasingService {
public:
    ~SimulatedPurchasing() override;
    SimulatedPurchasing(const SimulatedPurchasing&) = delete;
    SimulatedPurchasing& operator=(const SimulatedPurchasing&) = delete;

    // --- service interface (initialize is each family's)
    // Forgets the finished transactions.
    void clear_transaction_log() override;

    // --- records
    // {product id: localized price text} of the catalogue.
    std::map<std::string, std::string> prices() const;
    // The next purchase started of `product_id` fails with `reason` (several calls queue up).
    void fail_next(const std::string& product_id, PurchaseFailureReason reason);
    // A completed purchase arrives now, as a store delivers one: ProcessPurchase at the next
    // frame, or after the next initialisation if the store is not initialised. An empty
    // transaction id gets a fresh one; a repeated one is delivered again. Returns the id.
    std::string deliver(const std::string& product_id, std::string transaction_id = {});
    std::vector<PendingPurchase> pending() const;

    // Transaction ids finished (answered Complete or confirmed) since the log was last cleared.
    const std::vector<std::string>& finished_transactions() const { return finished_; }

    bool is_initialized() const { return listener_ != nullptr; }

protected:
    // The first of two products with one id is the one sold.
    explicit SimulatedPurchasing(const std::vector<StoreProduct>& catalogue);

    struct Unfinished {
        std::uint64_t serial = 0;
        std::string product_id;
        std::string transaction_id;
        bool in_flight = false; // an event for it is in the queue
    };

    // --- for each family
    // Adds or replaces a product; controllers already handed out see the change in place.
    void set_product(const StoreProduct& product);
    // Later initialisations no longer list it.
    void remove_product(const std::string& id);
    // The catalogue's product with that id, or null.
    const StoreProduct* sold(const std::string& id) const;

    // Kept for the rest of the run: a listener is called for as long as the service lives.
    void keep_listener(std::shared_ptr<PurchaseListener> listener);
    // The defined products that the catalogue lists, as a controller hands them out.
    std::vector<Product> listing(const std::vector<ProductDefinition>& products) const;
    // OnInitialized with a controller of `listed`, then every unfinished purchase that is not
    // already on its way.
    void open_store(const std::shared_ptr<PurchaseListener>& listener,
                    const std::vector<ProductDefinition>& products, std::vector<Product> listed);
    // The first refusal that a purchase of `id` meets: a failure queued by fail_next, a product
    // not sold (ProductUnavailable), or a purchase of it not yet finished (a consumable not
    // consumed cannot be bought again: ExistingPurchasePending).
    std::optional<PurchaseFailureReason> refusal(const std::string& id);
    // OnPurchaseFailed at the next frame.
    void fail(const Product& product, PurchaseFailureReason reason);

    // A controller's initiate_purchase.
    virtual void purchase_requested(const Product& product) = 0;
    // Hands an event to the main-thread queue.
    virtual void queue_event(std::function<void()> event) = 0;
    virtual std::string fresh_transaction_id() = 0;

    // What a family keeps of its records: a transaction id delivered; the list of unfinished
    // purchases changed; the finished transactions changed; a ProcessPurchase answered.
    virtual void on_delivered(const std::string& /*transaction_id*/) {}

    virtual void on_unfinished_changed() {}

    virtual void on_finished_changed() {}

    virtual void on_processed(const ProcessedPurchase& /*answer*/) {}

    std::vector<Unfinished> unfinished_;
    std::uint64_t next_purchase_serial_ = 1;
    std::vector<std::string> finished_;

private:
    class Controller;

    // queue_event, dropped once this service has gone.
    void send(std::function<void()> event);
    void send_to_listener(Unfinished& purchase);
    void process(std::uint64_t serial);
    void confirm(const Product& product);
    void finish(const std::string& transaction_id);
    Product product_for(const std::string& id, const std::string& transaction_id) const;

    std::map<std::string, StoreProduct> catalogue_;
    std::vector<std::unique_ptr<Controller>> controllers_; // every one handed out, kept
    ExtensionProvider extensions_;
    std::vector<std::shared_ptr<PurchaseListener>> listeners_; // kept for the run
    std::shared_ptr<PurchaseListener> listener_;               // the latest initialised one
    std::vector<ProductDefinition> definitions_;               // of the latest initialisation
    std::map<std::string, std::deque<PurchaseFailureReason>> failures_;
    std::shared_ptr<bool> alive_;
};

} // namespace platform
