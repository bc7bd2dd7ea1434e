// The sandbox purchase service's confirmation sheet: "Confirm purchase: <title> for <price>" with
// Buy and Cancel (also the back key), over a layer that keeps the game behind it from being
// pressed.
#include "platform/backends/sandbox/sandbox_purchasing.h"
#include "platform/core/scene_object.h"
#include "platform/overlay/sandbox_overlay.h"

namespace platform {

void SandboxPurchasing::open_sheet(const Product& product) {
    const StoreProduct* p = sold(product.definition.id);
    const std::string title = p != nullptr ? p->title : product.definition.id;
    const std::string price = p != nullptr ? p->price : std::string();
    const std::string description = p != nullptr ? p->description : std::string();

    SceneObject& root = create_root("Sandbox.purchase");
    detail::make_overlay(root);
    sheet_id_ = root.id();
    SceneObject& sheet = detail::add_panel(root, "Sandbox.purchase_sheet", {0.0f, -420.0f, 0.0f},
                                           {1000.0f, 900.0f}, detail::sandbox_panel);
    detail::add_label(sheet, "Sandbox.purchase_heading", "TEST PURCHASE - no money is charged",
                      {0.0f, 330.0f, 0.0f}, {940.0f, 60.0f}, 40.0f, detail::sandbox_accent, true);
    detail::add_label(sheet, "Sandbox.purchase_text",
                      "Confirm purchase: " + title + " for " + price, {0.0f, 190.0f, 0.0f},
                      {940.0f, 90.0f}, 56.0f, detail::sandbox_text, true);
    detail::add_label(sheet, "Sandbox.purchase_description", description, {0.0f, 80.0f, 0.0f},
                      {940.0f, 60.0f}, 40.0f, detail::sandbox_neutral);
    detail::add_button(sheet, "Sandbox.purchase_buy", "Buy", {0.0f, -110.0f, 0.0f},
                       {760.0f, 140.0f}, detail::sandbox_ok,
                       guarded([this, product, id = sheet_id_] {
                           if (id == sheet_id_) { // one answer per sheet
                               buy(product);
                           }
                       }));
    // The back key cancels, as Cancel does; the app behind never sees the key.
    const std::function<void()> cancel = guarded([this, product, id = sheet_id_] {
        if (id == sheet_id_) {
            close_sheet();
            fail(product, PurchaseFailureReason::UserCancelled);
        }
    });
    detail::take_back_key(root, cancel);
    detail::add_button(sheet, "Sandbox.purchase_cancel", "Cancel", {0.0f, -290.0f, 0.0f},
                       {760.0f, 140.0f}, detail::sandbox_neutral, cancel);
}

// destroy_object() also resets sheet_id_ to 0, which makes is_sheet_open() false at once. With no
// sheet open this does nothing.
void SandboxPurchasing::close_sheet() {
    destroy_object(sheet_id_);
}

} // namespace platform
