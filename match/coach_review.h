// The coach's review of the match just played, opened from the end panel: each turn's category
// against the one the coach would have written, the expected points and the chance to win given
// away, turn by turn and in all (holds and categories), and a chart of the expected final total
// turn by turn. It reads Coach's records
// when it opens; the scene owns the objects it refers to. Lives with the game scene.
#pragma once

#include "platform/core/component.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class FieldTable;
class Image;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

class CoachReview : public platform::Component {
public:
    // --- fields (the scene wires the objects)
    // Its fields by name and kind (match/coach_review_fields.cpp): the objects registered.
    static const platform::FieldTable& fields();

    platform::SceneObject* review_button =
        nullptr; // on the end panel, shown when there is a review
    platform::SceneObject* review_panel = nullptr;
    platform::Label* summary_text = nullptr;
    std::vector<platform::Label*> turn_texts;   // 13
    std::vector<platform::Image*> chart_bars;   // 14: the start, then after each turn
    platform::Label* chart_top_text = nullptr;  // the chart's highest value
    platform::Label* chart_base_text = nullptr; // and its base
    float chart_height = 0.0f;                  // a full bar's height
    std::vector<std::string> category_names;    // 13

    // --- links the scene sets: what this controller asks of those above it, looked up at the
    // moment of use
    std::function<bool()> end_panel_shown; // the end-of-match panel is open

    void update(float dt) override;
    void open_review();
    void close_review();

private:
    void fill();
};

} // namespace yatzy
