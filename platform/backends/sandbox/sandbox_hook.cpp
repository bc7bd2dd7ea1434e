// The sandbox services' frame and destruction callbacks.
#include "platform/backends/sandbox/sandbox_hook.h"

namespace platform {

void SandboxHook::update(float) {
    if (!owner_alive_.expired() && on_frame_) {
        on_frame_();
    }
}

void SandboxHook::on_destroy() {
    if (!owner_alive_.expired() && on_gone_) {
        on_gone_();
    }
}

} // namespace platform
