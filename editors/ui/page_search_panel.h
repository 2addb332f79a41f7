#pragma once
// Find and replace across the project's 128 stored pages, under the batch interface editor: the
// matches listed page by page with their line, a double-click goes to one, and "replace all" is
// one undo step of the page table. A page the replacement would push to 1024 bytes or more, or
// that would take text GBK cannot hold, is refused and named; the other pages still change.
#include <QWidget>
#include <functional>

class QLineEdit;
class QTreeWidget;
class QUndoStack;

namespace quelmo {
class THashTable;
}

namespace quelmo::ui {

class PageSearchPanel : public QWidget {
    Q_OBJECT
public:
    // `stored` runs whenever a replace (or its undo or redo) changed the stored pages.
    PageSearchPanel(THashTable& store, QUndoStack& undo, std::function<void()> stored, QWidget* parent = nullptr);

    // The matches of the find text, listed afresh; none when it is empty.
    void FindAll();
    // Replaces every match on every page that can take it; tells which pages it refused.
    void ReplaceAll();

signals:
    // A match was double-clicked: page 0..127 and its line laid out one statement a line, from 1.
    void matchActivated(int page, int line);

private:
    THashTable& store_;
    QUndoStack& undo_;
    std::function<void()> stored_;
    QLineEdit* find_;
    QLineEdit* replace_;
    QTreeWidget* results_;
};

}  // namespace quelmo::ui
