#pragma once
// The assist design editor's bar above the screen for several frames at once: align their edges
// or centres, distribute them, give them one width or height, each one undo step; which frames
// the screen shows and whether they carry labels; and the snapping grid's size, which the project
// keeps.
#include <QToolBar>

#include "editors/arrange.h"
#include "editors/design_document.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QUndoStack;

namespace quelmo::ui {

class ArrangeBar : public QToolBar {
    Q_OBJECT
public:
    ArrangeBar(DesignDocument& doc, QUndoStack& undo, QWidget* parent = nullptr);

    // The selection changed: alignment and same size need two selected frames, distribution three.
    void SelectionChanged();
    // The grid size as the project holds it (0: none); says nothing back.
    void ShowGrid(int size);
    // The arrangement as a step on the undo stack (none when it would move nothing).
    void Apply(quelmo::Arrange how);

signals:
    // The document's frame choice changed: the screen is to be drawn again.
    void framesChanged();
    // The user set the grid's size; 0 switches it off.
    void gridChanged(int size);

private:
    QAction* Add(const char* name, const QString& caption, const QString& hint, quelmo::Arrange how);

    DesignDocument& doc_;
    QUndoStack& undo_;
    std::vector<std::pair<QAction*, quelmo::Arrange>> actions_;
    QComboBox* frames_;
    QCheckBox* labels_;
    QSpinBox* grid_;
};

}  // namespace quelmo::ui
