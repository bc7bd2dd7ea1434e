// The store watch: a component on a root kept for the whole run (made by the entry points) that
// tells the player when progress cannot be saved and takes the notice away once it can. A store
// that cannot be used keeps the notice the run started with; commits that keep failing for
// `tell_after` seconds show it; the first commit that lands again closes it. The medium's notes
// (reopened, saved again) go to the debug log. A medium that gave up for good (another copy of the
// game saved to the store meanwhile) is told once ("Store.other_copy_saved"). It decides nothing
// about the store itself.
#pragma once

#include "platform/core/component.h"

namespace platform {

class StoreWatch : public Component {
public:
    static constexpr float tell_after = 3.0f;

    // Makes the root ("Store.watch"); `told` when the run starts with the not-saved notice up.
    static void install(Engine& engine, bool told);

    void update(float dt) override;

private:
    bool told_ = false;
    bool gave_up_told_ = false;
    float unsaved_ = 0.0f;
};

} // namespace platform
