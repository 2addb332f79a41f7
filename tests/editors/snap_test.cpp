// Snapping a dragged box to the other frames, the screen and the grid, with its guides.
#include <gtest/gtest.h>

#include "core/hashtable.h"
#include "editors/snap.h"

namespace quelmo {
namespace {

using Guides = std::vector<Guide>;

TEST(SnapMove, CatchesTheNearestEdgeOrCentreWithinFourScreenPixels) {
    // Two frames: A from (100, 50) to (140, 90) (centre 120, 70), B from (200, 150) to (260, 170).
    const std::vector<Box> others = {{100, 50, 140, 90}, {200, 150, 260, 170}};
    const struct {
        const char* what;
        Box moving;
        double zoom;
        int grid;
        Box want;
    } cases[] = {
        {"left edge to A's right edge", {143, 120, 163, 130}, 1, 0, {140, 120, 160, 130}},
        {"right edge to A's left edge", {77, 120, 97, 130}, 1, 0, {80, 120, 100, 130}},
        {"centre to A's centre, top to B's bottom", {108, 172, 128, 182}, 1, 0, {110, 170, 130, 180}},
        {"the nearer of two candidates", {197, 0, 201, 10}, 1, 0, {196, 0, 200, 10}},
        {"the screen's centre and bottom edge", {152, 226, 170, 238}, 1, 0, {151, 228, 169, 240}},
        {"5 pixels away: no catch", {145, 0, 165, 10}, 1, 0, {145, 0, 165, 10}},
        {"at zoom 3, 2 module pixels are 6 screen pixels: no catch", {142, 0, 162, 10}, 3, 0, {142, 0, 162, 10}},
        {"at zoom 3, 1 module pixel is 3 screen pixels", {141, 0, 161, 10}, 3, 0, {140, 0, 160, 10}},
        {"at zoom 0.5 the reach is 8", {147, 0, 151, 10}, 0.5, 0, {140, 0, 144, 10}},
        {"no candidate near: the top-left corner goes to the grid", {33, 12, 43, 16}, 1, 10, {30, 10, 40, 14}},
        {"a candidate wins over the grid", {143, 12, 163, 16}, 1, 10, {140, 10, 160, 14}},
    };
    for (const auto& c : cases) {
        const SnapOptions o{320, 240, c.zoom, c.grid};
        EXPECT_EQ(SnapMove(c.moving, others, o).box, c.want) << c.what;
    }
}

TEST(SnapMove, GuidesShowWhatTheBoxRestsOn) {
    const std::vector<Box> others = {{100, 50, 140, 90}, {100, 150, 130, 170}};
    // The box's left edge comes to x = 100, the left edge of both frames: one guide through all three.
    Snapped s = SnapMove({102, 100, 112, 110}, others, {});
    EXPECT_EQ(s.box, (Box{100, 100, 110, 110}));
    EXPECT_EQ(s.guides, (Guides{{true, 100, 50, 170}}));
    // On the screen's left edge and centre line: guides along the whole screen.
    s = SnapMove({2, 110, 22, 128}, others, {});
    EXPECT_EQ(s.box, (Box{0, 111, 20, 129}));
    EXPECT_EQ(s.guides, (Guides{{true, 0, 0, 240}, {false, 120, 0, 320}}));
    // Nothing near: no guides.
    EXPECT_TRUE(SnapMove({200, 200, 210, 205}, others, {}).guides.empty());
}

TEST(SnapEdge, OnlyTheDraggedEdgeCatchesAndNeverTheScreensEdge) {
    const std::vector<Box> others = {{100, 50, 140, 90}};
    Snapped s = SnapEdge({10, 60, 138, 70}, TAXclass::kRightEdge, others, {});
    EXPECT_EQ(s.box, (Box{10, 60, 140, 70}));
    EXPECT_EQ(s.guides, (Guides{{true, 140, 50, 90}}));
    s = SnapEdge({10, 10, 20, 73}, TAXclass::kBottomEdge, others, {});
    EXPECT_EQ(s.box, (Box{10, 10, 20, 70}));
    // The screen's right edge is where a drag stops changing the box: it does not catch there.
    EXPECT_EQ(SnapEdge({10, 10, 317, 20}, TAXclass::kRightEdge, others, {}).box, (Box{10, 10, 317, 20}));
    // The grid takes the edge when nothing is near.
    const SnapOptions grid{320, 240, 1, 8};
    EXPECT_EQ(SnapEdge({10, 10, 29, 20}, TAXclass::kRightEdge, others, grid).box, (Box{10, 10, 32, 20}));
    EXPECT_EQ(SnapEdge({10, 10, 20, 20}, TAXclass::kMoveZone, others, grid).box, (Box{10, 10, 20, 20}));
}

TEST(GridSize, KeptUnderItsKeyAndOffByDefault) {
    THashTable store;
    EXPECT_EQ(GridSize(store), 0);
    EXPECT_EQ(store.Count(), 0u);  // reading writes nothing
    ASSERT_TRUE(SetGridSize(store, 8).ok());
    EXPECT_EQ(store.GetValue("GridSize"), "8");
    EXPECT_EQ(GridSize(store), 8);
    for (int bad : {1, 101, -4}) EXPECT_FALSE(SetGridSize(store, bad).ok()) << bad;
    EXPECT_EQ(GridSize(store), 8);
    store.SetValue("GridSize", "500");  // edited by hand
    EXPECT_EQ(GridSize(store), 0);
    ASSERT_TRUE(SetGridSize(store, 0).ok());
    EXPECT_EQ(GridSize(store), 0);
}

}  // namespace
}  // namespace quelmo
