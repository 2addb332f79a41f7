#include "editors/axclass.h"

#include <algorithm>
#include <array>

#include "core/catalogue.h"
#include "core/gbk.h"
#include "editors/statement_help.h"
#include "display/tcmd.h"
#include "display/text.h"

namespace quelmo {
namespace {

constexpr uint32_t kSelectedPen = Rgb(255, 0, 0);
constexpr uint32_t kPen = Rgb(255, 255, 255);
constexpr uint32_t kLabelBackground = Rgb(0, 255, 255);
constexpr uint32_t kLabelInk = Rgb(0, 0, 0);
constexpr int kCellWidth = 6;
constexpr int kCellHeight = 9;  // a row of padding above the 7 glyph rows and a descender row

void Put(Framebuffer fb, int x, int y, uint32_t rgb) {
    if (fb.Contains(x, y)) fb.Row(y)[x] = rgb;
}

// Pixels left..right (both included) of row y, as far as they lie on the screen.
void Span(Framebuffer fb, int left, int right, int y, uint32_t rgb) {
    if (static_cast<unsigned>(y) >= static_cast<unsigned>(fb.height)) return;
    left = std::max(left, 0);
    right = std::min(right, fb.width - 1);
    if (left <= right) std::fill_n(fb.Row(y) + left, right - left + 1, rgb);
}

// A horizontal or vertical line from (xa, ya) towards (xb, yb), the end pixel not set.
void StraightLine(Framebuffer fb, int xa, int ya, int xb, int yb, uint32_t rgb) {
    if (ya == yb) {
        if (xa != xb) Span(fb, xb > xa ? xa : xb + 1, xb > xa ? xb - 1 : xa, ya, rgb);
    } else if (xa == xb) {
        const int top = yb > ya ? ya : yb + 1, bottom = yb > ya ? yb - 1 : ya;
        if (static_cast<unsigned>(xa) < static_cast<unsigned>(fb.width))
            for (int y = std::max(top, 0); y <= std::min(bottom, fb.height - 1); ++y) fb.Row(y)[xa] = rgb;
    } else {
        Put(fb, xa, ya, rgb);  // only straight lines are drawn here: a slanted one is its first pixel
    }
}

}  // namespace

int DrawSmallText(Framebuffer fb, int x, int y, std::string_view text, uint32_t ink, uint32_t background) {
    const int width = static_cast<int>(text.size()) * kCellWidth + 1;
    for (int row = 0; row < kCellHeight; ++row) Span(fb, x, x + width - 1, y + row, background);
    for (size_t i = 0; i < text.size(); ++i) {
        // The screen's own 5 x 7 set, one byte a column, bit 0 at the top.
        const uint8_t* columns = text::Asc12Glyph(static_cast<uint8_t>(text[i]));
        const int left = x + 1 + static_cast<int>(i) * kCellWidth;
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < kCellHeight - 1; ++row)
                if ((columns[col] >> row) & 1) Put(fb, left + col, y + 1 + row, ink);
    }
    return width;
}

void TAXclass::SetStatement(std::string_view text) {
    statement.assign(text);
    // A frame keeps its line from one run to the next: the label and the type (a catalogue
    // lookup) are worked out again only when the line changed.
    if (named_ && text == *named_) return;
    named_ = std::string(text);
    if (!text.empty() && text.front() == '[') {
        static const std::string kGroupLabel = Utf8ToGbk("控件");
        label = kGroupLabel;
        type = Tcmd::kTypeNoBounds;
        return;
    }
    label.assign(Tcmd::StatementName(text));
    type = Catalogue::Shared().Type(label);
    if (type == Tcmd::kTypeNone) type = Tcmd::kTypeNoBounds;
}

void TAXclass::Render(int mode) {
    if (statement.empty()) return;
    if (mode == kRunAndFrame || mode == kRunOnly) {
        if (statement.front() == '[')
            cmd_->RunText(std::string_view(statement).substr(1, statement.size() >= 2 ? statement.size() - 2 : 0));
        else
            cmd_->RunStatement(statement);
        const auto b = cmd_->Bounds();
        x1 = b.x1;
        y1 = b.y1;
        x2 = b.x2;
        y2 = b.y2;
        w = x2 - x1;
        h = y2 - y1;
    }
    if (mode == kRunAndFrame || mode == kFrameOnly) DrawFrame();
}

void TAXclass::DrawFrame() const {
    if (type == Tcmd::kTypeNoBounds) return;
    const uint32_t pen = selected ? kSelectedPen : kPen;
    StraightLine(canvas_, x1, y1, x2, y1, pen);
    StraightLine(canvas_, x2, y1, x2, y2, pen);
    StraightLine(canvas_, x2, y2, x1, y2, pen);
    StraightLine(canvas_, x1, y2, x1, y1, pen);
    if (labelled) DrawSmallText(canvas_, x1 + 1, y1 + 1, label, kLabelInk, kLabelBackground);
}

std::array<FrameBox, 5> TAXclass::DrawnParts() const {
    auto part = [](int left, int top, int right, int bottom) {
        return FrameBox{left, top, right - left, bottom - top, right, bottom};
    };
    const int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
    // The label's cells start at (x1 + 1, y1 + 1): a background column on each side of the glyphs.
    const FrameBox label_part = labelled ? part(x1 + 1, y1 + 1, x1 + static_cast<int>(label.size()) * kCellWidth + 1, y1 + kCellHeight)
                                         : part(x1, y1, x1, y1);
    return {part(left, y1, right, y1), part(left, y2, right, y2), part(x1, top, x1, bottom), part(x2, top, x2, bottom),
            label_part};
}

int TAXclass::HitTest(int x, int y) const {
    const int k = type;
    if (k == Tcmd::kTypeNoBounds) return kNoZone;
    if (x1 <= x && x < x2 - kEdgeReach && y1 <= y && y < y2 - kEdgeReach) return kMoveZone;
    const bool right_edge = k == 1 || k == 4 || k == 5;
    const bool bottom_edge = k == 1 || k == 5;
    if (right_edge && x2 - kEdgeReach < x && x < x2 + kEdgeReach && y1 <= y && y < y2) return kRightEdge;
    if (bottom_edge && y2 - kEdgeReach < y && y < y2 + kEdgeReach && x1 <= x && x < x2) return kBottomEdge;
    return kNoZone;
}

void TAXclass::Regenerate(const ParameterGrid& grid) {
    cmd_->SetBounds({x1, y1, x2, y2});
    state_->width_value = w;
    state_->height_value = h;
    statement = RebuildStatement(*cmd_, *state_, statement, grid);
}

}  // namespace quelmo
