// The in-app purchase service for consumable products.
// Implementations: the scriptable one for tests (scripted_purchasing.h) and the on-screen sandbox
// of the desktop and browser builds. The listener is shared with the service, which keeps calling
// it for the rest of the run; every call arrives on the main thread at the start of a frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id; // the app's identifier
    ProductType type = ProductType::Consumable;
    std::string store_id; // the identifier on the platform's app store
};

struct ProductMetadata {
    std::string localized_price_string;
    std::string localized_title;
    std::string localized_description;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool available_to_purchase = false;
    std::string transaction_id; // set on a purchased product
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// "UserCancelled" and so on: the name of the enumerator.
std::string_view to_string(PurchaseFailureReason reason);
std::string_view to_string(InitializationFailureReason reason);
// The reason with that name, or Unknown.
PurchaseFailureReason purchase_failure_from_string(std::string_view name);
// The reason with exactly that name, or nullopt (so a caller can reject a name it does not know).
std::optional<PurchaseFailureReason> parse_purchase_failure(std::string_view name);

enum class ProcessingResult { Complete, Pending };

// The service's product collection and purchase entry point, handed over on initialisation.
class StoreController {
public:
    virtual ~StoreController() = default;
    virtual const Product* product(std::string_view id) const = 0; // null when not listed
    virtual void initiate_purchase(const Product& product) = 0;
    // Finishes a purchase that ProcessPurchase answered with Pending.
    virtual void confirm_pending_purchase(const Product& product) = 0;
};

// Platform-specific extensions; none are used on this platform.
class ExtensionProvider {
public:
    virtual ~ExtensionProvider() = default;
};

class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A purchase has completed. Answering Complete consumes it; Pending keeps it, and the service
    // delivers it again at its next initialisation.
    virtual ProcessingResult ProcessPurchase(const Product& purchased) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class PurchasingService {
public:
    virtual ~PurchasingService() = default;
    virtual void clear_transaction_log() = 0;
    virtual void initialize(std::shared_ptr<PurchaseListener> listener,
                            std::vector<ProductDefinition> products) = 0;

    // The service's local data folder inside the app's data folder; empty when it keeps none.
    virtual std::string local_data_folder() const { return {}; }

    // Deletes the local data folder with its contents, never reaching outside the app's data
    // folder or through a link. Returns an empty text when it is gone (also when there was none),
    // otherwise what was refused or failed.
    virtual std::string remove_local_data() { return {}; }
};

} // namespace platform
