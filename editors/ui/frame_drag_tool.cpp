/*
 * Turns the screen's mouse and key events into selection changes and undo steps, following the
 * states Idle, Armed, Dragging, BandArmed and Banding. Each drag movement pushes a
 * DragFramesCommand that merges into the drag's first step, and the release pushes an ending one.
 * Arrow keys push MoveFramesCommand steps tagged with nudge_run_. The pushing_ flag marks the
 * tool's own pushes and undos, so that they neither start a new nudge run nor end the gesture
 * through StackChanged.
 */
#include "editors/ui/frame_drag_tool.h"

#include <QKeyEvent>
#include <QUndoStack>
#include <algorithm>

#include "display/tcmd.h"
#include "editors/design_document.h"
#include "editors/snap.h"
#include "editors/ui/design_canvas.h"
#include "editors/ui/frame_commands.h"

namespace quelmo::ui {

FrameDragTool::FrameDragTool(DesignDocument& doc, DesignCanvas& canvas, QUndoStack& undo, QObject* parent)
    : QObject(parent), doc_(doc), canvas_(canvas), undo_(undo), frame_(doc.Frame(0)) {
    // The destructor clears this registration and drops the document subscription.
    canvas_.Screen()->SetTool(this);
    // An undo during a drag takes the drag's step away: the drag is over.
    connect(&undo_, &QUndoStack::indexChanged, this, &FrameDragTool::StackChanged);
    // A document change the tool did not push itself starts a new nudge run, so the next arrow key
    // is not merged into older nudges.
    subscription_ = doc_.Subscribe([this](const DesignChange&) {
        if (!pushing_) ++nudge_run_;
    });
}

FrameDragTool::~FrameDragTool() {
    doc_.Unsubscribe(subscription_);
    canvas_.Screen()->SetTool(nullptr);
}

// pushing_ is set around the push because pushing runs redo, which changes the document and the
// stack index.
void FrameDragTool::Push(QUndoCommand* step) {
    pushing_ = true;
    if (step->isObsolete())
        delete step;
    else
        undo_.push(step);
    pushing_ = false;
}

// A stack change the tool did not make ends any gesture. The frames are redrawn only after a drag,
// because only a drag showed moved boxes.
void FrameDragTool::StackChanged() {
    if (pushing_ || state_ == State::Idle) return;
    const bool dragging = state_ == State::Dragging;
    state_ = State::Idle;
    canvas_.Screen()->SetGuides({});
    canvas_.Screen()->SetBand(std::nullopt);
    if (dragging) canvas_.Redraw();
}

SnapOptions FrameDragTool::Options() const {
    return {canvas_.ScreenWidth(), canvas_.ScreenHeight(), static_cast<double>(canvas_.Zoom()), grid_};
}

void FrameDragTool::Hover(QPoint p) {
    // FindHover gives the line and zone under the point; the cursor follows the zone.
    hover_ = FindHover(doc_.Frames(), static_cast<size_t>(doc_.Count()), doc_.Current(), p.x(), p.y());
    ScreenView* lcd = canvas_.Screen();
    switch (hover_.zone) {
    case TAXclass::kMoveZone: lcd->setCursor(Qt::PointingHandCursor); break;
    case TAXclass::kRightEdge: lcd->setCursor(Qt::SizeHorCursor); break;
    case TAXclass::kBottomEdge: lcd->setCursor(Qt::SizeVerCursor); break;
    default: lcd->unsetCursor(); break;
    }
}

void FrameDragTool::MousePressed(QPoint p, Qt::KeyboardModifiers modifiers) {
    // A press while dragging or banding, such as another button, is ignored.
    if (state_ == State::Dragging || state_ == State::Banding) return;
    // A press ends any arrow-key run.
    ++nudge_run_;
    Hover(p);
    press_ = p;
    click_selects_ = false;
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    // A negative line means no frame is under the pointer: the press arms the rubber band.
    if (hover_.line < 0) {
        state_ = State::BandArmed;
        band_adds_ = ctrl || shift;
        return;
    }
    const int line = hover_.line;
    if (ctrl && !shift) {
        doc_.ToggleSelect(line);
    } else if (shift) {
        doc_.ExtendSelect(line, ctrl);
    } else if (doc_.Selected().Contains(line) && doc_.Selected().Lines().size() > 1) {
        // Perhaps the start of a drag of every selected frame; a click selects this one alone.
        doc_.MakeCurrent(line);
        click_selects_ = true;
    } else {
        doc_.Select(line);
    }
    // A Ctrl+click that took the line out of the selection leaves nothing armed, so that frame
    // cannot be dragged.
    state_ = doc_.Selected().Contains(line) ? State::Armed : State::Idle;
    emit frameClicked(line);
}

void FrameDragTool::MouseMoved(QPoint p, bool left_held, Qt::KeyboardModifiers modifiers) {
    switch (state_) {
    case State::Idle:
        if (!left_held) Hover(p);
        break;
    case State::Armed:
        // Movement without the button also ends a gesture whose release was not seen.
        if (!left_held) {
            state_ = State::Idle;
            Hover(p);
        } else {
            StartDragging(p, !(modifiers & Qt::AltModifier));
        }
        break;
    case State::Dragging:
        if (left_held)
            DragTo(p, !(modifiers & Qt::AltModifier));
        else
            Finish();
        break;
    case State::BandArmed:
    case State::Banding:
        if (!left_held) {
            if (state_ == State::Banding) FinishBand(p);
            state_ = State::Idle;
            Hover(p);
            break;
        }
        // The first held movement turns the armed band into a drawn one, from the press point to
        // the pointer.
        state_ = State::Banding;
        canvas_.Screen()->SetBand(Box{press_.x(), press_.y(), p.x(), p.y()});
        break;
    }
}

void FrameDragTool::MouseReleased(QPoint p) {
    switch (state_) {
    case State::Dragging: Finish(); break;
    case State::Banding: FinishBand(p); break;
    case State::Armed:
        // The button went up without a movement: the press on one of several selected frames now
        // selects it alone.
        if (click_selects_) doc_.Select(hover_.line);
        break;
    default: break;
    }
    state_ = State::Idle;
}

// The drag starts where the button went down, so the first movement already counts.
void FrameDragTool::StartDragging(QPoint p, bool snap) {
    const int line = hover_.line;
    // Without a zone or a frame for the line there is nothing to drag.
    if (hover_.zone == TAXclass::kNoZone || !doc_.HasFrame(line)) {
        state_ = State::Idle;
        return;
    }
    start_.clear();
    // A move drags every selected frame that BeginSetDrag returns, each paired with its start box.
    if (hover_.zone == TAXclass::kMoveZone) {
        set_ = BeginSetDrag(doc_.Frames(), static_cast<size_t>(doc_.Count()), doc_.Selected().Lines());
        for (size_t i = 0; i < set_.lines.size(); ++i) start_.push_back({set_.lines[i], set_.start[i]});
    } else {
        // One frame's edge: it snaps to every other frame.
        set_ = BeginSetDrag(doc_.Frames(), static_cast<size_t>(doc_.Count()), {line});
        frame_ = doc_.Frame(line);
        drag_ = StartDrag(frame_, hover_.zone, press_.x(), press_.y());
        start_.push_back({line, BoxOf(frame_)});
    }
    // If no frame is dragged at all, the tool does not enter Dragging.
    if (start_.empty()) {
        state_ = State::Idle;
        return;
    }
    canvas_.KeepPicture();
    last_ = start_;
    state_ = State::Dragging;
    DragTo(p, snap);
}

// Offsets are measured from the press point, not from the last movement, so each step is computed
// from the start boxes. For example, a press at (10,10) and the pointer at (15,12) give an offset
// of (5,2). An edge is first clamped to the screen by DragBox, then snapped to the still frames.
void FrameDragTool::DragTo(QPoint p, bool snap) {
    std::vector<Guide> guides;
    std::vector<NewBox> boxes;
    if (hover_.zone == TAXclass::kMoveZone) {
        SetStep step = DragSet(set_, p.x() - press_.x(), p.y() - press_.y(), Options(), snap);
        boxes = std::move(step.boxes);
        guides = std::move(step.guides);
    } else {
        DragBox(frame_, drag_, p.x(), p.y(), canvas_.ScreenWidth(), canvas_.ScreenHeight());
        Box box = BoxOf(frame_);
        if (snap) {
            Snapped s = SnapEdge(box, drag_.zone, set_.still, Options());
            box = s.box;
            guides = std::move(s.guides);
        }
        boxes.push_back({hover_.line, box});
    }
    last_ = boxes;
    canvas_.Screen()->SetGuides(std::move(guides));
    // This non-ending step merges into the drag's first step on the stack.
    Push(new DragFramesCommand(doc_, start_, std::move(boxes), false, tr("drag")));
}

void FrameDragTool::Finish() {
    state_ = State::Idle;
    drag_.zone = TAXclass::kNoZone;
    canvas_.Screen()->SetGuides({});
    // The step ends where the last movement left the frames: the pointer's position seen
    // without the button is not a drag position.
    Push(new DragFramesCommand(doc_, start_, last_, true, tr("drag")));
}

void FrameDragTool::FinishBand(QPoint p) {
    canvas_.Screen()->SetBand(std::nullopt);
    // The band runs from the press point to the release point; band_adds_ keeps the selection
    // already there.
    doc_.BandSelect(Box{press_.x(), press_.y(), p.x(), p.y()}, band_adds_);
}

void FrameDragTool::Cancel() {
    const State was = state_;
    state_ = State::Idle;
    canvas_.Screen()->SetGuides({});
    canvas_.Screen()->SetBand(std::nullopt);
    drag_.zone = TAXclass::kNoZone;
    // Only a drag has a step to take back; a band leaves nothing on the stack.
    if (was != State::Dragging) return;
    const auto* top = undo_.index() > 0 ? dynamic_cast<const DragFramesCommand*>(undo_.command(undo_.index() - 1)) : nullptr;
    // Only an unended drag step is undone. Its undo shows the start boxes and makes it obsolete,
    // so it leaves the stack, and pushing_ keeps StackChanged from acting on it.
    if (top && !top->Ended()) {
        pushing_ = true;
        undo_.undo();
        pushing_ = false;
    }
    canvas_.Redraw();
}

bool FrameDragTool::Nudge(int dx, int dy) {
    // No nudging during a drag, and false lets the key go on when no selected frame can move.
    if (state_ == State::Dragging) return false;
    const auto& lines = doc_.Selected().Lines();
    // Without a frame to move the key goes on (the panel scrolls).
    if (std::none_of(lines.begin(), lines.end(), [this](int l) { return doc_.HasFrame(l) && CanMove(doc_.Frame(l)); }))
        return false;
    Push(new MoveFramesCommand(doc_, dx, dy, nudge_run_, tr("move")));
    return true;
}

bool FrameDragTool::KeyPressed(const QKeyEvent& e) {
    // Escape is consumed only while dragging or banding.
    if (e.key() == Qt::Key_Escape && (state_ == State::Dragging || state_ == State::Banding)) {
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
