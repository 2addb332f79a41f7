#pragma once
// The parameter grid ve: one row (name, value) per parameter of the line it shows, a chooser
// button for colour numbers, pictures, key codes and desktop colours. A change in the grid
// rebuilds the line when the grid is the active editor: entered anew by a click or the Tab key,
// not while the code line box has the focus. A colour number, picture or key chosen rebuilds the
// line too and leaves no editor active.
#include <QWidget>
#include <string>

#include "editors/statement_help.h"

class QTableWidget;
class QUndoStack;

namespace quelmo {
class DesignDocument;
class Tcmd;
}  // namespace quelmo

namespace quelmo::ui {

class ShellHost;
class Tselcolorform;
class Tselpicform;
class Tselascform;

class GridPanel : public QWidget {
    Q_OBJECT
public:
    // Which control a change of the line comes from.
    enum class EditMode { None, LineBox, Grid };

    GridPanel(DesignDocument& doc, QUndoStack& undo, ShellHost& host, QWidget* parent = nullptr);
    ~GridPanel() override;

    // The control whose focus keeps the grid from rebuilding the line (the code line box).
    void SetLineBox(const QWidget* line_box) { line_box_ = line_box; }
    // Fills the grid from a single-statement line, and tells its help; -1 empties it.
    void Fill(int line);
    // The line's text changed elsewhere: the grid reads it again.
    void LineChanged(int line);
    int Line() const { return line_; }
    EditMode Mode() const { return mode_; }
    void SetMode(EditMode mode) { mode_ = mode; }
    // A click on a frame of the screen: the grid becomes the active editor, unless the code line
    // box has the focus.
    void FrameClicked();

    Tselcolorform* ColourChooser() const { return selcolor_; }
    Tselpicform* PictureChooser() const { return selpic_; }
    Tselascform* KeyChooser() const { return selasc_; }

signals:
    void helpChanged(const QString& help);

private:
    void Show();
    void Apply(const QString& what);
    void ItemChanged(int row, int column);
    void ChooserClicked(int row);

    DesignDocument& doc_;
    QUndoStack& undo_;
    ShellHost& host_;
    const QWidget* line_box_ = nullptr;
    QTableWidget* ve_;
    Tselcolorform* selcolor_;
    Tselpicform* selpic_;
    Tselascform* selasc_;
    ParameterGrid grid_;
    int line_ = -1;
    EditMode mode_ = EditMode::None;
    bool filling_ = false;   // the grid is being filled, not edited
    bool applying_ = false;  // the line is being rebuilt from the grid
};

}  // namespace quelmo::ui
