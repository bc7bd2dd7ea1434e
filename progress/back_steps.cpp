// The back key's list of pop-ups, searched from the top-most down.
#include "progress/back_steps.h"

namespace yatzy {

void BackSteps::add(platform::SceneObject* pop_up, std::function<void()> close) {
    if (pop_up != nullptr && close) {
        steps_.push_back({pop_up, std::move(close)});
    }
}

const BackSteps::Step* BackSteps::top_step(const IsOpen& is_open) const {
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        if (is_open(it->pop_up)) {
            return &*it;
        }
    }
    return nullptr;
}

platform::SceneObject* BackSteps::top(const IsOpen& is_open) const {
    const Step* step = top_step(is_open);
    return step != nullptr ? step->pop_up : nullptr;
}

bool BackSteps::close_top(const IsOpen& is_open) const {
    const Step* step = top_step(is_open);
    if (step == nullptr) {
        return false;
    }
    // A copy: the close may add to or clear the list through the controller.
    const std::function<void()> close = step->close;
    close();
    return true;
}

bool BackSteps::any_open_besides(const platform::SceneObject* except, const IsOpen& is_open) const {
    for (const Step& step : steps_) {
        if (step.pop_up != except && is_open(step.pop_up)) {
            return true;
        }
    }
    return false;
}

} // namespace yatzy
