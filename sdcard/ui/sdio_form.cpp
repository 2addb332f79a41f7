/*
 * Lays out the SD card writer window and mirrors an sd::Tsdio model into it. Each slot calls the
 * model first and then Show, which copies the model's step texts, results, button states and any
 * new log lines into the widgets. Errors go through Refuse, which also calls Show before the
 * warning, so the window reflects whatever the model changed before it failed. Card arrival and
 * removal come from the application's signals, and every text from the model passes through
 * CardText so its fixed wordings can be translated.
 */
#include "sdcard/ui/sdio_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <ctime>

#include "sdcard/ui/sd_widgets.h"
#include "shell/context.h"
#include "ui/app_signals.h"
#include "ui/engine_text.h"
#include "ui/messages.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

using sdui::Title;

// The steps, the log and the outcomes as the card writer words them; %1 is a size, a sector's
// place or a device.
QString CardText(const std::string& text) {
    // QT_TRANSLATE_NOOP only marks these wordings for the translation tools under the Tsdioform
    // context; the text itself comes from the model.
    return EngineText("quelmo::ui::Tsdioform", text,
                      {QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform",
                                         "please remove all removable device, include Tarvo card, and start"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "插入Veltra的TF卡,等待系统识别..."),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "发现带有文件系统的TF卡(大小:%1字节),需要格式化"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "发现TF卡....."),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "发现GPU盘,大小:%1字节"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "需要格式化,请点击按钮格式化!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "不需要格式化"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "格式化GPU盘:%1字节"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "数据写入:%1"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "写入完成"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "发现TF卡:%1"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "大小：%1"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "类型：标准U盘或SD卡"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "未格式化的盘(RAW)    "),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "GPU盘大小：%1"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "格式化完成!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "写入完成,请拔下tf卡!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "no card has been found yet"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "%1 is %2 bytes; the picture index holds %3"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "the upgrade copy %1 has not been made"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform",
                                         "the picture data are too long to place an upgrade copy after them"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdioform", "the data needs %1 bytes but the card holds %2")});
}

// The accessible name follows the visible text, so assistive tools announce the current step
// state.
void SetText(QLabel* label, const std::string& text) {
    label->setText(CardText(text));
    label->setAccessibleName(label->text());
}

}  // namespace

Tsdioform::Tsdioform(ShellHost& host, QWidget* parent)
    : QWidget(parent), host_(host), system_(std::make_unique<sd::SystemCardAccess>()) {
    setObjectName("sdioform");
    setWindowTitle(tr("SD(TF) card tool"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title(this));
    for (const QString& note :
         {tr("note:"),
          tr("1. sd card use physical sector read, so when plug into PCB will show up need format, just ignore this."),
          tr("2. to avoid choose wrong drive, please also remove all other removable disk!"),
          tr("3. please use high quality sd card to avoid unexpected error"), tr("4. tf supported 8m-8G")})
        layout->addWidget(Text(this, note));

    const QString steps[4] = {tr("1. start"), tr("2. insert card to recognize"), tr("3. check if need format"),
                              tr("4. data write in")};
    start_ = Button(this, "Button1", tr("start"));
    format_ = Button(this, "Button3", tr("format"));
    write_ = Button(this, "Button4", tr("data write in"));
    cancel_ = Button(this, "cancelwait", tr("Cancel"));
    // Step 2 gets the cancel button, since a card is detected by its arrival rather than by a
    // click.
    QPushButton* step_buttons[4] = {start_, cancel_, format_, write_};
    for (int i = 0; i < 4; ++i) {
        auto* box = new QGroupBox(steps[i], this);
        box->setAccessibleName(steps[i]);
        auto* grid = new QGridLayout(box);
        t_[i] = new QLabel(box);
        t_[i]->setObjectName(QStringLiteral("t%1").arg(i + 1));
        t_[i]->setWordWrap(true);
        ok_[i] = new QLabel(box);
        ok_[i]->setObjectName(QStringLiteral("ok%1").arg(i + 1));
        ok_[i]->setMinimumWidth(40);
        grid->addWidget(t_[i], 0, 0);
        grid->addWidget(ok_[i], 0, 1);
        if (step_buttons[i]) grid->addWidget(step_buttons[i], 0, 2);
        grid->setColumnStretch(0, 1);
        layout->addWidget(box);
    }
    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName("Memo1");
    memo1_->setAccessibleName("Memo1");
    memo1_->setReadOnly(true);
    layout->addWidget(memo1_, 1);
    auto* config = new QGroupBox(tr("system configure"), this);
    config->setAccessibleName(config->title());
    auto* config_layout = new QVBoxLayout(config);
    cb1_ = new QCheckBox(tr("write rom data into card for offline upgrade"), config);
    cb1_->setObjectName("cb1");
    cb1_->setAccessibleName(cb1_->text());
    config_layout->addWidget(cb1_);
    layout->addWidget(config);

    connect(start_, &QPushButton::clicked, this, &Tsdioform::Start);
    connect(format_, &QPushButton::clicked, this, &Tsdioform::Format);
    connect(write_, &QPushButton::clicked, this, &Tsdioform::WriteData);
    connect(cancel_, &QPushButton::clicked, this, &Tsdioform::CancelWait);
    // The box forwards to whichever writer_ is current; UseCardAccess copies the box's state into
    // each new writer.
    connect(cb1_, &QCheckBox::toggled, this, [this](bool on) { writer_->SetWriteRom(on); });
    connect(&host_.Signals(), &AppSignals::cardArrived, this, &Tsdioform::CardArrived);
    connect(&host_.Signals(), &AppSignals::cardRemoved, this, &Tsdioform::CardRemoved);
    UseCardAccess(*system_);
}

Tsdioform::~Tsdioform() = default;

void Tsdioform::UseCardAccess(sd::CardAccess& access) {
    // A new writer starts from the reset state with an empty log, so the log view is cleared and
    // log_shown_ zeroed below to match it.
    writer_ = std::make_unique<sd::Tsdio>(access, host_.Context().Workdir() / "sd");
    writer_->SetWriteRom(cb1_->isChecked());
    // The sector being written shows in step 4, repainted a few times a second (a card takes
    // tens of thousands of sectors) without taking input meanwhile.
    writer_->on_progress = [this, shown = QElapsedTimer()](uint64_t) mutable {
        if (shown.isValid() && shown.elapsed() < 40) return;
        shown.start();
        SetText(t_[3], writer_->Text(4));
        // repaint paints at once instead of queueing, because the write runs on the UI thread and
        // no events are processed until it ends.
        t_[3]->repaint();
    };
    memo1_->clear();
    log_shown_ = 0;
    Show();
}

void Tsdioform::Show() {
    const sd::Tsdio& w = *writer_;
    for (int i = 0; i < 4; ++i) {
        SetText(t_[i], w.Text(i + 1));
        SetText(ok_[i], w.Ok(i + 1));
    }
    start_->setEnabled(w.StartEnabled());
    format_->setVisible(w.FormatVisible());
    write_->setVisible(w.WriteVisible());
    write_->setEnabled(w.WriteEnabled());
    // Cancel is shown only while waiting for a card, the only stage in which the model's
    // CancelWait acts.
    cancel_->setVisible(w.CurrentStage() == sd::Tsdio::Stage::kWaiting);
    // Only lines past log_shown_ are appended, so each log line appears once however often Show
    // runs.
    for (; log_shown_ < w.Log().size(); ++log_shown_) memo1_->appendPlainText(CardText(w.Log()[log_shown_]));
}

void Tsdioform::Refuse(const Error& error) {
    Show();
    Inform(this, CardText(error.message), QMessageBox::Warning);
}

void Tsdioform::Start() {
    writer_->Start();
    Show();
}

void Tsdioform::CardArrived() {
    auto found = writer_->OnArrival();
    // A failed examination becomes a warning; a false result, no new drive examined, just
    // refreshes the window.
    if (!found) return Refuse(found.error());
    Show();
}

void Tsdioform::CardRemoved() {
    writer_->OnRemoval();
    Show();
}

void Tsdioform::CancelWait() {
    writer_->CancelWait();
    Show();
}

void Tsdioform::keyPressEvent(QKeyEvent* event) {
    // Escape cancels only while waiting; at any other stage it goes on to the base handling.
    if (event->key() == Qt::Key_Escape && writer_->CurrentStage() == sd::Tsdio::Stage::kWaiting) return CancelWait();
    QWidget::keyPressEvent(event);
}

void Tsdioform::Format() {
    auto done = writer_->Format();
    if (!done) return Refuse(done.error());
    Show();
    Inform(this, CardText(*done));
}

void Tsdioform::WriteData() {
    // Disabled first so a second click cannot start another write; Show afterwards, also through
    // Refuse on failure, sets it back to the model's state.
    write_->setEnabled(false);
    // The current time is handed to the model, which stamps it into the card's time sector.
    auto done = writer_->WriteData(std::time(nullptr));
    if (!done) return Refuse(done.error());
    Show();
    Inform(this, CardText(*done));
}

}  // namespace quelmo::ui
