#pragma once
// The undo steps of the assist design editor's clipboard: cut removes the selected lines, paste
// puts command text in after the current line. The copy itself changes nothing and is no step.
#include <QUndoCommand>
#include <string>

#include "editors/design_document.h"

namespace quelmo::ui {

class CutLinesCommand : public QUndoCommand {
public:
    CutLinesCommand(DesignDocument& doc, const QString& text);
    void redo() override { doc_.RemoveLines(before_.selected); }
    void undo() override { doc_.Restore(before_); }

private:
    DesignDocument& doc_;
    DesignState before_;
};

// `gbk` is loaded by the editor's import rule, so a group stays one line. Text that loads no
// line makes no step.
class PasteLinesCommand : public QUndoCommand {
public:
    PasteLinesCommand(DesignDocument& doc, std::string gbk, const QString& text);
    void redo() override { doc_.Paste(gbk_); }
    void undo() override { doc_.Restore(before_); }

private:
    DesignDocument& doc_;
    DesignState before_;
    std::string gbk_;
};

}  // namespace quelmo::ui
