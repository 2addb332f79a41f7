/*
 * Shared base for the font setup dialogs. It holds a title, an editable face list driving a
 * 32-pixel preview, and a line naming the face actually used. A subclass adds the memo and OK
 * button by calling FinishLayout. Each show calls the subclass's Load and OK calls its Ok;
 * ShowStored and ReadChoice convert between the GBK settings and the widgets.
 */
#include "fonts/ui/face_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "fonts/ui/face_preview.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace quelmo::ui {

FaceDialog::FaceDialog(ShellHost& host, const QString& sample, QWidget* parent)
    : QDialog(parent), host_(host), layout_(new QVBoxLayout(this)) {
    setModal(true);
    title_ = new QLabel(this);
    title_->setObjectName("Label1");
    layout_->addWidget(title_);
    zt_ = MakeFaceList(this);
    layout_->addWidget(zt_);
    showfont_ = new FacePreview(sample, 32, this);
    layout_->addWidget(showfont_);
    layout_->addWidget(MakeUsedFaceLine(showfont_, this));
    // Typing or picking a name repaints the preview at once.
    connect(zt_, &QComboBox::currentTextChanged, showfont_, &FacePreview::SetFace);
}

void FaceDialog::FinishLayout(const char* memo_name) {
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(memo_name);
    memo_->setAccessibleName(memo_name);
    layout_->addWidget(memo_, 1);
    ok_ = new QPushButton(tr("OK"), this);
    ok_->setObjectName("Button1");
    ok_->setAccessibleName(ok_->text());
    ok_->setAutoDefault(false);
    layout_->addWidget(ok_, 0, Qt::AlignRight);
    connect(ok_, &QPushButton::clicked, this, &FaceDialog::Ok);
}

void FaceDialog::showEvent(QShowEvent* event) {
    // Load runs before the base show, so the widgets hold the stored values when the dialog
    // appears.
    Load();
    QDialog::showEvent(event);
}

void FaceDialog::ShowStored(const QString& title, const std::string& face_gbk, const std::string& chars_gbk) {
    title_->setText(title);
    title_->setAccessibleName(title);
    zt_->setEditText(FromGbk(face_gbk));
    // Refreshed directly so the preview matches even when the edit text did not change.
    showfont_->SetFace(zt_->currentText());
    memo_->setPlainText(FromGbkLines(chars_gbk));
}

bool FaceDialog::ReadChoice(std::string* face_gbk, std::string* chars_gbk) {
    // Both texts are converted before the check, so one warning covers either failure. On false
    // the outputs are not meant to be stored.
    bool face_ok = true, chars_ok = true;
    *face_gbk = ToGbk(zt_->currentText(), &face_ok);
    *chars_gbk = ToGbkLines(memo_->toPlainText(), &chars_ok);
    if (face_ok && chars_ok) return true;
    Inform(this, tr("The text holds characters that GBK cannot store; remove them and press OK again."),
           QMessageBox::Warning);
    return false;
}

}  // namespace quelmo::ui
