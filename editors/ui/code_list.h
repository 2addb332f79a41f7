#pragma once
// The code lines cmdlist: one item per line of the design, the current line marked with a small
// red arrow and the selected lines highlighted. A click on an item tells which line it is and
// which of Ctrl and Shift were held; the document decides the selection, the list shows it.
#include <QListWidget>

namespace quelmo {
class DesignDocument;
}

namespace quelmo::ui {

class CodeList : public QListWidget {
    Q_OBJECT
public:
    explicit CodeList(const DesignDocument& doc, QWidget* parent = nullptr);

    // All items afresh from the document's lines.
    void Rebuild();
    // One item's text afresh; -1: every item's.
    void UpdateLine(int line);
    // The marker goes to the current line, the highlight to the selected ones.
    void MarkCurrent();

signals:
    void lineClicked(int line, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    const DesignDocument& doc_;
    QIcon marker_;
    QIcon none_;
};

}  // namespace quelmo::ui
