#include "editors/drag_preview.h"

#include <algorithm>

namespace quelmo {

void DragPreview::Keep(Framebuffer screen) {
    screen_ = screen;
    kept_.resize(static_cast<size_t>(screen.width) * screen.height);
    for (int y = 0; y < screen.height; ++y)
        std::copy_n(screen.Row(y), screen.width, kept_.begin() + static_cast<ptrdiff_t>(y) * screen.width);
    drawn_.reset();
    exact_ = true;
}

void DragPreview::PutBack(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, screen_.width - 1);
    bottom = std::min(bottom, screen_.height - 1);
    for (int y = top; y <= bottom && left <= right; ++y)
        std::copy_n(kept_.begin() + static_cast<ptrdiff_t>(y) * screen_.width + left, right - left + 1,
                    screen_.Row(y) + left);
}

FrameBox DragPreview::Show(const TAXclass& frame) {
    const FrameBox whole{0, 0, screen_.width - 1, screen_.height - 1, screen_.width - 1, screen_.height - 1};
    FrameBox changed = frame.DrawnArea();
    if (kept_.size() == static_cast<size_t>(screen_.width) * screen_.height && screen_.pixels) {
        if (!exact_) {
            PutBack(0, 0, screen_.width - 1, screen_.height - 1);
            changed = whole;
        } else if (drawn_) {
            PutBack(drawn_->x1, drawn_->y1, drawn_->x2, drawn_->y2);
            const int left = std::min(changed.x1, drawn_->x1), top = std::min(changed.y1, drawn_->y1);
            const int right = std::max(changed.x2, drawn_->x2), bottom = std::max(changed.y2, drawn_->y2);
            changed = {left, top, right - left, bottom - top, right, bottom};
        }
        exact_ = true;
    }
    frame.DrawFrame();
    drawn_ = frame.DrawnArea();
    return changed;
}

}  // namespace quelmo
