#include "editors/ui/code_list.h"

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
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit lineClicked(row(item)); });
}

void CodeList::Rebuild() {
    clear();
    for (int i = 0; i < doc_.Count(); ++i)
        addItem(new QListWidgetItem(i == doc_.Current() ? marker_ : none_, FromGbk(doc_.Line(i))));
}

void CodeList::UpdateLine(int line) {
    if (QListWidgetItem* it = item(line); it && doc_.Has(line)) it->setText(FromGbk(doc_.Line(line)));
}

void CodeList::MarkCurrent() {
    const int current = doc_.Current();
    for (int i = 0; i < count(); ++i) item(i)->setIcon(i == current ? marker_ : none_);
    if (current >= 0) setCurrentRow(current);
}

}  // namespace quelmo::ui
