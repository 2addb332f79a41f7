/*
 * Builds the graph of which stored page leads to which, and prints it as text or as a Graphviz
 * digraph. BuildPageFlow uses one Tcmd to read each non-empty page's SPG and MENU statements, and
 * runs the page with another to collect the jump zones it leaves. It then marks jumps to empty
 * pages and pages nothing reaches. FlowText and FlowDot only read the resulting nodes and edges,
 * finding targets through PageFlow::Node.
 */
#include "editors/page_flow.h"

#include <algorithm>
#include <array>

#include "core/hashtable.h"
#include "display/framebuffer.h"
#include "display/stored_page.h"
#include "display/tcmd.h"
#include "display/touch_preview.h"
#include "flash/layout.h"

namespace quelmo {
namespace {

using Kind = FlowEdge::Kind;

// Reads the `index`-th integer argument (from 0) of a statement whose arguments start at `pos`.
int Argument(Tcmd& reader, std::string_view statement, int pos, int index) {
    reader.SetStatement(statement);
    reader.SetPos(pos);
    // Skips the `index` integers before the wanted one: for MENU, index 10 discards ten and
    // returns the eleventh.
    for (int i = 0; i < index; ++i) reader.ReadInt();
    return reader.ReadInt();
}

// Page numbers are 1-based as the user sees them; 0 or anything above the page count gives no
// edge.
bool IsPage(int n) { return n >= 1 && n <= flash::kPageCount; }

std::string Caption(const FlowNode& node) { return std::to_string(node.page) + ":" + node.name; }

// A DOT string's text: quotes and backslashes escaped, control bytes dropped. Both bytes of a
// GBK character are taken as they are (the second may be a backslash's byte).
std::string DotQuoted(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80) {
            out.push_back(text[i]);
            // The bound check keeps a lead byte at the very end from reading past the text; that
            // byte alone is copied.
            if (i + 1 < text.size()) out.push_back(text[++i]);
        } else if (b == '"' || b == '\\') {
            out.push_back('\\');
            out.push_back(text[i]);
        } else if (b >= 0x20) {
            out.push_back(text[i]);
        }
    }
    return out + "\"";
}

std::string EdgeLabel(const FlowEdge& e) {
    switch (e.kind) {
        case Kind::kTouch: return "zone " + std::to_string(e.zone);
        case Kind::kSpg: return "SPG";
        case Kind::kMenu: return "menu";
    }
    // Reached only for a kind outside the three cases.
    return {};
}

}  // namespace

const FlowNode* PageFlow::Node(int page) const {
    for (const FlowNode& n : nodes)
        if (n.page == page) return &n;
    // A linear search; null when the page is not among the nodes, which FlowText answers by
    // printing the bare number before the colon.
    return nullptr;
}

PageFlow BuildPageFlow(const Trom& rom, const THashTable& store, int screen_width, int screen_height) {
    std::array<std::string, flash::kPageCount> texts;
    std::array<bool, flash::kPageCount> empty{};
    for (int n = 0; n < flash::kPageCount; ++n) {
        texts[static_cast<size_t>(n)] = store.GetValue(flash::PageTextKey(n));
        // Emptiness is found for all pages up front: it decides which pages are scanned, and later
        // which edges point at empty pages.
        empty[static_cast<size_t>(n)] = PageIsEmpty(texts[static_cast<size_t>(n)]);
    }
    // A size of zero or less becomes 1, so the pixel buffer is never zero-sized.
    PixelBuffer screen(std::max(screen_width, 1), std::max(screen_height, 1));
    // `cmd` runs pages on `screen`; `reader` only parses arguments, and each Argument call sets
    // its statement and position anew.
    Tcmd cmd(rom), reader(rom);
    cmd.Screen().SetSurface(screen.View());
    cmd.SetPages(&store);

    PageFlow flow;
    for (int n = 0; n < flash::kPageCount; ++n) {
        const std::string& text = texts[static_cast<size_t>(n)];
        if (empty[static_cast<size_t>(n)]) continue;
        const int page = n + 1;
        Tcmd::ForEachStatement(text, [&](std::string_view statement) {
            const std::string_view name = Tcmd::StatementName(statement);
            if (name == "SPG") {
                // SPG's target is its first integer argument, read from byte 5 of the statement;
                // MENU's is its eleventh, read from byte 6.
                const int to = Argument(reader, statement, 5, 0);
                if (IsPage(to)) flow.edges.push_back({page, to, Kind::kSpg, 0, false});
            } else if (name == "MENU") {
                const int to = Argument(reader, statement, 6, 10);
                if (IsPage(to)) flow.edges.push_back({page, to, Kind::kMenu, 0, false});
            }
        });
        // The zones the page leaves behind when it has run.
        RunPageAlone(cmd, text);
        const auto& zones = cmd.Screen().widgets.zones;
        for (int k = 0; k < kHotZones; ++k) {
            const HotZone& z = zones[static_cast<size_t>(k)];
            // A zone counts only when it has a width and its key lies in the jump range. Its
            // target is the key less kJumpBase, and its zone number is k + 1, so slot k = 1 is
            // shown as zone 2.
            if (z.w != 0 && z.key >= touch::kFirstJump && z.key <= touch::kLastJump)
                flow.edges.push_back({page, z.key - touch::kJumpBase, Kind::kTouch, k + 1, false});
        }
    }
    std::array<bool, flash::kPageCount> reached{}, target{};
    for (FlowEdge& e : flow.edges) {
        e.to_empty = empty[static_cast<size_t>(e.to - 1)];
        target[static_cast<size_t>(e.to - 1)] = true;
        // Menu items and a page jumping to itself do not make a page reached. Every edge still
        // marks its target, so an empty page pointed at only by a menu still becomes a node.
        if (e.kind != Kind::kMenu && e.to != e.from) reached[static_cast<size_t>(e.to - 1)] = true;
    }
    for (int n = 0; n < flash::kPageCount; ++n) {
        const bool is_empty = empty[static_cast<size_t>(n)];
        if (is_empty && !target[static_cast<size_t>(n)]) continue;
        FlowNode node;
        node.page = n + 1;
        node.name = store.GetValue(flash::PageNameKey(n));
        node.empty = is_empty;
        // Page 1 (n == 0) is the start and is never marked unreached.
        node.unreached = n != 0 && !reached[static_cast<size_t>(n)];
        flow.nodes.push_back(std::move(node));
    }
    return flow;
}

std::string FlowText(const PageFlow& flow) {
    std::string out;
    for (const FlowNode& node : flow.nodes) {
        out += Caption(node);
        if (node.empty) out += " (empty page)";
        if (node.unreached) out += " (nothing jumps here)";
        out += "\n";
        for (const FlowEdge& e : flow.edges) {
            if (e.from != node.page) continue;
            const FlowNode* to = flow.Node(e.to);
            out += "  " + EdgeLabel(e) + " -> " + (to ? Caption(*to) : std::to_string(e.to) + ":");
            if (e.to_empty) out += " (empty page)";
            out += "\n";
        }
    }
    return out;
}

std::string FlowDot(const PageFlow& flow) {
    std::string out = "digraph pages {\n  node [shape=box, fontname=\"sans\"];\n  edge [fontname=\"sans\", fontsize=10];\n";
    for (const FlowNode& node : flow.nodes) {
        out += "  p" + std::to_string(node.page) + " [label=" + DotQuoted(Caption(node));
        // Only one of the empty and unreached branches below is taken, so an empty page is drawn
        // red even when nothing jumps to it.
        if (node.page == 1) out += ", style=bold";
        if (node.empty)
            out += ", color=red, fontcolor=red, style=dashed";
        else if (node.unreached)
            out += ", color=gray50, fontcolor=gray40, style=dashed";
        out += "];\n";
    }
    for (const FlowEdge& e : flow.edges) {
        out += "  p" + std::to_string(e.from) + " -> p" + std::to_string(e.to) + " [label=" + DotQuoted(EdgeLabel(e));
        // Menu edges are dotted with a hollow arrowhead, which sets them apart from real jumps.
        if (e.kind == Kind::kMenu) out += ", style=dotted, arrowhead=empty";
        if (e.to_empty) out += ", color=red, fontcolor=red";
        out += "];\n";
    }
    return out + "}\n";
}

}  // namespace quelmo
