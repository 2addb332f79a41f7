#pragma once
// The assist design editor's document: the code lines of a page, the current line, a statement
// group opened for a design of its own, and the frame of every line as the last run left it.
// Windows, undo steps and tools change it only through the named operations below, and each
// operation tells the listeners once what it changed. All text is GBK.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/framebuffer.h"
#include "editors/axclass.h"
#include "editors/design_lines.h"

namespace quelmo {

class Tcmd;
struct EditorState;
struct ParameterGrid;

// The whole design as an undo step of a whole-page edit puts it back.
struct DesignState {
    std::vector<std::string> lines;
    int current = -1;
    bool group_open = false;
    GroupDesign group;
    bool operator==(const DesignState& o) const {
        return lines == o.lines && current == o.current && group_open == o.group_open &&
               group.before == o.group.before && group.head == o.group.head && group.after == o.group.after;
    }
};

struct DesignChange {
    enum : unsigned {
        kLines = 1u << 0,    // lines inserted, removed or all replaced
        kText = 1u << 1,     // the text of `line` replaced
        kCurrent = 1u << 2,  // a current line chosen (perhaps the same again, or none)
        kGroup = 1u << 3,    // a group design opened or ended
        kBox = 1u << 4,      // the frame of `line` moved while dragged; its statement is as it was
    };
    unsigned what = 0;
    int line = -1;
};

class DesignDocument {
public:
    static constexpr int kFramePool = 1024;  // lines past this run but get no frame
    using Listener = std::function<void(const DesignChange&)>;

    DesignDocument(Tcmd& cmd, EditorState& state);
    DesignDocument(const DesignDocument&) = delete;
    DesignDocument& operator=(const DesignDocument&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    int Count() const { return static_cast<int>(lines_.size()); }
    bool Has(int line) const { return line >= 0 && line < Count(); }
    const std::string& Line(int line) const { return lines_[static_cast<size_t>(line)]; }
    // A statement group "[...]", which is edited as a whole or opened for a design of its own.
    bool IsGroup(int line) const { return Has(line) && !Line(line).empty() && Line(line).front() == '['; }
    int Current() const { return current_; }
    bool GroupOpen() const { return group_open_; }
    const GroupDesign& Group() const { return group_; }
    // An edited design not yet ended: set when a line's help is shown, cleared by a new design,
    // an import and "end design".
    bool Dirty() const;
    DesignState State() const { return {lines_, current_, group_open_, group_}; }

    // The frames, one per line up to the pool's size: box, type and label as the last run left
    // them. Frames past Count() are stale.
    const std::vector<TAXclass>& Frames() const { return frames_; }
    const TAXclass& Frame(int line) const { return frames_[static_cast<size_t>(line)]; }
    bool HasFrame(int line) const { return Has(line) && line < kFramePool; }

    // Listeners are told of every change after it is made. Give the token back to stop.
    int Subscribe(Listener listener);
    void Unsubscribe(int token);

    // ---- Whole pages
    // A new design from command text: its lines, no current line, no group, not dirty.
    void Load(std::string_view text);
    // "import command": the batch interface editor's edit area (lines separated by CR LF).
    void Import(std::string_view edit_area);
    // "end design" outside a group design: the text for the edit area; the design is no longer dirty.
    std::string EndDesign();
    // Puts a whole design back.
    void Restore(const DesignState& state);

    // ---- Lines
    void Select(int line);
    // The palette: the command's default statement becomes a new last line, selected. False
    // when the command has none.
    bool InsertFromPalette(std::string_view caption);
    // "copy current line": a copy right after it, selected.
    bool CopyLine(int line);
    // "delete current line": no line is current afterwards. Gives the text removed.
    std::string DeleteLine(int line);
    // Puts a line back at `at` and selects it.
    void InsertLine(int at, std::string text);
    // Takes the line at `at` away again and makes `current` the current line.
    void RemoveLine(int at, int current);
    // "all clear".
    void Clear();
    // Gives a line new text; `select` makes it the current line too.
    void ReplaceLine(int line, std::string text, bool select);

    // ---- Boxes
    // A line's statement for its box moved or resized (RebuildStatement, the line's own values for
    // every other parameter), under the display offset the line ran with in the last run. A line
    // without a frame keeps its statement. The document does not change: an undo step keeps the
    // text and puts it in with ReplaceLine, since a later run may give the line another offset.
    std::string MovedStatement(int line, const FrameBox& box);
    // A drag in progress: the frame takes the box while the statement stays as it is.
    void ShowBox(int line, const FrameBox& box);

    // ---- Statement groups
    // "assist design" on a group line: the group's statements become the lines, the first selected.
    bool OpenGroup(int line);
    // "end design" during a group design: the whole page again, the group rewritten.
    bool EndGroup();

    // ---- The parameter grid
    // Fills the grid and gives the help text for a line, its X and Y values as the screen shows
    // them under the line's display offset.
    std::string FillGrid(int line, ParameterGrid& grid);
    // The line's statement rebuilt from the grid; X and Y values are taken back through the
    // line's display offset.
    std::string GridText(int line, const ParameterGrid& grid);

    // ---- Running
    // Frames draw on `canvas`, where the interpreter draws too.
    void SetCanvas(Framebuffer canvas);
    // Runs every line through its frame (TAXclass modes) and keeps each line's box and the display
    // offset in force when it ran.
    void Run(int mode);
    // The interpreter takes the display offset the line ran under in the last run.
    void UseLineOffset(int line);

private:
    void Notify(unsigned what, int line = -1);
    void Reset(std::vector<std::string> lines);

    Tcmd& cmd_;
    EditorState& state_;
    Framebuffer canvas_;
    std::vector<std::string> lines_;
    int current_ = -1;
    bool group_open_ = false;
    GroupDesign group_;
    std::vector<TAXclass> frames_;
    std::vector<std::pair<int, int>> offsets_;
    std::vector<std::pair<int, Listener>> listeners_;
    int next_token_ = 0;
    int notifying_ = 0;
};

}  // namespace quelmo
