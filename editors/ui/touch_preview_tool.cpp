/*
 * Runs a touch preview on the editor's screen. Start saves the screen's pixels and the
 * interpreter's drawing state, makes itself the screen's tool and starts the preview. Presses and
 * releases go to the preview and repaint only the area it changed. Stop restores the saved state
 * and gives the screen back to the previous tool; the destructor, if still active, only gives the
 * tool back. Repeated Starts while active keep the first saved state and the first previous tool.
 */
#include "editors/ui/touch_preview_tool.h"

#include <QKeyEvent>
#include <algorithm>

#include "display/tcmd.h"

namespace quelmo::ui {

TouchPreviewTool::TouchPreviewTool(Tcmd& cmd, ScreenView& screen, QObject* parent)
    : QObject(parent), cmd_(cmd), screen_(screen), preview_(cmd) {}

TouchPreviewTool::~TouchPreviewTool() {
    if (active_) screen_.SetTool(previous_);
}

void TouchPreviewTool::Start(std::string_view text, int page, ScreenTool* previous) {
    // Saving happens only on the first Start. A later Start with another page still returns, on
    // Stop, to the state from before the preview began.
    if (!active_) {
        Save();
        previous_ = previous;
        active_ = true;
    }
    // Jumps draw on the screen the editor shows, whoever drew on the interpreter last.
    cmd_.Screen().SetSurface(screen_.View());
    screen_.SetTool(this);
    preview_.Start(text, page);
    screen_.update();
    emit changed();
}

void TouchPreviewTool::Stop() {
    if (!active_) return;
    active_ = false;
    Restore();
    screen_.SetTool(previous_);
    screen_.update();
    emit changed();
}

bool TouchPreviewTool::Back() {
    // When inactive, or when the preview has nowhere to go back to, this returns false with no
    // repaint and no signal.
    if (!active_ || !preview_.Back()) return false;
    Repaint();
    emit changed();
    return true;
}

void TouchPreviewTool::MousePressed(QPoint p, Qt::KeyboardModifiers) {
    // A press only repaints; changed is emitted on release, when the touch is complete.
    if (preview_.Press(p.x(), p.y())) Repaint();
}

void TouchPreviewTool::MouseMoved(QPoint, bool, Qt::KeyboardModifiers) {}

void TouchPreviewTool::MouseReleased(QPoint p) {
    if (!preview_.Release(p.x(), p.y())) return;
    Repaint();
    emit changed();
}

bool TouchPreviewTool::KeyPressed(const QKeyEvent& event) {
    // Only Escape is taken, as back. It is consumed even when Back does nothing, so it never
    // reaches the parents.
    if (event.key() != Qt::Key_Escape) return false;
    Back();
    return true;
}

// Only the pixels the touch changed are painted again.
void TouchPreviewTool::Repaint() {
    const Tgd::Rect r = preview_.Repaint();
    // A negative x1 means nothing changed. Otherwise screen pixels become widget points: 10,4 to
    // 20,8 at scale 2 updates from (20,8) with size 20x8.
    if (r.x1 < 0) return;
    const int s = screen_.Scale();
    screen_.update(r.x1 * s, r.y1 * s, (r.x2 - r.x1) * s, (r.y2 - r.y1) * s);
}

void TouchPreviewTool::Save() {
    saved_ = std::make_unique<Saved>();
    Saved& s = *saved_;
    const Framebuffer fb = screen_.View();
    s.pixels.reserve(static_cast<size_t>(fb.width) * fb.height);
    // Rows are copied without their stride padding, width*height pixels in all, so Restore indexes
    // them by width.
    for (int y = 0; y < fb.height; ++y) s.pixels.insert(s.pixels.end(), fb.Row(y), fb.Row(y) + fb.width);
    const Tgd& gd = cmd_.Screen();
    for (int n = 0; n < Tgd::kColours; ++n) s.colours[static_cast<size_t>(n)] = gd.Colour(n);
    s.background = gd.BackgroundNumber();
    s.pictures = gd.pictures;
    s.widgets = gd.widgets;
    s.text_state = gd.text_state;
    s.work = gd.work;
    s.bounds = gd.bounds;
    s.foreground = gd.foreground;
    s.offset_x = cmd_.OffsetX();
    s.offset_y = cmd_.OffsetY();
}

void TouchPreviewTool::Restore() {
    if (!saved_) return;
    const Saved& s = *saved_;
    const Framebuffer fb = screen_.View();
    // Pixels come back only when the screen still has the same pixel count. Otherwise the picture
    // stays as it is, while the drawing state below is still restored.
    if (s.pixels.size() == static_cast<size_t>(fb.width) * fb.height)
        for (int y = 0; y < fb.height; ++y)
            std::copy_n(s.pixels.begin() + static_cast<ptrdiff_t>(y) * fb.width, fb.width, fb.Row(y));
    Tgd& gd = cmd_.Screen();
    // Every colour of the table is a module colour, so it goes back through the module's form.
    for (int n = 0; n < Tgd::kColours; ++n) gd.SetColour(n, Tgd::DesktopToModule(s.colours[static_cast<size_t>(n)]));
    gd.SetBackgroundNumber(s.background);
    gd.pictures = s.pictures;
    gd.widgets = s.widgets;
    gd.text_state = s.text_state;
    gd.work = s.work;
    gd.bounds = s.bounds;
    gd.foreground = s.foreground;
    cmd_.SetOffset(s.offset_x, s.offset_y);
    // Clearing the saved state lets the next Start, after this Stop, save afresh.
    saved_.reset();
}

}  // namespace quelmo::ui
