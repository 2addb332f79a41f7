/*
 * A Qt form that takes one GIF file through three steps: choose, convert, save. ChooseFile decodes
 * the file and shows it as an animation. Convert builds a strip from the chosen path and shows it,
 * and Save writes the strip where StripTarget puts it. The chosen path and the converted strip are
 * the shared state: choosing a file clears the strip, and the convert and save buttons are enabled
 * only once the step before has succeeded. Every failure goes through ReportError, to the status
 * line and a warning notice.
 */
#include "pictures/ui/gif_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"

namespace quelmo::ui {
namespace {

namespace fs = std::filesystem;

constexpr QSize kStripPreview(995, 137);
constexpr int kPreviewSpeed = 500;  // percent of the animation's own speed

QString Path(const fs::path& path) { return QString::fromStdString(path.string()); }

QLabel* Preview(QWidget* parent, const char* name, QSize size) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(name);  // a picture: announced by its name
    label->setFixedSize(size);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

GifForm::GifForm(const fs::path& workdir, QWidget* parent)
    : QWidget(parent),
      workdir_(workdir),
      choose_(Button(this, "Button1", tr("1. choose GIF file for conversion"))),
      convert_(Button(this, "Button2", tr("2 convert"))),
      save_(Button(this, "Button3", tr("3 save into image folder"))),
      image1_(Preview(this, "Image1", QSize(kPreviewSize, kPreviewSize))),
      image2_(Preview(this, "Image2", kStripPreview)),
      status_(new QLabel(this)) {
    setObjectName("Tgifform");
    setWindowTitle(tr("gif2jpg"));
    QPushButton* check = Button(this, "Button4", tr("Check image"));
    // Both later steps start disabled; ChooseFile and Convert enable them in turn.
    convert_->setEnabled(false);
    save_->setEnabled(false);
    connect(choose_, &QPushButton::clicked, this, &GifForm::ChooseWithDialog);
    connect(convert_, &QPushButton::clicked, this, &GifForm::Convert);
    connect(save_, &QPushButton::clicked, this, &GifForm::Save);
    connect(check, &QPushButton::clicked, this, &GifForm::CheckImage);

    // The strip is stretched into the fixed strip preview whatever its own size.
    image2_->setScaledContents(true);
    auto* note = new QGroupBox(tr("important note:"), this);
    auto* label1 = new QLabel(tr("... due to the limit of MCU memory, can not fully support image transparent, so a part "
                                 "of transparent GIF can not display, please do your best to try to use none "
                                 "transparent GIF"),
                              note);
    label1->setObjectName("Label1");
    label1->setWordWrap(true);
    (new QVBoxLayout(note))->addWidget(label1);
    status_->setObjectName("status");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {choose_, convert_, save_, check}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(image1_);
    middle->addWidget(note, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(middle);
    layout->addWidget(image2_);
    layout->addWidget(status_);
    layout->addStretch(1);
}

QString GifForm::StatusText() const { return status_->text(); }

void GifForm::ChooseWithDialog() {
    // Nothing changes when no file comes back from the dialog.
    const QString file = ChooseOpenFile(this, tr("choose an image file"), tr("GIF图形文件 (*.gif)"));
    if (!file.isEmpty()) ChooseFile(file);
}

void GifForm::ChooseFile(const QString& path) {
    const fs::path file = path.toStdString();
    // The converter's own decoder judges the file, so what is previewed can be converted.
    auto bytes = pictures::ReadWholeFile(file);
    // A failure here leaves the previous choice, its preview and any converted strip in place,
    // since nothing is changed before both the read and the decode succeed.
    if (!bytes) return ReportError(QString::fromStdString(bytes.error().message));
    auto gif = pictures::DecodeGif(*bytes);
    if (!gif) return ReportError(tr("%1: %2").arg(Path(file), QString::fromStdString(gif.error().message)));

    gif_ = file;
    // A strip from an earlier file must not be saved under the new choice, so it is dropped and
    // save waits for a new conversion.
    strip_.reset();
    image2_->clear();
    save_->setEnabled(false);
    convert_->setEnabled(true);
    // The old movie is deleted later, after the label has been given the new one.
    if (movie_) movie_->deleteLater();
    movie_ = new QMovie(path, QByteArray(), this);
    // Shown as it is, unless it does not fit: then stretched over the whole preview.
    if (gif->width > kPreviewSize || gif->height > kPreviewSize) movie_->setScaledSize(QSize(kPreviewSize, kPreviewSize));
    movie_->setSpeed(kPreviewSpeed);
    image1_->setMovie(movie_);
    movie_->start();
    // %n is filled from the frame count and picks the plural form; untranslated, a 120 x 80 GIF of
    // 3 frames reads as the path, then 120 x 80, 3 frame(s).
    status_->setText(tr("%1: %2 x %3, %n frame(s)", nullptr, static_cast<int>(gif->frames.size()))
                         .arg(Path(file))
                         .arg(gif->width)
                         .arg(gif->height));
}

void GifForm::Convert() {
    // The conversion starts again from the saved path rather than from the decoded preview.
    if (gif_.empty()) return;
    auto converted = pictures::ConvertGif(gif_);
    if (!converted) return ReportError(QString::fromStdString(converted.error().message));
    strip_ = std::move(*converted);
    image2_->setPixmap(QPixmap::fromImage(ToQImage(strip_->strip)));
    save_->setEnabled(true);
    status_->setText(tr("strip of %1 x %2").arg(strip_->strip.width).arg(strip_->strip.height));
}

void GifForm::Save() {
    if (!strip_) return;
    const fs::path target = pictures::StripTarget(workdir_, strip_->base_name);
    std::error_code ec;
    // Only an existing target asks first, and answering no leaves the file and reports it kept.
    // The strip stays, so Save can run again.
    if (fs::exists(target, ec) && !Ask(this, tr("已经发现:%1.jpg 文件存在，是否覆盖？").arg(FromUtf8(strip_->base_name)))) {
        status_->setText(tr("kept %1").arg(Path(target)));
        return;
    }
    if (auto s = pictures::SaveStrip(*strip_, target); !s) return ReportError(QString::fromStdString(s.error().message));
    status_->setText(tr("saved %1").arg(Path(target)));
}

// The text stays in the status line as well as appearing in the notice.
void GifForm::ReportError(const QString& text) {
    status_->setText(text);
    Notice(this, text, QMessageBox::Warning);
}

}  // namespace quelmo::ui
