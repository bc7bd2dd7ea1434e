// Watching whether the store saves: the notice shown and closed, the medium's notes logged.
#include "platform/backends/sqlite/store_watch.h"

#include "platform/backends/sqlite/sqlite_store_opener.h"
#include "platform/core/art_library.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store_notice.h"

namespace platform {

// Each update logs the medium's notes, then handles one of three states in order: given up, not
// saving, saving. The flag told_ carries over between updates, so a spell without saving is
// announced once and its end is logged once. Starting it as true skips the first announcement but
// still lets recovery close the notice.
void StoreWatch::install(Engine& engine, bool told) {
    SceneObject& root = engine.create_object("Store.watch");
    root.keep_across_scenes();
    root.add_component<StoreWatch>().told_ = told;
}

void StoreWatch::update(float dt) {
    PreferenceStore& prefs = engine().prefs();
    // Drained ahead of the early returns below, so notes are logged in every state.
    for (const std::string& note : prefs.medium().take_notes()) {
        engine().log().line(note);
    }
    if (prefs.medium().gave_up()) {
        if (!gave_up_told_) {
            // For good: this notice stays until the player closes it, and the watch is done.
            gave_up_told_ = true;
            StoreNotice::show(engine(), engine().art().text("Store.other_copy_saved"), false);
        }
        return;
    }
    if (!prefs.is_saving()) {
        // Sums frame times: with dt 0.5 the sixth update reaches 3.0 and tells the player.
        unsaved_ += dt;
        if (!told_ && unsaved_ >= tell_after) {
            // Set even when a saving notice is already up, so that recovery closes that one too.
            told_ = true;
            if (StoreNotice::instance == nullptr || !StoreNotice::instance->about_saving()) {
                StoreNotice::show(engine(), engine().art().text("Store.not_saved"), true);
            }
        }
        return;
    }
    // Short spells don't add up: two of 2 seconds with a save between them never reach tell_after.
    unsaved_ = 0.0f;
    if (told_) {
        told_ = false;
        // By now there may be no notice, or one on another subject, which must stay open.
        if (StoreNotice::instance != nullptr && StoreNotice::instance->about_saving()) {
            StoreNotice::instance->close();
        }
        engine().log().line("store: progress is saved again");
    }
}

} // namespace platform
