// Larger text: the labels' own sizes remembered once, and scaled from them.
#include "presentation/text_size.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/label.h"

#include "base/setting_row.h"

namespace yatzy {

TextSize* TextSize::instance = nullptr;

void TextSize::awake() {
    if (instance != nullptr) {
        object().destroy();
        return;
    }
    instance = this;
}

void TextSize::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void TextSize::start() {
    apply(setting_rows::large_text.is_on(engine().prefs()));
}

namespace {

// Objects kept across scenes (the services' on-screen panels, the store's notice) are not the
// scene's: each scene's TextSize would otherwise take their grown size for their own and grow
// them again.
bool of_the_scene(const platform::SceneObject& o) {
    const platform::SceneObject* root = &o;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return !root->kept_across_scenes();
}

} // namespace

void TextSize::apply(bool large) {
    const float factor = large ? larger : 1.0f;
    std::unordered_map<std::uint64_t, float> alive;
    engine().for_each_object([&](platform::SceneObject& o) {
        auto* label = o.get_component<platform::Label>();
        if (label == nullptr || !of_the_scene(o)) {
            return;
        }
        const auto known = base_.find(o.id());
        const float base = known != base_.end() ? known->second : label->font_size;
        alive.emplace(o.id(), base);
        label->font_size = base * factor;
    });
    base_ = std::move(alive);
}

} // namespace yatzy
