/*
 * Keeps the simulated screen in a PixelBuffer that it owns and paints it scaled by a whole factor.
 * Over the picture it lays the grid points, the guides and the rubber band as one-point fills.
 * Resize replaces the buffer, so a Framebuffer handed out earlier is valid only until the next
 * resize. Overlay setters compare the new value with the current one and invalidate only the old
 * and new areas. Mouse events are turned into screen pixels by ToScreen and passed to the tool
 * when one is set, and they also go out as pointerMoved and pointerLeft.
 */
#include "editors/ui/screen_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace quelmo::ui {

// Calling Resize here means pixels_ is set from the start, and sizeHint, Image and paintEvent all
// dereference it without a check.
ScreenView::ScreenView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Resize(320, 240);
}

// The size policy is fixed, so resize(sizeHint()) makes the widget exactly width*scale by
// height*scale points. For example, 320x240 at scale 2 gives 640x480.
Framebuffer ScreenView::Resize(int width, int height) {
    pixels_ = std::make_unique<PixelBuffer>(width, height);
    updateGeometry();
    resize(sizeHint());
    update();
    return pixels_->View();
}

void ScreenView::SetScale(int scale) {
    // Values below 1 are raised to 1, which keeps ToScreen from dividing by zero.
    scale_ = std::max(1, scale);
    updateGeometry();
    resize(sizeHint());
    update();
}

QPoint ScreenView::ToScreen(QPoint p) const {
    // Floor division, so points left of or above the picture map to negative pixels.
    auto floor_div = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // At scale 3, point -1 gives -((1+2)/3) = -1 and point -4 gives -2, where plain division would
    // give 0 and -1.
    return QPoint(floor_div(p.x(), scale_), floor_div(p.y(), scale_));
}

QImage ScreenView::Image() const {
    // The stride counts 32-bit pixels, hence the *4 for bytes. copy() detaches the image from the
    // buffer's memory, so the result outlives a later Resize.
    const Framebuffer fb = pixels_->View();
    return QImage(reinterpret_cast<const uchar*>(fb.pixels), fb.width, fb.height, fb.stride * 4, QImage::Format_RGB32)
        .copy();
}

QSize ScreenView::sizeHint() const { return QSize(pixels_->width() * scale_, pixels_->height() * scale_); }

// A guide runs through the middle of the pixels it stands on, over the whole span it covers.
QRect ScreenView::GuideRect(const Guide& g) const {
    // The +1 takes in the span's last pixel. From 2 to 4 at scale 3 starts at point 6 and runs 9
    // points, up to point 14.
    const int from = std::min(g.from, g.to) * scale_, to = (std::max(g.from, g.to) + 1) * scale_;
    return g.vertical ? QRect(Middle(g.at), from, 1, to - from) : QRect(from, Middle(g.at), to - from, 1);
}

QRect ScreenView::BandRect(const Box& b) const {
    const int left = std::min(b.x1, b.x2), right = std::max(b.x1, b.x2);
    const int top = std::min(b.y1, b.y2), bottom = std::max(b.y1, b.y2);
    // A QRect built from two points includes both of them. Corners (5,2) and (1,4) at scale 2 give
    // points (3,5) to (11,9).
    return QRect(QPoint(Middle(left), Middle(top)), QPoint(Middle(right), Middle(bottom)));
}

void ScreenView::SetGuides(std::vector<Guide> guides) {
    // An equal list returns with no repaint. Otherwise both the old and the new guides are
    // invalidated, so guides that went away are painted over.
    if (guides == guides_) return;
    for (const Guide& g : guides_) update(GuideRect(g));
    guides_ = std::move(guides);
    for (const Guide& g : guides_) update(GuideRect(g));
}

void ScreenView::SetBand(std::optional<Box> band) {
    if (band == band_) return;
    if (band_) update(BandRect(*band_).adjusted(0, 0, 1, 1));
    band_ = band;
    if (band_) update(BandRect(*band_).adjusted(0, 0, 1, 1));
}

void ScreenView::SetGrid(int size) {
    if (size == grid_) return;
    // Negative sizes become 0, meaning no grid. The whole widget is repainted because the points
    // cover all of it.
    grid_ = std::max(size, 0);
    update();
}

void ScreenView::paintEvent(QPaintEvent* event) {
    const Framebuffer fb = pixels_->View();
    // This wraps the buffer without copying, for this paint only. Smooth transform is off, so each
    // pixel scales into a solid square.
    const QImage image(reinterpret_cast<const uchar*>(fb.pixels), fb.width, fb.height, fb.stride * 4,
                       QImage::Format_RGB32);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, fb.width * scale_, fb.height * scale_), image);
    // Overlays are whole desktop pixels, never blended, so they stay crisp at every zoom.
    if (grid_ > 0 && grid_ * scale_ >= 6) {
        // This branch needs grid_*scale_ of at least 6. Grid 2 at scale 2 (4 points apart) is
        // skipped, and grid 4 at scale 2 is drawn.
        const QRect dirty = event->rect();
        // The loop starts at the grid line at or before the dirty area. Left edge 37 at scale 2
        // with grid 8 gives 37/2 = 18, then 18/8*8 = 16.
        const int x0 = std::max(0, dirty.left() / scale_ / grid_ * grid_);
        const int y0 = std::max(0, dirty.top() / scale_ / grid_ * grid_);
        for (int y = y0; y < fb.height && Middle(y) <= dirty.bottom(); y += grid_)
            for (int x = x0; x < fb.width && Middle(x) <= dirty.right(); x += grid_)
                p.fillRect(QRect(Middle(x), Middle(y), 1, 1), QColor::fromRgb(kGridColour));
    }
    // The paint order puts guides over the grid and the band over both.
    for (const Guide& g : guides_) p.fillRect(GuideRect(g), QColor::fromRgb(kGuideColour));
    if (band_) {
        const QRect r = BandRect(*band_);
        const QColor c = QColor::fromRgb(kBandColour);
        // The four edges are filled one by one, so the band is a one-point outline with the
        // picture showing inside it.
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
    }
}

void ScreenView::mousePressEvent(QMouseEvent* e) {
    // Only the left button reaches the tool, but every button is accepted so the press does not go
    // on to the parent.
    if (tool_ && e->button() == Qt::LeftButton) tool_->MousePressed(ToScreen(e->position().toPoint()), e->modifiers());
    e->accept();
}

void ScreenView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pixel = ToScreen(e->position().toPoint());
    // Moves reach the tool whether or not a button is held. pointerMoved is emitted even when no
    // tool is set.
    if (tool_) tool_->MouseMoved(pixel, e->buttons() & Qt::LeftButton, e->modifiers());
    emit pointerMoved(pixel);
    e->accept();
}

void ScreenView::mouseReleaseEvent(QMouseEvent* e) {
    if (tool_ && e->button() == Qt::LeftButton) tool_->MouseReleased(ToScreen(e->position().toPoint()));
    e->accept();
}

void ScreenView::keyPressEvent(QKeyEvent* e) {
    // Keys the tool does not use go to QWidget's handler, which passes them on to the parent.
    if (tool_ && tool_->KeyPressed(*e))
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

void ScreenView::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    emit pointerLeft();
}

}  // namespace quelmo::ui
