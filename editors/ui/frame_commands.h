#pragma once
// The undo steps made on the assist design editor's screen: dragging frames (the selection moved
// together, or one frame's right or bottom edge), moving the selection with the arrow keys, the
// arrangement of several frames, and "switch screen".
#include <QUndoCommand>
#include <functional>
#include <string>
#include <vector>

#include "editors/design_document.h"
#include "editors/ui/design_commands.h"

namespace quelmo::ui {

// Frames given new boxes at once and their lines rewritten. Undo and redo put back the lines'
// texts and the selection as it was when the step was made.
class FrameBoxesCommand : public QUndoCommand {
public:
    FrameBoxesCommand(DesignDocument& doc, const std::vector<NewBox>& boxes, const QString& text);
    void redo() override { doc_.ReplaceLines(after_, selected_, current_); }
    void undo() override { doc_.ReplaceLines(before_, selected_, current_); }

protected:
    DesignDocument& doc_;
    std::vector<LineText> before_;
    std::vector<LineText> after_;
    std::vector<int> selected_;
    int current_;
};

// The arrow keys: the selected frames moved together, cut short at the screen's left and top
// edges. The keys of one run merge into one step; `run` tells runs apart.
class MoveFramesCommand : public FrameBoxesCommand {
public:
    MoveFramesCommand(DesignDocument& doc, int dx, int dy, int run, const QString& text);
    int id() const override { return kNudgeFrameId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int run_;
};

// One pointer movement of a drag: the selected frames moved together, or one frame's right or
// bottom edge. While the drag goes on the frames only show their boxes; the movement that ends
// it gives the lines the statements rebuilt from the boxes. Each movement merges into the drag's
// first step, so a drag is one step; a drag given up, or one that ends where it began, leaves
// none.
class DragFramesCommand : public QUndoCommand {
public:
    // `start` holds the dragged frames' boxes as the drag began, `boxes` the same frames' boxes now.
    DragFramesCommand(DesignDocument& doc, std::vector<NewBox> start, std::vector<NewBox> boxes, bool end,
                      const QString& text);
    void redo() override;
    void undo() override;
    int id() const override { return kDragFrameId; }
    bool mergeWith(const QUndoCommand* other) override;
    bool Ended() const { return end_; }

private:
    bool Moved() const;

    DesignDocument& doc_;
    std::vector<NewBox> start_;
    std::vector<NewBox> boxes_;
    std::vector<LineText> before_;
    std::vector<LineText> after_;  // the statements rebuilt from the boxes the drag ended with
    std::vector<int> selected_;
    int current_;
    bool end_;
};

// "switch screen" swaps the module's width and height; undoing it swaps them back.
class SwitchScreenCommand : public QUndoCommand {
public:
    SwitchScreenCommand(std::function<void()> swap, const QString& text)
        : QUndoCommand(text), swap_(std::move(swap)) {}
    void redo() override { swap_(); }
    void undo() override { swap_(); }

private:
    std::function<void()> swap_;
};

}  // namespace quelmo::ui
