/*
 * Builds the C code dialog: a source box, two choice lists and a check box for the options, and a
 * read-only output box below. Open loads GBK text into the source box and runs the dialog modally.
 * Convert turns the source box into GBK lines, passes them through GenerateCCode with the chosen
 * options, and shows the resulting lines. The copy button puts the output box's text on the
 * clipboard. The widgets hold all the state there is.
 */
#include "codegen/ui/ccode_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "codegen/ccode.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"

namespace quelmo::ui {

Tccodeform::Tccodeform(QWidget* parent) : QDialog(parent) {
    setObjectName("Tccodeform");
    setWindowTitle(tr("C code generate"));
    setModal(true);

    gpucode_ = new QPlainTextEdit(this);
    Name(gpucode_, "gpucode", tr("GPU code"));
    cb1_ = new QComboBox(this);
    Name(cb1_, "cb1", tr("Chinese convert method"));
    // The item order is part of the behaviour: Convert reads index 1 of cb1 as hex conversion and
    // index 1 of cb2 as Arduino code, so reordering the items changes the output.
    cb1_->addItems({tr("standard GB2312 chinese (for editor which support GB2312)"),
                    tr("Hex Convert chinese (for editor only support unicode)")});
    cb2_ = new QComboBox(this);
    Name(cb2_, "cb2", tr("Code method"));
    cb2_->addItems({tr("standard c code"), tr("arduino code")});
    r1_ = new QCheckBox(tr("force single line code"), this);
    Name(r1_, "r1", r1_->text());
    QPushButton* convert = Button(this, "Button1", tr("convert to c"));
    QPushButton* copy = Button(this, "copy", tr("copy"));
    ccc_ = new QPlainTextEdit(this);
    Name(ccc_, "ccc", "ccc");
    ccc_->setReadOnly(true);
    // Both text boxes use the system's fixed-pitch font so that columns of code line up.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    gpucode_->setFont(fixed);
    ccc_->setFont(fixed);

    auto* options = new QGroupBox(tr("Convert method"), this);
    auto* form = new QFormLayout(options);
    form->addRow(tr("Chinese convert method"), cb1_);
    form->addRow(tr("Code method"), cb2_);
    form->addRow(r1_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(convert);
    buttons->addWidget(copy);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("GPU code"), this));
    layout->addWidget(gpucode_, 1);
    layout->addWidget(options);
    layout->addLayout(buttons);
    layout->addWidget(ccc_, 1);
    resize(720, 560);

    connect(convert, &QPushButton::clicked, this, &Tccodeform::Convert);
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(ccc_->toPlainText()); });
}

void Tccodeform::Open(const std::string& text) {
    SetSource(FromGbkLines(text));
    exec();
}

void Tccodeform::SetSource(const QString& text) { gpucode_->setPlainText(text); }
QString Tccodeform::Source() const { return gpucode_->toPlainText(); }
QString Tccodeform::Output() const { return ccc_->toPlainText(); }

void Tccodeform::Convert() {
    CCodeOptions options;
    options.hex = cb1_->currentIndex() == 1;
    options.arduino = cb2_->currentIndex() == 1;
    options.single_line = r1_->isChecked();
    QStringList lines;
    // Each generated GBK line is converted back to a QString; the lines are joined with a bare
    // '\n'.
    for (const std::string& line : GenerateCCode(ToGbkLines(gpucode_->toPlainText()), options)) lines << FromGbk(line);
    ccc_->setPlainText(lines.join('\n'));
}

}  // namespace quelmo::ui
