/*
 * Keeps the text and its exactness; Changed fires only when either differs.
 */
#include "editors/edit_area.h"

#include <utility>

namespace quelmo {

void EditArea::SetText(std::string gbk, bool exact) {
    if (gbk == text_ && exact == exact_) return;
    text_ = std::move(gbk);
    exact_ = exact;
    Changed.Notify();
}

}  // namespace quelmo
