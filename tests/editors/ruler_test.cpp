/*
 * Checks that ScaleFor picks, for each zoom, a major and a minor tick step that are both wide
 * enough on screen, with the major a multiple of the minor, and that RulerTicks marks from zero to
 * the end.
 */
#include <gtest/gtest.h>

#include "editors/ruler.h"

namespace quelmo {
namespace {

TEST(Ruler, TicksStayReadableAtEveryZoom) {
    const struct {
        int zoom;
        RulerScale scale;
    } cases[] = {{1, {50, 10}}, {2, {20, 5}}, {3, {20, 5}}, {4, {10, 2}}, {0, {50, 10}}};
    for (const auto& c : cases) {
        const RulerScale s = ScaleFor(c.zoom);
        EXPECT_EQ(s, c.scale) << c.zoom;
        // Zoom 0 gets the zoom 1 scale, so its gaps are checked at zoom 1.
        const int zoom = std::max(c.zoom, 1);
        EXPECT_GE(s.major * zoom, kMinLabelGap);
        EXPECT_GE(s.minor * zoom, kMinTickGap);
        EXPECT_EQ(s.major % s.minor, 0);
    }
}

TEST(Ruler, TicksFromNoughtToTheEndIncluded) {
    const std::vector<RulerTick> t = RulerTicks(100, 1);
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t.front(), (RulerTick{0, true}));
    EXPECT_EQ(t[1], (RulerTick{10, false}));
    EXPECT_EQ(t[5], (RulerTick{50, true}));
    EXPECT_EQ(t.back(), (RulerTick{100, true}));
    EXPECT_EQ(RulerTicks(854, 3).back().at, 850);
}

}  // namespace
}  // namespace quelmo
