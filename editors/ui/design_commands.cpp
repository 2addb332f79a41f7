/*
 * Each undo step captures, when it is constructed, what it needs to reverse itself: where the line
 * went and the line that was current, a whole document state, or a line's old text. A step that
 * would change nothing marks itself obsolete so the stack drops it. Typing on one line merges into
 * a single step.
 */
#include "editors/ui/design_commands.h"

namespace quelmo::ui {

PaletteInsertCommand::PaletteInsertCommand(DesignDocument& doc, std::string caption, const QString& text)
    : QUndoCommand(text), doc_(doc), caption_(std::move(caption)), at_(doc.Count()), current_before_(doc.Current()) {}

void PaletteInsertCommand::redo() { doc_.InsertFromPalette(caption_); }

void PaletteInsertCommand::undo() { doc_.RemoveLine(at_, current_before_); }

CopyLineCommand::CopyLineCommand(DesignDocument& doc, int line, const QString& text)
    : QUndoCommand(text), doc_(doc), line_(line) {}

DeleteLineCommand::DeleteLineCommand(DesignDocument& doc, int line, const QString& text)
    : QUndoCommand(text), doc_(doc), line_(line) {}

ClearLinesCommand::ClearLinesCommand(DesignDocument& doc, const QString& text)
    : QUndoCommand(text), doc_(doc), before_(doc.State()) {
    if (before_.lines.empty()) setObsolete(true);  // nothing to clear: no step
}

EditLineCommand::EditLineCommand(DesignDocument& doc, int line, std::string after, const QString& text)
    : QUndoCommand(text), doc_(doc), line_(line), before_(doc.Line(line)), after_(std::move(after)) {
    if (before_ == after_) setObsolete(true);  // the line stays as it is: no step
}

void EditLineCommand::Apply(const std::string& text) { doc_.ReplaceLine(line_, text, doc_.Current() != line_); }

bool TypeLineCommand::mergeWith(const QUndoCommand* other) {
    const auto* o = static_cast<const TypeLineCommand*>(other);
    if (o->line_ != line_) return false;
    // Only after_ is taken from the newer step; before_ keeps the text from before the first
    // keystroke, so one undo reverses the whole run of typing.
    after_ = o->after_;
    return true;
}

OpenGroupCommand::OpenGroupCommand(DesignDocument& doc, int line, const QString& text)
    : QUndoCommand(text), doc_(doc), line_(line), before_(doc.State()) {}

EndGroupCommand::EndGroupCommand(DesignDocument& doc, const QString& text)
    : QUndoCommand(text), doc_(doc), before_(doc.State()) {}

}  // namespace quelmo::ui
