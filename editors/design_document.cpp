/*
 * Holds a page's code lines, the current line and selection, an opened statement group, and a
 * fixed pool of frames whose boxes Run fills by executing the lines. Each public edit changes
 * lines_, selection_ and current_ together, then calls Notify once with flags naming what changed.
 * Undo steps feed DesignState and LineText values back through Restore, ReplaceLine(s) and
 * SetSelection. offsets_ is filled only by Run, so MovedStatement, FillGrid and GridText use a
 * line's display offset from the last run. ShowBoxes moves frames apart from the text until
 * MovedStatements turns boxes into statements.
 */
#include "editors/design_document.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/hashtable.h"
#include "display/tcmd.h"
#include "editors/statement_help.h"

namespace quelmo {

DesignDocument::DesignDocument(Tcmd& cmd, EditorState& state) : cmd_(cmd), state_(state) {
    frames_.reserve(kFramePool);
    // The pool is built once with the canvas_ of this moment and never grows or shrinks, so frame
    // i stays paired with line i below kFramePool; SetCanvas hands each frame a new canvas later.
    for (int i = 0; i < kFramePool; ++i) frames_.emplace_back(cmd_, state_, canvas_);
}

bool DesignDocument::Dirty() const { return state_.design_dirty == 1; }

int DesignDocument::Subscribe(Listener listener) {
    // Tokens start at 1 and only grow, so no token is handed out twice.
    listeners_.emplace_back(++next_token_, std::move(listener));
    return next_token_;
}

void DesignDocument::Unsubscribe(int token) {
    for (auto& [t, listener] : listeners_)
        if (t == token) listener = nullptr;
    // While Notify walks the list the entry is only nulled; erasing now would shift the indices
    // under the walk.
    if (notifying_ == 0) std::erase_if(listeners_, [](const auto& l) { return !l.second; });
}

void DesignDocument::Notify(unsigned what, int line) {
    const DesignChange change{what, line};
    // A listener may subscribe or unsubscribe while it is told: the list is walked by index, a
    // listener gone is skipped and taken out afterwards, and each is called from a copy of itself.
    ++notifying_;
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (const Listener listener = listeners_[i].second) listener(change);
    if (--notifying_ == 0) std::erase_if(listeners_, [](const auto& l) { return !l.second; });
}

// ---- whole pages

void DesignDocument::Reset(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    // Callers notify afterwards; Reset itself tells no listener.
    current_ = -1;
    selection_.Clear();
    group_open_ = false;
    group_ = {};
}

void DesignDocument::SetCurrent(int line) {
    // Any out-of-range line, -1 included, clears the whole selection. A line already selected
    // keeps the selection as it is; otherwise selection_.Set takes it.
    current_ = Has(line) ? line : -1;
    if (current_ < 0)
        selection_.Clear();
    else if (!selection_.Contains(current_))
        selection_.Set(current_);
}

void DesignDocument::Load(std::string_view text) {
    Reset(LoadCodeLines(text));
    state_.design_dirty = 0;
    Notify(DesignChange::kLines | DesignChange::kCurrent | DesignChange::kGroup);
}

void DesignDocument::Import(std::string_view edit_area) { Load(ImportText(SplitLines(edit_area))); }

std::string DesignDocument::EndDesign() {
    state_.design_dirty = 0;
    return EndDesignText(lines_);
}

void DesignDocument::Restore(const DesignState& state) {
    // Lines and group are copied as they are; PutSelection then drops selected indices past the
    // new lines.
    lines_ = state.lines;
    group_open_ = state.group_open;
    group_ = state.group;
    PutSelection(state.selected, state.current);
    Notify(DesignChange::kLines | DesignChange::kCurrent | DesignChange::kGroup);
}

// ---- lines

void DesignDocument::Select(int line) {
    if (!Has(line)) return;
    selection_.Set(line);
    current_ = line;
    Notify(DesignChange::kCurrent, line);
}

void DesignDocument::ToggleSelect(int line) {
    if (!Has(line)) return;
    selection_.Toggle(line);
    if (selection_.Contains(line)) {
        current_ = line;
    } else if (current_ == line || !selection_.Contains(current_)) {
        // When the removed line was current, or current is no longer selected, the anchor takes
        // over, else the last entry of Lines(), else none.
        const int anchor = selection_.Anchor();
        current_ = anchor >= 0 ? anchor : selection_.Empty() ? -1 : selection_.Lines().back();
    }
    Notify(DesignChange::kCurrent, current_);
}

void DesignDocument::ExtendSelect(int line, bool add) {
    if (!Has(line)) return;
    selection_.ExtendTo(line, add);
    current_ = line;
    Notify(DesignChange::kCurrent, line);
}

void DesignDocument::BandSelect(const Box& band, bool add) {
    selection_.Band(frames_, lines_.size(), band, add);
    // A new band makes the first frame it caught current; one that adds keeps the current line.
    if (!add || !selection_.Contains(current_)) current_ = selection_.Empty() ? -1 : selection_.Anchor();
    // Falls back to the first selected line when Anchor gives -1.
    if (current_ < 0 && !selection_.Empty()) current_ = selection_.Lines().front();
    Notify(DesignChange::kCurrent, current_);
}

void DesignDocument::MakeCurrent(int line) {
    if (!Has(line)) return;
    // Toggle, not Set, so the rest of the selection survives.
    if (!selection_.Contains(line)) selection_.Toggle(line);
    current_ = line;
    Notify(DesignChange::kCurrent, line);
}

void DesignDocument::PutSelection(const std::vector<int>& lines, int current) {
    selection_.Clear();
    for (int line : lines)
        if (Has(line) && !selection_.Contains(line)) selection_.Toggle(line);
    SetCurrent(current);
}

void DesignDocument::SetSelection(const std::vector<int>& lines, int current) {
    PutSelection(lines, current);
    Notify(DesignChange::kCurrent, current_);
}

bool DesignDocument::InsertFromPalette(std::string_view caption) {
    // AppendPaletteLine adds to lines_ itself; on false nothing changes and no listener is told.
    if (!AppendPaletteLine(Catalogue::Shared(), caption, lines_)) return false;
    selection_.Clear();
    SetCurrent(Count() - 1);
    Notify(DesignChange::kLines | DesignChange::kCurrent, current_);
    return true;
}

bool DesignDocument::CopyLine(int line) {
    if (!Has(line)) return false;
    // The copy goes in at line + 1, shifting later lines up by one, and becomes the only selected
    // line.
    lines_.insert(lines_.begin() + line + 1, lines_[static_cast<size_t>(line)]);
    selection_.Clear();
    SetCurrent(line + 1);
    Notify(DesignChange::kLines | DesignChange::kCurrent, current_);
    return true;
}

std::string DesignDocument::DeleteLine(int line) {
    if (!Has(line)) return {};
    // Moved out before the erase so the caller gets the text back.
    std::string text = std::move(lines_[static_cast<size_t>(line)]);
    lines_.erase(lines_.begin() + line);
    SetCurrent(-1);
    // Listeners get the removed index although no line is current any more.
    Notify(DesignChange::kLines | DesignChange::kCurrent, line);
    return text;
}

void DesignDocument::InsertLine(int at, std::string text) {
    // Clamped so any position is valid: -3 inserts at 0, Count() + 5 appends.
    at = std::clamp(at, 0, Count());
    lines_.insert(lines_.begin() + at, std::move(text));
    selection_.Clear();
    SetCurrent(at);
    Notify(DesignChange::kLines | DesignChange::kCurrent, at);
}

void DesignDocument::RemoveLine(int at, int current) {
    if (!Has(at)) return;
    lines_.erase(lines_.begin() + at);
    selection_.Clear();
    SetCurrent(current);
    Notify(DesignChange::kLines | DesignChange::kCurrent, at);
}

void DesignDocument::Clear() {
    lines_.clear();
    SetCurrent(-1);
    Notify(DesignChange::kLines | DesignChange::kCurrent);
}

void DesignDocument::ReplaceLine(int line, std::string text, bool select) {
    if (!Has(line)) return;
    lines_[static_cast<size_t>(line)] = std::move(text);
    if (select && line != current_) {
        selection_.Clear();
        SetCurrent(line);
    }
    // kCurrent is sent whenever select is true, even when the line already was current.
    Notify(DesignChange::kText | (select ? DesignChange::kCurrent : 0u), line);
}

void DesignDocument::ReplaceLines(const std::vector<LineText>& texts, const std::vector<int>& selected, int current) {
    int changed = -1;
    for (const LineText& t : texts) {
        if (!Has(t.line)) continue;
        lines_[static_cast<size_t>(t.line)] = t.text;
        changed = changed == -1 ? t.line : -2;
    }
    PutSelection(selected, current);
    Notify(DesignChange::kText | DesignChange::kCurrent, std::max(changed, -1));
}

// ---- the clipboard

std::string DesignDocument::CopySelected() const { return CopyLines(lines_, selection_.Lines()); }

Pasted DesignDocument::Paste(std::string_view text) {
    // PasteLines works on a copy, so text that loads no line leaves lines_ and the selection
    // untouched.
    std::vector<std::string> lines = lines_;
    const Pasted at = PasteLines(lines, current_, text);
    if (at.count == 0) return at;
    lines_ = std::move(lines);
    selection_.SetRange(at.first, at.count);
    current_ = at.first;
    Notify(DesignChange::kLines | DesignChange::kCurrent, at.first);
    return at;
}

void DesignDocument::RemoveLines(const std::vector<int>& lines) {
    // Qualified because this member hides the free function of the same name.
    quelmo::RemoveLines(lines_, lines);
    SetCurrent(-1);
    Notify(DesignChange::kLines | DesignChange::kCurrent);
}

// ---- boxes

std::string DesignDocument::MovedStatement(int line, const Box& from, const Box& to) {
    if (!Has(line)) return {};
    if (!HasFrame(line)) return Line(line);
    // A copy of the pool frame, so SetStatement can refresh the type from the line's present text
    // without touching the frame on the screen.
    TAXclass frame = frames_[static_cast<size_t>(line)];
    frame.SetStatement(Line(line));
    if (frame.type == Tcmd::kTypeNoBounds) return Line(line);
    // One path for one frame and for several: a moved menu keeps its item height and a moved
    // text its right-edge limit, relative to where it went.
    const LineOffset offset = static_cast<size_t>(line) < offsets_.size() ? offsets_[static_cast<size_t>(line)] : LineOffset{};
    return RebuildFromBox(cmd_, Line(line), offset, from, to);
}

std::vector<LineText> DesignDocument::MovedStatements(const std::vector<NewBox>& boxes) {
    std::vector<LineText> out;
    for (const NewBox& nb : boxes)
        if (HasFrame(nb.line)) out.push_back({nb.line, MovedStatement(nb.line, BoxOf(Frame(nb.line)), nb.box)});
    return out;
}

void DesignDocument::ShowBoxes(const std::vector<NewBox>& boxes) {
    shown_.clear();
    for (const NewBox& nb : boxes) {
        if (!HasFrame(nb.line)) continue;
        // Only the frame's box changes; the next Run in a running mode sets it again from what the
        // statement draws.
        SetBox(frames_[static_cast<size_t>(nb.line)], nb.box);
        shown_.push_back(nb.line);
    }
    // One moved frame reports its line, several report -1.
    if (!shown_.empty()) Notify(DesignChange::kBox, shown_.size() == 1 ? shown_.front() : -1);
}

// ---- statement groups

bool DesignDocument::OpenGroup(int line) {
    if (group_open_ || !IsGroup(line)) return false;
    std::vector<std::string> group_lines;
    // OpenGroupDesign fills group_lines with the group's statements and returns what group_ keeps
    // for EndGroup to rebuild the page.
    group_ = OpenGroupDesign(lines_, static_cast<size_t>(line), group_lines);
    group_open_ = true;
    lines_ = std::move(group_lines);
    selection_.Clear();
    SetCurrent(lines_.empty() ? -1 : 0);
    Notify(DesignChange::kLines | DesignChange::kCurrent | DesignChange::kGroup);
    return true;
}

bool DesignDocument::EndGroup() {
    if (!group_open_) return false;
    // The page text built from group_ and the edited lines is loaded again, and Reset closes the
    // group.
    Reset(LoadCodeLines(EndGroupDesign(group_, lines_)));
    state_.design_dirty = 0;
    Notify(DesignChange::kLines | DesignChange::kCurrent | DesignChange::kGroup);
    return true;
}

// ---- the parameter grid

std::string DesignDocument::FillGrid(int line, ParameterGrid& grid) {
    // Cleared first so an out-of-range line leaves an empty grid.
    grid.rows.clear();
    if (!Has(line)) return {};
    // The interpreter takes the line's offset before the help is built, so X and Y appear as the
    // screen showed them.
    UseLineOffset(line);
    return ShowStatementHelp(cmd_, state_, Line(line), grid);
}

std::string DesignDocument::GridText(int line, const ParameterGrid& shown) {
    if (!Has(line)) return {};
    UseLineOffset(line);
    ParameterGrid grid = shown;
    for (GridRow& row : grid.rows) {
        // Only X and Y rows are shifted, and only under a positive offset and a value of digits
        // and minus signs: with OffsetX 10, a shown 130 goes back as 120. Other values stay as
        // typed.
        const int offset = row.kind == "X" ? cmd_.OffsetX() : row.kind == "Y" ? cmd_.OffsetY() : 0;
        if (offset > 0 && !row.value.empty() && row.value.find_first_not_of("-0123456789") == std::string::npos)
            row.value = std::to_string(TextToInt(row.value) - offset);
    }
    return ApplyParameterGrid(Line(line), grid);
}

// ---- running

void DesignDocument::SetCanvas(Framebuffer canvas) {
    canvas_ = canvas;
    for (TAXclass& f : frames_) f.SetCanvas(canvas);
}

void DesignDocument::SetFrameShow(FrameShow show, bool labels) {
    frame_show_ = show;
    labels_ = labels;
}

void DesignDocument::Run(int mode) {
    // Lines beyond the pool run below without a frame.
    const size_t framed = std::min(lines_.size(), frames_.size());
    offsets_.resize(lines_.size());
    for (size_t i = 0; i < framed; ++i) {
        // Recorded before the line runs, so an offset a line sets itself shows up in the next
        // line's entry.
        offsets_[i] = {cmd_.OffsetX(), cmd_.OffsetY()};
        TAXclass& f = frames_[i];
        f.SetStatement(lines_[i]);
        f.selected = selection_.Contains(static_cast<int>(i)) ? 1 : 0;
        f.labelled = labels_;
        // A line not framed here still runs unless the mode is kFrameOnly, so kSelected and kNone
        // hide frames but not what the lines draw.
        const bool framed_here = frame_show_ == FrameShow::kAll || (frame_show_ == FrameShow::kSelected && f.selected);
        if (framed_here)
            f.Render(mode);
        else if (mode != TAXclass::kFrameOnly)
            f.Render(TAXclass::kRunOnly);
    }
    // Lines past the frame pool still draw; they have no frame to grab.
    for (size_t i = framed; i < lines_.size(); ++i) {
        offsets_[i] = {cmd_.OffsetX(), cmd_.OffsetY()};
        // A throwaway frame: its box is lost, so these lines cannot be grabbed or arranged.
        TAXclass spare(cmd_, state_, canvas_);
        spare.SetStatement(lines_[i]);
        spare.Render(TAXclass::kRunOnly);
    }
}

void DesignDocument::UseLineOffset(int line) {
    // Out of range, or before any run, the interpreter keeps the offset it has.
    if (line >= 0 && line < static_cast<int>(offsets_.size()))
        cmd_.SetOffset(offsets_[static_cast<size_t>(line)].x, offsets_[static_cast<size_t>(line)].y);
}

}  // namespace quelmo
