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
#include "editors/arrange.h"
#include "editors/axclass.h"
#include "editors/clipboard.h"
#include "editors/design_lines.h"
#include "editors/rebuild_boxes.h"
#include "editors/selection.h"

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
    std::vector<int> selected;  // ascending; holds `current` when there is one
    bool operator==(const DesignState& o) const {
        return lines == o.lines && current == o.current && group_open == o.group_open &&
               group.before == o.group.before && group.head == o.group.head && group.after == o.group.after &&
               selected == o.selected;
    }
};

// A code line's new text, as the steps that rewrite several lines at once keep them.
struct LineText {
    int line = 0;
    std::string text;
    bool operator==(const LineText&) const = default;
};

// Which frames a run draws: every line's (the default), the selected lines' only, or none.
enum class FrameShow { kAll, kSelected, kNone };

struct DesignChange {
    enum : unsigned {
        kLines = 1u << 0,    // lines inserted, removed or all replaced
        kText = 1u << 1,     // the text of `line` replaced
        kCurrent = 1u << 2,  // a current line or selection chosen (perhaps the same again, or none)
        kGroup = 1u << 3,    // a group design opened or ended
        kBox = 1u << 4,      // frames moved while dragged (ShownLines()); their statements are as they were
    };
    // `line` is the line concerned, or -1 when several are.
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
    DesignState State() const { return {lines_, current_, group_open_, group_, selection_.Lines()}; }

    // The selected lines. The current line is one of them; no line is current when none is
    // selected.
    const Selection& Selected() const { return selection_; }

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

    // ---- Lines and the selection
    // A plain click: the line alone is selected and current.
    void Select(int line);
    // Ctrl+click: the line joins the selection and becomes current, or leaves it (the anchor, or
    // else the last selected line, becomes current).
    void ToggleSelect(int line);
    // Shift+click: the lines from the anchor to this one; with `add` they join the selection.
    void ExtendSelect(int line, bool add);
    // A rubber band: the lines whose frames lie inside it (with `add` they join the selection);
    // the first one caught becomes current.
    void BandSelect(const Box& band, bool add);
    // The line becomes current and joins the selection, which stays as it is (a press on one of
    // several selected frames, which may go on into a drag of all of them).
    void MakeCurrent(int line);
    // A selection put back as an undo step left it; lines that are not there are left out.
    void SetSelection(const std::vector<int>& lines, int current);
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
    // Gives several lines new texts at once and puts the selection back as given.
    void ReplaceLines(const std::vector<LineText>& texts, const std::vector<int>& selected, int current);

    // ---- The clipboard
    // The selected lines as command text (a group without its brackets).
    std::string CopySelected() const;
    // Command text loaded into lines after the current one (at the end when none is current);
    // they become the selection, the first of them current. Nothing changes for text that
    // loads no line.
    Pasted Paste(std::string_view text);
    // Removes the lines; none is current afterwards.
    void RemoveLines(const std::vector<int>& lines);

    // ---- Boxes
    // A line's statement for its frame's box going from `from` to `to` (RebuildFromBox: a box
    // only moved keeps the line's own sizes and moves its other coordinates with it), under the
    // display offset the line ran with in the last run. A line without a frame keeps its
    // statement. The document does not change: an undo step keeps the text and puts it in with
    // ReplaceLine(s), since a later run may give the line another offset.
    std::string MovedStatement(int line, const Box& from, const Box& to);
    // The texts of the lines for new boxes of their frames, from the boxes the frames have now.
    std::vector<LineText> MovedStatements(const std::vector<NewBox>& boxes);
    // A drag in progress: the frames take the boxes while the statements stay as they are.
    void ShowBoxes(const std::vector<NewBox>& boxes);
    // The lines whose frames the last ShowBoxes moved.
    const std::vector<int>& ShownLines() const { return shown_; }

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
    // offset in force when it ran. Frames are drawn as the frame choice says.
    void Run(int mode);
    // Which frames a run draws and whether they carry their labels. The next run shows it.
    void SetFrameShow(FrameShow show, bool labels);
    FrameShow FramesShown() const { return frame_show_; }
    bool Labels() const { return labels_; }
    // The interpreter takes the display offset the line ran under in the last run.
    void UseLineOffset(int line);

private:
    void Notify(unsigned what, int line = -1);
    void Reset(std::vector<std::string> lines);
    // Makes `line` current (-1: none), keeping it in the selection.
    void SetCurrent(int line);
    void PutSelection(const std::vector<int>& lines, int current);

    Tcmd& cmd_;
    EditorState& state_;
    Framebuffer canvas_;
    std::vector<std::string> lines_;
    int current_ = -1;
    bool group_open_ = false;
    GroupDesign group_;
    Selection selection_;
    std::vector<int> shown_;
    FrameShow frame_show_ = FrameShow::kAll;
    bool labels_ = true;
    std::vector<TAXclass> frames_;
    std::vector<LineOffset> offsets_;
    std::vector<std::pair<int, Listener>> listeners_;
    int next_token_ = 0;
    int notifying_ = 0;
};

}  // namespace quelmo
