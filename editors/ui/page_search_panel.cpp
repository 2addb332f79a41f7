/*
 * Builds the find-and-replace panel and runs its two actions against the page table held in the
 * store. FindAll converts the find text to GBK, searches every page text with FindInPages and
 * lists one row per matched line, with that line's laid-out statement. ReplaceAll plans the change
 * with PlanReplace, pushes it as a single ReplaceInPagesCommand on the shared undo stack, lists
 * the matches again and reports the counts and any refused pages. Each row keeps its page and line
 * as UserRole data, so activating it can emit matchActivated without parsing the shown text.
 */
#include "editors/ui/page_search_panel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include "core/gbk.h"
#include "core/hashtable.h"
#include "editors/page_search.h"
#include "editors/pages.h"
#include "editors/ui/page_commands.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"

namespace quelmo::ui {
namespace {

// The search's fixed reasons for leaving a page alone, for the translations; a reason with
// figures in it stays as it is.
[[maybe_unused]] constexpr const char* kReasons[] = {
    QT_TRANSLATE_NOOP("quelmo::ui::PageSearchPanel", "the replacement holds characters GBK cannot hold"),
    QT_TRANSLATE_NOOP("quelmo::ui::PageSearchPanel", "the page would hold bytes that are not GBK text"),
};

// Column indices of the results tree; the kPage and kLine columns also carry the 0-based page and
// the 1-based line as UserRole data.
enum Column { kPage, kLine, kText };

// The caption serves as both the accessible name and the placeholder, so the field needs no label
// beside it.
QLineEdit* Field(QWidget* parent, const char* name, const QString& caption) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setAccessibleName(caption);
    f->setPlaceholderText(caption);
    f->setClearButtonEnabled(true);
    return f;
}

}  // namespace

PageSearchPanel::PageSearchPanel(THashTable& store, QUndoStack& undo, std::function<void()> stored, QWidget* parent)
    : QWidget(parent), store_(store), undo_(undo), stored_(std::move(stored)) {
    setObjectName("pagesearch");
    find_ = Field(this, "findtext", tr("find"));
    replace_ = Field(this, "replacetext", tr("replace with"));
    auto* find_all = Button(this, "findall", tr("Find in all pages"));
    auto* replace_all = Button(this, "replaceall", tr("Replace all"));
    results_ = new QTreeWidget(this);
    results_->setObjectName("findresults");
    results_->setAccessibleName(tr("matches"));
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);
    results_->setHeaderLabels({tr("page"), tr("line"), tr("statement")});
    results_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    results_->header()->setStretchLastSection(true);
    // Keeps at least three text lines of results visible however small the grid gets.
    results_->setMinimumHeight(results_->fontMetrics().height() * 3);

    // The page table's undo and redo, enabled and captioned by its stack.
    auto step_button = [this](const char* name, QAction* action) {
        action->setParent(this);
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setDefaultAction(action);
        return b;
    };
    QToolButton* undo_button = step_button("undoreplace", undo_.createUndoAction(this, tr("undo")));
    QToolButton* redo_button = step_button("redoreplace", undo_.createRedoAction(this, tr("redo")));

    // Row 0 holds the find field, its button and undo; row 1 the replace field, its button and
    // redo; the results span all three columns of row 2.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(find_, 0, 0);
    layout->addWidget(find_all, 0, 1);
    layout->addWidget(undo_button, 0, 2);
    layout->addWidget(replace_, 1, 0);
    layout->addWidget(replace_all, 1, 1);
    layout->addWidget(redo_button, 1, 2);
    layout->addWidget(results_, 2, 0, 1, 3);

    connect(find_all, &QPushButton::clicked, this, &PageSearchPanel::FindAll);
    connect(find_, &QLineEdit::returnPressed, this, &PageSearchPanel::FindAll);
    connect(replace_all, &QPushButton::clicked, this, &PageSearchPanel::ReplaceAll);
    // itemActivated comes from a double-click or Enter on a row; the stored page and line are
    // passed on unchanged.
    connect(results_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        emit matchActivated(item->data(kPage, Qt::UserRole).toInt(), item->data(kLine, Qt::UserRole).toInt());
    });
}

void PageSearchPanel::FindAll() {
    // Cleared first, so an empty or matchless search leaves no rows from the last one.
    results_->clear();
    const std::string needle = ToGbk(find_->text());
    const std::vector<std::string> pages = PageTexts(store_);
    QList<QTreeWidgetItem*> rows;
    // page starts at -1, so the first match always loads its page's lines.
    int page = -1, line = 0;
    std::vector<std::string> lines;
    for (const PageMatch& m : FindInPages(pages, needle)) {
        // Only a match on the same page and line as the match just before it is skipped, so
        // repeats on one line collapse when they come in a row.
        if (m.page == page && m.line == line) continue;  // one row a line
        // Each page is laid out and split once, when the matches move onto it; three matches on
        // page 5 lay page 5 out once.
        if (m.page != page) lines = SplitLines(LayoutPage(pages[static_cast<size_t>(m.page)]));
        page = m.page;
        line = m.line;
        auto* row = new QTreeWidgetItem;
        // Shown from 1: the stored page 0 reads "1".
        row->setText(kPage, QString::number(page + 1));
        row->setText(kLine, QString::number(line));
        // A line outside the laid-out lines leaves the statement column empty instead of indexing
        // past the end.
        if (line >= 1 && static_cast<size_t>(line) <= lines.size())
            row->setText(kText, FromGbk(lines[static_cast<size_t>(line) - 1]));
        row->setData(kPage, Qt::UserRole, page);
        row->setData(kLine, Qt::UserRole, line);
        rows << row;
    }
    results_->addTopLevelItems(rows);
}

void PageSearchPanel::ReplaceAll() {
    const std::string needle = ToGbk(find_->text());
    // An empty find text returns at once: no plan, no undo step and no report.
    if (needle.empty()) return;
    bool gbk = true;
    // gbk turns false when the replacement holds characters GBK cannot hold; PlanReplace is given
    // the flag.
    const std::string replacement = ToGbk(replace_->text(), &gbk);
    ReplacePlan plan = PlanReplace(PageTexts(store_), needle, replacement, gbk);
    QStringList refused;
    for (const PageRefusal& r : plan.refused)
        refused << tr("page %1: %2").arg(r.page + 1).arg(tr(r.reason.c_str()));
    int replaced = 0;
    for (const PageEdit& e : plan.edits) replaced += e.replaced;
    // Both counts are read here because the plan is moved into the command on the next line.
    const int changed = static_cast<int>(plan.edits.size());
    auto* step = new ReplaceInPagesCommand(store_, std::move(plan), stored_, tr("replace all"));
    // A step the command reports as obsolete is deleted instead of pushed, so it adds no entry to
    // the undo stack.
    if (step->isObsolete())
        delete step;
    else
        undo_.push(step);
    // The results are listed again so they show the pages as they are now.
    FindAll();
    QString report = tr("%1 replaced on %2 pages.").arg(replaced).arg(changed);
    if (!refused.isEmpty()) report += "\n" + tr("Not changed:") + "\n" + refused.join("\n");
    // The warning icon appears only when some page was refused.
    Inform(this, report, refused.isEmpty() ? QMessageBox::Information : QMessageBox::Warning);
}

}  // namespace quelmo::ui
