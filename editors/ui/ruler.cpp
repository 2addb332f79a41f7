#include "editors/ui/ruler.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "editors/ruler.h"

namespace quelmo::ui {
namespace {

constexpr int kMajorTick = 10, kMinorTick = 4;
const QColor kBackground(236, 236, 236);
const QColor kInk(60, 60, 60);

}  // namespace

Ruler::Ruler(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
    setObjectName(orientation == Qt::Horizontal ? "topruler" : "leftruler");
    setAccessibleName(orientation == Qt::Horizontal ? tr("ruler along the top") : tr("ruler along the left"));
    QFont f = font();
    f.setPixelSize(9);
    setFont(f);
}

void Ruler::SetScale(int origin, int zoom, int length) {
    if (origin == origin_ && zoom == zoom_ && length == length_) return;
    origin_ = origin;
    zoom_ = std::max(zoom, 1);
    length_ = length;
    update();
}

void Ruler::SetPointer(int at) {
    if (at == pointer_) return;
    // Only the marks' columns are painted again, as the pointer moves at every step of a drag.
    auto mark = [this](int pixel) {
        const int along = origin_ + pixel * zoom_ + zoom_ / 2;
        return orientation_ == Qt::Horizontal ? QRect(along, 0, 1, height()) : QRect(0, along, width(), 1);
    };
    if (pointer_ >= 0) update(mark(pointer_));
    pointer_ = at;
    if (pointer_ >= 0) update(mark(pointer_));
}

QSize Ruler::sizeHint() const {
    return orientation_ == Qt::Horizontal ? QSize(200, kThickness) : QSize(kThickness, 200);
}

void Ruler::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRegion(event->region());
    p.fillRect(rect(), kBackground);
    const bool across = orientation_ == Qt::Horizontal;
    const int depth = across ? height() : width();
    // Each tick is one desktop pixel at the left (top) edge of its module pixel, standing on the
    // edge that faces the screen; every line is a whole pixel, so nothing blurs at any zoom.
    auto line = [&](int along, int from, int to, const QColor& c) {
        if (across)
            p.fillRect(QRect(along, from, 1, to - from), c);
        else
            p.fillRect(QRect(from, along, to - from, 1), c);
    };
    if (across)
        p.fillRect(QRect(0, depth - 1, width(), 1), kInk);
    else
        p.fillRect(QRect(depth - 1, 0, 1, height()), kInk);
    p.setPen(kInk);
    // Labels reach this far past their tick; ticks wholly outside the part to paint are skipped.
    const int label_reach = fontMetrics().horizontalAdvance(QString::number(length_)) + 4;
    const QRect dirty = event->rect();
    const int first = across ? dirty.left() - label_reach : dirty.top() - fontMetrics().height() - 2;
    const int last = across ? dirty.right() : dirty.bottom();
    for (const RulerTick& t : RulerTicks(length_, zoom_)) {
        const int at = origin_ + t.at * zoom_;
        if (at < first || at > last) continue;
        line(at, depth - (t.major ? kMajorTick : kMinorTick), depth, kInk);
        if (!t.major) continue;
        const QString label = QString::number(t.at);
        if (across)
            p.drawText(QPoint(at + 2, depth - kMajorTick + 1), label);
        else
            p.drawText(QPoint(1, at + fontMetrics().ascent() + 1), label);
    }
    if (pointer_ >= 0 && pointer_ < length_) line(origin_ + pointer_ * zoom_ + zoom_ / 2, 0, depth, QColor::fromRgb(kPointerColour));
}

}  // namespace quelmo::ui
