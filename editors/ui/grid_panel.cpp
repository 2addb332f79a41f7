/*
 * The parameter grid panel. Fill reads a line's parameters into grid_ through
 * DesignDocument::FillGrid, and Show mirrors them in the table. An edit in the value column is
 * written back into grid_; when the grid is the active editor, Apply pushes an EditLineCommand
 * with the text GridText builds. filling_ keeps Show's own cell writes from counting as edits, and
 * applying_ keeps the document's answer to that push from refilling the grid through LineChanged.
 * mode_ records the active editor: entering the table sets Grid, and a rebuilding chooser sets
 * None.
 */
#include "editors/ui/grid_panel.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include "core/hashtable.h"
#include "display/tcmd.h"
#include "display/tgd.h"
#include "editors/design_document.h"
#include "editors/ui/chooser_forms.h"
#include "editors/ui/design_commands.h"
#include "editors/ui/statement_help_text.h"
#include "shell/app_state.h"
#include "shell/context.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {


// The grid tells when the user enters it anew: a click, or the Tab key, not focus passed on
// when other widgets go or the window is activated.
class ParameterTable : public QTableWidget {
public:
    ParameterTable(QWidget* parent, std::function<void()> entered)
        : QTableWidget(0, 3, parent), entered_(std::move(entered)) {}

protected:
    // Focus that arrives because other widgets went away or the window was activated has another
    // reason and is not counted.
    void focusInEvent(QFocusEvent* e) override {
        const Qt::FocusReason why = e->reason();
        if (why == Qt::MouseFocusReason || why == Qt::TabFocusReason || why == Qt::BacktabFocusReason ||
            why == Qt::ShortcutFocusReason)
            entered_();
        QTableWidget::focusInEvent(e);
    }
    // A click counts even when the table already has the focus, since no focus event comes then.
    void mousePressEvent(QMouseEvent* e) override {
        entered_();
        QTableWidget::mousePressEvent(e);
    }

private:
    std::function<void()> entered_;
};

}  // namespace

GridPanel::GridPanel(DesignDocument& doc, QUndoStack& undo, ShellHost& host, QWidget* parent)
    : QWidget(parent), doc_(doc), undo_(undo), host_(host) {
    ve_ = new ParameterTable(this, [this] { mode_ = EditMode::Grid; });
    ve_->setObjectName("ve");
    ve_->setAccessibleName("ve");
    ve_->setHorizontalHeaderLabels({tr("name"), tr("value"), QString()});
    ve_->verticalHeader()->hide();
    // Editing starts on a double click, the edit key or any typed key.
    ve_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
    ve_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ve_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The third column holds only the chooser buttons, at a fixed width.
    ve_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    ve_->setColumnWidth(2, 28);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ve_);

    selcolor_ = new Tselcolorform(this);
    selpic_ = new Tselpicform(host.Context().Workdir(), this);
    // The picture window's list, with the thumbnails it made.
    selpic_->SetMadeList([&host] { return &host.State().FlashPictures(); });
    selasc_ = new Tselascform(this);

    // cellChanged also fires for Show's and the choosers' own writes; ItemChanged skips those
    // through filling_.
    connect(ve_, &QTableWidget::cellChanged, this, &GridPanel::ItemChanged);
}

GridPanel::~GridPanel() {
    // An open cell editor commits its value as it is destroyed; the line is not rebuilt then.
    ve_->disconnect(this);
}

void GridPanel::Fill(int line) {
    // A group line, or a line that is not there, leaves the grid empty as -1.
    line_ = doc_.Has(line) && !doc_.IsGroup(line) ? line : -1;
    grid_.rows.clear();
    QString help;
    if (line_ >= 0) help = StatementHelpText(FromGbk(doc_.FillGrid(line_, grid_)));
    Show();
    // Emptying the grid sends no help, so the last help text stays.
    if (line_ >= 0) emit helpChanged(help);
}

void GridPanel::FrameClicked() {
    if (!(line_box_ && line_box_->hasFocus())) mode_ = EditMode::Grid;
}

void GridPanel::LineChanged(int line) {
    // The echo of this panel's own Apply is ignored, so grid_ is not read back while it is being
    // pushed.
    if (line == line_ && !applying_) Fill(line);
}

void GridPanel::Show() {
    filling_ = true;
    ve_->clearContents();
    ve_->setRowCount(static_cast<int>(grid_.rows.size()));
    for (int r = 0; r < static_cast<int>(grid_.rows.size()); ++r) {
        const GridRow& row = grid_.rows[static_cast<size_t>(r)];
        auto* name = new QTableWidgetItem(FromGbk(row.name));
        // Names are read-only, and the third column's item cannot be selected or edited.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        ve_->setItem(r, 0, name);
        ve_->setItem(r, 1, new QTableWidgetItem(FromGbk(row.value)));
        auto* none = new QTableWidgetItem;
        none->setFlags(Qt::NoItemFlags);
        ve_->setItem(r, 2, none);
        if (row.chooser) {
            auto* b = new QToolButton(ve_);
            b->setObjectName(QStringLiteral("ve_chooser%1").arg(r));
            b->setText(QStringLiteral("…"));
            b->setAccessibleName(tr("choose %1").arg(FromGbk(row.name)));
            // The row index is captured by value, so each button opens the chooser for its own
            // row.
            connect(b, &QToolButton::clicked, this, [this, r] { ChooserClicked(r); });
            ve_->setCellWidget(r, 2, b);
        }
    }
    filling_ = false;
}

void GridPanel::Apply(const QString& what) {
    // Without a line (-1, or a line since removed) nothing is pushed.
    if (!doc_.Has(line_)) return;
    applying_ = true;
    undo_.push(new EditLineCommand(doc_, line_, doc_.GridText(line_, grid_), what));
    applying_ = false;
}

void GridPanel::ItemChanged(int row, int column) {
    if (filling_ || column != 1 || row < 0 || row >= static_cast<int>(grid_.rows.size())) return;
    grid_.rows[static_cast<size_t>(row)].value = ToGbk(ve_->item(row, 1)->text());
    // The value is always kept in grid_, but the line is rebuilt only while the grid is the active
    // editor and the line box lacks the focus.
    if (mode_ == EditMode::Grid && !(line_box_ && line_box_->hasFocus())) Apply(tr("change parameter"));
}

void GridPanel::ChooserClicked(int row) {
    if (row < 0 || row >= static_cast<int>(grid_.rows.size())) return;
    const std::string kind = grid_.rows[static_cast<size_t>(row)].kind;
    std::optional<int> value;
    bool rebuild = true;
    if (kind == "c") {
        value = selcolor_->Choose(host_.Context().Cmd().Screen());
    } else if (kind == "pic") {
        value = selpic_->Choose();
    } else if (kind == "asc") {
        value = selasc_->Choose(host_.State().Pages().Captions());
    } else if (kind == "color") {
        // The dialog starts on the row's colour as the module shows it.
        const int current = TextToInt(grid_.rows[static_cast<size_t>(row)].value);
        // Only the low 16 bits of the row's value are used as the module colour, which is
        // converted to a desktop colour for the dialog. The chosen colour is made opaque and
        // converted back.
        const QColor chosen = ChooseColour(this, QColor::fromRgb(Tgd::ModuleToDesktop(static_cast<uint16_t>(current & 0xFFFF))));
        if (chosen.isValid()) value = Tgd::DesktopToModule(chosen.rgb() | 0xFF000000u);
        // A desktop colour rebuilds the line only while the grid is active; the other kinds always
        // do.
        rebuild = mode_ == EditMode::Grid;
    }
    // Back in the grid, as the user left it; this does not make the grid the active editor.
    activateWindow();
    ve_->setFocus(Qt::OtherFocusReason);
    // A chooser that was closed without a choice changes nothing.
    if (!value) return;
    grid_.rows[static_cast<size_t>(row)].value = std::to_string(*value);
    // filling_ keeps this write from reaching ItemChanged, so the line is rebuilt once, by Apply
    // below.
    filling_ = true;
    ve_->item(row, 1)->setText(QString::number(*value));
    filling_ = false;
    if (!rebuild) return;
    Apply(tr("choose"));
    // After a choice no editor is active: later cell edits wait in grid_ until the grid is entered
    // again.
    mode_ = EditMode::None;
}

}  // namespace quelmo::ui
