#pragma once
// Files dropped as a file manager drops them: file URLs, delivered where the pointer is, to the
// nearest widget that takes drops, entering first.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <vector>

namespace quelmo::test {

// True when the drop was taken.
inline bool DropFiles(QWidget* on, const std::vector<std::filesystem::path>& files, QPoint at = {}) {
    if (at.isNull()) at = on->rect().center();
    QWidget* target = on->childAt(at) ? on->childAt(at) : on;
    while (target && !target->acceptDrops()) target = target->parentWidget();
    if (!target) return false;
    const QPoint local = target->mapFrom(on->window(), on->mapTo(on->window(), at));
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& f : files) urls << QUrl::fromLocalFile(QString::fromStdString(f.string()));
    data.setUrls(urls);
    QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(local), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}  // namespace quelmo::test
