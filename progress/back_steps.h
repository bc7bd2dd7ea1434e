// What the back key closes in a scene: the pop-ups in drawing order (the last is top-most), each
// with the operation that closes it. Owned by the controller that reads the back key, for the
// scene's life; the scene lists the pop-ups as it builds them.
#pragma once

#include <functional>
#include <vector>

namespace platform {
class SceneObject;
} // namespace platform

namespace yatzy {

class BackSteps {
public:
    using IsOpen = std::function<bool(const platform::SceneObject*)>;

    void add(platform::SceneObject* pop_up, std::function<void()> close);

    // The top-most pop-up that is open by `is_open`, or null.
    platform::SceneObject* top(const IsOpen& is_open) const;
    // Closes the top-most open pop-up; false when none is open.
    bool close_top(const IsOpen& is_open) const;
    // Whether a pop-up other than `except` is open.
    bool any_open_besides(const platform::SceneObject* except, const IsOpen& is_open) const;

private:
    struct Step {
        platform::SceneObject* pop_up = nullptr;
        std::function<void()> close;
    };

    const Step* top_step(const IsOpen& is_open) const;

    std::vector<Step> steps_;
};

} // namespace yatzy
