// The coin store's purchase controller: configures the in-app purchase service once per run,
// shows each coin pack's localized price on the coin store panel, starts a purchase when a pack's
// button is pressed and grants completed purchases through Store, each transaction only once.
// One Purchaser object lives per menu visit (the scene owns its labels); the service's controller
// and the handlers of its results are class-wide, because the service keeps answering the shared
// listener (PurchaseRelay) for the rest of the run, in any scene.
//
// Index: class-wide fields · per-object fields · creation · purchasing · service results
#pragma once

#include "platform/anim/routine.h"
#include "platform/core/component.h"
#include "platform/services/purchasing.h"

#include <array>
#include <string>

namespace platform {
class FieldTable;
class Engine;
class Button;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

class PurchaseRelay;

class Purchaser : public platform::Component {
public:
    // --- class-wide fields: set together once initialisation has been accepted in the menu, and
    // reset when the service that gave them goes (PurchaseRelay), so they never dangle.
    static platform::StoreController* m_StoreController;
    static platform::ExtensionProvider* m_StoreExtensionProvider;
    static inline const std::string gems_1 = "gems_1";
    static inline const std::string gems_2 = "gems_2";
    static inline const std::string gems_3 = "gems_3";
    static inline const std::string gems_4 = "gems_4";

    // --- per-object fields (the scene wires them)
    platform::Label* gems1_text = nullptr; // the price labels of packs 1 to 4
    platform::Label* gems2_text = nullptr;
    platform::Label* gems3_text = nullptr;
    platform::Label* gems4_text = nullptr;
    // Shown while the store cannot save (a purchase would then be granted in memory only), or
    // while a pack's coins would not fit in the balance; its text says which.
    platform::SceneObject* unavailable_notice = nullptr;
    platform::Label* unavailable_text = nullptr;
    static inline const std::string unavailable_unsaved =
        "Purchases are unavailable until progress can be saved";
    static inline const std::string unavailable_full =
        "Some packs would pass the most coins you can hold";
    // The packs' buy buttons, pressable only while the pack's coins fit in the balance whole.
    std::array<platform::Button*, 4> buy_buttons{};
    // The packs' identifiers on the platform's app store, in pack order (from the settings).
    std::array<std::string, 4> store_ids = {gems_1, gems_2, gems_3, gems_4};

    // --- creation: this object's labels are the ones the service's results fill; at start the
    // transaction log is cleared and the service initialised (or the labels refilled).
    void awake() override;
    void start() override;
    void update(float dt) override;
    void on_destroy() override;

    // --- purchasing
    void InitializePurchasing();
    static bool IsInitialized();
    // Its fields by name and kind (shop/purchaser_fields.cpp): what tools read and the objects
    // registered.
    static const platform::FieldTable& fields();
    // Whether packs are sold now: only while what they grant can be saved.
    bool purchases_available() const;
    // Whether pack 1 to 4 can be credited whole to the balance now (a pack is never cut short).
    bool pack_fits(std::size_t pack) const;
    void buy_1();
    void buy_2();
    void buy_3();
    void buy_4();
    void BuyProductID(const std::string& productId);
    // Fills the price labels once the service reports product data.
    platform::Routine initialize_values();

    // --- service results, reached through the shared listener; none needs a Purchaser object
    // (OnInitialized fills the labels of the one in the menu, if any).
    static void OnInitialized(platform::Engine& engine, platform::StoreController& controller,
                              platform::ExtensionProvider& extensions);
    static void OnInitializeFailed(platform::Engine& engine,
                                   platform::InitializationFailureReason error);
    // Grants a completed purchase once per transaction. The grant and the record of its
    // transaction are written in the same frame, so the store commits them together; the
    // purchase is then answered Pending and confirmed to the service once that commit is done,
    // so no crash can lose the coins. A transaction granted before is answered Complete at once.
    // A purchase without a transaction id (it could not be told from a second delivery), or one
    // whose coins do not fit in the balance whole (the player is told), is not granted and stays
    // Pending, never confirmed.
    static platform::ProcessingResult ProcessPurchase(PurchaseRelay& relay,
                                                      const platform::Product& args);
    static void OnPurchaseFailed(platform::Engine& engine, const platform::Product& item,
                                 platform::PurchaseFailureReason r);

private:
    // Packs whose product has a description show its localized price; the others keep their text.
    void fill_labels();

    static Purchaser* live_; // the latest one created, while it lives
};

// The store key that records a granted transaction: "granted_txn_" and 16 hexadecimal digits of
// a 64-bit hash of its identifier.
std::string granted_transaction_key(const std::string& transaction_id);

} // namespace yatzy
