#include "editors/design_document.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/hashtable.h"
#include "display/tcmd.h"
#include "editors/statement_help.h"

namespace quelmo {

DesignDocument::DesignDocument(Tcmd& cmd, EditorState& state) : cmd_(cmd), state_(state) {
    frames_.reserve(kFramePool);
    for (int i = 0; i < kFramePool; ++i) frames_.emplace_back(cmd_, state_, canvas_);
}

bool DesignDocument::Dirty() const { return state_.design_dirty == 1; }

int DesignDocument::Subscribe(Listener listener) {
    listeners_.emplace_back(++next_token_, std::move(listener));
    return next_token_;
}

void DesignDocument::Unsubscribe(int token) {
    for (auto& [t, listener] : listeners_)
        if (t == token) listener = nullptr;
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
    current_ = -1;
    group_open_ = false;
    group_ = {};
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
    lines_ = state.lines;
    group_open_ = state.group_open;
    group_ = state.group;
    current_ = Has(state.current) ? state.current : -1;
    Notify(DesignChange::kLines | DesignChange::kCurrent | DesignChange::kGroup);
}

// ---- lines

void DesignDocument::Select(int line) {
    if (!Has(line)) return;
    current_ = line;
    Notify(DesignChange::kCurrent, line);
}

bool DesignDocument::InsertFromPalette(std::string_view caption) {
    if (!AppendPaletteLine(Catalogue::Shared(), caption, lines_)) return false;
    current_ = Count() - 1;
    Notify(DesignChange::kLines | DesignChange::kCurrent, current_);
    return true;
}

bool DesignDocument::CopyLine(int line) {
    if (!Has(line)) return false;
    lines_.insert(lines_.begin() + line + 1, lines_[static_cast<size_t>(line)]);
    current_ = line + 1;
    Notify(DesignChange::kLines | DesignChange::kCurrent, current_);
    return true;
}

std::string DesignDocument::DeleteLine(int line) {
    if (!Has(line)) return {};
    std::string text = std::move(lines_[static_cast<size_t>(line)]);
    lines_.erase(lines_.begin() + line);
    current_ = -1;
    Notify(DesignChange::kLines | DesignChange::kCurrent, line);
    return text;
}

void DesignDocument::InsertLine(int at, std::string text) {
    at = std::clamp(at, 0, Count());
    lines_.insert(lines_.begin() + at, std::move(text));
    current_ = at;
    Notify(DesignChange::kLines | DesignChange::kCurrent, at);
}

void DesignDocument::RemoveLine(int at, int current) {
    if (!Has(at)) return;
    lines_.erase(lines_.begin() + at);
    current_ = Has(current) ? current : -1;
    Notify(DesignChange::kLines | DesignChange::kCurrent, at);
}

void DesignDocument::Clear() {
    lines_.clear();
    current_ = -1;
    Notify(DesignChange::kLines | DesignChange::kCurrent);
}

void DesignDocument::ReplaceLine(int line, std::string text, bool select) {
    if (!Has(line)) return;
    lines_[static_cast<size_t>(line)] = std::move(text);
    if (select) current_ = line;
    Notify(DesignChange::kText | (select ? DesignChange::kCurrent : 0u), line);
}

// ---- boxes

std::string DesignDocument::MovedStatement(int line, const FrameBox& box) {
    if (!Has(line)) return {};
    if (!HasFrame(line)) return Line(line);
    TAXclass frame = frames_[static_cast<size_t>(line)];
    frame.SetStatement(Line(line));
    if (frame.type == Tcmd::kTypeNoBounds) return Line(line);
    frame.SetBox(box);
    // Every parameter but the box keeps the value the line holds, read as the grid reads it
    // (without marking the design edited: that is the help shown in a window).
    ParameterGrid grid;
    EditorState scratch;
    UseLineOffset(line);
    ShowStatementHelp(cmd_, scratch, Line(line), grid);
    frame.Regenerate(grid);
    return frame.statement;
}

void DesignDocument::ShowBox(int line, const FrameBox& box) {
    if (!HasFrame(line)) return;
    frames_[static_cast<size_t>(line)].SetBox(box);
    Notify(DesignChange::kBox, line);
}

// ---- statement groups

bool DesignDocument::OpenGroup(int line) {
    if (group_open_ || !IsGroup(line)) return false;
    std::vector<std::string> group_lines;
    group_ = OpenGroupDesign(lines_, static_cast<size_t>(line), group_lines);
    group_open_ = true;
    lines_ = std::move(group_lines);
    current_ = lines_.empty() ? -1 : 0;
    Notify(DesignChange::kLines | DesignChange::kCurrent | DesignChange::kGroup);
    return true;
}

bool DesignDocument::EndGroup() {
    if (!group_open_) return false;
    Reset(LoadCodeLines(EndGroupDesign(group_, lines_)));
    state_.design_dirty = 0;
    Notify(DesignChange::kLines | DesignChange::kCurrent | DesignChange::kGroup);
    return true;
}

// ---- the parameter grid

std::string DesignDocument::FillGrid(int line, ParameterGrid& grid) {
    grid.rows.clear();
    if (!Has(line)) return {};
    UseLineOffset(line);
    return ShowStatementHelp(cmd_, state_, Line(line), grid);
}

std::string DesignDocument::GridText(int line, const ParameterGrid& shown) {
    if (!Has(line)) return {};
    UseLineOffset(line);
    ParameterGrid grid = shown;
    for (GridRow& row : grid.rows) {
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

void DesignDocument::Run(int mode) {
    const size_t framed = std::min(lines_.size(), frames_.size());
    offsets_.resize(lines_.size());
    for (size_t i = 0; i < framed; ++i) {
        offsets_[i] = {cmd_.OffsetX(), cmd_.OffsetY()};
        TAXclass& f = frames_[i];
        f.SetStatement(lines_[i]);
        f.selected = static_cast<int>(i) == current_ ? 1 : 0;
        f.Render(mode);
    }
    // Lines past the frame pool still draw; they have no frame to grab.
    for (size_t i = framed; i < lines_.size(); ++i) {
        offsets_[i] = {cmd_.OffsetX(), cmd_.OffsetY()};
        TAXclass spare(cmd_, state_, canvas_);
        spare.SetStatement(lines_[i]);
        spare.Render(TAXclass::kRunOnly);
    }
}

void DesignDocument::UseLineOffset(int line) {
    if (line >= 0 && line < static_cast<int>(offsets_.size()))
        cmd_.SetOffset(offsets_[static_cast<size_t>(line)].first, offsets_[static_cast<size_t>(line)].second);
}

}  // namespace quelmo
