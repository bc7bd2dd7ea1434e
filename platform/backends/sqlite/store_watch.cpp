// Watching whether the store saves: the notice shown and closed, the medium's notes logged.
#include "platform/backends/sqlite/store_watch.h"

#include "platform/backends/sqlite/sqlite_store_opener.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store_notice.h"

namespace platform {

void StoreWatch::install(Engine& engine, bool told) {
    SceneObject& root = engine.create_object("Store.watch");
    root.keep_across_scenes();
    root.add_component<StoreWatch>().told_ = told;
}

void StoreWatch::update(float dt) {
    PreferenceStore& prefs = engine().prefs();
    for (const std::string& note : prefs.medium().take_notes()) {
        engine().log().line(note);
    }
    if (!prefs.is_saving()) {
        unsaved_ += dt;
        if (!told_ && unsaved_ >= tell_after) {
            told_ = true;
            if (StoreNotice::instance == nullptr || !StoreNotice::instance->about_saving()) {
                StoreNotice::show(engine(), store_not_saved_notice, true);
            }
        }
        return;
    }
    unsaved_ = 0.0f;
    if (told_) {
        told_ = false;
        if (StoreNotice::instance != nullptr && StoreNotice::instance->about_saving()) {
            StoreNotice::instance->close();
        }
        engine().log().line("store: progress is saved again");
    }
}

} // namespace platform
