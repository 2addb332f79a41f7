/*
 * Both commands snapshot the document for undo when built; cutting with nothing selected, or
 * pasting text that loads no line, is obsolete from the start.
 */
#include "editors/ui/clipboard_commands.h"

namespace quelmo::ui {

CutLinesCommand::CutLinesCommand(DesignDocument& doc, const QString& text)
    : QUndoCommand(text), doc_(doc), before_(doc.State()) {
    if (before_.selected.empty()) setObsolete(true);
}

PasteLinesCommand::PasteLinesCommand(DesignDocument& doc, std::string gbk, const QString& text)
    : QUndoCommand(text), doc_(doc), before_(doc.State()), gbk_(std::move(gbk)) {
    if (LoadCodeLines(gbk_).empty()) setObsolete(true);
}

}  // namespace quelmo::ui
