#include "editors/ui/frame_commands.h"

namespace quelmo::ui {

DragFrameCommand::DragFrameCommand(DesignDocument& doc, int line, const FrameBox& start, const FrameBox& box,
                                   bool end, const QString& text)
    : QUndoCommand(text), doc_(doc), line_(line), before_(doc.Line(line)), start_(start), box_(box), end_(end) {
    if (end_ && Moved()) after_ = doc.MovedStatement(line, box);
}

void DragFrameCommand::redo() {
    if (!end_) {
        doc_.ShowBox(line_, box_);
    } else if (Moved()) {
        doc_.ReplaceLine(line_, after_, true);
    } else {
        setObsolete(true);
        doc_.Select(line_);
    }
}

void DragFrameCommand::undo() {
    if (!end_) {
        // A drag given up: the frame goes back and the step leaves the stack.
        setObsolete(true);
        doc_.ShowBox(line_, start_);
        return;
    }
    doc_.ReplaceLine(line_, before_, true);
}

bool DragFrameCommand::mergeWith(const QUndoCommand* other) {
    const auto* o = static_cast<const DragFrameCommand*>(other);
    if (end_ || o->line_ != line_) return false;
    box_ = o->box_;
    end_ = o->end_;
    after_ = o->after_;
    if (end_ && !Moved()) setObsolete(true);
    return true;
}

NudgeFrameCommand::NudgeFrameCommand(DesignDocument& doc, int line, const FrameBox& box, int run, const QString& text)
    : QUndoCommand(text), doc_(doc), line_(line), before_(doc.Line(line)), after_(doc.MovedStatement(line, box)),
      run_(run) {}

bool NudgeFrameCommand::mergeWith(const QUndoCommand* other) {
    const auto* o = static_cast<const NudgeFrameCommand*>(other);
    if (o->line_ != line_ || o->run_ != run_) return false;
    after_ = o->after_;
    return true;
}

}  // namespace quelmo::ui
