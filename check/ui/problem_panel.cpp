/*
 * Implements the problem dock: the constructor builds a four-column tree, and SetFacts or Watch
 * stores its input and calls Refresh, which runs the checker against the stored facts and lets
 * Show rebuild every row and the title. Each row keeps its raw page and line as item data, so an
 * activated row emits those numbers rather than the shown text. ProjectFacts loads the facts from
 * the workspace settings and takes the module's screen size in place of the loaded one only when
 * the device reports both sides.
 */
#include "check/ui/problem_panel.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

#include "core/gbk.h"
#include "flash/trom.h"
#include "shell/context.h"

namespace quelmo::ui {
namespace {

// Column indices, in the order of the header labels set in the constructor; they address the text,
// icon and data of each row.
enum Column { kSeverity, kPage, kLine, kMessage };
constexpr int kPageRole = Qt::UserRole, kLineRole = Qt::UserRole + 1;

}  // namespace

ProblemPanel::ProblemPanel(QWidget* parent) : QDockWidget(tr("Problems"), parent) {
    setObjectName("problems");
    setAccessibleName(tr("Problems"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);
    list_ = new QTreeWidget(this);
    list_->setObjectName("problemlist");
    list_->setAccessibleName(tr("Problems"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({tr("severity"), tr("page"), tr("line"), tr("problem")});
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(true);
    // Two rows at least; the editor above keeps the rest of a small screen.
    list_->setMinimumHeight(list_->fontMetrics().height() * 2);
    setWidget(list_);
    // The stored values go out unchanged, so a problem without a page emits -1 and one without a
    // line emits 0.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        emit problemActivated(item->data(kPage, kPageRole).toInt(), item->data(kLine, kLineRole).toInt());
    });
}

void ProblemPanel::SetFacts(check::Facts facts) {
    facts_ = std::move(facts);
    Refresh();
}

void ProblemPanel::Watch(Checker checker) {
    checker_ = std::move(checker);
    Refresh();
}

void ProblemPanel::Refresh() {
    // Without a checker the list empties; the facts stay stored for a later Watch.
    problems_ = checker_ ? checker_(facts_) : std::vector<check::Problem>{};
    Show();
}

void ProblemPanel::Show() {
    list_->clear();
    int errors = 0;
    const QIcon error_icon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning_icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    QList<QTreeWidgetItem*> rows;
    for (const check::Problem& p : problems_) {
        const bool error = p.severity == check::Severity::kError;
        // The bool adds 1 for each error; the warnings are the rest of the problems.
        errors += error;
        auto* row = new QTreeWidgetItem;
        row->setIcon(kSeverity, error ? error_icon : warning_icon);
        row->setText(kSeverity, error ? tr("error") : tr("warning"));
        // Pages are stored from 0 and shown from 1: page 4 shows "5", page -1 shows nothing.
        row->setText(kPage, p.page >= 0 ? QString::number(p.page + 1) : QString());
        row->setText(kLine, p.line > 0 ? QString::number(p.line) : QString());
        row->setText(kMessage, QString::fromStdString(GbkToUtf8(p.message)));
        row->setData(kPage, kPageRole, p.page);
        row->setData(kLine, kLineRole, p.line);
        rows << row;
    }
    list_->addTopLevelItems(rows);
    const int warnings = static_cast<int>(problems_.size()) - errors;
    // With three problems of which one is an error the title reads "Problems: 1 errors, 2
    // warnings"; an empty list shows the plain title.
    setWindowTitle(problems_.empty() ? tr("Problems") : tr("Problems: %1 errors, %2 warnings").arg(errors).arg(warnings));
}

check::Facts ProjectFacts(Tglobal& g) {
    check::Facts facts = check::LoadFacts(g.Settings(), g.Workspace());
    const DeviceInfo& device = g.Rom().Device();
    // A size of 0 on either side keeps the screen LoadFacts gave.
    if (device.ScreenWidth > 0 && device.ScreenHeight > 0) {
        facts.screen_width = device.ScreenWidth;
        facts.screen_height = device.ScreenHeight;
    }
    return facts;
}

}  // namespace quelmo::ui
