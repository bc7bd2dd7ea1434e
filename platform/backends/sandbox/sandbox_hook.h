// The component through which a sandbox service takes part in the frame loop: a callback at every
// frame's update step and one when its object is destroyed. Owned by the sandbox's own objects;
// every callback is skipped once the sandbox that set it is gone, so a late frame never reaches it.
#pragma once

#include "platform/core/component.h"

#include <functional>
#include <memory>

namespace platform {

class SandboxHook final : public Component {
public:
    // `owner_alive` expires when the sandbox is destroyed; the callbacks then no longer run.
    SandboxHook(std::weak_ptr<void> owner_alive, std::function<void()> on_frame,
                std::function<void()> on_gone)
        : owner_alive_(std::move(owner_alive))
        , on_frame_(std::move(on_frame))
        , on_gone_(std::move(on_gone)) {}

    void update(float dt) override;
    void on_destroy() override;

private:
    std::weak_ptr<void> owner_alive_;
    std::function<void()> on_frame_;
    std::function<void()> on_gone_;
};

} // namespace platform
