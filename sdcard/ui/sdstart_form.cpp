/*
 * The card tool page shows whether the two card files exist, sends two of its buttons to other
 * pages through the host, and makes the upgrade copy itself. Construction builds the layout and
 * fills the labels. Showing the page, bringing it to the front again and each upgrade run refresh
 * both labels and the memory box's enabled state from page_ and the host's connection state.
 * MakeUpgradeCopy hands page_.MakeRom the offline memory choice, when one applies, and a callback
 * that refreshes the host state, then shows the resulting message or error through PageText.
 */
#include "sdcard/ui/sdstart_form.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/context.h"
#include "link/device_link.h"
#include "shell/app_state.h"
#include "ui/engine_text.h"
#include "ui/messages.h"
#include "sdcard/ui/sd_widgets.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

using sdui::Title;

// The files' states and the outcomes as the card page words them; %1 is a length.
QString PageText(const std::string& text) {
    // QT_TRANSLATE_NOOP only marks these source strings for translation extraction and yields each
    // string unchanged.
    return EngineText("quelmo::ui::Tsdstartform", text,
                      {QT_TRANSLATE_NOOP("quelmo::ui::Tsdstartform", "未生成"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdstartform", "已生成,长度:%1字节"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdstartform", "需要先连接串口屏,才能生成!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdstartform", "生成完成!"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tsdstartform", "the memory size must be 2, 4, 8 or 16 MB, not %1")});
}

}  // namespace

Tsdstartform::Tsdstartform(ShellHost& host, QWidget* parent)
    : QWidget(parent), host_(host), page_(host.Context().Workdir()) {
    setObjectName("sdstartform");
    setWindowTitle(tr("SD(TF) card tool"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title(this));
    layout->addWidget(
        Text(this, tr("note:SD/TF card is a tool, so data will not save within project file, please backup it alone!")));

    auto* form = new QFormLayout;
    label3_ = new QLabel(this);
    label3_->setObjectName("Label3");
    label4_ = new QLabel(this);
    label4_->setObjectName("Label4");
    form->addRow(Text(this, "sd/pic.sbin"), label3_);
    form->addRow(Text(this, "sd/rom.sbin"), label4_);
    layout->addLayout(form);

    auto* b1 = Button(this, "Button1", tr("create sd card needed image info"));
    auto* b3 = Button(this, "Button3", tr("create sd flush upgrade data"));
    auto* b2 = Button(this, "Button2", tr("init sd card and write in data"));
    // The memory size the upgrade copy is made for when no module is connected.
    memory_ = new QComboBox(this);
    memory_->setObjectName("memsize");
    memory_->setAccessibleName(tr("memory size without a module"));
    // Item data 0 stands for the connected module's own size; MakeUpgradeCopy reads only data
    // above 0 as an offline choice.
    memory_->addItem(tr("connected module's memory"), 0);
    // Each item carries its size in MB as data, so "8 MB (no module)" carries 8.
    for (int mb : {2, 4, 8, 16}) memory_->addItem(tr("%1 MB (no module)").arg(mb), mb);
    auto* rom_row = new QHBoxLayout;
    rom_row->addWidget(b3);
    rom_row->addWidget(memory_);
    rom_row->addStretch(1);
    layout->addWidget(b1, 0, Qt::AlignLeft);
    layout->addLayout(rom_row);
    layout->addWidget(b2, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // Button1 and Button2 do no work on this page; they only ask the host to show the page of that
    // name.
    connect(b1, &QPushButton::clicked, this, [this] { host_.Navigate("sdpic"); });
    connect(b2, &QPushButton::clicked, this, [this] { host_.Navigate("sdio"); });
    connect(b3, &QPushButton::clicked, this, &Tsdstartform::MakeUpgradeCopy);
    // Called here as well as in showEvent, so the labels hold text before the first show.
    RefreshLabels();
}

void Tsdstartform::showEvent(QShowEvent* event) {
    RefreshLabels();
    QWidget::showEvent(event);
}

void Tsdstartform::changeEvent(QEvent* event) {
    // Brought to the front again: the SD picture list may have made sd/pic.sbin meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshLabels();
    QWidget::changeEvent(event);
}

void Tsdstartform::RefreshLabels() {
    label3_->setText(PageText(page_.PictureStatus()));
    label3_->setAccessibleName(label3_->text());
    label4_->setText(PageText(page_.RomStatus()));
    label4_->setAccessibleName(label4_->text());
    // With a module connected its own memory size is used.
    memory_->setEnabled(host_.State().Connection() != ConnectionState::Connected);
}

void Tsdstartform::MakeUpgradeCopy() {
    const ConnectionState state = host_.State().Connection();
    // A connected module's own size wins over the offline choice.
    std::optional<int> memory;
    // Not connected with "8 MB" chosen gives memory 8; the first item gives data 0 and leaves
    // memory empty; while connected memory stays empty whatever is chosen.
    if (state != ConnectionState::Connected && memory_->currentData().toInt() > 0) memory = memory_->currentData().toInt();
    // The callback refreshes the host state and returns an empty Status, the same value AppState
    // returns on success.
    auto done = page_.MakeRom(host_.Context().Rom(), state, memory, [this]() -> Status {
        host_.State().Refresh();
        return {};
    });
    // Refreshed before the message box, so the labels already show the new state, whether the run
    // succeeded or failed.
    RefreshLabels();
    // The error text goes through PageText like the success text.
    if (!done) return Inform(this, PageText(done.error().message), QMessageBox::Warning);
    Inform(this, PageText(*done));
}

}  // namespace quelmo::ui
