#pragma once
// The undo steps of the assist design editor's line and group edits. Each acts on the design
// document: redo makes the edit (also the first time, when the step is pushed) and undo puts
// the document back. The steps on the screen (drags, nudges, switch screen) are in
// frame_commands.h.
#include <QUndoCommand>
#include <string>

#include "editors/design_document.h"

namespace quelmo::ui {

// The steps that merge with the one before them.
enum DesignCommandId { kTypeLineId = 1, kDragFrameId, kNudgeFrameId };

// A palette button: the command's default statement as a new last line.
class PaletteInsertCommand : public QUndoCommand {
public:
    PaletteInsertCommand(DesignDocument& doc, std::string caption, const QString& text);
    void redo() override;
    void undo() override;

private:
    DesignDocument& doc_;
    std::string caption_;
    int at_;              // where the new line goes: after the last one
    int current_before_;
};

// "copy current line": the copy goes right after it.
class CopyLineCommand : public QUndoCommand {
public:
    CopyLineCommand(DesignDocument& doc, int line, const QString& text);
    void redo() override { doc_.CopyLine(line_); }
    void undo() override { doc_.RemoveLine(line_ + 1, line_); }

private:
    DesignDocument& doc_;
    int line_;
};

// "delete current line".
class DeleteLineCommand : public QUndoCommand {
public:
    DeleteLineCommand(DesignDocument& doc, int line, const QString& text);
    void redo() override { removed_ = doc_.DeleteLine(line_); }
    void undo() override { doc_.InsertLine(line_, removed_); }

private:
    DesignDocument& doc_;
    int line_;
    std::string removed_;
};

// "all clear".
class ClearLinesCommand : public QUndoCommand {
public:
    ClearLinesCommand(DesignDocument& doc, const QString& text);
    void redo() override { doc_.Clear(); }
    void undo() override { doc_.Restore(before_); }

private:
    DesignDocument& doc_;
    DesignState before_;
};

// A line's text replaced: from the parameter grid, a chooser, or "direct edit" of a group. The
// line becomes the current one again when the selection has moved on since.
class EditLineCommand : public QUndoCommand {
public:
    EditLineCommand(DesignDocument& doc, int line, std::string after, const QString& text);
    void redo() override { Apply(after_); }
    void undo() override { Apply(before_); }

protected:
    void Apply(const std::string& text);

    DesignDocument& doc_;
    int line_;
    std::string before_;
    std::string after_;
};

// Typing in the code line box: the keystrokes on one line merge into one step.
class TypeLineCommand : public EditLineCommand {
public:
    using EditLineCommand::EditLineCommand;
    int id() const override { return kTypeLineId; }
    bool mergeWith(const QUndoCommand* other) override;
};

// "assist design": a group line opened for a design of its own.
class OpenGroupCommand : public QUndoCommand {
public:
    OpenGroupCommand(DesignDocument& doc, int line, const QString& text);
    void redo() override { doc_.OpenGroup(line_); }
    void undo() override { doc_.Restore(before_); }

private:
    DesignDocument& doc_;
    int line_;
    DesignState before_;
};

// "end design" during a group design: the page again, the group rewritten.
class EndGroupCommand : public QUndoCommand {
public:
    EndGroupCommand(DesignDocument& doc, const QString& text);
    void redo() override { doc_.EndGroup(); }
    void undo() override { doc_.Restore(before_); }

private:
    DesignDocument& doc_;
    DesignState before_;
};

}  // namespace quelmo::ui
