#pragma once
// The assist design editor: the command palette on the left, the simulated screen in the middle
// with one frame per code line, rulers and a status line, the code lines on the right and, below,
// the current line's text, its syntax help and its parameter grid. Frames are selected, moved,
// arranged and resized with the mouse (or the arrow keys) and the lines' statements follow; code
// lines go to and come from the clipboard as command text. Every edit is one undo step.
//
// The page being designed is a DesignDocument; the palette, the code line list, the line and grid
// panels, the arrange bar and the frame tool change it through undo steps, and this window
// redraws its views when the document says what changed.
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check/problems.h"
#include "editors/design_document.h"

class QComboBox;
class QPushButton;
class QUndoStack;

namespace quelmo {
class Tcmd;
}

namespace quelmo::ui {

class ShellHost;
class ArrangeBar;
class CodeList;
class DesignCanvas;
class DesignPalette;
class DesignStatus;
class FrameDragTool;
class GridPanel;
class LinePanel;
class ScreenView;
class Tselcolorform;
class Tselpicform;
class Tselascform;
class LiveControl;
class TouchLogPanel;
class TouchPreviewTool;

class Teditcmdform : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFramePool = DesignDocument::kFramePool;

    explicit Teditcmdform(ShellHost& host, QWidget* parent = nullptr);
    ~Teditcmdform() override;

    // 1 after a line was selected for editing, until "end design" or an import.
    bool DesignDirty() const { return doc_.Dirty(); }

    // "import command": the batch interface editor's edit area becomes the code lines (also the
    // window's action "import").
    void ImportCommand();
    // Replaces the code lines by a command text (GBK) and runs it; a new design.
    void LoadText(std::string_view gbk);
    // Reads a command text file (UTF-8) into the code lines; false when it cannot be read.
    bool LoadFile(const QString& path);
    // Window activation: the screen takes the connected module's size.
    void Activate();
    // The screen's zoom, 1 to 4 screen pixels per module pixel edge.
    void SetZoom(int zoom);
    // "preview": the screen acts as the module's touch panel on the design (or, from the batch
    // editor's "preview page", on the stored page chosen there); off, the design is back as it was.
    void SetPreview(bool on);
    void PreviewStoredPage();
    bool Previewing() const;
    // "live": the design follows on the connected module.
    LiveControl* Live() const { return live_; }

    // The problems of the design, each on its code line (from 1); see check::CheckDesign.
    std::vector<check::Problem> Problems(const check::Facts& facts) const;
    // Selects code line `line` (from 1) and shows it, as a problem's line is gone to.
    void GoToLine(int line);

    // Running: with frames, without frames, and the redraw after a selection or a drag (and after
    // the flash image was built afresh: new pictures, fonts).
    void RunCommand();
    void SimulateDisplay();
    void Redraw();

    DesignDocument& Document() { return doc_; }
    const std::vector<std::string>& Lines() const { return doc_.Lines(); }  // GBK
    int CurrentLine() const { return doc_.Current(); }
    bool GroupDesignOpen() const { return doc_.GroupOpen(); }
    const TAXclass& Frame(int line) const { return doc_.Frame(line); }
    ScreenView* Screen() const;
    QUndoStack* UndoStack() const { return undo_; }
    Tselcolorform* ColourChooser() const;
    Tselpicform* PictureChooser() const;
    Tselascform* KeyChooser() const;

signals:
    // The lines changed (typed, edited, moved, pasted, undone...): their problems may have too.
    void designChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* BuildCentre();
    void Changed(const DesignChange& change);
    void SwitchScreen();
    void PaletteChosen(const std::string& caption);
    void ConvertToC();
    void EndDesign();
    void GridChosen(int size);

    ShellHost& host_;
    Tcmd& cmd_;
    DesignDocument doc_;
    int subscription_ = 0;
    QUndoStack* undo_ = nullptr;
    DesignPalette* palette_ = nullptr;
    DesignCanvas* canvas_ = nullptr;
    FrameDragTool* tool_ = nullptr;
    ArrangeBar* arrange_ = nullptr;
    DesignStatus* status_ = nullptr;
    CodeList* cmdlist_ = nullptr;
    LinePanel* line_panel_ = nullptr;
    GridPanel* grid_ = nullptr;
    QPushButton* hpsp_ = nullptr;
    QComboBox* zoom_ = nullptr;
    TouchPreviewTool* touch_ = nullptr;
    TouchLogPanel* touch_log_ = nullptr;
    QPushButton* preview_ = nullptr;
    LiveControl* live_ = nullptr;
    std::vector<QWidget*> editing_;  // off while previewing
};

}  // namespace quelmo::ui
