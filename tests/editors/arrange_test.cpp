// Arranging several frames: alignment, distribution, same size, moving a set, and the code
// lines rewritten from the new boxes.
#include <gtest/gtest.h>

#include "editors/arrange.h"
#include "editors/rebuild_boxes.h"
#include "editors/selection.h"
#include "editors/set_drag.h"
#include "support/screen.h"

namespace quelmo {
namespace {

using Boxes = std::vector<Box>;

// Frames of code lines, run on a 320 x 240 screen as the editor runs them.
struct Page {
    explicit Page(std::vector<std::string> l) : lines(std::move(l)) {
        for (const auto& line : lines) {
            frames.emplace_back(screen.cmd, screen.editor, screen.pixels.View());
            offsets.push_back({screen.cmd.OffsetX(), screen.cmd.OffsetY()});
            frames.back().SetStatement(line);
            frames.back().Render(TAXclass::kRunOnly);
        }
    }
    test::Screen screen{320, 240};
    std::vector<std::string> lines;
    std::vector<TAXclass> frames;
    std::vector<LineOffset> offsets;
};

TEST(AlignBoxes, EachEdgeAndCentreLinesUpWithTheCommonBounds) {
    // Bounds of the three: (10, 5) .. (61, 90).
    const Boxes start = {{10, 20, 30, 40}, {25, 5, 61, 15}, {40, 70, 50, 90}};
    const struct {
        Align how;
        Boxes want;
    } cases[] = {
        {Align::kLeft, {{10, 20, 30, 40}, {10, 5, 46, 15}, {10, 70, 20, 90}}},
        {Align::kRight, {{41, 20, 61, 40}, {25, 5, 61, 15}, {51, 70, 61, 90}}},
        {Align::kTop, {{10, 5, 30, 25}, {25, 5, 61, 15}, {40, 5, 50, 25}}},
        {Align::kBottom, {{10, 70, 30, 90}, {25, 80, 61, 90}, {40, 70, 50, 90}}},
        // Centre 35.5: a box 20 wide goes to 25..45 (centre 35), 36 wide to 17..53, 10 wide to 30..40.
        {Align::kCentreAcross, {{25, 20, 45, 40}, {17, 5, 53, 15}, {30, 70, 40, 90}}},
        // Centre 47.5.
        {Align::kCentreDown, {{10, 37, 30, 57}, {25, 42, 61, 52}, {40, 37, 50, 57}}},
    };
    for (const auto& c : cases) {
        Boxes b = start;
        AlignBoxes(b, c.how);
        EXPECT_EQ(b, c.want) << static_cast<int>(c.how);
    }
}

TEST(DistributeBoxes, EqualGapsBetweenTheOutermost) {
    // Across: 0..10, 12..22, 45..65 and 100..110 hold 50 pixels of boxes in 110: 3 gaps of 20.
    Boxes b = {{45, 0, 65, 5}, {0, 0, 10, 5}, {100, 9, 110, 9}, {12, 3, 22, 4}};
    DistributeBoxes(b, Spread::kAcross);
    EXPECT_EQ(b, (Boxes{{60, 0, 80, 5}, {0, 0, 10, 5}, {100, 9, 110, 9}, {30, 3, 40, 4}}));
    // Down, with room that does not divide evenly: 7 pixels over 2 gaps give 4 then 3.
    b = {{0, 0, 5, 10}, {0, 11, 5, 12}, {0, 18, 5, 20}};
    DistributeBoxes(b, Spread::kDown);
    EXPECT_EQ(b, (Boxes{{0, 0, 5, 10}, {0, 14, 5, 15}, {0, 18, 5, 20}}));
    // Two boxes have nothing between them to spread.
    b = {{0, 0, 5, 5}, {50, 0, 60, 5}};
    DistributeBoxes(b, Spread::kAcross);
    EXPECT_EQ(b, (Boxes{{0, 0, 5, 5}, {50, 0, 60, 5}}));
}

TEST(ArrangeFrames, OnlyFramedLinesTakePartAndSizeFollowsTheType) {
    Page p({"BOX(10,10,50,30,1)", "CLS(0)", "DS16(30,50,'ab',1)", "LABL(16,5,80,105,'x',1,0)", "BOXF(20,120,30,200,2)"});
    const std::vector<int> all = {0, 1, 2, 3, 4};
    // CLS has no frame and stays out; the others line up on x = 5.
    auto moved = ArrangeFrames(p.frames, p.lines.size(), all, 0, Arrange::kAlignLeft);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0].line, 0);
    EXPECT_EQ(moved[0].box, (Box{5, 10, 45, 30}));
    EXPECT_EQ(moved[1].line, 2);
    EXPECT_EQ(moved[2].line, 4);

    // Same width as the current line (the BOX, 40 wide): the text keeps its own, the label and the
    // BOXF take 40. Same height (20): only the BOXF; a label cannot change its height.
    moved = ArrangeFrames(p.frames, p.lines.size(), all, 0, Arrange::kSameWidth);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].line, 3);
    EXPECT_EQ(moved[0].box, (Box{5, 80, 45, 96}));
    EXPECT_EQ(moved[1].box, (Box{20, 120, 60, 200}));
    moved = ArrangeFrames(p.frames, p.lines.size(), all, 0, Arrange::kSameHeight);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].box, (Box{20, 120, 30, 140}));
    // A reference line outside the selection gives way to the first selected frame.
    moved = ArrangeFrames(p.frames, p.lines.size(), {3, 4}, 0, Arrange::kSameWidth);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].box, (Box{20, 120, 120, 200}));
}

TEST(MoveFrames, TheSetStopsTogetherAtTheScreensEdges) {
    Page p({"BOX(10,40,50,60,1)", "BOX(30,20,40,30,1)"});
    auto moved = MoveFrames(p.frames, 2, {0, 1}, -25, -5);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].box, (Box{0, 35, 40, 55}));  // cut to -10 so the first stays on the screen
    EXPECT_EQ(moved[1].box, (Box{20, 15, 30, 25}));
    moved = MoveFrames(p.frames, 2, {0, 1}, -5, -30);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[1].box, (Box{25, 0, 35, 10}));
    EXPECT_TRUE(MoveFrames(p.frames, 2, {1}, 0, 0).empty());
}

TEST(RebuildFromBox, LinesFollowTheirNewBoxes) {
    const struct {
        const char* line;
        Box before, after;
        LineOffset offset;
        const char* want;
    } cases[] = {
        {"BOX(10,10,50,30,1)", {10, 10, 50, 30}, {15, 12, 55, 32}, {}, "BOX(15,12,55,32,1)"},
        // A text's right-edge limit moves with it; a limit left out stays out.
        {"DS16(10,10,'ab',1,200)", {10, 10, 26, 26}, {40, 10, 56, 26}, {}, "DS16(40,10,'ab',1,230)"},
        {"DS16(10,10,'ab',1)", {10, 10, 26, 26}, {40, 10, 56, 26}, {}, "DS16(40,10,'ab',1,0)"},
        // A menu's box is all its items high: a move keeps the item height h.
        {"MENU(20,0,180,30,24,10,50,16,8,7,3,1)", {20, 0, 200, 210}, {30, 5, 210, 215}, {},
         "MENU(30,5,180,30,24,10,50,16,8,7,3,1)"},
        // An input box's right edge moves with it.
        {"TSIN(16,10,10,300,15,1,1)", {10, 10, 300, 26}, {0, 20, 290, 36}, {}, "TSIN(16,0,20,290,15,1,1)"},
        // Resized: the size comes from the box.
        {"CPIC(0,0,1,100,100,80,80)", {0, 0, 80, 80}, {0, 0, 30, 40}, {}, "CPIC(0,0,1,100,100,30,40)"},
        {"LABL(16,5,80,105,'x',1,0)", {5, 80, 105, 96}, {5, 80, 45, 96}, {}, "LABL(16,5,80,45,'x',1,0)"},
        // Under a display offset the line keeps its own coordinates.
        {"DS16(10,10,'a',1,60)", {110, 60, 118, 76}, {120, 60, 128, 76}, {100, 50}, "DS16(20,10,'a',1,70)"},
    };
    test::Screen s(320, 240);
    s.cmd.SetOffset(7, 8);
    for (const auto& c : cases) {
        EXPECT_EQ(RebuildFromBox(s.cmd, c.line, c.offset, c.before, c.after), c.want) << c.line;
        EXPECT_EQ(s.cmd.OffsetX(), 7);
        EXPECT_EQ(s.cmd.OffsetY(), 8);
    }
}

TEST(RebuildFromBox, AlignedLinesRunWhereTheirFramesWent) {
    Page p({"BOX(10,10,50,30,1)", "DS16(30,50,'ab',1)", "BTN(1,60,100,90,120,1,65)"});
    const auto moved = ArrangeFrames(p.frames, 3, {0, 1, 2}, 0, Arrange::kAlignRight);
    ApplyBoxes(p.screen.cmd, p.lines, p.frames, p.offsets, moved);
    EXPECT_EQ(p.lines, (std::vector<std::string>{"BOX(50,10,90,30,1)", "DS16(74,50,'ab',1,0)", "BTN(1,60,100,90,120,1,65)"}));
    for (size_t i = 0; i < p.lines.size(); ++i) {
        EXPECT_EQ(p.frames[i].statement, p.lines[i]);
        p.frames[i].Render(TAXclass::kRunOnly);
        EXPECT_EQ(p.frames[i].x2, 90) << p.lines[i];
    }
}

TEST(DragSet, TheSelectionSnapsAsOneAndStopsAtTheEdges) {
    Page p({"BOX(10,10,30,20,1)", "BOX(40,30,60,50,1)", "BOX(100,0,140,90,1)", "CLS(0)"});
    const SetDrag d = BeginSetDrag(p.frames, 4, {0, 1, 3});
    EXPECT_EQ(d.lines, (std::vector<int>{0, 1}));
    EXPECT_EQ(d.bounds, (Box{10, 10, 60, 50}));
    // 38 to the right the set's right edge is at 98 and catches the third box's left edge.
    SetStep s = DragSet(d, 38, 5, {});
    ASSERT_EQ(s.boxes.size(), 2u);
    EXPECT_EQ(s.boxes[0].box, (Box{50, 15, 70, 25}));
    EXPECT_EQ(s.boxes[1].box, (Box{80, 35, 100, 55}));
    EXPECT_EQ(s.guides, (std::vector<Guide>{{true, 100, 0, 90}}));
    // With Alt held nothing snaps; dragged far up and left the set stops at the screen's corner.
    s = DragSet(d, 38, 5, {}, false);
    EXPECT_EQ(s.boxes[1].box, (Box{78, 35, 98, 55}));
    EXPECT_TRUE(s.guides.empty());
    s = DragSet(d, -50, -50, {});
    EXPECT_EQ(s.boxes[0].box, (Box{0, 0, 20, 10}));
}

TEST(Selection, ClicksAndTheRubberBand) {
    Selection s;
    s.Set(3);
    s.Toggle(5);
    s.Toggle(1);
    EXPECT_EQ(s.Lines(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(s.Anchor(), 1);
    s.Toggle(3);
    EXPECT_EQ(s.Lines(), (std::vector<int>{1, 5}));
    s.ExtendTo(4);
    EXPECT_EQ(s.Lines(), (std::vector<int>{1, 2, 3, 4}));
    s.Set(6);
    s.ExtendTo(4, true);  // Ctrl+Shift adds the range
    EXPECT_EQ(s.Lines(), (std::vector<int>{4, 5, 6}));

    // Lines 0 and 2 lie wholly inside the band; 1 only in part, 3 has no frame.
    Page p({"BOX(10,10,50,30,1)", "BOX(40,40,120,60,1)", "DS16(20,45,'ab',1)", "CLS(0)"});
    s.Band(p.frames, p.lines.size(), {100, 70, 5, 5});
    EXPECT_EQ(s.Lines(), (std::vector<int>{0, 2}));
    s.Band(p.frames, p.lines.size(), {35, 35, 130, 65}, true);
    EXPECT_EQ(s.Lines(), (std::vector<int>{0, 1, 2}));

    // Inserting before or among the lines and removing some keep the selection on the same lines.
    s.Inserted(1, 2);
    EXPECT_EQ(s.Lines(), (std::vector<int>{0, 3, 4}));
    s.Removed({3, 1});
    EXPECT_EQ(s.Lines(), (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace quelmo
