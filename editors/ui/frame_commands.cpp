/*
 * Undo steps for frame edits on the design screen. Each step stores, for every line it touches,
 * the text before and after, plus the selection and current line from when it was made. Redo and
 * undo hand one of those text sets to DesignDocument::ReplaceLines. A DragFramesCommand only shows
 * boxes until its ending movement gives it rebuilt statements. Merging lets one arrow-key run, or
 * one whole drag, stay a single step.
 */
#include "editors/ui/frame_commands.h"

#include <algorithm>

namespace quelmo::ui {
namespace {

// Only the line numbers of `lines` count: the texts are read afresh from the document.
std::vector<LineText> TextsOf(const DesignDocument& doc, const std::vector<LineText>& lines) {
    std::vector<LineText> out;
    for (const LineText& t : lines) out.push_back({t.line, doc.Line(t.line)});
    return out;
}

// Adds the lines of `more` that `into` lacks; with `replace` the texts of those it has too.
void Merge(std::vector<LineText>& into, const std::vector<LineText>& more, bool replace) {
    for (const LineText& t : more) {
        // Lines are matched by number. Entries that only `more` has are appended in its order.
        auto same = std::find_if(into.begin(), into.end(), [&](const LineText& o) { return o.line == t.line; });
        if (same == into.end())
            into.push_back(t);
        else if (replace)
            same->text = t.text;
    }
}

}  // namespace

FrameBoxesCommand::FrameBoxesCommand(DesignDocument& doc, const std::vector<NewBox>& boxes, const QString& text)
    : QUndoCommand(text), doc_(doc), after_(doc.MovedStatements(boxes)), selected_(doc.Selected().Lines()),
      current_(doc.Current()) {
    // The before texts cover exactly the lines MovedStatements reported, read while the document
    // still holds them.
    before_ = TextsOf(doc, after_);
    // An obsolete step is deleted by FrameDragTool::Push instead of being pushed.
    if (before_ == after_) setObsolete(true);  // nothing moves: no step
}

MoveFramesCommand::MoveFramesCommand(DesignDocument& doc, int dx, int dy, int run, const QString& text)
    : FrameBoxesCommand(doc, MoveFrames(doc.Frames(), static_cast<size_t>(doc.Count()), doc.Selected().Lines(), dx, dy),
                        text),
      run_(run) {}

bool MoveFramesCommand::mergeWith(const QUndoCommand* other) {
    const auto* o = static_cast<const MoveFramesCommand*>(other);
    if (o->run_ != run_) return false;
    Merge(before_, o->before_, false);
    Merge(after_, o->after_, true);
    return true;
}

DragFramesCommand::DragFramesCommand(DesignDocument& doc, std::vector<NewBox> start, std::vector<NewBox> boxes,
                                     bool end, const QString& text)
    : QUndoCommand(text), doc_(doc), start_(std::move(start)), boxes_(std::move(boxes)),
      selected_(doc.Selected().Lines()), current_(doc.Current()), end_(end) {
    // Merged movements keep this step's before_, so undoing the whole drag returns to these texts.
    for (const NewBox& nb : start_) before_.push_back({nb.line, doc.Line(nb.line)});
    // Statements are rebuilt only by an ending step that moved; start_ and boxes_ are paired by
    // index.
    if (end_ && Moved())
        for (size_t i = 0; i < start_.size() && i < boxes_.size(); ++i)
            after_.push_back({start_[i].line, doc.MovedStatement(start_[i].line, start_[i].box, boxes_[i].box)});
}

bool DragFramesCommand::Moved() const {
    for (size_t i = 0; i < start_.size() && i < boxes_.size(); ++i)
        if (start_[i].box != boxes_[i].box) return true;
    return false;
}

// A movement only shows boxes; an ending without movement removes itself and just restores the
// selection.
void DragFramesCommand::redo() {
    if (!end_) {
        doc_.ShowBoxes(boxes_);
    } else if (Moved()) {
        doc_.ReplaceLines(after_, selected_, current_);
    } else {
        setObsolete(true);
        doc_.SetSelection(selected_, current_);
    }
}

void DragFramesCommand::undo() {
    if (!end_) {
        // A drag given up: the frames go back and the step leaves the stack.
        setObsolete(true);
        doc_.ShowBoxes(start_);
        return;
    }
    doc_.ReplaceLines(before_, selected_, current_);
}

bool DragFramesCommand::mergeWith(const QUndoCommand* other) {
    const auto* o = static_cast<const DragFramesCommand*>(other);
    // An ended drag takes no more movements, and a drag of other lines, or the same lines in
    // another order, is a separate step.
    if (end_ || o->start_.size() != start_.size() ||
        !std::equal(start_.begin(), start_.end(), o->start_.begin(),
                    [](const NewBox& a, const NewBox& b) { return a.line == b.line; }))
        return false;
    // Only the boxes, end flag and rebuilt texts are taken, so start_, before_ and the selection
    // stay those of the drag's first step.
    boxes_ = o->boxes_;
    end_ = o->end_;
    after_ = o->after_;
    // Once a merge leaves the step obsolete, QUndoStack drops it, so a drag ending where it began
    // leaves no step.
    if (end_ && !Moved()) setObsolete(true);
    return true;
}

}  // namespace quelmo::ui
