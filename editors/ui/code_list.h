#pragma once
// The code lines cmdlist: one item per line of the design, the current line marked with a small
// red arrow. A click on an item tells which line it is.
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
    // One item's text afresh.
    void UpdateLine(int line);
    // The marker goes to the current line.
    void MarkCurrent();

signals:
    void lineClicked(int line);

private:
    const DesignDocument& doc_;
    QIcon marker_;
    QIcon none_;
};

}  // namespace quelmo::ui
