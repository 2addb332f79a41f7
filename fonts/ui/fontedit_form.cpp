/*
 * Main font setup window with one group per pixel size. The 12 and 16 groups show built-in fonts,
 * and 16 also has a GBK16 switch. The 24, 32, 48 and 64 groups each have an ASCII line and a
 * Chinese line, with a status label and a setup button. Those buttons point the shared
 * Tasceditform or ThzeditForm at the size and open it; closing either dialog refreshes the labels.
 * Refresh reads every status from the settings, marks unset lines red and enables Make only as
 * fontset::MakeEnabled allows. Make opens the run dialog. Refresh also runs on show and on
 * reactivation.
 */
#include "fonts/ui/fontedit_form.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/context.h"
#include "fonts/settings.h"
#include "fonts/ui/ascedit_form.h"
#include "fonts/ui/hzedit_form.h"
#include "fonts/ui/runfont_form.h"
#include "core/hashtable.h"
#include "ui/engine_text.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

QLabel* Text(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setAccessibleName(text);
    return l;
}

// A size's group: its name keeps the program's own caption ("gb16px") in any language.
QGroupBox* Group(QWidget* parent, int size) {
    // Translated in the Tfonteditform context, so it shares that class's translations.
    auto* g = new QGroupBox(QCoreApplication::translate("quelmo::ui::Tfonteditform", "%1px").arg(size), parent);
    g->setObjectName(QStringLiteral("gb%1px").arg(size));
    g->setAccessibleName(g->title());
    return g;
}

// The ASC and Chinese captions of the generated sizes.
struct SizeTexts {
    int size;
    const char* asc;
    const char* hz;
};
// QT_TRANSLATE_NOOP only marks the captions for extraction; add_line translates them with tr when
// the rows are built.
constexpr SizeTexts kSizeTexts[] = {
    {24, QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "12*24px half? ASC char"),
     QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "24px small font library")},
    {32, QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "16*32px half? ASC char"),
     QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "32px small font library")},
    {48, QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "24*48 px half? ASC char"),
     QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "48px small font library")},
    {64, QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "32*64 px half? ASC char"),
     QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "64px small font library")},
};

// What a size is set up with, as the settings tell it; %1 is the face's name.
QString StatusText(const std::string& text) {
    // The listed source strings are marked for translation in this context and handed to
    // EngineText together with the text from the settings.
    return EngineText("quelmo::ui::Tfonteditform", text,
                      {QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "未设置(需要设置才能生成点阵)"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "字体:%1  部分汉字(小字库)"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "字体:%1  GB2312汉字(简体全字库)"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "字体:%1  GBK汉字(简繁体全字库)"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "字体:%1  全部96个ASC字符 强制等宽"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "字体:%1  部分ASC字符 强制等宽"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "字体:%1  全部96个ASC字符"),
                       QT_TRANSLATE_NOOP("quelmo::ui::Tfonteditform", "字体:%1  部分ASC字符")});
}

}  // namespace

Tfonteditform::Tfonteditform(ShellHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("fonteditform");
    setWindowTitle(tr("Characters pixels setup"));
    auto* layout = new QVBoxLayout(this);

    auto* g12 = Group(this, 12);
    auto* l12 = new QVBoxLayout(g12);
    l12->addWidget(Text(g12, tr("12px chinese (build in)")));
    l12->addWidget(Text(g12, tr("5*7 ASC standard char(build in)")));
    layout->addWidget(g12);

    auto* g16 = Group(this, 16);
    auto* l16 = new QVBoxLayout(g16);
    l16->addWidget(Text(g16, tr("16px chinese (build in)")));
    l16->addWidget(Text(g16, tr("8*16 ASC standard char(build in)")));
    gbk16_ = new QCheckBox(tr("Turn on GBK16 full font library"), g16);
    gbk16_->setObjectName("gbk16");
    gbk16_->setAccessibleName(gbk16_->text());
    l16->addWidget(gbk16_);
    layout->addWidget(g16);
    // A click writes the switch straight to the settings; Refresh reads it back.
    connect(gbk16_, &QCheckBox::clicked, this,
            [this](bool on) { fontset::SetGbk16(host_.Context().Settings(), on); });

    for (const auto& t : kSizeTexts) {
        auto* g = Group(this, t.size);
        auto* grid = new QGridLayout(g);
        // Builds one row: the caption, a status label named zt<size><kind> and a setup button
        // named edit<size><kind>. The label is stored by size in the given map for Refresh, and
        // the button is returned for connecting.
        auto add_line = [&](int row, const char* caption, const char* kind, std::map<int, QLabel*>& lines) {
            grid->addWidget(Text(g, tr(caption)), row, 0);
            auto* line = new QLabel(g);
            line->setObjectName(QStringLiteral("zt%1%2").arg(t.size).arg(kind));
            grid->addWidget(line, row, 1);
            auto* edit = new QPushButton(tr("setup"), g);
            edit->setObjectName(QStringLiteral("edit%1%2").arg(t.size).arg(kind));
            edit->setAccessibleName(edit->text());
            grid->addWidget(edit, row, 2);
            lines[t.size] = line;
            return edit;
        };
        // Copied so the lambda holds the size by value.
        const int n = t.size;
        connect(add_line(0, t.asc, "asc", asc_lines_), &QPushButton::clicked, this, [this, n] { EditAsc(n); });
        connect(add_line(1, t.hz, "hz", hz_lines_), &QPushButton::clicked, this, [this, n] { EditChinese(n); });
        grid->setColumnStretch(1, 1);
        grid->setColumnMinimumWidth(0, 190);
        layout->addWidget(g);
    }

    auto* note = Text(this, tr("Note: Need to finish all above 8 setup, then can generate pixel data"));
    note->setObjectName("note");
    layout->addWidget(note);
    make_ = new QPushButton(tr("Make"), this);
    make_->setObjectName("Button1");
    make_->setAccessibleName(make_->text());
    layout->addWidget(make_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(make_, &QPushButton::clicked, this, &Tfonteditform::Make);

    // One dialog of each kind serves every size, and SetSize retargets it before each open.
    hz_ = new ThzeditForm(host_, this);
    asc_ = new Tasceditform(host_, this);
    run_ = new Trunfontform(host_, this);
    // finished fires on both accept and reject, so the labels refresh either way.
    connect(hz_, &QDialog::finished, this, &Tfonteditform::Refresh);
    connect(asc_, &QDialog::finished, this, &Tfonteditform::Refresh);
    Refresh();
}

void Tfonteditform::showEvent(QShowEvent* event) {
    Refresh();
    QWidget::showEvent(event);
}

void Tfonteditform::changeEvent(QEvent* event) {
    // Brought to the front again (another window may have changed the settings meanwhile).
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
    QWidget::changeEvent(event);
}

void Tfonteditform::Refresh() {
    const THashTable& store = host_.Context().Settings();
    for (const auto& line : fontset::StatusLines(store)) {
        // Chinese lines go to hz_lines_ and ASCII lines to asc_lines_, keyed by the size the row
        // was built with.
        QLabel* label = (line.chinese ? hz_lines_ : asc_lines_)[line.size];
        label->setText(StatusText(line.text));
        label->setAccessibleName(label->text());
        // The lines still to set up stand out, so the user sees why Make is off.
        label->setStyleSheet(line.set ? QString() : QStringLiteral("color: #b00000"));
    }
    // Make also checks the settings again itself.
    make_->setEnabled(fontset::MakeEnabled(store));
    // setChecked does not emit clicked, so this does not write the setting back.
    gbk16_->setChecked(fontset::Gbk16(store));
}

void Tfonteditform::EditChinese(int size) {
    hz_->SetSize(size);
    // open shows the dialog window-modal and returns at once; its end arrives through finished.
    hz_->open();
}

void Tfonteditform::EditAsc(int size) {
    asc_->SetSize(size);
    asc_->open();
}

void Tfonteditform::Make() {
    // Checked again because the settings may have changed since the last Refresh.
    if (!fontset::MakeEnabled(host_.Context().Settings())) return;
    run_->open();
}

}  // namespace quelmo::ui
