#include <gtest/gtest.h>

#include <functional>

#include "core/gbk.h"
#include "editors/design_document.h"
#include "editors/design_mouse.h"
#include "editors/statement_help.h"
#include "support/screen.h"

namespace quelmo {
namespace {

using Lines = std::vector<std::string>;

// A document over a 320 x 240 screen, with a record of what it told its listener.
struct Doc {
    Doc() : screen(320, 240), doc(screen.cmd, screen.editor) {
        doc.SetCanvas(screen.pixels.View());
        doc.Subscribe([this](const DesignChange& c) { changes.push_back(c); });
    }
    void Load(const char* utf8) {
        doc.Load(Utf8ToGbk(utf8));
        Run();
        changes.clear();
    }
    // What a view does after a change: clear the screen and run every line with its frame.
    void Run() {
        screen.cmd.RunStatement("CLS(0)");
        doc.Run(TAXclass::kRunAndFrame);
    }
    // A drag of the line's frame from `from` through `path`, as the drag tool computes it.
    bool Drag(int line, int x, int y, std::vector<std::pair<int, int>> path) {
        TAXclass frame = doc.Frame(line);
        const int zone = frame.HitTest(x, y);
        if (zone == TAXclass::kNoZone) return false;
        DesignDrag drag = StartDrag(frame, zone, x, y);
        for (auto [px, py] : path) DragBox(frame, drag, px, py, 320, 240);
        if (!EndDrag(frame, drag, 320, 240)) return false;
        doc.ReplaceLine(line, doc.MovedStatement(line, BoxOf(doc.Frame(line)), BoxOf(frame)), true);
        return true;
    }
    unsigned Last() const { return changes.empty() ? 0 : changes.back().what; }

    test::Screen screen;
    DesignDocument doc;
    std::vector<DesignChange> changes;
};

constexpr unsigned kLines = DesignChange::kLines, kText = DesignChange::kText, kCurrent = DesignChange::kCurrent,
                   kGroup = DesignChange::kGroup;

TEST(DesignDocument, LineOperationsSelectAndNotifyOnce) {
    Doc d;
    d.Load("CLS(0);BOX(0,0,9,9,1);");
    EXPECT_EQ(d.doc.Current(), -1);

    ASSERT_TRUE(d.doc.InsertFromPalette(Utf8ToGbk("画点:PS")));
    EXPECT_EQ(d.doc.Lines(), (Lines{"CLS(0)", "BOX(0,0,9,9,1)", "PS(0,0,1)"}));
    EXPECT_EQ(d.doc.Current(), 2);
    EXPECT_FALSE(d.doc.InsertFromPalette(Utf8ToGbk("表格:TABL")));  // no default statement
    ASSERT_EQ(d.changes.size(), 1u);
    EXPECT_EQ(d.Last(), kLines | kCurrent);

    ASSERT_TRUE(d.doc.CopyLine(1));
    EXPECT_EQ(d.doc.Lines(), (Lines{"CLS(0)", "BOX(0,0,9,9,1)", "BOX(0,0,9,9,1)", "PS(0,0,1)"}));
    EXPECT_EQ(d.doc.Current(), 2);
    EXPECT_EQ(d.doc.DeleteLine(0), "CLS(0)");
    EXPECT_EQ(d.doc.Current(), -1);
    d.doc.InsertLine(0, "CLS(0)");  // a delete undone: back in its place and selected
    EXPECT_EQ(d.doc.Lines(), (Lines{"CLS(0)", "BOX(0,0,9,9,1)", "BOX(0,0,9,9,1)", "PS(0,0,1)"}));
    EXPECT_EQ(d.doc.Current(), 0);
    d.doc.RemoveLine(2, 1);  // a copy undone: the original selected again
    EXPECT_EQ(d.doc.Lines(), (Lines{"CLS(0)", "BOX(0,0,9,9,1)", "PS(0,0,1)"}));
    EXPECT_EQ(d.doc.Current(), 1);

    d.changes.clear();
    d.doc.ReplaceLine(2, "PS(5,5,1)", false);
    d.doc.ReplaceLine(0, "CLS(1)", true);
    ASSERT_EQ(d.changes.size(), 2u);
    EXPECT_EQ(d.changes[0].what, kText);
    EXPECT_EQ(d.changes[0].line, 2);
    EXPECT_EQ(d.changes[1].what, kText | kCurrent);
    EXPECT_EQ(d.doc.Current(), 0);

    // Operations on lines that are not there change nothing and say nothing.
    d.changes.clear();
    EXPECT_FALSE(d.doc.CopyLine(7));
    EXPECT_EQ(d.doc.DeleteLine(-1), "");
    d.doc.ReplaceLine(3, "PS(0,0,1)", true);
    d.doc.Select(3);
    EXPECT_TRUE(d.changes.empty());

    d.doc.Clear();
    EXPECT_TRUE(d.doc.Lines().empty());
    EXPECT_EQ(d.doc.Current(), -1);
    EXPECT_EQ(d.Last(), kLines | kCurrent);
}

TEST(DesignDocument, DragsAndNudgesRebuildTheStatement) {
    Doc d;
    d.Load("CLS(0);BOX(20,20,120,80,1);DS16(5,6,'ab',1);");
    const struct {
        int x, y;
        std::vector<std::pair<int, int>> path;
        const char* line;
    } cases[] = {
        {50, 50, {{60, 55}}, "BOX(30,25,130,85,1)"},              // inside: the whole box moves
        {117, 50, {{132, 70}}, "BOX(20,20,135,80,1)"},            // right edge: x2 only
        {60, 79, {{90, 99}}, "BOX(20,20,120,100,1)"},             // bottom edge: y2 only
        {50, 50, {{0, 40}}, "BOX(0,10,100,70,1)"},                // the left side stops at 0
        {117, 50, {{200, 50}, {330, 50}}, "BOX(20,20,203,80,1)"}, // past the screen: the last box inside
    };
    for (const auto& c : cases) {
        d.Load("CLS(0);BOX(20,20,120,80,1);DS16(5,6,'ab',1);");
        ASSERT_TRUE(d.Drag(1, c.x, c.y, c.path)) << c.line;
        EXPECT_EQ(d.doc.Line(1), c.line);
        EXPECT_EQ(d.doc.Current(), 1);
        EXPECT_EQ(d.Last(), kText | kCurrent);
    }
    // A drag that comes back where it began rebuilds nothing.
    d.Load("BOX(20,20,120,80,1);");
    EXPECT_FALSE(d.Drag(0, 50, 50, {{70, 60}, {50, 50}}));
    EXPECT_TRUE(d.changes.empty());

    // A nudge moves a text line; its other values stay as the line holds them.
    d.Load("DS16(5,6,'a b',1);");
    TAXclass frame = d.doc.Frame(0);
    ASSERT_TRUE(NudgeBox(frame, 1, 10));
    EXPECT_EQ(d.doc.MovedStatement(0, BoxOf(d.doc.Frame(0)), BoxOf(frame)), "DS16(6,16,'a b',1,0)");
    EXPECT_EQ(d.doc.Line(0), "DS16(5,6,'a b',1)");  // the document is left as it was
    // Moving the box of a line does not mark the design as edited; showing its help does.
    EXPECT_FALSE(d.doc.Dirty());
}

TEST(DesignDocument, LinesWithoutAFrameKeepTheirStatement) {
    Doc d;
    std::string page = "CLS(0);SXY(10,10);BOX(0,0,5,5,1);SXY(0,0);";
    for (int i = 0; i < DesignDocument::kFramePool; ++i) page += "PS(1,1,1);";
    d.Load(page.c_str());
    ASSERT_EQ(d.doc.Count(), DesignDocument::kFramePool + 2);
    const Box from{0, 0, 9, 9}, to{1, 1, 11, 11};
    for (int line : {0, 1, DesignDocument::kFramePool + 1})
        EXPECT_EQ(d.doc.MovedStatement(line, from, to), d.doc.Line(line)) << line;
    EXPECT_EQ(d.doc.MovedStatement(-1, from, to), "");
    EXPECT_TRUE(d.changes.empty());
}

TEST(DesignDocument, TheGridWorksUnderTheLinesDisplayOffset) {
    // A lone SXY line moves what follows 100 pixels right: the grid and a drag show and take
    // screen positions; the statement keeps its own.
    Doc d;
    d.Load("SXY(100,0)");
    ASSERT_TRUE(d.doc.InsertFromPalette(Utf8ToGbk("空心方框:BOX")));
    d.Run();
    ParameterGrid grid;
    const std::string help = d.doc.FillGrid(1, grid);
    EXPECT_NE(help.find("BOX"), std::string::npos);
    EXPECT_EQ(grid.Find("x1")->value, "100");
    EXPECT_TRUE(d.doc.Dirty());
    grid.Find("y2")->value = "50";
    EXPECT_EQ(d.doc.GridText(1, grid), "BOX(0,0,100,50,1)");
    d.doc.ReplaceLine(1, d.doc.GridText(1, grid), false);
    d.Run();
    EXPECT_EQ(d.doc.Frame(1).Box(), (FrameBox{100, 0, 100, 50, 200, 50}));
    ASSERT_TRUE(d.Drag(1, 150, 20, {{160, 30}}));
    EXPECT_EQ(d.doc.Line(1), "BOX(10,10,110,60,1)");
}

TEST(DesignDocument, GroupDesignOpensEndsAndRestores) {
    Doc d;
    d.Load("CLS(0);SXY(10,20);DS16(0,0,'a',1);BOX(0,0,20,20,1);SXY(0,0);PS(1,1,1);");
    const DesignState page = d.doc.State();
    EXPECT_FALSE(d.doc.OpenGroup(0));  // not a group line
    ASSERT_TRUE(d.doc.OpenGroup(1));
    EXPECT_FALSE(d.doc.OpenGroup(0));  // one group design at a time
    EXPECT_TRUE(d.doc.GroupOpen());
    EXPECT_EQ(d.doc.Lines(), (Lines{"DS16(0,0,'a',1)", "BOX(0,0,20,20,1)"}));
    EXPECT_EQ(d.doc.Current(), 0);
    EXPECT_EQ(d.doc.Group().head, "SXY(10,20);");
    EXPECT_EQ(d.Last(), kLines | kCurrent | kGroup);
    const DesignState group = d.doc.State();

    d.doc.ReplaceLine(1, "BOX(10,5,30,25,1)", true);
    ParameterGrid grid;
    d.doc.FillGrid(1, grid);
    EXPECT_TRUE(d.doc.Dirty());
    ASSERT_TRUE(d.doc.EndGroup());
    EXPECT_FALSE(d.doc.EndGroup());
    EXPECT_FALSE(d.doc.Dirty());
    EXPECT_FALSE(d.doc.GroupOpen());
    EXPECT_EQ(d.doc.Current(), -1);
    EXPECT_EQ(d.doc.Lines(), (Lines{"CLS(0)", "[SXY(10,20);DS16(0,0,'a',1);BOX(10,5,30,25,1);SXY(0,0);]", "PS(1,1,1)"}));
    EXPECT_EQ(d.doc.EndDesign(), "CLS(0);\r\nSXY(10,20);DS16(0,0,'a',1);BOX(10,5,30,25,1);SXY(0,0);\r\nPS(1,1,1);");

    // Whole states go back as they were, the group design with them.
    d.doc.Restore(group);
    EXPECT_EQ(d.doc.State(), group);
    d.doc.Restore(page);
    EXPECT_EQ(d.doc.State(), page);
    EXPECT_EQ(d.Last(), kLines | kCurrent | kGroup);
}

TEST(DesignDocument, ImportAndListeners) {
    Doc d;
    d.screen.editor.design_dirty = 1;
    d.doc.Import("CLS(0); SXY(10,20);\r\n DS16(0,0,'a;b',1);\r\nSXY(0,0); BOX(0,0,9,9,1);");
    EXPECT_EQ(d.doc.Lines(), (Lines{"CLS(0)", "[SXY(10,20);DS16(0,0,'a;b',1);SXY(0,0);]", "BOX(0,0,9,9,1)"}));
    EXPECT_FALSE(d.doc.Dirty());

    // A second listener that stops listening while it is told.
    int told = 0, token = 0;
    token = d.doc.Subscribe([&](const DesignChange&) {
        ++told;
        d.doc.Unsubscribe(token);
    });
    d.changes.clear();
    d.doc.Select(2);
    d.doc.Select(0);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(d.changes.size(), 2u);
}

TEST(DesignDocument, ClicksBandsAndKeysLeaveTheSelectionAndTheCurrentLine) {
    Doc d;
    // A CLS, which has no frame, and four framed lines.
    d.Load("CLS(0);BOX(10,10,40,30,1);BOX(60,10,90,30,1);BOX(10,60,40,80,1);BOX(200,200,250,230,1);");
    using Sel = std::vector<int>;
    const struct {
        const char* what;
        std::function<void(DesignDocument&)> act;
        Sel selected;
        int current;
    } steps[] = {
        {"click", [](DesignDocument& doc) { doc.Select(2); }, {2}, 2},
        {"shift+click: from the anchor", [](DesignDocument& doc) { doc.ExtendSelect(4, false); }, {2, 3, 4}, 4},
        {"ctrl+click takes one out", [](DesignDocument& doc) { doc.ToggleSelect(3); }, {2, 4}, 4},
        {"ctrl+click puts it back, current", [](DesignDocument& doc) { doc.ToggleSelect(3); }, {2, 3, 4}, 3},
        {"a press on a selected frame keeps the rest", [](DesignDocument& doc) { doc.MakeCurrent(2); }, {2, 3, 4}, 2},
        // The band catches whole frames only; the CLS line is never caught.
        {"band", [](DesignDocument& doc) { doc.BandSelect({100, 100, 0, 0}, false); }, {1, 2, 3}, 1},
        {"band that adds", [](DesignDocument& doc) { doc.BandSelect({190, 190, 260, 240}, true); }, {1, 2, 3, 4}, 1},
        {"band over nothing", [](DesignDocument& doc) { doc.BandSelect({100, 100, 150, 150}, false); }, {}, -1},
        {"put back", [](DesignDocument& doc) { doc.SetSelection({4, 1, 9}, 4); }, {1, 4}, 4},
        {"ctrl+click the last ones out", [](DesignDocument& doc) {
             doc.ToggleSelect(4);
             doc.ToggleSelect(1);
         }, {}, -1},
    };
    for (const auto& step : steps) {
        d.changes.clear();
        step.act(d.doc);
        EXPECT_EQ(d.doc.Selected().Lines(), step.selected) << step.what;
        EXPECT_EQ(d.doc.Current(), step.current) << step.what;
        EXPECT_TRUE(d.Last() & kCurrent) << step.what;
    }
    // A run draws every selected frame red, the others white.
    d.doc.SetSelection({1, 3}, 3);
    d.Run();
    EXPECT_EQ(d.screen.At(40, 20), Rgb(255, 0, 0));
    EXPECT_EQ(d.screen.At(40, 70), Rgb(255, 0, 0));
    EXPECT_EQ(d.screen.At(90, 20), Rgb(255, 255, 255));

    // The selection follows the lines as they are inserted and removed, and travels with the
    // whole design.
    const DesignState state = d.doc.State();
    EXPECT_EQ(state.selected, (Sel{1, 3}));
    d.doc.InsertLine(0, "PS(1,1,1)");
    EXPECT_EQ(d.doc.Selected().Lines(), Sel{0});
    d.doc.Restore(state);
    EXPECT_EQ(d.doc.Selected().Lines(), (Sel{1, 3}));
    EXPECT_EQ(d.doc.Current(), 3);
    d.doc.DeleteLine(3);
    EXPECT_TRUE(d.doc.Selected().Empty());
}

TEST(DesignDocument, OneFrameMovedKeepsItsLinesOwnSizesAndLimits) {
    // One path for one frame and for several: a menu moved keeps the height of one item, a text
    // its right-edge limit, moved with it. A resize still takes the box's size.
    const struct {
        const char* line;
        Box to;
        const char* moved;
    } cases[] = {
        {"MENU(20,0,180,30,24,10,50,16,8,7,3,1)", {30, 5, 210, 215}, "MENU(30,5,180,30,24,10,50,16,8,7,3,1)"},
        {"DS16(10,10,'ab',1,200)", {40, 12, 56, 28}, "DS16(40,12,'ab',1,230)"},
        {"DS16(10,10,'ab',1)", {40, 12, 56, 28}, "DS16(40,12,'ab',1,0)"},
        {"BOX(20,20,120,80,1)", {20, 20, 150, 80}, "BOX(20,20,150,80,1)"},
    };
    for (const auto& c : cases) {
        Doc d;
        d.Load((std::string(c.line) + ";").c_str());
        EXPECT_EQ(d.doc.MovedStatements({{0, c.to}}), (std::vector<LineText>{{0, c.moved}})) << c.line;
    }
    // Under a display offset the limit is the line's own too.
    Doc d;
    d.Load("SXY(100,50)");
    ASSERT_TRUE(d.doc.InsertFromPalette(Utf8ToGbk("显示16点阵:DS16")));
    d.doc.ReplaceLine(1, "DS16(10,10,'ab',1,200)", false);
    d.Run();
    const Box at = BoxOf(d.doc.Frame(1));
    EXPECT_EQ(at, (Box{110, 60, 126, 76}));
    EXPECT_EQ(d.doc.MovedStatement(1, at, at.Moved(5, 0)), "DS16(15,10,'ab',1,205)");
}

TEST(DesignDocument, FrameChoiceAndLabels) {
    Doc d;
    // Black boxes: what is drawn at their edges is the frame's.
    d.Load("BOX(10,10,60,40,0);BOX(100,10,150,40,0);");
    d.doc.Select(1);
    const uint32_t red = Rgb(255, 0, 0), white = Rgb(255, 255, 255), label = Rgb(0, 255, 255), black = Rgb(0, 0, 0);
    const struct {
        FrameShow show;
        bool labels;
        uint32_t first_edge, first_label, second_edge, second_label;
    } cases[] = {
        {FrameShow::kAll, true, white, label, red, label},
        {FrameShow::kSelected, true, black, black, red, label},
        {FrameShow::kNone, true, black, black, black, black},
        {FrameShow::kAll, false, white, black, red, black},
    };
    for (const auto& c : cases) {
        d.doc.SetFrameShow(c.show, c.labels);
        d.Run();
        EXPECT_EQ(d.screen.At(60, 25), c.first_edge);
        EXPECT_EQ(d.screen.At(11, 13), c.first_label);  // the label's first column is its background
        EXPECT_EQ(d.screen.At(150, 25), c.second_edge);
        EXPECT_EQ(d.screen.At(101, 13), c.second_label);
    }
    // Hidden frames can still be grabbed.
    EXPECT_EQ(d.doc.Frame(0).HitTest(30, 20), TAXclass::kMoveZone);
}

TEST(DesignDocument, ClipboardLinesGoInAfterTheCurrentLineAndComeOutSelected) {
    Doc d;
    d.Load("CLS(0);SXY(10,10);PS(0,0,1);SXY(0,0);BOX(0,0,9,9,1);");
    d.doc.SetSelection({1, 2}, 2);
    const std::string copied = d.doc.CopySelected();
    EXPECT_EQ(copied, "SXY(10,10);PS(0,0,1);SXY(0,0);\r\nBOX(0,0,9,9,1);");
    d.doc.Select(0);
    const Pasted at = d.doc.Paste(copied);
    EXPECT_EQ(at.first, 1);
    EXPECT_EQ(at.count, 2);
    EXPECT_EQ(d.doc.Lines(), (Lines{"CLS(0)", "[SXY(10,10);PS(0,0,1);SXY(0,0);]", "BOX(0,0,9,9,1)",
                                    "[SXY(10,10);PS(0,0,1);SXY(0,0);]", "BOX(0,0,9,9,1)"}));
    EXPECT_EQ(d.doc.Selected().Lines(), (std::vector<int>{1, 2}));
    EXPECT_EQ(d.doc.Current(), 1);
    EXPECT_EQ(d.Last(), kLines | kCurrent);
    d.changes.clear();
    EXPECT_EQ(d.doc.Paste(" ;\r\n").count, 0);  // no statement: nothing changes
    EXPECT_TRUE(d.changes.empty());
    d.doc.RemoveLines(d.doc.Selected().Lines());
    EXPECT_EQ(d.doc.Lines(), (Lines{"CLS(0)", "[SXY(10,10);PS(0,0,1);SXY(0,0);]", "BOX(0,0,9,9,1)"}));
    EXPECT_EQ(d.doc.Current(), -1);
}

}  // namespace
}  // namespace quelmo
