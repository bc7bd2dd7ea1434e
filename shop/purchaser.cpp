// The coin store's purchase controller: initialisation, the price labels, purchases, and the
// service's results with the once-only grant of each transaction.
#include "shop/purchaser.h"

#include "platform/core/art_library.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/purchasing.h"
#include "platform/store/preference_store.h"
#include "platform/store_notice.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include "base/stored_keys.h"
#include "shop/purchase_relay.h"
#include "shop/store.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace yatzy {

// Offers the four coin packs and turns completed purchases into coins. start() hands the product
// list to the service together with a shared relay, and the service's answer comes back to the
// static handlers, which keep the controller and fill the labels of the object in live_. A press
// goes through BuyProductID() to that controller; its result arrives later in ProcessPurchase(),
// which grants through Store, records the transaction and leaves the confirmation to the relay.
// The static pointers outlast a panel, so a later menu visit that finds them set just refills its
// labels.
platform::StoreController* Purchaser::m_StoreController = nullptr;
platform::ExtensionProvider* Purchaser::m_StoreExtensionProvider = nullptr;
Purchaser* Purchaser::live_ = nullptr;

namespace {

// The listener handed to the service; the service owns it, so it goes with the service.
std::weak_ptr<PurchaseRelay> shared_relay;

// Reuses the relay while something still owns it. A relay made for another engine is replaced,
// because it holds a reference to its engine and would pass that one to the handlers.
std::shared_ptr<PurchaseRelay> relay_for(platform::Engine& engine) {
    std::shared_ptr<PurchaseRelay> relay = shared_relay.lock();
    if (relay == nullptr || &relay->engine() != &engine) {
        relay = std::make_shared<PurchaseRelay>(engine);
        shared_relay = relay;
    }
    // A new relay has no other strong owner yet: the caller must pass this pointer on, or the weak
    // reference expires at once.
    return relay;
}

// The position here is the pack order. It also selects the entry of store_ids and the price label,
// and position + 1 is the pack number in ProcessPurchase(), so these must be reordered together.
const std::array<const std::string*, 4>& product_ids() {
    static const std::array<const std::string*, 4> ids = {&Purchaser::gems_1, &Purchaser::gems_2,
                                                          &Purchaser::gems_3, &Purchaser::gems_4};
    return ids;
}

bool has_description(const platform::Product* p) {
    return p != nullptr && !p->metadata.localized_description.empty();
}

// FNV-1a, 64 bits: stable across runs and builds, unlike std::hash.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    // The unsigned type matters: where char is signed, bytes above 127 would be sign-extended and
    // give another hash. The result is part of stored keys, so a changed hash would no longer find
    // earlier grants.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

std::string granted_transaction_key(const std::string& transaction_id) {
    static constexpr char digits[] = "0123456789abcdef";
    std::uint64_t h = fnv1a(transaction_id);
    std::string hex(16, '0');
    // Fills from the right, lowest four bits first, and keeps leading zeros: 0x1a puts 'a' at
    // place 15, '1' at place 14 and leaves fourteen zeros before them.
    for (int i = 15; i >= 0; --i) {
        hex[static_cast<std::size_t>(i)] = digits[h & 0xf];
        h >>= 4;
    }
    return keys::granted_txn(hex);
}

// ---------------------------------------------------------------------------------------------
// Creation

void Purchaser::awake() {
    live_ = this;
}

void Purchaser::start() {
    try {
        engine().purchases().clear_transaction_log();
    } catch (const std::exception& e) {
        // Clearing the log is housekeeping; the store works without it.
        engine().log().line(std::string("Purchaser: the transaction log was not cleared (") +
                            e.what() + ")");
    }
    InitializePurchasing();
}

void Purchaser::update(float) {
    const bool saving = purchases_available();
    bool all_fit = true;
    for (std::size_t i = 0; i < buy_buttons.size(); ++i) {
        const bool fits = pack_fits(i + 1);
        all_fit = all_fit && fits;
        if (buy_buttons[i] != nullptr) {
            buy_buttons[i]->interactable = fits;
        }
    }
    if (unavailable_notice != nullptr) {
        unavailable_notice->set_active(!saving || !all_fit);
    }
    if (unavailable_text != nullptr && (!saving || !all_fit)) {
        unavailable_text->text = !saving ? unavailable_unsaved : unavailable_full;
    }
}

void Purchaser::on_destroy() {
    // If a newer panel has registered already, the older one's end must not clear that
    // registration.
    if (live_ == this) {
        live_ = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Purchasing

void Purchaser::InitializePurchasing() {
    // Initialised on an earlier visit: the service is not set up again, but this panel's labels
    // are new and still need their prices.
    if (IsInitialized()) {
        start_routine(initialize_values());
        return;
    }
    std::vector<platform::ProductDefinition> products;
    for (std::size_t i = 0; i < product_ids().size(); ++i) {
        products.push_back({.id = *product_ids()[i],
                            .type = platform::ProductType::Consumable,
                            .store_id = store_ids[i]});
    }
    engine().purchases().initialize(relay_for(engine()), std::move(products));
}

bool Purchaser::IsInitialized() {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

bool Purchaser::purchases_available() const {
    return engine().prefs().is_saving();
}

bool Purchaser::pack_fits(std::size_t pack) const {
    return Store::fits(engine().prefs(), Store::pack_coins(pack));
}

void Purchaser::buy_1() {
    BuyProductID(gems_1);
}

void Purchaser::buy_2() {
    BuyProductID(gems_2);
}

void Purchaser::buy_3() {
    BuyProductID(gems_3);
}

void Purchaser::buy_4() {
    BuyProductID(gems_4);
}

void Purchaser::BuyProductID(const std::string& productId) {
    // Before initialisation, or for a product the service does not list or sell now, a press
    // does nothing at all.
    if (!IsInitialized()) {
        return;
    }
    if (!purchases_available()) {
        engine().log().line("Purchaser.BuyProductID: " + productId +
                            " is not sold while progress cannot be saved");
        return;
    }
    for (std::size_t i = 0; i < product_ids().size(); ++i) {
        if (productId == *product_ids()[i] && !pack_fits(i + 1)) {
            engine().log().line("Purchaser.BuyProductID: " + productId +
                                " is not sold: its coins would not fit in the balance");
            return;
        }
    }
    const platform::Product* product = m_StoreController->product(productId);
    if (product != nullptr && product->available_to_purchase) {
        m_StoreController->initiate_purchase(*product);
    }
}

platform::Routine Purchaser::initialize_values() {
    if (engine().active_scene() != "menu") {
        co_return;
    }
    // Waits frame by frame until the first pack has a description, taken as the sign that product
    // data has arrived. The controller is tested on each pass because the relay can reset it
    // during the wait.
    while (m_StoreController == nullptr || !has_description(m_StoreController->product(gems_1))) {
        co_await platform::next_frame();
    }
    // The wait may have spanned a scene change, so the check made on entry no longer holds.
    if (engine().active_scene() != "menu") {
        co_return;
    }
    fill_labels();
}

void Purchaser::fill_labels() {
    if (m_StoreController == nullptr) {
        return;
    }
    const std::array<platform::Label*, 4> labels = {gems1_text, gems2_text, gems3_text, gems4_text};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const platform::Product* p = m_StoreController->product(*product_ids()[i]);
        if (has_description(p) && labels[i] != nullptr) {
            labels[i]->text = p->metadata.localized_price_string;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Service results

void Purchaser::OnInitialized(platform::Engine& engine, platform::StoreController& controller,
                              platform::ExtensionProvider& extensions) {
    if (engine.active_scene() != "menu") {
        // Left the menu meanwhile: nothing is kept, so the next menu visit initialises again.
        return;
    }
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
    Purchaser* purchaser = live_;
    if (purchaser == nullptr) {
        engine.log().line("Purchaser.OnInitialized: no coin store panel is open in the menu; "
                          "the prices are shown at the next visit");
        return;
    }
    // Shows what is known now; the routine then fills the labels again once the first pack's data
    // is there.
    purchaser->fill_labels();
    purchaser->start_routine(purchaser->initialize_values());
}

void Purchaser::OnInitializeFailed(platform::Engine& engine,
                                   platform::InitializationFailureReason error) {
    // The labels keep their scene text and the buttons do nothing until a later menu visit
    // initialises the service.
    engine.log().line("Purchaser.OnInitializeFailed: " + std::string(platform::to_string(error)));
}

platform::ProcessingResult Purchaser::ProcessPurchase(PurchaseRelay& relay,
                                                      const platform::Product& args) {
    platform::Engine& engine = relay.engine();
    // The service's own folder, inside the app's data folder only and never through a link.
    if (const std::string refused = engine.purchases().remove_local_data(); !refused.empty()) {
        engine.log().line("Purchaser.ProcessPurchase: the purchase service's local data was "
                          "not removed: " +
                          refused);
    }

    const std::string& id = args.definition.id;
    std::size_t pack = 0; // 1 to 4; 0 for a product that is not one of the packs
    for (std::size_t i = 0; i < product_ids().size() && pack == 0; ++i) {
        if (id == *product_ids()[i]) {
            pack = i + 1;
        }
    }
    if (pack == 0) {
        return platform::ProcessingResult::Complete; // nothing to grant
    }

    platform::PreferenceStore& prefs = engine.prefs();
    const std::string& transaction = args.transaction_id;
    if (transaction.empty()) {
        // Without an identifier the grant cannot be recorded, so a delivery of it again would
        // be granted again. It stays with the service, unconsumed.
        engine.log().line("Purchaser.ProcessPurchase: a purchase of " + id +
                          " came without a transaction id; it is not granted");
        return platform::ProcessingResult::Pending;
    }
    const std::string key = granted_transaction_key(transaction);
    if (prefs.find(key).has_value()) {
        if (relay.awaits_confirmation(transaction)) {
            // Delivered again before the first grant was committed: confirmed with it.
            relay.confirm_after_commit(args);
            return platform::ProcessingResult::Pending;
        }
        engine.log().line("Purchaser.ProcessPurchase: transaction " + transaction + " of " + id +
                          " was granted before; nothing is added");
        return platform::ProcessingResult::Complete;
    }

    Store* store = Store::instance;
    if (store == nullptr) {
        engine.log().line("Purchaser.ProcessPurchase: no coin store is running; the purchase "
                          "of " +
                          id + " stays with the service until its next initialisation");
        return platform::ProcessingResult::Pending;
    }
    bool granted = false;
    switch (pack) {
    case 1:
        granted = store->buy_gold_1();
        break;
    case 2:
        granted = store->buy_gold_2();
        break;
    case 3:
        granted = store->buy_gold_3();
        break;
    default:
        granted = store->buy_gold_4();
        break;
    }
    if (!granted) {
        // Never cut short: the purchase stays unconfirmed, delivered again at a later start,
        // when the coins may fit.
        engine.log().line("Purchaser.ProcessPurchase: transaction " + transaction + " of " + id +
                          " does not fit in the balance; it stays with the service");
        platform::StoreNotice::show(engine, engine.art().text("Store.pack_not_credited"));
        return platform::ProcessingResult::Pending;
    }
    prefs.set_int(key, 1); // committed in the same transaction as the coins
    relay.confirm_after_commit(args);
    return platform::ProcessingResult::Pending;
}

// Just logs: coins are added in ProcessPurchase() alone, so a failed purchase leaves nothing to
// take back.
void Purchaser::OnPurchaseFailed(platform::Engine& engine, const platform::Product& item,
                                 platform::PurchaseFailureReason r) {
    engine.log().line("Purchase failed: " + item.definition.id);
    engine.log().line(std::string(platform::to_string(r)));
}

} // namespace yatzy
