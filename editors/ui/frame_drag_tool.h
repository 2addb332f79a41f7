#pragma once
// The tool on the assist design editor's screen: frames are selected with a click (Ctrl+click
// adds or takes out one, Shift+click takes the lines from the anchor) or a rubber band drawn on
// an empty part of the screen; the selection is moved by dragging any of its frames or with the
// arrow keys (Shift: 10 pixels at a time), and one frame is resized by its right or bottom edge.
// While dragging, the moving edges and centre snap to the other frames and to the screen (and,
// failing those, to the grid) and the guides they rest on are drawn; Alt held turns snapping off.
//
// Idle: the frame and zone under the pointer set the cursor. A press on a frame selects and arms;
// a press beside every frame arms the band. Armed: the first movement with the button held starts
// dragging (or the band) from the press point. Dragging: each movement pushes a step that merges
// into the first; the release, or the first movement without the button, ends the drag and the
// statements are rebuilt; Escape gives the drag up and so does an undo. The arithmetic is the
// engine's (DragSet, DragBox, SnapEdge, MoveFrames).
#include <QObject>
#include <QPoint>
#include <vector>

#include "editors/axclass.h"
#include "editors/design_mouse.h"
#include "editors/set_drag.h"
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
    enum class State { Idle, Armed, Dragging, BandArmed, Banding };

    FrameDragTool(DesignDocument& doc, DesignCanvas& canvas, QUndoStack& undo, QObject* parent = nullptr);
    ~FrameDragTool() override;

    State Current() const { return state_; }
    // Gives a drag or a band up: the frames go back where they were and the drag leaves no step.
    void Cancel();
    // The snapping grid's size in module pixels; 0: none.
    void SetGrid(int size) { grid_ = size; }

    void MousePressed(QPoint p, Qt::KeyboardModifiers modifiers) override;
    void MouseMoved(QPoint p, bool left_held, Qt::KeyboardModifiers modifiers) override;
    void MouseReleased(QPoint p) override;
    bool KeyPressed(const QKeyEvent& event) override;

signals:
    // A press on a line's frame selected the line.
    void frameClicked(int line);

private:
    void Hover(QPoint p);
    void StartDragging(QPoint p, bool snap);
    void DragTo(QPoint p, bool snap);
    void Finish();
    void FinishBand(QPoint p);
    bool Nudge(int dx, int dy);
    void Push(QUndoCommand* step);
    void StackChanged();
    SnapOptions Options() const;

    DesignDocument& doc_;
    DesignCanvas& canvas_;
    QUndoStack& undo_;
    int subscription_ = 0;
    int grid_ = 0;

    State state_ = State::Idle;
    quelmo::Hover hover_;
    QPoint press_;
    bool band_adds_ = false;     // the band joins the selection (Ctrl or Shift held)
    bool click_selects_ = false; // a plain press on one of several selected frames: a click selects it alone
    SetDrag set_;                // the frames a move drags
    TAXclass frame_;             // the frame whose edge is dragged
    DesignDrag drag_;
    std::vector<NewBox> start_;  // the dragged frames' boxes as the drag began
    std::vector<NewBox> last_;   // and at the last step
    bool pushing_ = false;
    int nudge_run_ = 0;  // nudges of one run merge; anything else done to the design starts a new run
};

}  // namespace quelmo::ui
