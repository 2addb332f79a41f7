#pragma once
// The undo steps made on the assist design editor's screen: dragging a frame, moving it with the
// arrow keys, and "switch screen".
#include <QUndoCommand>
#include <functional>
#include <string>

#include "editors/design_document.h"
#include "editors/ui/design_commands.h"

namespace quelmo::ui {

// One pointer movement of a drag. While the drag goes on the frame only shows the box; the
// movement that ends it gives the line the statement rebuilt from the box. Each movement merges
// into the drag's first step, so a drag is one step; a drag given up, or one that ends where it
// began, leaves none.
class DragFrameCommand : public QUndoCommand {
public:
    DragFrameCommand(DesignDocument& doc, int line, const FrameBox& start, const FrameBox& box, bool end,
                     const QString& text);
    void redo() override;
    void undo() override;
    int id() const override { return kDragFrameId; }
    bool mergeWith(const QUndoCommand* other) override;
    bool Ended() const { return end_; }

private:
    bool Moved() const { return box_ != start_; }

    DesignDocument& doc_;
    int line_;
    std::string before_;
    std::string after_;  // the statement rebuilt from the box the drag ended with
    FrameBox start_;
    FrameBox box_;
    bool end_;
};

// An arrow key: the current line's box moved and its statement rebuilt. The keys of one run on
// one line merge into one step; `run` tells runs apart.
class NudgeFrameCommand : public QUndoCommand {
public:
    NudgeFrameCommand(DesignDocument& doc, int line, const FrameBox& box, int run, const QString& text);
    void redo() override { doc_.ReplaceLine(line_, after_, true); }
    void undo() override { doc_.ReplaceLine(line_, before_, true); }
    int id() const override { return kNudgeFrameId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    DesignDocument& doc_;
    int line_;
    std::string before_;
    std::string after_;
    int run_;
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
