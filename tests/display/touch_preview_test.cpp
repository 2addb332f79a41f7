// The touch preview: pressed and released looks pixel by pixel, the key codes, page jumps and
// the way back, the input box's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/hashtable.h"
#include "display/stored_page.h"
#include "display/touch_preview.h"
#include "support/flash_pictures.h"
#include "support/screen.h"

namespace quelmo::test {
namespace {

using Action = TouchRecord::Action;
constexpr uint32_t kBlack = 0xFF000000u;

struct Preview {
    explicit Preview(int width = 64, int height = 48) : s(width, height), preview(s.cmd) { s.cmd.SetPages(&pages); }
    // Presses and releases at (x, y).
    std::optional<TouchRecord> Tap(int x, int y) {
        preview.Press(x, y);
        return preview.Release(x, y);
    }
    std::vector<uint32_t> Pixels() const { return s.pixels.pixels(); }

    Screen s;
    THashTable pages;
    TouchPreview preview;
};

// Where the pressed look differs: (x, y, colour number); -1 black, -2 picture pixel from the
// down part (checked by the picture cases below).
struct LookCase {
    const char* page;
    std::vector<std::tuple<int, int, int>> pressed;
};

TEST(TouchPreview, PressedLookOfEveryDrawnStyleAndTheUpLookAfter) {
    const LookCase cases[] = {
        {"BTN(1,10,10,30,20,0,65);", {{10, 10, -1}, {30, 20, -1}}},
        {"BTN(1,10,10,30,20,1,65);", {{10, 10, 18}, {30, 20, 18}, {20, 10, 18}, {11, 11, -1}}},
        {"BTN(1,10,10,30,20,2,65);", {{10, 10, 20}, {29, 10, 20}, {10, 19, 20}, {30, 10, 19}, {10, 20, 19},
                                      {30, 20, -1}, {11, 11, -1}}},
        {"BTN(1,10,10,30,20,3,65);", {{10, 10, 18}, {11, 11, 18}, {29, 19, 18}, {12, 12, -1}}},
        {"BTN(1,10,10,30,20,4,65);", {{10, 10, 20}, {11, 11, 20}, {29, 11, 19}, {11, 19, 19}, {29, 19, -1}}},
        {"BTN(1,10,10,30,20,7,65);", {{10, 10, 40}, {11, 11, 50}}},  // no pressed look of its own
    };
    for (const LookCase& c : cases) {
        Preview p;
        p.preview.Start(c.page);
        const std::vector<uint32_t> up = p.Pixels();
        ASSERT_TRUE(p.preview.Press(15, 15)) << c.page;
        for (const auto& [x, y, colour] : c.pressed)
            EXPECT_EQ(p.s.At(x, y), colour < 0 ? kBlack : p.s.Colour(colour)) << c.page << " at " << x << "," << y;
        const Tgd::Rect r = p.preview.Repaint();
        EXPECT_EQ(r.x1, 10);
        EXPECT_EQ(r.y2, 21) << "the repaint takes the frame's far edge";
        ASSERT_TRUE(p.preview.Release(15, 15)) << c.page;
        EXPECT_EQ(p.Pixels(), up) << c.page << ": released, the up look again";
    }
}

TEST(TouchPreview, IconAndPictureZonesShowTheirDownPart) {
    Preview p;
    PutPicture(p.s.rom, 11, 40, 4, 0x100000);  // four icons of 10 x 4 across
    PutPicture(p.s.rom, 3, 40, 40, 0x110000);
    // Icon 1 up, icon 2 down; slot 1 up with the picture at (0, 0), slot 2 down with it at (2, 3).
    p.preview.Start("TICN(11,4,1);BICN(1,0,0,1,2,65);BPIC(1,0,0,3,1);BPIC(2,2,3,3,1);PBTN(2,10,20,10,8,1,2,66);");
    const std::vector<uint32_t> up = p.Pixels();
    ASSERT_EQ(p.s.At(0, 0), PictureRgb(10, 0));
    ASSERT_EQ(p.s.At(10, 20), PictureRgb(10, 20));

    ASSERT_TRUE(p.preview.Press(3, 2));
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 4; ++y) ASSERT_EQ(p.s.At(x, y), PictureRgb(20 + x, y)) << x << "," << y;
    p.preview.Release(3, 2);
    EXPECT_EQ(p.Pixels(), up);

    ASSERT_TRUE(p.preview.Press(12, 22));
    for (int x = 10; x < 20; ++x)
        for (int y = 20; y < 28; ++y) ASSERT_EQ(p.s.At(x, y), PictureRgb(x - 2, y - 3)) << x << "," << y;
    EXPECT_EQ(p.s.At(20, 20), up[20 * 64 + 20]) << "the cut stops at the zone";
    p.preview.Release(12, 22);
    EXPECT_EQ(p.Pixels(), up);
}

// Zone i (1..) is a 4 x 4 frame at x = 5 (i - 1) on the top row, with key code keys[i - 1].
std::string Keypad(const std::vector<int>& keys) {
    std::string page;
    for (size_t i = 0; i < keys.size(); ++i) {
        const int x = static_cast<int>(5 * i);
        page += "BTN(" + std::to_string(i + 1) + "," + std::to_string(x) + ",0," + std::to_string(x + 3) + ",3,1," +
                std::to_string(keys[i]) + ");";
    }
    return page;
}

TEST(TouchPreview, KeyCodesActOnTheInputBuffer) {
    const std::vector<int> keypad = {65, 66, 1, 2, 13, 0, 127, 128, 257};
    struct Case {
        std::vector<int> touches;  // keys, by position on the keypad
        std::string input;         // the buffer afterwards
        Action last;
        std::string line;          // the last touch's log line
    };
    const Case cases[] = {
        {{65, 66}, "AB", Action::kCharacter, "zone 2, key 66: 'B', input \"AB\""},
        {{65, 66, 1}, "A", Action::kBack, "zone 3, key 1: back, input \"A\""},
        {{1}, "", Action::kBack, "zone 3, key 1: back, input \"\""},
        {{65, 66, 2}, "", Action::kClear, "zone 4, key 2: clear, input \"\""},
        {{65, 66, 13}, "", Action::kInputDone, "zone 5, key 13: input done, \"AB\""},
        {{65, 0}, "A", Action::kNone, "zone 6, key 0: nothing"},
        {{127}, "", Action::kNone, "zone 7, key 127: nothing"},
        {{128}, "", Action::kNone, "zone 8, key 128: nothing"},
        {{257}, "", Action::kNone, "zone 9, key 257: nothing"},
        {std::vector<int>(16, 65), std::string(15, 'A'), Action::kRefused,
         "zone 1, key 65: 'A' refused, input \"AAAAAAAAAAAAAAA\""},
    };
    for (const Case& c : cases) {
        Preview p;
        p.preview.Start(Keypad(keypad));
        std::string label;
        for (int key : c.touches) {
            label += std::to_string(key) + " ";
            const int i = static_cast<int>(std::find(keypad.begin(), keypad.end(), key) - keypad.begin());
            ASSERT_TRUE(p.Tap(5 * i + 1, 1)) << label;
        }
        EXPECT_EQ(p.preview.Input(), c.input) << label;
        ASSERT_EQ(p.preview.Log().size(), c.touches.size()) << label;
        EXPECT_EQ(p.preview.Log().back().action, c.last) << label;
        EXPECT_EQ(DescribeTouch(p.preview.Log().back()), c.line) << label;
        EXPECT_EQ(p.preview.Page(), 0) << label;
    }
}

TEST(TouchPreview, AnInputBoxTakesItsModeAndLength) {
    Preview p;
    // A number box of three characters at (5, 20) to (60, 36).
    p.preview.Start("TSIN(16,5,20,60,3,1,1);" + Keypad({65, 49, 46}));
    ASSERT_NE(p.preview.OpenInputBox(), nullptr);
    const std::pair<int, Action> touches[] = {{0, Action::kRefused}, {1, Action::kCharacter}, {2, Action::kCharacter},
                                              {2, Action::kRefused}, {1, Action::kCharacter}, {1, Action::kRefused}};
    for (const auto& [zone, action] : touches) {
        const auto r = p.Tap(5 * zone + 1, 1);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->action, action) << DescribeTouch(*r);
    }
    EXPECT_EQ(p.preview.Input(), "1.1");
    EXPECT_EQ(DescribeTouch(p.preview.Log().back()),
              "zone 2, key 49: '1' refused, input \"1.1\" (input box 5,20 to 60,36)");
}

TEST(TouchPreview, JumpsShowTheStoredPageAloneAndBackReturns) {
    Preview p;
    p.pages.SetValue("pgcn2", "SBC(4);BOXF(0,0,20,20,2);BTN(1,30,30,40,40,1,129);BTN(2,50,30,60,40,1,200);");
    p.pages.SetValue("pgcn71", "TSIN(16,0,0,40,5,2,1);");
    // The first screen leaves state behind that page 3 must not inherit.
    const std::string start = "SCC(2,31);SXY(5,5);BOXF(0,0,10,10,3);TICN(1,1,1);BTN(3,40,0,50,10,1,131);";
    p.preview.Start(start);
    const std::vector<uint32_t> first = p.Pixels();

    auto r = p.Tap(45, 5);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->action, Action::kJump);
    EXPECT_EQ(r->page, 3);
    EXPECT_FALSE(r->empty_page);
    EXPECT_EQ(DescribeTouch(*r), "zone 3, key 131: page 3");
    EXPECT_EQ(p.preview.Page(), 3);
    const Tgd::Rect all = p.preview.Repaint();
    EXPECT_EQ(all.x2, 64);
    EXPECT_EQ(all.y2, 48);
    Screen alone(64, 48);
    RunPageAlone(alone.cmd, p.pages.GetValue("pgcn2"));
    EXPECT_EQ(p.Pixels(), alone.pixels.pixels()) << "page 3 as it shows on its own";
    const std::vector<uint32_t> page3 = p.Pixels();

    r = p.Tap(35, 35);  // 129: page 1, which has no statements
    ASSERT_TRUE(r);
    EXPECT_EQ(DescribeTouch(*r), "zone 1, key 129: page 1 (empty)");
    for (uint32_t px : p.Pixels()) ASSERT_EQ(px, kBlack);

    EXPECT_TRUE(p.preview.Back());
    EXPECT_EQ(p.preview.Page(), 3);
    EXPECT_EQ(p.Pixels(), page3);
    EXPECT_TRUE(p.preview.Back());
    EXPECT_EQ(p.preview.Page(), 0);
    EXPECT_EQ(p.Pixels(), first);
    EXPECT_FALSE(p.preview.Back());
    EXPECT_FALSE(p.preview.CanGoBack());

    // A page that opens an input box empties the buffer, as TSIN does on the module.
    p.preview.Start(Keypad({65, 200}));
    p.Tap(1, 1);
    EXPECT_EQ(p.preview.Input(), "A");
    r = p.Tap(6, 1);
    EXPECT_EQ(r->page, 72);
    EXPECT_EQ(p.preview.Input(), "");
    ASSERT_TRUE(r->box);
    EXPECT_EQ(r->box->x2, 40);
}

TEST(TouchPreview, FindingTheZoneUnderTheMouse) {
    Preview p;
    // Zone 2 lies over zone 1; zone 3 reaches upward (y2 above y1); zone 4 is cleared by CLS.
    p.preview.Start("BTN(4,0,40,10,47,1,65);CLS(0);BTN(2,10,10,20,20,1,66);BTN(1,15,15,30,20,1,65);"
                    "BTN(3,40,30,50,20,1,67);");
    const std::tuple<int, int, int> points[] = {
        {10, 10, 1}, {20, 20, 0}, {30, 20, 0}, {31, 20, -1}, {9, 10, -1}, {16, 16, 0},
        {45, 25, 2}, {45, 20, 2}, {45, 31, -1}, {5, 45, -1}};
    for (const auto& [x, y, zone] : points) EXPECT_EQ(p.preview.ZoneAt(x, y), zone) << x << "," << y;

    // Released off the zone: the up look comes back, the key code does nothing.
    const std::vector<uint32_t> up = p.Pixels();
    EXPECT_FALSE(p.preview.Press(60, 45));
    EXPECT_FALSE(p.preview.Release(60, 45));
    ASSERT_TRUE(p.preview.Press(12, 12));
    const auto r = p.preview.Release(0, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->action, Action::kCancelled);
    EXPECT_EQ(p.preview.Input(), "");
    EXPECT_EQ(p.Pixels(), up);
}

}  // namespace
}  // namespace quelmo::test
