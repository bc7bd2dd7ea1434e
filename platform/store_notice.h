// The store notice: a panel over everything that tells the player, once, that their progress
// could not be read or will not be saved, with an OK button ("Store.notice_ok", also the Enter
// key) that closes it. Shown by the entry point at start when the store opener has a
// notice; it lives on a root kept across scenes until the player closes it, and blocks the
// touches behind it meanwhile. It does not decide what is said (sqlite_store_opener.h does).
#pragma once

#include "platform/core/component.h"

#include <string>

namespace platform {

class StoreNotice : public Component {
public:
    // Builds the panel as a new root of the engine ("Store.notice"), its text registered as
    // "Store.notice_text" and the button as "Store.notice_ok", and writes the text to the log.
    // Nothing happens for an empty text. `about_saving`: the notice says that progress cannot be
    // saved now, and closes by itself once it can (store_watch.h).
    static void show(Engine& engine, const std::string& text, bool about_saving = false);

    // The shown notice, or null when none is open.
    static StoreNotice* instance;

    const std::string& text() const { return text_; }

    bool about_saving() const { return about_saving_; }

    // Closes the panel (at the end of the frame).
    void close();

    void awake() override;
    void on_destroy() override;

private:
    std::string text_;
    bool about_saving_ = false;
};

} // namespace platform
