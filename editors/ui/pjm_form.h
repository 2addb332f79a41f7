#pragma once
// The batch interface editor: the project's 128 stored pages on the left, the edit area, the
// page's number and name, the senders to the connected module and what the module answers. A
// view over the page table, the edit area and the receive log of the application state. Find
// and replace across the stored pages sits beside the receive view, with the page table's own
// undo steps.
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "check/problems.h"
#include "core/listeners.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QUndoStack;

namespace quelmo::ui {

class ShellHost;

class Tpjmform : public QWidget {
    Q_OBJECT
public:
    explicit Tpjmform(ShellHost& host, QWidget* parent = nullptr);

    // Showing or activating the window: the page list is read again from the store.
    void Reload();

    // The controls' actions.
    void ChoosePage(int n);
    void SavePage();
    void ImportOldPages();
    void SendFixed(const std::string& utf8);
    void SendEditArea();

    // The problem list's check: the edit area as it is typed, as the chosen page, then the other
    // stored pages; see check::CheckEditArea.
    std::vector<check::Problem> Problems(const check::Facts& facts) const;
    // Goes to a problem's or a match's page (0..127) and line (from 1): another page is chosen
    // first, and its text is laid out as the problems and matches count its lines.
    void GoTo(int page, int line);
    // The undo steps of the page table (a replace across the pages).
    QUndoStack* PageUndo() const { return undo_; }

signals:
    // The edit area, the chosen page or the stored pages changed: their problems may have too.
    void problemsMayChange();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowItems();
    void ShowEditArea();
    void TakeEditArea();
    // Adds what the receive log took since it was last shown, or shows it afresh once it was
    // cut down.
    void ShowReceived();

    ShellHost& host_;
    QUndoStack* undo_;
    bool replacing_ = false;  // the page table changes by the replace's own step
    // The edit area's text as the chosen page was taken from the store or stored: while the
    // area still holds it, a replace on that page shows there too.
    std::string chosen_text_;
    QListWidget* plist_;
    QPlainTextEdit* txmemo_;
    QPlainTextEdit* rxmemo_;
    QLabel* pjmbh_;
    QLineEdit* pjmname_;
    bool showing_area_ = false;
    // How much of the receive log rxmemo shows, and of which rewriting; none before the first.
    size_t rx_shown_ = 0;
    uint64_t rx_generation_ = UINT64_MAX;
    Subscription area_changed_;
};

}  // namespace quelmo::ui
