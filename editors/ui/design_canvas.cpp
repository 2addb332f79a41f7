/*
 * Hosts the simulated screen widget inside a scroll area and hands its pixel view to both the
 * interpreter and the document, so both draw into the same buffer. The ruler pair and their corner
 * square are kept placed around the viewport. Each run method tells the drag preview that the
 * screen changed, clears the picture (through CLS(0) or by filling it black), has the document run
 * its lines, then repaints. Mouse events on the grey viewport are remapped into screen coordinates
 * and forwarded, so presses beside the screen get the same handling as presses on it.
 */
#include "editors/ui/design_canvas.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <algorithm>

#include "display/png.h"
#include "display/tcmd.h"
#include "editors/design_document.h"
#include "editors/ui/ruler.h"
#include "editors/ui/screen_view.h"
#include "ui/messages.h"

namespace quelmo::ui {

DesignCanvas::DesignCanvas(Tcmd& cmd, DesignDocument& doc, QWidget* parent)
    : QScrollArea(parent), cmd_(cmd), doc_(doc), lcd_(new ScreenView),
      top_(new Ruler(Qt::Horizontal, this)), left_(new Ruler(Qt::Vertical, this)), corner_(new QWidget(this)) {
    setObjectName("Panel12");
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(grey);
    setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Window);
    setAlignment(Qt::AlignCenter);
    lcd_->setObjectName("LCD");
    lcd_->setAccessibleName("LCD");
    lcd_->SetScale(1);
    lcd_->setMouseTracking(true);
    lcd_->setFocusPolicy(Qt::ClickFocus);
    setWidget(lcd_);
    // The interpreter and the document must draw on the same pixels; SetScreenSize and the
    // destructor keep the two in step.
    cmd_.Screen().SetSurface(lcd_->View());
    doc_.SetCanvas(lcd_->View());

    // The rulers sit in margins along the top and left of the panel and follow the screen as it
    // is centred, scrolled or zoomed.
    setViewportMargins(Ruler::kThickness, Ruler::kThickness, 0, 0);
    corner_->setAutoFillBackground(true);
    // The screen's moves and resizes reposition the rulers, and the viewport's mouse events are
    // forwarded to the screen; both happen in eventFilter.
    lcd_->installEventFilter(this);
    viewport()->installEventFilter(this);
    // The rulers mark the pointer's module pixel; -1 on leaving clears their marks.
    connect(lcd_, &ScreenView::pointerMoved, this, [this](QPoint p) {
        top_->SetPointer(p.x());
        left_->SetPointer(p.y());
    });
    connect(lcd_, &ScreenView::pointerLeft, this, [this] {
        top_->SetPointer(-1);
        left_->SetPointer(-1);
    });
    // Placed once now, before any resize event arrives.
    PlaceRulers();
}

void DesignCanvas::PlaceRulers() {
    const QRect v = viewport()->geometry();
    const int k = Ruler::kThickness;
    // The rulers sit just outside the viewport rectangle, in the margins reserved above: with
    // thickness k and the viewport at (k, k), the top ruler spans y 0 to k and the corner is (0,
    // 0).
    top_->setGeometry(v.left(), v.top() - k, v.width(), k);
    left_->setGeometry(v.left() - k, v.top(), k, v.height());
    corner_->setGeometry(v.left() - k, v.top() - k, k, k);
    const int zoom = lcd_->Scale();
    // Each ruler gets the screen's offset inside the viewport, the zoom and the size in module
    // pixels, so its marks line up with a centred or scrolled picture.
    top_->SetScale(lcd_->x(), zoom, ScreenWidth());
    left_->SetScale(lcd_->y(), zoom, ScreenHeight());
}

void DesignCanvas::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    PlaceRulers();
}

bool DesignCanvas::eventFilter(QObject* watched, QEvent* event) {
    // Centring, scrolling or a zoom moves or resizes the screen widget and so shifts where the
    // rulers' zero falls; the event still goes on to the checks below.
    if (watched == lcd_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) PlaceRulers();
    // The grey panel around the screen is empty space too: a press there starts a rubber band
    // (a page whose background is one frame leaves no empty part on the screen itself).
    const QEvent::Type type = event->type();
    if (watched == viewport() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove)) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Moves without the left button held are not forwarded and stay ordinary viewport events.
        if (type == QEvent::MouseMove && !(e->buttons() & Qt::LeftButton)) return false;
        if (type == QEvent::MouseButtonPress) lcd_->setFocus(Qt::MouseFocusReason);
        // The position is mapped into the screen's own coordinates, so a press left of the screen
        // arrives with a negative x.
        QMouseEvent mapped(type, lcd_->mapFrom(viewport(), e->position()), e->globalPosition(), e->button(), e->buttons(),
                           e->modifiers());
        QApplication::sendEvent(lcd_, &mapped);
        // Consumed: the screen has handled it, so the viewport does nothing more with it.
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

DesignCanvas::~DesignCanvas() {
    lcd_->removeEventFilter(this);
    viewport()->removeEventFilter(this);
    // The interpreter and the frames outlive this screen: they must not keep drawing into its
    // freed pixels.
    cmd_.Screen().SetSurface(Framebuffer{});
    doc_.SetCanvas(Framebuffer{});
}

int DesignCanvas::ScreenWidth() const { return lcd_->View().width; }
int DesignCanvas::ScreenHeight() const { return lcd_->View().height; }

void DesignCanvas::RunCommand() {
    preview_.ScreenChanged();
    // The screen is cleared through the interpreter, then the document runs every line with its
    // frame drawn.
    cmd_.RunStatement("CLS(0)");
    doc_.Run(TAXclass::kRunAndFrame);
    lcd_->update();
}

void DesignCanvas::SimulateDisplay() {
    preview_.ScreenChanged();
    cmd_.RunStatement("CLS(0)");
    doc_.Run(TAXclass::kRunOnly);
    lcd_->update();
}

void DesignCanvas::Redraw() {
    preview_.ScreenChanged();
    const Framebuffer fb = lcd_->View();
    // Cleared by filling every row black directly, without the interpreter running CLS.
    for (int y = 0; y < fb.height; ++y) std::fill_n(fb.Row(y), fb.width, Rgb(0, 0, 0));
    doc_.Run(TAXclass::kRunAndFrame);
    lcd_->update();
}

void DesignCanvas::SetScreenSize(int width, int height) {
    // A zero or negative size leaves the screen as it is.
    if (width <= 0 || height <= 0) return;
    // The interpreter draws on LCD, whoever else drew on it last.
    cmd_.Screen().SetSurface(lcd_->View());
    // Only a new size reallocates. Resize returns a new view, which both drawers must get, and the
    // picture kept for a drag no longer fits it, so the preview starts afresh.
    if (ScreenWidth() != width || ScreenHeight() != height) {
        const Framebuffer view = lcd_->Resize(width, height);
        cmd_.Screen().SetSurface(view);
        doc_.SetCanvas(view);
        preview_ = DragPreview{};
    }
    preview_.ScreenChanged();
    cmd_.RunStatement("CLS(0)");
}

// Out-of-range zooms are clamped: 0 becomes 1 and 6 becomes 4.
void DesignCanvas::SetZoom(int zoom) { lcd_->SetScale(std::clamp(zoom, 1, 4)); }

int DesignCanvas::Zoom() const { return lcd_->Scale(); }

void DesignCanvas::KeepPicture() { preview_.Keep(lcd_->View()); }

void DesignCanvas::ShowDraggedFrames() {
    std::vector<const TAXclass*> frames;
    // Only shown lines that have a frame take part; when none do, nothing is drawn or repainted.
    for (int line : doc_.ShownLines())
        if (doc_.HasFrame(line)) frames.push_back(&doc_.Frame(line));
    if (frames.empty()) return;
    const FrameBox changed = preview_.Show(frames);
    const int s = lcd_->Scale();
    // The changed box is in module pixels; multiplied by the zoom it gives widget pixels, and the
    // +1 takes in the far edge: x1 3 and w 9 at zoom 2 repaint from x 6 with width 20.
    lcd_->update(changed.x1 * s, changed.y1 * s, (changed.w + 1) * s, (changed.h + 1) * s);
}

void DesignCanvas::SavePng() {
    const QString file = ChooseSaveFile(this, tr("Save screen as PNG"), tr("PNG picture (*.png)"));
    // A cancelled chooser gives an empty name, and nothing is written.
    if (file.isEmpty()) return;
    if (Status s = WritePng(lcd_->View(), file.toStdString()); !s)
        Inform(this, QString::fromStdString(s.error().message), QMessageBox::Warning);
}

}  // namespace quelmo::ui
