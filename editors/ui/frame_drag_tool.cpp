#include "editors/ui/frame_drag_tool.h"

#include <QKeyEvent>
#include <QUndoStack>

#include "display/tcmd.h"
#include "editors/design_document.h"
#include "editors/ui/design_canvas.h"
#include "editors/ui/frame_commands.h"

namespace quelmo::ui {

FrameDragTool::FrameDragTool(DesignDocument& doc, DesignCanvas& canvas, QUndoStack& undo, QObject* parent)
    : QObject(parent), doc_(doc), canvas_(canvas), undo_(undo), frame_(doc.Frame(0)) {
    canvas_.Screen()->SetTool(this);
    // An undo during a drag takes the drag's step away: the drag is over.
    connect(&undo_, &QUndoStack::indexChanged, this, &FrameDragTool::StackChanged);
    subscription_ = doc_.Subscribe([this](const DesignChange&) {
        if (!pushing_) ++nudge_run_;
    });
}

FrameDragTool::~FrameDragTool() {
    doc_.Unsubscribe(subscription_);
    canvas_.Screen()->SetTool(nullptr);
}

void FrameDragTool::Push(QUndoCommand* step) {
    pushing_ = true;
    undo_.push(step);
    pushing_ = false;
}

void FrameDragTool::StackChanged() {
    if (pushing_ || state_ == State::Idle) return;
    const bool dragging = state_ == State::Dragging;
    state_ = State::Idle;
    if (dragging) canvas_.Redraw();
}

void FrameDragTool::Hover(QPoint p) {
    hover_ = FindHover(doc_.Frames(), static_cast<size_t>(doc_.Count()), doc_.Current(), p.x(), p.y());
    ScreenView* lcd = canvas_.Screen();
    switch (hover_.zone) {
    case TAXclass::kMoveZone: lcd->setCursor(Qt::PointingHandCursor); break;
    case TAXclass::kRightEdge: lcd->setCursor(Qt::SizeHorCursor); break;
    case TAXclass::kBottomEdge: lcd->setCursor(Qt::SizeVerCursor); break;
    default: lcd->unsetCursor(); break;
    }
}

void FrameDragTool::MousePressed(QPoint p) {
    if (state_ == State::Dragging) return;
    ++nudge_run_;
    Hover(p);
    state_ = State::Idle;
    if (hover_.line < 0) return;
    press_ = p;
    state_ = State::Armed;
    doc_.Select(hover_.line);
    emit frameClicked(hover_.line);
}

void FrameDragTool::MouseMoved(QPoint p, bool left_held) {
    switch (state_) {
    case State::Idle:
        if (!left_held) Hover(p);
        break;
    case State::Armed:
        if (!left_held) {
            state_ = State::Idle;
            Hover(p);
        } else {
            StartDragging(p);
        }
        break;
    case State::Dragging:
        if (left_held)
            DragTo(p);
        else
            Finish();
        break;
    }
}

void FrameDragTool::MouseReleased(QPoint) {
    if (state_ == State::Dragging)
        Finish();
    else
        state_ = State::Idle;
}

// The drag starts where the button went down, so the first movement already counts.
void FrameDragTool::StartDragging(QPoint p) {
    if (hover_.zone == TAXclass::kNoZone || !doc_.HasFrame(hover_.line)) {
        state_ = State::Idle;
        return;
    }
    if (doc_.Current() != hover_.line) doc_.Select(hover_.line);
    canvas_.KeepPicture();
    frame_ = doc_.Frame(hover_.line);
    drag_ = StartDrag(frame_, hover_.zone, press_.x(), press_.y());
    state_ = State::Dragging;
    DragTo(p);
}

void FrameDragTool::DragTo(QPoint p) {
    DragBox(frame_, drag_, p.x(), p.y(), canvas_.ScreenWidth(), canvas_.ScreenHeight());
    Push(new DragFrameCommand(doc_, hover_.line, drag_.start, frame_.Box(), false, tr("drag")));
}

void FrameDragTool::Finish() {
    state_ = State::Idle;
    EndDrag(frame_, drag_, canvas_.ScreenWidth(), canvas_.ScreenHeight());
    Push(new DragFrameCommand(doc_, hover_.line, drag_.start, frame_.Box(), true, tr("drag")));
}

void FrameDragTool::Cancel() {
    if (state_ != State::Dragging) {
        state_ = State::Idle;
        return;
    }
    state_ = State::Idle;
    const auto* top = undo_.index() > 0 ? dynamic_cast<const DragFrameCommand*>(undo_.command(undo_.index() - 1)) : nullptr;
    if (top && !top->Ended()) {
        pushing_ = true;
        undo_.undo();
        pushing_ = false;
    }
    canvas_.Redraw();
}

bool FrameDragTool::Nudge(int dx, int dy) {
    const int line = doc_.Current();
    if (state_ == State::Dragging || !doc_.HasFrame(line)) return false;
    TAXclass frame = doc_.Frame(line);
    if (frame.type == Tcmd::kTypeNoBounds) return false;
    if (NudgeBox(frame, dx, dy)) Push(new NudgeFrameCommand(doc_, line, frame.Box(), nudge_run_, tr("move")));
    return true;
}

bool FrameDragTool::KeyPressed(const QKeyEvent& e) {
    if (e.key() == Qt::Key_Escape && state_ == State::Dragging) {
        Cancel();
        return true;
    }
    const int step = (e.modifiers() & Qt::ShiftModifier) ? 10 : 1;
    switch (e.key()) {
    case Qt::Key_Left: return Nudge(-step, 0);
    case Qt::Key_Right: return Nudge(step, 0);
    case Qt::Key_Up: return Nudge(0, -step);
    case Qt::Key_Down: return Nudge(0, step);
    default: return false;
    }
}

}  // namespace quelmo::ui
