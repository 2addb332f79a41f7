#pragma once
// The current code line under the assist design editor's screen: ym1 ("current code line") holds
// the line's text cmdedit and its syntax help cmdms; ym2 ("control (code line group)"), in the
// same place, holds a group line's statements yjz with "direct edit" and "assist design".
// Typing in cmdedit rewrites the line as it goes.
#include <QStackedWidget>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QUndoStack;

namespace quelmo {
class DesignDocument;
}

namespace quelmo::ui {

class LinePanel : public QStackedWidget {
    Q_OBJECT
public:
    LinePanel(DesignDocument& doc, QUndoStack& undo, QWidget* parent = nullptr);

    // Shows a line: a group in ym2, any other line in ym1.
    void ShowLine(int line);
    // No current line: ym1, empty.
    void Clear();
    // The line's text changed elsewhere (the grid, a drag, an undo): cmdedit follows it.
    void LineChanged(int line);
    void SetHelp(const QString& help);
    // "reflash": cmdedit takes the shown line's text again.
    void Reflash();
    // The code line box cmdedit: while it has the focus, the grid does not rebuild the line.
    QWidget* LineBox() const;

signals:
    // The user typed in cmdedit: it is the active editor now.
    void typed();

private:
    void Typed(const QString& text);
    void DirectEdit();
    void AssistDesign();

    DesignDocument& doc_;
    QUndoStack& undo_;
    QGroupBox* ym1_;
    QGroupBox* ym2_;
    QLineEdit* cmdedit_;
    QPlainTextEdit* cmdms_;
    QPlainTextEdit* yjz_;
    int line_ = -1;  // the single-statement line cmdedit shows
    bool typing_ = false;
};

}  // namespace quelmo::ui
