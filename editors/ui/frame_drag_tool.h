#pragma once
// The tool on the assist design editor's screen: frames are moved and resized with the mouse, the
// current line's frame is moved with the arrow keys (Shift: 10 pixels at a time).
//
// Idle: the frame and zone under the pointer set the cursor. A press on a frame selects its line
// and arms the tool. Armed: the first movement with the button held starts dragging from the press
// point. Dragging: each movement pushes a step that merges into the first; the release, or the
// first movement without the button, ends the drag and the statement is rebuilt; Escape gives the
// drag up and so does an undo. The arithmetic is the engine's (StartDrag, DragBox, EndDrag, NudgeBox).
#include <QObject>
#include <QPoint>

#include "editors/axclass.h"
#include "editors/design_mouse.h"
#include "editors/ui/screen_view.h"

class QUndoCommand;
class QUndoStack;

namespace quelmo {
class DesignDocument;
}

namespace quelmo::ui {

class DesignCanvas;

class FrameDragTool : public QObject, public ScreenTool {
    Q_OBJECT
public:
    enum class State { Idle, Armed, Dragging };

    FrameDragTool(DesignDocument& doc, DesignCanvas& canvas, QUndoStack& undo, QObject* parent = nullptr);
    ~FrameDragTool() override;

    State Current() const { return state_; }
    // Gives a drag up: the frame goes back where it was and the drag leaves no step.
    void Cancel();

    void MousePressed(QPoint p) override;
    void MouseMoved(QPoint p, bool left_held) override;
    void MouseReleased(QPoint p) override;
    bool KeyPressed(const QKeyEvent& event) override;

signals:
    // A press on a line's frame selected the line.
    void frameClicked(int line);

private:
    void Hover(QPoint p);
    void StartDragging(QPoint p);
    void DragTo(QPoint p);
    void Finish();
    bool Nudge(int dx, int dy);
    void Push(QUndoCommand* step);
    void StackChanged();

    DesignDocument& doc_;
    DesignCanvas& canvas_;
    QUndoStack& undo_;
    int subscription_ = 0;

    State state_ = State::Idle;
    quelmo::Hover hover_;
    QPoint press_;
    TAXclass frame_;   // the grabbed line's frame as it is dragged
    DesignDrag drag_;
    bool pushing_ = false;
    int nudge_run_ = 0;  // nudges of one run merge; anything else done to the design starts a new run
};

}  // namespace quelmo::ui
