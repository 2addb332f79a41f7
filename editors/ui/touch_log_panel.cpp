/*
 * Builds the touch preview's side panel and keeps it in step with the TouchPreviewTool through its
 * changed signal. Each change calls Refresh, which appends new log lines, rewrites the
 * page-and-input label and enables or disables back. The back button calls the tool's Back, and
 * when that succeeds its changed signal refreshes the panel.
 */
#include "editors/ui/touch_log_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/ui/touch_preview_tool.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"

namespace quelmo::ui {

TouchLogPanel::TouchLogPanel(TouchPreviewTool& tool, QWidget* parent) : QWidget(parent), tool_(tool) {
    setObjectName("touchpanel");
    log_ = new QListWidget(this);
    Name(log_, "touchlog", tr("touch log"));
    input_ = NamedLabel(this, "touchinput", QString());
    back_ = Button(this, "back", tr("back"));
    auto* row = new QHBoxLayout;
    row->addWidget(back_);
    row->addWidget(input_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(log_, 1);
    connect(back_, &QPushButton::clicked, this, [this] { tool_.Back(); });
    connect(&tool_, &TouchPreviewTool::changed, this, &TouchLogPanel::Refresh);
    // Refreshing once here makes the panel show a preview that was already running when the panel
    // was built.
    Refresh();
}

QString TouchLogPanel::Describe(const TouchRecord& r) {
    using Action = TouchRecord::Action;
    const QString input = QStringLiteral("\"%1\"").arg(FromGbk(r.input));
    // The key is shown as a character only inside the touch character range. Outside it the quotes
    // stay empty.
    const QString character = r.key >= touch::kFirstCharacter && r.key <= touch::kLastCharacter
                                  ? QString(QChar(r.key)) : QString();
    QString what;
    switch (r.action) {
        case Action::kNone: what = tr("nothing"); break;
        case Action::kJump: what = r.empty_page ? tr("page %1 (empty)").arg(r.page) : tr("page %1").arg(r.page); break;
        case Action::kCharacter: what = tr("'%1', input %2").arg(character, input); break;
        case Action::kRefused: what = tr("'%1' refused, input %2").arg(character, input); break;
        case Action::kBack: what = tr("back, input %1").arg(input); break;
        case Action::kClear: what = tr("clear, input %1").arg(input); break;
        case Action::kInputDone: what = tr("input done, %1").arg(input); break;
        case Action::kCancelled: what = tr("released outside, nothing"); break;
    }
    QString line = tr("zone %1, key %2: %3").arg(r.zone).arg(r.key).arg(what);
    if (r.box)
        line += tr(" (input box %1,%2 to %3,%4)").arg(r.box->x1).arg(r.box->y1).arg(r.box->x2).arg(r.box->y2);
    return line;
}

void TouchLogPanel::Refresh() {
    const TouchPreview& p = tool_.Preview();
    const auto& log = p.Log();
    // The log only grows while a preview runs; a new preview starts it afresh.
    if (static_cast<size_t>(log_->count()) > log.size()) log_->clear();
    for (size_t n = static_cast<size_t>(log_->count()); n < log.size(); ++n) log_->addItem(Describe(log[n]));
    log_->scrollToBottom();
    const int page = p.Page();
    // Page 0 or below is labelled as the design itself rather than as a numbered page.
    const QString shown = page > 0 ? tr("page %1").arg(page) : tr("design");
    input_->setText(tr("%1, input \"%2\"").arg(shown, FromGbk(p.Input())));
    // Back is enabled only while the preview is active and has a page to return to.
    back_->setEnabled(tool_.Active() && p.CanGoBack());
}

}  // namespace quelmo::ui
