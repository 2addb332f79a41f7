/*
 * A dialog for choosing which Chinese character set the font library carries at one dot size: a
 * partial set listed in the memo, full GB2312, or full GBK. Load reads the stored choice for
 * `size_` from the settings, shows it through the base dialog and checks the matching button.
 * Choose keeps `set_`, the checked button and the memo's enabled state in step. Ok stores the
 * face, characters and set through ApplyChinese and closes only when that succeeds.
 */
#include "fonts/ui/hzedit_form.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/context.h"
#include "ui/engine_text.h"
#include "ui/messages.h"
#include "ui/shell_host.h"

namespace quelmo::ui {

ThzeditForm::ThzeditForm(ShellHost& host, QWidget* parent)
    : FaceDialog(host, QStringLiteral("汉字字体演示  "), parent) {
    setObjectName("hzeditForm");
    setWindowTitle(tr("edit chinese setup"));
    static const char* const kCaptions[3] = {
        QT_TR_NOOP("use a part of chinese"), QT_TR_NOOP("all use GB2312 chinese (6763 chinese + 682 full  type chars)"),
        QT_TR_NOOP("all use GBK chinese (21003 chinese words and characters, include all)")};
    // The button index doubles as the set value: Choose compares it with kHzPart and Ok stores
    // `set_` as `c.set`, so the caption order must follow the fontset constants.
    for (int i = 0; i < 3; ++i) {
        rb_[i] = new QRadioButton(tr(kCaptions[i]), this);
        rb_[i]->setObjectName(QStringLiteral("rb%1").arg(i + 1));
        rb_[i]->setAccessibleName(rb_[i]->text());
        Layout()->addWidget(rb_[i]);
        connect(rb_[i], &QRadioButton::clicked, this, [this, i] { Choose(i); });
    }
    FinishLayout("memohz");
    resize(560, 420);
}

void ThzeditForm::Load() {
    const auto c = fontset::LoadChinese(host_.Context().Settings(), size_);
    ShowStored(tr("当前设置%1点阵汉字").arg(size_), c.face, c.chars);
    // Any stored set other than the partial or GB2312 one checks the GBK button.
    Choose(c.set == fontset::kHzPart ? 0 : c.set == fontset::kHzGb2312 ? 1 : 2);
}

void ThzeditForm::Choose(int set) {
    set_ = set;
    rb_[set]->setChecked(true);
    // The memo's character list only counts for the partial set, so it is editable only then.
    memo_->setEnabled(set == fontset::kHzPart);
}

void ThzeditForm::Ok() {
    fontset::ChineseChoice c;
    // When ReadChoice fails, the dialog stays open and nothing is stored.
    if (!ReadChoice(&c.face, &c.chars)) return;
    c.set = set_;
    // ApplyChinese can refuse a size and set pairing; its message is turned into one of the
    // translated texts below, and the dialog stays open.
    if (auto s = fontset::ApplyChinese(host_.Context().Settings(), size_, c); !s)
        return Inform(this,
                      EngineText("quelmo::ui::ThzeditForm", s.error().message,
                                 {QT_TRANSLATE_NOOP("quelmo::ui::ThzeditForm", "64点阵暂不支持全字库，请选择小字库(部分汉字)"),
                                  QT_TRANSLATE_NOOP("quelmo::ui::ThzeditForm",
                                                    "48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)")}),
                      QMessageBox::Warning);
    accept();
}

}  // namespace quelmo::ui
