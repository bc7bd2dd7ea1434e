// The boxes a frame draws again: only where its items differ from the frame before, an item put
// in or taken out in the middle costs only the items around it, and many boxes are joined.
#include "platform/backends/gl/damage.h"

#include <gtest/gtest.h>

namespace {

using platform::gl::damaged_boxes;
using platform::gl::DrawMark;
using platform::gl::PixelRect;

DrawMark at(std::uint64_t digest, int x, int y, int size = 10) {
    return {digest, {x, y, x + size, y + size}};
}

TEST(Damage, OnlyTheItemsThatDifferAreDrawnAgain) {
    const std::vector<DrawMark> frame = {at(1, 0, 0, 100), at(2, 10, 10), at(3, 60, 60)};
    EXPECT_TRUE(damaged_boxes(frame, frame).empty());

    // Item 2 moved: its old and new places, joined as they touch; item 3 is not drawn again.
    std::vector<DrawMark> moved = frame;
    moved[1] = at(2, 15, 10);
    EXPECT_EQ(damaged_boxes(frame, moved), (std::vector<PixelRect>{{10, 10, 25, 20}}));

    // Changed in place (the same box, another colour).
    std::vector<DrawMark> recoloured = frame;
    recoloured[2].digest = 30;
    EXPECT_EQ(damaged_boxes(frame, recoloured), (std::vector<PixelRect>{{60, 60, 70, 70}}));

    // One put in between: the items after it keep theirs, though they moved along the list.
    const std::vector<DrawMark> inserted = {frame[0], frame[1], at(9, 40, 40), frame[2]};
    EXPECT_EQ(damaged_boxes(frame, inserted), (std::vector<PixelRect>{{40, 40, 50, 50}}));
    EXPECT_EQ(damaged_boxes(inserted, frame), (std::vector<PixelRect>{{40, 40, 50, 50}}));

    // A frame with nothing left: every old box (here all inside the first).
    EXPECT_EQ(damaged_boxes(moved, {}), (std::vector<PixelRect>{{0, 0, 100, 100}}));
}

TEST(Damage, ManyBoxesAreJoinedWhereTheUnionGrowsLeast) {
    std::vector<DrawMark> before;
    std::vector<DrawMark> after;
    for (int i = 0; i < 6; ++i) {
        before.push_back(at(static_cast<std::uint64_t>(i), i * 100, 0));
        after.push_back(at(static_cast<std::uint64_t>(i + 10), i * 100, 0));
    }
    after[5] = at(15, 520, 0); // near the box at 500: joined first
    const std::vector<PixelRect> boxes = damaged_boxes(before, after, 4);
    ASSERT_EQ(boxes.size(), 4u);
    long long area = 0;
    for (const PixelRect& b : boxes) {
        area += b.area();
    }
    for (const DrawMark& m : after) { // every changed item is inside a box
        bool covered = false;
        for (const PixelRect& b : boxes) {
            covered = covered || (b.x0 <= m.box.x0 && b.x1 >= m.box.x1 && b.y0 <= m.box.y0 &&
                                  b.y1 >= m.box.y1);
        }
        EXPECT_TRUE(covered) << m.box.x0;
    }
    EXPECT_LT(area, 600 * 10 / 2); // not one box over the whole row
}

} // namespace
