#include "editors/ui/code_list.h"

#include <QMouseEvent>
#include <QPainter>

#include "editors/design_document.h"
#include "ui/qt_text.h"

namespace quelmo::ui {
namespace {

// The markers are drawn for screens of up to twice the usual density, so they stay sharp there;
// ordinary screens get them scaled down.
constexpr qreal kMarkerScale = 2;

QPixmap MarkerPixmap() {
    QPixmap pm(QSize(12, 12) * kMarkerScale);
    pm.setDevicePixelRatio(kMarkerScale);
    pm.fill(Qt::transparent);
    return pm;
}

// The marker of the current line: a small red arrow.
QIcon MarkerIcon() {
    QPixmap pm = MarkerPixmap();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(220, 0, 0));
    p.setPen(Qt::NoPen);
    const QPointF tri[] = {{2, 1}, {11, 6}, {2, 11}};
    p.drawPolygon(tri, 3);
    return QIcon(pm);
}

QIcon NoMarkerIcon() { return QIcon(MarkerPixmap()); }

}  // namespace

CodeList::CodeList(const DesignDocument& doc, QWidget* parent)
    : QListWidget(parent), doc_(doc), marker_(MarkerIcon()), none_(NoMarkerIcon()) {
    setObjectName("cmdlist");
    setAccessibleName("cmdlist");
    setMinimumWidth(220);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void CodeList::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    const int line = indexAt(e->position().toPoint()).row();
    if (line >= 0) emit lineClicked(line, e->modifiers());
}

void CodeList::Rebuild() {
    clear();
    for (int i = 0; i < doc_.Count(); ++i)
        addItem(new QListWidgetItem(i == doc_.Current() ? marker_ : none_, FromGbk(doc_.Line(i))));
    MarkCurrent();
}

void CodeList::UpdateLine(int line) {
    if (line < 0) {
        for (int i = 0; i < count() && i < doc_.Count(); ++i) item(i)->setText(FromGbk(doc_.Line(i)));
        return;
    }
    if (QListWidgetItem* it = item(line); it && doc_.Has(line)) it->setText(FromGbk(doc_.Line(line)));
}

void CodeList::MarkCurrent() {
    const int current = doc_.Current();
    const QSignalBlocker quiet(this);
    // The selection goes over in one change, a run of lines a range: item by item, every change
    // laid the whole list out again, and thousands of selected lines took many seconds.
    QItemSelection selection;
    int run = -1;  // the first line of the run of selected lines so far
    for (int i = 0; i <= count(); ++i) {
        const bool selected = i < count() && doc_.Selected().Contains(i);
        if (selected && run < 0) run = i;
        if (!selected && run >= 0) {
            selection.select(model()->index(run, 0), model()->index(i - 1, 0));
            run = -1;
        }
        if (i < count()) item(i)->setIcon(i == current ? marker_ : none_);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (current >= 0) {
        selectionModel()->setCurrentIndex(model()->index(current, 0), QItemSelectionModel::NoUpdate);
        scrollToItem(item(current));
    }
}

}  // namespace quelmo::ui
