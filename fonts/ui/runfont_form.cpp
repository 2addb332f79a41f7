/*
 * A modal dialog that builds the font library and shows the build's log and progress. MakeAll and
 * MakeGbk16 each run a build synchronously between Begin and End. The build reports back through
 * the FontBuildEvents from Events, and its pump lets the event loop run. Because of that pump,
 * `running_` is what stops a second build, Escape and the close button while a build is in
 * progress. After a full build succeeds, the dialog accepts and the shell moves to "start".
 */
#include "fonts/ui/runfont_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "shell/context.h"
#include "fonts/build_run.h"
#include "ui/engine_text.h"
#include "ui/messages.h"
#include "ui/shell_host.h"

namespace quelmo::ui {

Trunfontform::Trunfontform(ShellHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName("runfontform");
    setWindowTitle(tr("font library make"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName("Memo1");
    memo1_->setAccessibleName("Memo1");
    memo1_->setReadOnly(true);
    memo1_->setPlainText(tr("create logs"));
    layout->addWidget(memo1_, 1);
    button1_ = new QPushButton(tr("make all pixels"), this);
    button1_->setObjectName("Button1");
    button1_->setAccessibleName(button1_->text());
    // Not auto-default, so pressing Enter in the dialog does not start a build.
    button1_->setAutoDefault(false);
    layout->addWidget(button1_);
    pb1_ = new QProgressBar(this);
    pb1_->setObjectName("pb1");
    pb1_->setAccessibleName("pb1");
    pb1_->setRange(0, 100);
    pb1_->setValue(0);
    layout->addWidget(pb1_);
    button2_ = new QPushButton(tr("GBK16"), this);
    button2_->setObjectName("Button2");
    button2_->setAccessibleName(button2_->text());
    button2_->hide();
    connect(button1_, &QPushButton::clicked, this, &Trunfontform::MakeAll);
    connect(button2_, &QPushButton::clicked, this, &Trunfontform::MakeGbk16);
    resize(520, 420);
}

void Trunfontform::Log(const std::string& line) { memo1_->appendPlainText(QString::fromStdString(line)); }

// The buttons are disabled before the build starts, because the pump lets clicks through while it
// runs. A failure to create the workspace is not reported here.
void Trunfontform::Begin() {
    running_ = true;
    button1_->setEnabled(false);
    button2_->setEnabled(false);
    memo1_->clear();
    std::error_code ec;
    std::filesystem::create_directories(host_.Context().Workspace(), ec);
}

// Both buttons are enabled again, whatever the build's outcome.
void Trunfontform::End() {
    running_ = false;
    button1_->setEnabled(true);
    button2_->setEnabled(true);
}

namespace {

// The build's log and refusals as the font builder words them; %1.. are a face's name or sizes.
QString BuildText(const std::string& text) {
    // Maps the builder's English or Chinese messages onto the translatable texts listed here. A
    // line that matches none of them is shown as EngineText returns it.
    return EngineText("quelmo::ui::Trunfontform", text,
                      {QT_TRANSLATE_NOOP("quelmo::ui::Trunfontform", "使用字体:%1"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Trunfontform", "实际字体:%1"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Trunfontform", "自动使用参数: 大小:%1 X偏:%2 Y偏:%3"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Trunfontform", "自动使用参数: 宽:%1 高:%2 X偏:%3 Y偏:%4"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Trunfontform", "开始生成%1点阵的asc字符"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Trunfontform", "开始生成%1点阵的汉字"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Trunfontform", "生成完成"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Trunfontform", "48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Trunfontform", "the face %1 cannot be opened (%2): it is damaged or cut short"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Trunfontform", "the face %1 (%2) cannot draw: %3 of its glyphs are damaged"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Trunfontform", "the face %1 (%2) cannot draw: every glyph came out blank")});
}

FontBuildEvents Events(QPlainTextEdit* memo, QProgressBar* bar) {
    FontBuildEvents ev;
    // Each log line goes through BuildText, so the builder's own wording is shown translated in
    // the memo.
    ev.log = [memo](const std::string& line) { memo->appendPlainText(BuildText(line)); };
    // Inside a full set only the bar moves; it repaints at once, without letting input through.
    ev.progress = [bar](int p) {
        // Repeated reports of the same percentage skip the repaint. For example, fifty calls with
        // 37 repaint the bar once.
        if (bar->value() == p) return;
        bar->setValue(p);
        bar->repaint();
    };
    // Processing events here is why clicks, Escape and close requests can arrive in the middle of
    // a build.
    ev.pump = [] { QCoreApplication::processEvents(); };
    return ev;
}
}  // namespace

void Trunfontform::MakeAll() {
    // A click let through by the pump during a build ends here instead of starting a nested build.
    if (running_) return;
    Begin();
    Tglobal& g = host_.Context();
    // Returns only after the whole build has run; the memo and bar are updated through the events
    // meanwhile.
    const Status s = RunFontBuild(g.Makefont(), g.Settings(), g.Workspace(), Events(memo1_, pb1_));
    End();
    // On failure the dialog stays open, so the log stays readable.
    if (!s) return Inform(this, BuildText(s.error().message), QMessageBox::Warning);
    Inform(this, tr("汉字点阵生成完成！"));
    accept();
    host_.Navigate("start");
}

void Trunfontform::MakeGbk16() {
    if (running_) return;
    Begin();
    // The GBK16 build takes no settings. On success it stays in the dialog without a message.
    const Status s = RunGbk16Build(host_.Context().Makefont(), host_.Context().Workspace(), Events(memo1_, pb1_));
    End();
    if (!s) Inform(this, BuildText(s.error().message), QMessageBox::Warning);
}

// Escape reaches reject; it is ignored while a build runs.
void Trunfontform::reject() {
    if (!running_) QDialog::reject();
}

// The window's close button is ignored while a build runs, for the same reason as reject.
void Trunfontform::closeEvent(QCloseEvent* event) {
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

}  // namespace quelmo::ui
