#include "editors/edit_area.h"

#include <gtest/gtest.h>

namespace quelmo {
namespace {

// The views of both editors follow the area: they hear of every change, and only of changes,
// so a view that puts back what it was told does not start a second round.
TEST(EditArea, TellsItsViewsOfEveryChangeAndOnlyOfChanges) {
    EditArea area;
    EXPECT_EQ(area.Text(), EditArea::kInitialText);
    int told = 0;
    const Subscription view = area.Changed.Subscribe([&] { ++told; });
    area.SetText("CLS(0);\r\nBOX(0,0,9,9,1);");
    area.SetText("CLS(0);\r\nBOX(0,0,9,9,1);");
    EXPECT_EQ(told, 1);
    area.SetText("CLS(0);?", false);
    EXPECT_FALSE(area.Exact());
    area.SetText("CLS(0);?");
    EXPECT_TRUE(area.Exact()) << "the same bytes, now meant as typed";
    EXPECT_EQ(told, 3);
}

}  // namespace
}  // namespace quelmo
