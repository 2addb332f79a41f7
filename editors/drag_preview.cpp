/*
 * Keep copies the screen's pixels row by row into kept_ and marks the screen exact. Show collects
 * the parts every frame will draw and restores the kept pixels under the parts drawn last time, or
 * over the whole screen after ScreenChanged. It then draws the frames through screen_ and
 * remembers their parts for the next call.
 */
#include "editors/drag_preview.h"

#include <algorithm>

namespace quelmo {

void DragPreview::Keep(Framebuffer screen) {
    screen_ = screen;
    kept_.resize(static_cast<size_t>(screen.width) * screen.height);
    for (int y = 0; y < screen.height; ++y)
        std::copy_n(screen.Row(y), screen.width, kept_.begin() + static_cast<ptrdiff_t>(y) * screen.width);
    drawn_.clear();
    exact_ = true;
}

void DragPreview::PutBack(const FrameBox& part) {
    const int left = std::max(part.x1, 0), right = std::min(part.x2, screen_.width - 1);
    const int top = std::max(part.y1, 0), bottom = std::min(part.y2, screen_.height - 1);
    for (int y = top; y <= bottom && left <= right; ++y)
        std::copy_n(kept_.begin() + static_cast<ptrdiff_t>(y) * screen_.width + left, right - left + 1,
                    screen_.Row(y) + left);
}

namespace {

// The smallest box holding every part.
template <class Parts>
FrameBox Around(const Parts& parts, FrameBox box) {
    for (const FrameBox& p : parts) {
        box.x1 = std::min(box.x1, p.x1);
        box.y1 = std::min(box.y1, p.y1);
        box.x2 = std::max(box.x2, p.x2);
        box.y2 = std::max(box.y2, p.y2);
    }
    box.w = box.x2 - box.x1;
    box.h = box.y2 - box.y1;
    return box;
}

}  // namespace

FrameBox DragPreview::Show(const std::vector<const TAXclass*>& frames) {
    std::vector<FrameBox> parts;
    for (const TAXclass* f : frames) {
        const auto p = f->DrawnParts();
        parts.insert(parts.end(), p.begin(), p.end());
    }
    if (parts.empty()) return {};
    FrameBox changed = Around(parts, parts[0]);
    // Restoring happens only when a picture of the screen's current size is kept and has pixels;
    // otherwise frames are drawn over whatever is there.
    if (kept_.size() == static_cast<size_t>(screen_.width) * screen_.height && screen_.pixels) {
        if (!exact_) {
            // Unknown drawing may be anywhere, so the whole screen is restored and reported as
            // changed.
            PutBack({0, 0, screen_.width - 1, screen_.height - 1, screen_.width - 1, screen_.height - 1});
            changed = {0, 0, screen_.width - 1, screen_.height - 1, screen_.width - 1, screen_.height - 1};
        } else if (!drawn_.empty()) {
            for (const FrameBox& p : drawn_) PutBack(p);
            // The changed box also covers where the frames were, so old parts at x 10..20 and new
            // ones at 30..40 give 10..40.
            changed = Around(drawn_, changed);
        }
        exact_ = true;
    }
    for (const TAXclass* f : frames) f->DrawFrame();
    drawn_ = std::move(parts);
    return changed;
}

}  // namespace quelmo
