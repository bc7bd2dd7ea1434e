// Spreads the records chart's columns over its plot by how many matches it shows: the newest at
// the right end, each match as wide as a tenth of the plot until more than ten are kept, so a
// first match is a pair of bars that can be seen, not a sliver at the edge. It reads what the
// records' controller showed (a column is in use when one of its bars or its left mark is shown)
// and lays the columns out again when that count changes. A component of the chart, owned by
// the scene; it runs only while the records screen is shown.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace platform {
class SceneObject;
}

namespace yatzy {

class ChartColumns : public platform::Component {
public:
    struct Column {
        platform::SceneObject* mine = nullptr; // the player's bar
        platform::SceneObject* theirs = nullptr;
        platform::SceneObject* left_mark = nullptr;
    };

    // Oldest first, as the controller fills them (the newest match in the last column).
    std::vector<Column> columns;
    float plot_left = 0.0f; // the plot's left edge and width, in the chart's units
    float plot_width = 0.0f;
    int fewest_slots = 10; // a match takes at most this share of the plot

    void update(float dt) override;

    // Lays the columns out for the last `shown` of them in use.
    void arrange(int shown);

private:
    int arranged_ = -1;
};

} // namespace yatzy
