#pragma once
// The assist design editor's right side: the line tools ("all clear", "delete current line",
// "copy current line", "convert to C code"), undo and redo, and the code lines. It also holds the
// window-wide actions for undo, redo and the clipboard: bound once on the whole editor, and
// offered on the context menus of the code lines and the screen.
#include <QWidget>

#include "editors/design_document.h"

class QUndoCommand;
class QUndoStack;

namespace quelmo::ui {

class CodeList;

class LineTools : public QWidget {
    Q_OBJECT
public:
    // `editor` takes the actions (their keys work anywhere in it); `screen` offers the clipboard
    // on its context menu beside the code lines.
    LineTools(DesignDocument& doc, QUndoStack& undo, QWidget& editor, QWidget& screen);

    CodeList* Lines() const { return cmdlist_; }

    // The clipboard: the selected lines as command text (text/plain), and command text from it
    // after the current line, each by the editor's own import rule; cut and paste are one step.
    void CopyLines();
    void CutLines();
    void PasteLines();

signals:
    // A cut or paste is about to change the lines: a drag under way ends first.
    void aboutToEdit();
    // "convert to C code" was pressed.
    void convertToC();

private:
    void Push(QUndoCommand* step);

    DesignDocument& doc_;
    QUndoStack& undo_;
    CodeList* cmdlist_ = nullptr;
};

}  // namespace quelmo::ui
