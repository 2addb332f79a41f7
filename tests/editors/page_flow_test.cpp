// The page flow: jumps read off the zones a page leaves and its SPG statements, and the marks.
#include <gtest/gtest.h>

#include "core/gbk.h"
#include "core/hashtable.h"
#include "editors/page_flow.h"
#include "flash/layout.h"
#include "flash/trom.h"

namespace quelmo::test {
namespace {

// Page numbers here count from 1, while the store's keys count from 0.
void Page(THashTable& store, int page, std::string_view name, std::string_view text) {
    store.SetValue(flash::PageNameKey(page - 1), name);
    store.SetValue(flash::PageTextKey(page - 1), text);
}

// Page 7 holds only line breaks and gets no node, page 8 is never stored, and page 9 is empty but
// still reached from page 4.
TEST(PageFlow, JumpsMarksAndTheirText) {
    Trom rom;
    THashTable store;
    Page(store, 1, "home",
         "CLS(0);BTN(1,0,0,10,10,1,130);BTN(2,20,0,30,10,1,65);SPG(4);MENU(0,0,10,10,0,0,0,16,0,2,5,1);");
    // Zones 32 and 3 go with the CLS after them; SPG(0) and SPG(129) lead nowhere.
    Page(store, 2, "menu", "BTN(0,0,0,10,10,1,129);BTN(3,0,0,10,10,1,137);CLS(0);BTN(4,0,0,10,10,1,131);");
    Page(store, 3, "three", "BOX(0,0,5,5,1);SPG(2);SPG(0);SPG(129);BTN(1,0,0,5,5,1,131);");
    Page(store, 4, "four", "BTN(9,0,0,5,5,1,137);");
    Page(store, 5, "items", "MDF(1,0,'a');");
    Page(store, 6, "alone", "BOX(0,0,1,1,1);");
    Page(store, 7, "line breaks only", "\r\n");
    Page(store, 9, "nine", "");

    const PageFlow flow = BuildPageFlow(rom, store);
    EXPECT_EQ(FlowText(flow),
              "1:home\n"
              "  SPG -> 4:four\n"
              "  menu -> 5:items\n"
              "  zone 1 -> 2:menu\n"
              "2:menu\n"
              "  zone 4 -> 3:three\n"
              "3:three\n"
              "  SPG -> 2:menu\n"
              "  zone 1 -> 3:three\n"
              "4:four\n"
              "  zone 9 -> 9:nine (empty page)\n"
              "5:items (nothing jumps here)\n"
              "6:alone (nothing jumps here)\n"
              "9:nine (empty page)\n");
    // `Node` looks a page up by its number and gives null when that page has no node.
    const FlowNode* nine = flow.Node(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_TRUE(nine->empty);
    EXPECT_FALSE(nine->unreached);
    EXPECT_EQ(flow.Node(7), nullptr);
    // The seven edges are the indented lines of the expected text.
    EXPECT_EQ(flow.edges.size(), 7u);
}

// Page 1 has no jumps into it yet is not marked unreached, while page 2's jump to itself does not
// count as reaching it.
TEST(PageFlow, AnUnreachedStartPageIsNotMarkedNorAPageThatOnlyJumpsToItself) {
    Trom rom;
    THashTable store;
    Page(store, 1, "start", "BOX(0,0,1,1,1);");
    Page(store, 2, "loop", "SPG(2);");
    const PageFlow flow = BuildPageFlow(rom, store);
    ASSERT_EQ(flow.nodes.size(), 2u);
    EXPECT_FALSE(flow.nodes[0].unreached);
    EXPECT_TRUE(flow.nodes[1].unreached);
}

// The button on page 1 that leads to page 3, which was never stored, is drawn red, and so is page
// 3's dashed node; page 1 is bold.
TEST(PageFlow, DotNamesEscapedAndMarksStyled) {
    Trom rom;
    THashTable store;
    // A name with a quote, a backslash and a GBK character whose second byte is a backslash's.
    const std::string name = std::string("a\"b\\c") + "\x81\x5C";
    Page(store, 1, name, "BTN(1,0,0,5,5,1,130);BTN(2,0,0,5,5,1,131);");
    Page(store, 2, "x", "SPG(1);");
    const std::string dot = FlowDot(BuildPageFlow(rom, store));
    EXPECT_EQ(dot,
              "digraph pages {\n"
              "  node [shape=box, fontname=\"sans\"];\n"
              "  edge [fontname=\"sans\", fontsize=10];\n"
              "  p1 [label=\"1:a\\\"b\\\\c\x81\x5C\", style=bold];\n"
              "  p2 [label=\"2:x\"];\n"
              "  p3 [label=\"3:\", color=red, fontcolor=red, style=dashed];\n"
              "  p1 -> p2 [label=\"zone 1\"];\n"
              "  p1 -> p3 [label=\"zone 2\", color=red, fontcolor=red];\n"
              "  p2 -> p1 [label=\"SPG\"];\n"
              "}\n");
}

}  // namespace
}  // namespace quelmo::test
