/*
 * Builds the picture list window over a PictureList: a toolbar whose actions run the list's steps,
 * a dither box, a wrapping list view drawn by a button-like delegate, a progress bar and a status
 * line. Reflash and sort file name run through Relist, which resets the model afterwards so the
 * view matches the list. Adding pictures ends with a Reflash. Errors and notes end in Report,
 * which sets the status line and shows a message box. The dither state flows from the setting to
 * the box and the list, and a change of it reads the list again.
 */
#include "pictures/ui/pic_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "pictures/picture_add.h"
#include "pictures/ui/picture_list_model.h"
#include "ui/engine_text.h"
#include "ui/messages.h"

namespace quelmo::ui {
namespace {

namespace fs = std::filesystem;

// Converts a path through its narrow string, which QString::fromStdString reads as UTF-8.
QString Path(const fs::path& path) { return QString::fromStdString(path.string()); }

// One picture as a 160 x 160 button: the thumbnail in the middle, the item text (position and
// file name) in the top-left corner over a light patch so it reads on any picture.
class PicButtonDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Every cell asks for the same square whatever the item, which agrees with the view's uniform
    // item sizes.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {pictures::kThumbSize, pictures::kThumbSize};
    }

    // Draws in a fixed square at the cell's top-left, clipped to it, with the painter saved and
    // restored around everything so the clip, pen and font do not leak into the next item. A
    // selected item gets a sunken bevel and a 3-pixel highlight frame, an unselected one a raised
    // bevel.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect cell(option.rect.topLeft(), QSize(pictures::kThumbSize, pictures::kThumbSize));
        const bool selected = option.state & QStyle::State_Selected;
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        QStyleOptionButton button;
        button.rect = cell;
        button.palette = option.palette;
        button.state = QStyle::State_Enabled | (selected ? QStyle::State_Sunken : QStyle::State_Raised);
        painter->save();
        painter->setClipRect(cell);
        style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, option.widget);

        const QImage thumb = index.data(Qt::DecorationRole).value<QImage>();
        // A thumbnail smaller than the square is centred: one 40 pixels shorter than the square is
        // drawn 20 pixels down. An item without a thumbnail shows the bevel alone.
        if (!thumb.isNull())
            painter->drawImage(cell.x() + (cell.width() - thumb.width()) / 2,
                               cell.y() + (cell.height() - thumb.height()) / 2, thumb);
        // Thumbnails as large as the button cover its bevel; the outline keeps the buttons apart.
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawRect(cell.adjusted(0, 0, -1, -1));

        const QString text = index.data(Qt::DisplayRole).toString();
        const QFontMetrics metrics(option.font);
        // The patch fits the text plus 4 pixels but never grows wider than the cell, and the text
        // is cut with an ellipsis at the cell width less 4. The white is 200 of 255 opaque, so the
        // picture still shows through a little.
        const QRect label(cell.topLeft(), QSize(std::min(metrics.horizontalAdvance(text) + 4, cell.width()),
                                                 metrics.height() + 2));
        painter->fillRect(label, QColor(255, 255, 255, 200));
        painter->setFont(option.font);
        painter->setPen(Qt::black);
        painter->drawText(label.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          metrics.elidedText(text, Qt::ElideRight, cell.width() - 4));
        if (selected) {
            painter->setPen(QPen(option.palette.highlight(), 3));
            painter->drawRect(cell.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }
};

// The flash list and the SD card's list end Make with different words.
QString DoneText(PicLayout layout) {
    return layout == PicLayout::kFlash ? QCoreApplication::translate("quelmo::ui::PicForm", "生成完成!")
                                       : QCoreApplication::translate("quelmo::ui::PicForm", "图片生成完成!");
}

// Why a picture was not added or left out of the list, as the picture list words it; %1 names
// the file or the picture.
QString Note(const std::string& text) {
    // QT_TRANSLATE_NOOP only marks each string for the translation tools under this context and
    // leaves it as it is; the list goes to EngineText together with the text to word.
    return EngineText("quelmo::ui::PicForm", text,
                      {QT_TRANSLATE_NOOP("quelmo::ui::PicForm", "%1: the SD card's list takes JPEG pictures only"),
                       QT_TRANSLATE_NOOP("quelmo::ui::PicForm", "%1: not a JPEG or GIF picture"),
                       QT_TRANSLATE_NOOP("quelmo::ui::PicForm", "%1: already in the picture folder"),
                       QT_TRANSLATE_NOOP("quelmo::ui::PicForm", "%1: no picture number is left (the last is %2)"),
                       QT_TRANSLATE_NOOP("quelmo::ui::PicForm", "picture %1 left out: the list holds %2 pictures"),
                       QT_TRANSLATE_NOOP("quelmo::ui::PicForm", "picture %1 left out: %2 x %3 pixels is more than the module shows (%4 x %5 at most)"),
                       QT_TRANSLATE_NOOP("quelmo::ui::PicForm", "picture %1 left out: its pixels do not fit in the picture data")});
}

}  // namespace

// Every widget is made as a child of this window, so Qt deletes it with the window. The folder
// opener starts as the desktop's and can be swapped through SetFolderOpener.
PicForm::PicForm(PictureList& list, QWidget* parent)
    : QWidget(parent),
      list_(list),
      model_(new PictureListModel(list, this)),
      open_url_([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      bgp_(new QListView(this)),
      progress_(new QProgressBar(this)),
      status_(new QLabel(this)),
      dither_(new QCheckBox(tr("dither to RGB565"), this)) {
    const bool flash = list.Layout() == PicLayout::kFlash;
    setObjectName(flash ? "Tpicform" : "Tsdpicform");
    setWindowTitle(flash ? tr("picture list") : tr("SD card picture list"));
    if (!flash) {
        std::error_code ec;
        // Only the SD card's list creates its output folder here, and a failure is not reported at
        // this point.
        fs::create_directories(list_.Output(), ec);
    }

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct Action {
        const char* name;
        QString text;
        void (PicForm::*run)();
    };
    // Each toolbar action comes from one row of this table: its object name, its shown text and
    // the member it runs when triggered.
    for (const Action& a : {Action{"addpictures", tr("add pictures…"), &PicForm::ChoosePictures},
                            Action{"openfolder", tr("open folder"), &PicForm::OpenFolder},
                            Action{"reflash", tr("reflash"), &PicForm::Reflash},
                            Action{"sortfilename", tr("sort file name"), &PicForm::SortFileName},
                            Action{"make", tr("Make"), &PicForm::Make}}) {
        QAction* action = bar->addAction(a.text);
        action->setObjectName(a.name);
        connect(action, &QAction::triggered, this, a.run);
    }
    // Error diffusion before the cut to the module's colours: smoother gradients, other bytes.
    dither_->setObjectName("picdither");
    dither_->setAccessibleName(dither_->text());
    bar->addSeparator();
    bar->addWidget(dither_);
    // clicked fires only on the user's click, not on setChecked, so ApplyDither setting the box
    // never comes back here. The setting is written before it is applied.
    connect(dither_, &QCheckBox::clicked, this, [this](bool on) {
        if (write_dither_) write_dither_(on);
        ApplyDither(on);
    });
    auto* folder = new QLabel(tr("folder: %1").arg(Path(list_.Folder())), this);
    folder->setObjectName("folder");
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // A wrapping left-to-right list, so a drop lands between two buttons and moves the row.
    bgp_->setObjectName("bgp");
    bgp_->setAccessibleName("bgp");
    bgp_->setModel(model_);
    bgp_->setItemDelegate(new PicButtonDelegate(bgp_));
    bgp_->setViewMode(QListView::ListMode);
    bgp_->setFlow(QListView::LeftToRight);
    bgp_->setWrapping(true);
    bgp_->setResizeMode(QListView::Adjust);
    bgp_->setUniformItemSizes(true);
    bgp_->setSpacing(4);
    bgp_->setMovement(QListView::Static);
    bgp_->setSelectionMode(QAbstractItemView::SingleSelection);
    // InternalMove takes drags only from this view itself, and as moves.
    bgp_->setDragDropMode(QAbstractItemView::InternalMove);
    bgp_->setDefaultDropAction(Qt::MoveAction);

    progress_->setObjectName("progress");
    // Make reports percentages, so the bar runs from 0 to 100.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    status_->setObjectName("status");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout_box = new QVBoxLayout(this);
    layout_box->addWidget(bar);
    layout_box->addWidget(folder);
    layout_box->addWidget(bgp_, 1);
    layout_box->addWidget(progress_);
    layout_box->addWidget(status_);
    resize(740, 600);
    // The window takes drops so files from a file manager can be added; dragEnterEvent decides
    // which drags it accepts.
    setAcceptDrops(true);

    Reflash();
}

QString PicForm::StatusText() const { return status_->text(); }

// The functions are kept for later reads and writes, and the setting is read at once so the box
// matches it from now on.
void PicForm::SetDitherSetting(std::function<bool()> read, std::function<void(bool)> write) {
    read_dither_ = std::move(read);
    write_dither_ = std::move(write);
    ReadDitherSetting();
}

void PicForm::ReadDitherSetting() {
    if (read_dither_) ApplyDither(read_dither_());
}

bool PicForm::Dither() const { return dither_->isChecked(); }

// changed is taken before applied_dither_ is overwritten. The box and the list are set every time,
// but the list is read again only on a change: starting from off, applying on reloads once, and
// applying on a second time reloads nothing.
void PicForm::ApplyDither(bool on) {
    const bool changed = on != applied_dither_;
    dither_->setChecked(on);
    list_.SetDither(on);
    applied_dither_ = on;
    if (changed) Reflash();
}

void PicForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The other picture window or the command line may have changed the setting.
    ReadDitherSetting();
}

// The folder is created first so the file manager has something to open; a creation error stops
// here with a warning. A false answer from the opener is taken to mean that no program can show
// folders.
void PicForm::OpenFolder() {
    std::error_code ec;
    fs::create_directories(list_.Folder(), ec);
    if (ec) return Report(tr("cannot create %1: %2").arg(Path(list_.Folder()), QString::fromStdString(ec.message())), true);
    if (!open_url_(QUrl::fromLocalFile(Path(list_.Folder()))))
        Report(tr("No program to show folders is installed. The picture folder is %1").arg(Path(list_.Folder())), true);
}

void PicForm::ChoosePictures() {
    const QStringList files = ChooseOpenFiles(this, tr("add pictures"), tr("Pictures (*.jpg *.jpeg *.gif)"));
    if (!files.isEmpty()) AddPictures(files);
}

// PlanAddPictures decides the copies and the notes, and a failed plan copies nothing. The user is
// asked only when some copy would replace a file, and the answer goes to CopyPictures.
void PicForm::AddPictures(const QStringList& files) {
    std::vector<fs::path> chosen;
    for (const QString& f : files) chosen.emplace_back(f.toStdString());
    auto plan = pictures::PlanAddPictures(list_.Folder(), chosen, list_.Layout());
    if (!plan) return Report(QString::fromStdString(plan.error().message), true);
    QStringList replaced;
    for (const pictures::PictureCopy& c : plan->copies)
        if (c.replaces) replaced << QString::fromStdString(c.target);
    const bool replace =
        !replaced.isEmpty() && Ask(this, tr("The picture folder already holds %1. Replace them?").arg(replaced.join(", ")));
    auto copied = pictures::CopyPictures(list_.Folder(), plan->copies, replace);
    // The list is read again whether or not the copy succeeded.
    Reflash();
    QString text = copied ? tr("%n picture(s) added", nullptr, *copied) : QString::fromStdString(copied.error().message);
    for (const std::string& note : plan->notes) text += "\n" + Note(note);
    // A message box appears only on failure or when there are notes, and it is a warning only on
    // failure; a clean add updates the status line quietly.
    if (!copied || !plan->notes.empty()) Report(text, !copied);
    else status_->setText(text);
}

// Picture files dragged from a file manager; the list's own drags move its buttons.
namespace {
// Null data or data without URLs gives no files, and URLs that are not local files are dropped.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}
}  // namespace

void PicForm::dragEnterEvent(QDragEnterEvent* event) {
    // Drags that carry no local file are not accepted, so the window ignores them.
    if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void PicForm::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    AddPictures(files);
}

// The step runs under a busy cursor. The model is reset even when the step failed, so the view
// shows the list as the step left it. The cursor is restored before Report, so its message box
// does not come up under the wait cursor.
bool PicForm::Relist(const std::function<Status()>& step) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status s = step();
    model_->Reset();
    QApplication::restoreOverrideCursor();
    if (!s) Report(QString::fromStdString(s.error().message), true);
    return s.ok();
}

void PicForm::Reflash() {
    // The count is written only on success; on failure Relist has already put the error in the
    // status line.
    if (Relist([this] { return list_.Reflash(); }))
        status_->setText(tr("%n picture(s)", nullptr, static_cast<int>(list_.Items().size())));
}

void PicForm::SortFileName() {
    if (Relist([this] { return list_.SortFileName(); }))
        status_->setText(tr("%n picture(s), named after their places", nullptr, static_cast<int>(list_.Items().size())));
}

// The setting is read first, so a change made elsewhere since the window was shown counts for this
// Make. repaint draws the bar at once instead of waiting for the event loop, which does not run
// until Make returns.
void PicForm::Make() {
    ReadDitherSetting();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    progress_->setValue(0);
    auto made = list_.Make([this](int percent) {
        progress_->setValue(percent);
        if (progress_->isVisible()) progress_->repaint();
    });
    QApplication::restoreOverrideCursor();
    // A failed Make shows its error and emits no Made.
    if (!made) return Report(QString::fromStdString(made.error().message), true);
    QString text = DoneText(list_.Layout());
    for (const std::string& note : *made) text += "\n" + Note(note);
    // Success is always shown in a message box as information, with any notes below.
    Report(text, false);
    emit Made();
}

// Each report sets the status line first, so the status line holds the last report after the box
// is gone.
void PicForm::Report(const QString& text, bool error) {
    status_->setText(text);
    Notice(this, text, error ? QMessageBox::Warning : QMessageBox::Information);
}

}  // namespace quelmo::ui
