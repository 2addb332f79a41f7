#include <gtest/gtest.h>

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
        doc.ReplaceLine(line, doc.MovedStatement(line, frame.Box()), true);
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
    EXPECT_EQ(d.doc.MovedStatement(0, frame.Box()), "DS16(6,16,'a b',1,0)");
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
    const FrameBox box{1, 1, 10, 10, 11, 11};
    for (int line : {0, 1, DesignDocument::kFramePool + 1})
        EXPECT_EQ(d.doc.MovedStatement(line, box), d.doc.Line(line)) << line;
    EXPECT_EQ(d.doc.MovedStatement(-1, box), "");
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

}  // namespace
}  // namespace quelmo
