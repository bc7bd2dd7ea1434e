// A scene helper on the menu's offer of a saved match: each time the offer is shown it captions
// the match (both totals, the opponent's name by game type, the turn it stopped in) and hides
// the title whose place it takes; hidden, it gives the place back. It changes nothing but its
// labels and the title's visibility.
#pragma once

#include "platform/core/component.h"

#include <cstdint>

namespace platform {
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

class ResumeOffer : public platform::Component {
public:
    platform::Label* line = nullptr;
    platform::SceneObject* title = nullptr;

    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    // The title, if it still exists: when the scene goes, it may be destroyed before the offer.
    platform::SceneObject* live_title() const;

    std::uint64_t title_id_ = 0; // ids are never reused
};

} // namespace yatzy
