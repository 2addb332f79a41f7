/*
 * Builds the project parameters window: a two-by-two grid whose first column holds read-only
 * parameter names and whose second holds the name as editable text and the baud rate as a combo
 * box, plus a save button. Fill copies the open project's parameters into parameters_ and then
 * into the widgets, with filling_ set so the change handlers do not write them back. The handlers
 * keep parameters_ in step with each edit, and Save hands parameters_ to the application state,
 * shows the outcome and goes to the start page on success.
 */
#include "project/ui/prjini_form.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/app_state.h"
#include "ui/engine_text.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

// Grid rows: the name is row 0 and the baud rate row 1, the two rows the table is created with.
constexpr int kNameLine = 0;
constexpr int kBaudLine = 1;

// Name cells are made read-only, so AllEditTriggers below only opens the value cells.
QTableWidgetItem* KeyItem(const char* key) {
    auto* k = new QTableWidgetItem(QString::fromUtf8(key));
    k->setFlags(k->flags() & ~Qt::ItemIsEditable);
    return k;
}

}  // namespace

Tprjiniform::Tprjiniform(ShellHost& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      grid_(new QTableWidget(2, 2, this)),
      baud_(new QComboBox(this)),
      save_(Button(this, "save", tr("save"))) {
    setObjectName("Tprjiniform");
    setWindowTitle(tr("project file parameter setup"));
    Name(grid_, "vle", tr("project file parameter setup"));
    grid_->setHorizontalHeaderLabels({tr("parameter name"), tr("value")});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 200);
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setItem(kNameLine, 0, KeyItem(kNameRow));
    // This empty item has to exist before Fill, which writes the name through item(kNameLine, 1).
    grid_->setItem(kNameLine, 1, new QTableWidgetItem);
    grid_->setItem(kBaudLine, 0, KeyItem(kBaudRow));
    Name(baud_, "btl", QString::fromUtf8(kBaudRow));
    for (std::string_view rate : project::kBaudRates) baud_->addItem(FromUtf8(rate));
    grid_->setCellWidget(kBaudLine, 1, baud_);

    auto* title = new QLabel(tr("project file parameter setup"), this);
    title->setAccessibleName(title->text());
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(grid_, 1);
    layout->addWidget(save_, 0, Qt::AlignLeft);

    // The grid edits the parameters as they are typed and chosen; 'save' takes them from there.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // setText during Fill also fires itemChanged; filling_ keeps that echo out, and only the
        // name cell updates parameters_.
        if (!filling_ && item->row() == kNameLine && item->column() == 1) parameters_.name = ToGbk(item->text());
    });
    connect(baud_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // When the combo has no current item (index -1), btl is left as it was.
        if (!filling_ && index >= 0) parameters_.btl = index;
    });
    connect(save_, &QPushButton::clicked, this, &Tprjiniform::Save);
    Fill();
}

void Tprjiniform::Fill() {
    parameters_ = ProjectParameters::Of(host_.State().Project().State());
    filling_ = true;
    grid_->item(kNameLine, 1)->setText(FromGbk(parameters_.name));
    baud_->setCurrentIndex(parameters_.btl);
    filling_ = false;
}

void Tprjiniform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Refilling on every show drops unsaved edits and picks up changes made to the project
    // elsewhere.
    Fill();
}

void Tprjiniform::Save() {
    Result<std::string> saved = host_.State().SaveParameters(parameters_);
    Inform(this, EngineText("quelmo::ui::Tprjiniform", saved ? *saved : saved.error().message,
                            {QT_TRANSLATE_NOOP("quelmo::ui::Tprjiniform", "保存成功!"),
                             QT_TRANSLATE_NOOP("quelmo::ui::Tprjiniform", "波特率设置不正确,保存失败!")}));
    if (saved) host_.Navigate("start");
}

}  // namespace quelmo::ui
