// The store notice's panel: the overlay kit's blocks, a heading, the text and one button,
// their words as the app registered them.
#include "platform/store_notice.h"

#include "platform/core/art_library.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/overlay/sandbox_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/key_shortcut.h"

namespace platform {

// Puts a notice on a root object of its own, built from the root down: overlay, component, panel,
// labels, button. The static `instance` ties the methods together: awake() claims it when free,
// show() closes an older notice through it, and on_destroy() gives it up. The button's handler
// calls close(), which only destroys the object, so clearing the pointer is left to on_destroy().
StoreNotice* StoreNotice::instance = nullptr;

void StoreNotice::show(Engine& engine, const std::string& text, bool about_saving) {
    // Tested before anything is closed, so an empty text leaves an open notice as it is.
    if (text.empty()) {
        return;
    }
    if (instance != nullptr) {
        instance->close(); // one notice at a time: the newer text replaces the older
    }
    engine.log().line("store notice: " + text);
    SceneObject& root = engine.create_object("Store.notice");
    root.keep_across_scenes();
    detail::make_overlay(root);
    root.set_order(1100); // over the sandboxes' screens too
    StoreNotice& notice = root.add_component<StoreNotice>();
    notice.text_ = text;
    notice.about_saving_ = about_saving;
    engine.registry().add("Store.notice", root);

    SceneObject& panel = detail::add_panel(root, "Store.notice_panel", {0.0f, 0.0f, 0.0f},
                                           {940.0f, 820.0f}, detail::sandbox_panel);
    detail::add_label(panel, "Store.notice_heading", engine.art().text("Store.notice_heading"),
                      {0.0f, 300.0f, 0.0f}, {860.0f, 80.0f}, 60.0f, detail::sandbox_accent, true);
    detail::add_label(panel, "Store.notice_text", text, {0.0f, 40.0f, 0.0f}, {840.0f, 380.0f},
                      44.0f, detail::sandbox_text);
    // The handler holds a reference, not a copy, so the component must outlive the button; both
    // hang from the same root.
    Button& ok = detail::add_button(panel, "Store.notice_ok", engine.art().text("Store.notice_ok"),
                                    {0.0f, -290.0f, 0.0f}, {520.0f, 140.0f}, detail::sandbox_ok,
                                    [&notice] { notice.close(); });
    ok.object().add_component<KeyShortcut>(Key::Enter);
}

void StoreNotice::awake() {
    if (instance == nullptr) {
        instance = this;
    }
}

void StoreNotice::close() {
    object().destroy();
}

void StoreNotice::on_destroy() {
    // A notice that did not claim the pointer leaves another's claim alone.
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace platform
