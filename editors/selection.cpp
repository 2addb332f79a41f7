/*
 * Keeps the selected lines sorted and without duplicates, which Add, Toggle and Contains rely on
 * through binary search, beside an anchor that is -1 when there is none.
 */
#include "editors/selection.h"

#include <algorithm>

namespace quelmo {

void Selection::Add(int line) {
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), line);
    if (at == lines_.end() || *at != line) lines_.insert(at, line);
}

void Selection::Set(int line) {
    lines_.clear();
    anchor_ = -1;
    if (line < 0) return;
    lines_.push_back(line);
    anchor_ = line;
}

void Selection::Toggle(int line) {
    if (line < 0) return;
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), line);
    if (at != lines_.end() && *at == line) {
        lines_.erase(at);
        // Taking out the anchor leaves no anchor, so a later Shift+click acts as a plain click.
        if (anchor_ == line) anchor_ = -1;
        return;
    }
    lines_.insert(at, line);
    anchor_ = line;
}

void Selection::ExtendTo(int line, bool add) {
    if (line < 0) return;
    if (anchor_ < 0) return Set(line);
    if (!add) lines_.clear();
    for (int i = std::min(anchor_, line); i <= std::max(anchor_, line); ++i) Add(i);
}

void Selection::Band(const std::vector<TAXclass>& frames, size_t count, const Box& band, bool add) {
    const Box b{std::min(band.x1, band.x2), std::min(band.y1, band.y2), std::max(band.x1, band.x2),
                std::max(band.y1, band.y2)};
    if (!add) {
        lines_.clear();
        anchor_ = -1;
    }
    const size_t n = std::min(count, frames.size());
    for (size_t i = 0; i < n; ++i) {
        const TAXclass& f = frames[i];
        if (!CanMove(f)) continue;
        if (b.x1 <= f.x1 && f.x2 <= b.x2 && b.y1 <= f.y1 && f.y2 <= b.y2) {
            Add(static_cast<int>(i));
            // Frames are visited in line order, so with no anchor the lowest caught line becomes
            // it.
            if (anchor_ < 0) anchor_ = static_cast<int>(i);
        }
    }
}

void Selection::SetRange(int first, int count) {
    lines_.clear();
    anchor_ = -1;
    if (first < 0 || count <= 0) return;
    for (int i = 0; i < count; ++i) lines_.push_back(first + i);
    anchor_ = first;
}

void Selection::Clear() {
    lines_.clear();
    anchor_ = -1;
}

void Selection::Inserted(int at, int count) {
    for (int& line : lines_)
        if (line >= at) line += count;
    // Adding the same count to every line at or after `at` keeps the order.
    if (anchor_ >= at) anchor_ += count;
}

void Selection::Removed(const std::vector<int>& removed) {
    std::vector<int> gone(removed);
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    auto shifted = [&](int line) {
        if (std::binary_search(gone.begin(), gone.end(), line)) return -1;
        // A kept line drops by the number of removed lines below it: with 2 and 5 removed, 7
        // becomes 5 and 4 becomes 3; a removed line or anchor gives -1.
        return line - static_cast<int>(std::lower_bound(gone.begin(), gone.end(), line) - gone.begin());
    };
    std::vector<int> kept;
    for (int line : lines_)
        if (const int s = shifted(line); s >= 0) kept.push_back(s);
    lines_ = std::move(kept);
    anchor_ = anchor_ >= 0 ? shifted(anchor_) : -1;
}

bool Selection::Contains(int line) const { return std::binary_search(lines_.begin(), lines_.end(), line); }

}  // namespace quelmo
