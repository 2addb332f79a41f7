#include "link/ui/sync_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "shell/app_state.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

constexpr int kCell = 6;
constexpr int kPitch = 8;
constexpr int kColumns = 64;

// The fixed legend beside the map: one cell of each colour with what it means.
QPixmap Legend() {
    const QString texts[4] = {QObject::tr("not in this run"), QObject::tr("same as the module"),
                              QObject::tr("differs from the module"), QObject::tr("done")};
    QFont font;
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& t : texts) width = std::max(width, metrics.horizontalAdvance(t));
    const int line = std::max(metrics.height(), 14) + 4;
    // Drawn at the screen's density, so its text is as sharp as the labels beside it.
    const qreal dpr = qApp->devicePixelRatio();
    QPixmap legend(QSize(width + 24, line * 4) * dpr);
    legend.setDevicePixelRatio(dpr);
    legend.fill(Qt::white);
    QPainter p(&legend);
    p.setFont(font);
    for (int i = 0; i < 4; ++i) {
        const int y = i * line + (line - 12) / 2;
        p.fillRect(2, y, 12, 12, QColor::fromRgb(kCellColours[i]));
        p.setPen(Qt::black);
        p.drawText(QRect(20, i * line, width + 4, line), Qt::AlignVCenter | Qt::AlignLeft, texts[i]);
    }
    return legend;
}

}  // namespace

SectorMapView::SectorMapView(QWidget* parent)
    : QWidget(parent), picture_(kSide, kSide, QImage::Format_RGB32) {
    setFixedSize(kSide, kSide);
    picture_.fill(Qt::white);
    Draw(drawn_, true);
}

void SectorMapView::Draw(const std::array<SyncUpload::Cell, kMaxSectors>& map, bool all) {
    bool changed = false;
    for (int s = 0; s < kMaxSectors; ++s) {
        if (!all && drawn_[s] == map[s]) continue;
        drawn_[s] = map[s];
        changed = true;
        const QRgb colour = kCellColours[map[s] < 4 ? map[s] : 0];
        const int x = kPitch * (s % kColumns) + 1;
        const int y = kPitch * (s / kColumns) + 1;
        for (int row = y; row < y + kCell; ++row) {
            auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(row)) + x;
            std::fill(line, line + kCell, colour);
        }
    }
    if (changed) update();
}

void SectorMapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // On a denser screen each cell grows by whole device pixels, never blended at its edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(0, 0, picture_);
}

Tsyncform::Tsyncform(ShellHost& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      upload_(host.State().Upload()),
      bsync_(Button(this, "bsync", tr("start sync"))),
      up3_(Button(this, "up3", tr("upload 24-64 small font library"))),
      up4_(Button(this, "up4", tr("upload page info"))),
      up5_(Button(this, "up5", tr("upload image info"))),
      qzfg_(new QCheckBox(tr("force to save"), this)),
      button1_(Button(this, "Button1", tr("stop transmission"))),
      label13_(new QLabel(this)),
      rxmemo_(new QPlainTextEdit(this)),
      image1_(new SectorMapView(this)) {
    setObjectName("Tsyncform");
    setWindowTitle(tr("data upload/sync"));

    Name(qzfg_, "qzfg", qzfg_->text());
    Name(label13_, "Label13", tr("status"));
    Name(rxmemo_, "rxmemo", tr("upload log"));
    Name(image1_, "Image1", "Image1");
    QLabel* image2 = NamedLabel(this, "Image2", QString());
    image2->setPixmap(Legend());

    qzfg_->setChecked(false);
    button1_->setEnabled(false);
    rxmemo_->setReadOnly(true);
    rxmemo_->setMaximumBlockCount(20000);
    label13_->setMinimumWidth(160);

    auto* group = new QGroupBox(tr("auto all data sync"), this);
    group->setObjectName("autoalldatasync");
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(bsync_);

    auto* controls = new QVBoxLayout;
    controls->addWidget(group);
    controls->addWidget(up3_);
    controls->addWidget(up4_);
    controls->addWidget(up5_);
    controls->addWidget(qzfg_);
    controls->addWidget(button1_);
    controls->addWidget(label13_);
    controls->addWidget(image2);
    controls->addStretch();

    auto* root = new QHBoxLayout(this);
    root->addLayout(controls);
    root->addWidget(image1_, 0, Qt::AlignTop);
    root->addWidget(rxmemo_, 1);

    connect(bsync_, &QPushButton::clicked, this, &Tsyncform::SyncAll);
    connect(up3_, &QPushButton::clicked, this, &Tsyncform::UploadFonts);
    connect(up4_, &QPushButton::clicked, this, &Tsyncform::UploadPages);
    connect(up5_, &QPushButton::clicked, this, &Tsyncform::UploadPictures);
    connect(button1_, &QPushButton::clicked, this, &Tsyncform::StopTransmission);

    // The application state refreshes before every run and stops one when the program closes or
    // the port goes; the window shows the run.
    upload_.OnLog = [this](const std::string& line) { AddLog(DisplayText(line)); };
    upload_.OnStatus = [this](const std::string& text) { label13_->setText(QString::fromUtf8(text)); };
    upload_.OnMapDrawn = [this] { image1_->Draw(upload_.SectorMap(), true); };
    upload_.OnProgress = [this](int, int) { image1_->Draw(upload_.SectorMap(), false); };
}

void Tsyncform::AddLog(const QString& line) {
    rxmemo_->appendPlainText(line);
    rxmemo_->moveCursor(QTextCursor::End);
    rxmemo_->ensureCursorVisible();
}

void Tsyncform::SetRunning(bool running) {
    running_ = running;
    for (QPushButton* b : {bsync_, up3_, up4_, up5_}) b->setEnabled(!running);
    qzfg_->setEnabled(!running);
    button1_->setEnabled(running);
}

void Tsyncform::SyncAll() { Press(SyncUpload::Button::All); }
void Tsyncform::UploadFonts() { Press(SyncUpload::Button::Fonts); }
void Tsyncform::UploadPages() { Press(SyncUpload::Button::Pages); }
void Tsyncform::UploadPictures() { Press(SyncUpload::Button::Pictures); }

void Tsyncform::StopTransmission() { upload_.Stop = true; }

void Tsyncform::Press(SyncUpload::Button button) {
    // The waits of a run let clicks through; a second run would share the first one's replies
    // and sectors. The upload buttons are disabled while a run goes on, and a click that was
    // already queued is turned away here.
    if (running_) return;
    upload_.ForceAll = qzfg_->isChecked();

    SetRunning(true);
    const SyncUpload::Outcome outcome = host_.State().RunUpload(button);
    SetRunning(false);
    image1_->Draw(upload_.SectorMap(), false);

    switch (outcome) {
        case SyncUpload::Outcome::Refused:
            if (upload_.FinalMessage().empty()) {
                // The refresh could not build the image whole; half an image is never sent.
                const QString text = tr("The flash image could not be built whole, so nothing was uploaded.");
                AddLog(text);
                Inform(this, text, QMessageBox::Warning);
            }
            break;
        case SyncUpload::Outcome::VerifyFailed: AddLog(FromUtf8(upload_.FinalMessage())); break;
        case SyncUpload::Outcome::Failed:
            // The module stopped answering and was disconnected: menus and status panel follow.
            host_.State().Refresh();
            break;
        default: break;
    }
}

}  // namespace quelmo::ui
