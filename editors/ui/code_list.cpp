#include "editors/ui/code_list.h"

#include <QPainter>

#include "editors/design_document.h"
#include "ui/qt_text.h"

namespace quelmo::ui {
namespace {

// The marker of the current line: a small red arrow.
QIcon MarkerIcon() {
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(220, 0, 0));
    p.setPen(Qt::NoPen);
    const QPointF tri[] = {{2, 1}, {11, 6}, {2, 11}};
    p.drawPolygon(tri, 3);
    return QIcon(pm);
}

QIcon NoMarkerIcon() {
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    return QIcon(pm);
}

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
