#include "project/ui/newprj_form.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "project/project.h"
#include "ui/engine_text.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"

namespace quelmo::ui {

Tnewprjform::Tnewprjform(const Tproject& project, QWidget* parent)
    : QDialog(parent), project_(project), name_(new QLineEdit(this)), file_(new QLineEdit(this)) {
    setObjectName("Tnewprjform");
    setWindowTitle(tr("create a new project file"));
    Name(name_, "name", tr("name"));
    Name(file_, "prjfile", tr("project file:"));
    // The working folder is the dialog's "." (the project's own folder names live beside it).
    file_->setText(QString::fromStdString((project.Workdir() / "test.gpu").string()));
    file_->setMinimumWidth(360);
    auto* choose = new QPushButton(tr("..."), this);
    Name(choose, "choose", tr("choose a project data file"));
    QPushButton* create = Button(this, "create", tr("create"));
    create->setDefault(true);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(choose);
    auto* form = new QFormLayout(this);
    form->addRow(tr("name"), name_);
    form->addRow(tr("project file:"), fileRow);
    form->addRow(QString(), create);

    connect(choose, &QPushButton::clicked, this, &Tnewprjform::Choose);
    connect(create, &QPushButton::clicked, this, &Tnewprjform::Create);
}

QString Tnewprjform::ProjectName() const { return name_->text(); }
// A name without a folder, or a relative path, lies in the working folder (the dialog's "."),
// never in whatever folder the program was started from.
QString Tnewprjform::ProjectFile() const {
    const QString typed = file_->text();
    if (typed.isEmpty() || !QFileInfo(typed).isRelative()) return typed;
    return QString::fromStdString((project_.Workdir() / typed.toStdString()).lexically_normal().string());
}

void Tnewprjform::Choose() {
    // The file need not exist: it is written at the first save.
    QString file = ChooseSaveFile(this, tr("choose a project data file"), tr("GPU数据文件 (*.gpu)"),
                                  QString::fromStdString(project_.Workdir().string()));
    if (file.isEmpty()) return;
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".gpu");
    file_->setText(file);
}

void Tnewprjform::Create() {
    const std::string name = ToGbk(name_->text());
    if (Status s = project_.CanCreate(name, ProjectFile().toStdString()); !s) {
        Inform(this, EngineText("quelmo::ui::Tnewprjform", s.error().message, {QT_TRANSLATE_NOOP("quelmo::ui::Tnewprjform", "工程名为空")}));
        return;
    }
    accept();
}

}  // namespace quelmo::ui
