/*
 * Shows every page as a thumbnail with its caption in an icon-mode list, where row n is page n.
 * PageThumbnails renders the pictures from the image. Refresh redraws only the pages it reports as
 * changed, updates captions that differ, and sizes the grid from page 0's thumbnail. Refresh runs
 * on each show, and on image or page-table signals while the list is visible. When hidden, the
 * image signal still reaches thumbs_, so the next show catches up.
 */
#include "editors/ui/page_overview.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include "editors/page_thumbnails.h"
#include "editors/pages.h"
#include "flash/trom.h"
#include "shell/app_state.h"
#include "shell/context.h"
#include "ui/app_signals.h"
#include "ui/qt_text.h"
#include "ui/shell_host.h"

namespace quelmo::ui {

PageOverview::PageOverview(ShellHost& host, QWidget* parent)
    : QListWidget(parent), host_(host), thumbs_(std::make_unique<PageThumbnails>(host.Context().Rom())) {
    setObjectName("poverview");
    setAccessibleName(tr("page overview"));
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setWordWrap(true);
    setSpacing(4);
    // The items are made once, one per page, so row(item) is the page number in both click
    // signals.
    for (int n = 0; n < pages::kPageCount; ++n) addItem(new QListWidgetItem);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit pageClicked(row(item)); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { emit pageOpened(row(item)); });
    // Pictures or fonts of the image changed: the thumbnails that show a difference are drawn again.
    connect(&host_.Signals(), &AppSignals::imageRebuilt, this, [this] {
        // thumbs_ is told of a rebuilt image even while hidden, so the next Refresh redraws what
        // differs.
        thumbs_->ImageRebuilt();
        if (isVisible()) Refresh();
    });
    connect(&host_.Signals(), &AppSignals::pageTableChanged, this, [this] {
        if (isVisible()) Refresh();
    });
}

PageOverview::~PageOverview() = default;

std::vector<int> PageOverview::Refresh() {
    const DeviceInfo& device = host_.Context().Rom().Device();
    // The thumbnail size keeps its other settings. Only the screen dimensions are replaced, and
    // only when the device reports both as positive.
    ThumbnailSize size = thumbs_->Size();
    if (device.ScreenWidth > 0 && device.ScreenHeight > 0) {
        size.screen_width = device.ScreenWidth;
        size.screen_height = device.ScreenHeight;
    }
    thumbs_->SetSize(size);
    // `drawn` lists the pages whose thumbnails changed; only those get new icons, and the list is
    // returned to the caller.
    const std::vector<int> drawn = thumbs_->Refresh(host_.Context().Settings());
    // Painting is held off while many items change, so the list repaints once at the end.
    setUpdatesEnabled(false);
    for (int n : drawn) ShowPage(n);
    // Names change without the picture changing.
    const PageEditor& pages = host_.State().Pages();
    for (int n = 0; n < pages::kPageCount; ++n) {
        const QString caption = FromGbk(pages.Item(n).caption);
        // Captions are compared first, so only a changed caption is set.
        if (item(n)->text() != caption) item(n)->setText(caption);
    }
    // One cell a page: the thumbnail with two lines of caption under it, side by side as the
    // width allows.
    const QSize icon(thumbs_->At(0).width, thumbs_->At(0).height);
    setIconSize(icon);
    setGridSize(icon + QSize(12, 2 * fontMetrics().height() + 8));
    // At least two pages side by side.
    setMinimumWidth(2 * gridSize().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 8);
    setUpdatesEnabled(true);
    return drawn;
}

void PageOverview::ShowPage(int n) {
    const PageThumbnail& t = thumbs_->At(n);
    // A thumbnail with no pixels keeps its previous icon.
    if (t.width <= 0 || t.height <= 0) return;
    // This QImage wraps the thumbnail's buffer without copying, 4 bytes a pixel. copy() gives the
    // pixmap its own data before that buffer can change.
    QImage image(reinterpret_cast<const uchar*>(t.pixels.data()), t.width, t.height, t.width * 4, QImage::Format_RGB32);
    QPixmap pixmap = QPixmap::fromImage(image.copy());
    if (t.empty) {
        // An empty page is dimmed: its black screen under a grey veil.
        QPainter p(&pixmap);
        // Grey at alpha 160 of 255 over the page's picture.
        p.fillRect(pixmap.rect(), QColor(128, 128, 128, 160));
    }
    QListWidgetItem* it = item(n);
    it->setIcon(QIcon(pixmap));
    it->setForeground(t.empty ? palette().color(QPalette::Disabled, QPalette::Text) : palette().color(QPalette::Text));
    // Qt::UserRole carries whether the page is empty.
    it->setData(Qt::UserRole, t.empty);
}

void PageOverview::showEvent(QShowEvent* event) {
    QListWidget::showEvent(event);
    // Each show refreshes, since changes while hidden only reached thumbs_.
    Refresh();
}

}  // namespace quelmo::ui
