#pragma once
// The page flow: which stored page can lead to which. Each page is run on its own (as
// `quelmo page render` runs it) and its jumps are read off what it leaves behind and what it
// says: a touch zone whose key code is 129..256 leads to page code - 128, a SPG(n) statement to
// page n. A MENU statement's item page is shown too, but it is no jump. Pages that no other page
// jumps to (page 1, the start, aside) and jumps to pages without statements are marked.
#include <string>
#include <vector>

namespace quelmo {

class THashTable;
class Trom;

struct FlowNode {
    int page = 0;           // 1..128
    std::string name;       // GBK, the page's name
    bool empty = false;     // no statements: only here because something jumps to it
    bool unreached = false; // not page 1, and no other page jumps to it
};

struct FlowEdge {
    enum class Kind { kTouch, kSpg, kMenu };
    int from = 0;  // page numbers, 1..128
    int to = 0;
    Kind kind = Kind::kTouch;
    int zone = 0;             // kTouch: the zone, numbered 1..32 as the statements number them
    bool to_empty = false;    // the target page has no statements
};

struct PageFlow {
    std::vector<FlowNode> nodes;  // the pages with statements and the empty pages jumped to, in order
    std::vector<FlowEdge> edges;  // by page, then in the order the page makes them
    const FlowNode* Node(int page) const;
};

// The pages come from `store` (pgcn0..pgcn127, page0..page127); zones and pictures are read over
// `rom` on a screen of the given size.
PageFlow BuildPageFlow(const Trom& rom, const THashTable& store, int screen_width = 320, int screen_height = 240);

// One block a page: its caption, then a line for each way out, for example
//   1:home
//     zone 2 -> 3:settings
//     SPG -> 9: (empty page)
// A page nothing jumps to says so after its caption. GBK, lines ended by LF.
std::string FlowText(const PageFlow& flow);
// The same as a Graphviz digraph: the start page bold, pages nothing jumps to dashed and grey,
// empty pages and the jumps to them red, menu item pages dotted. GBK.
std::string FlowDot(const PageFlow& flow);

}  // namespace quelmo
