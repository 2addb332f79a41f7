#pragma once
// The picture list as an item model: one row per picture in list order, captioned with its
// place and file name, showing its thumbnail. A view that moves a row (a drag between two
// buttons) moves the picture in the list itself, so the order lives in the list alone.
#include <QAbstractListModel>
#include <QImage>
#include <vector>

#include "pictures/picture_list.h"

namespace quelmo::ui {

class PictureListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The item data that names a row's file.
    static constexpr int kNameRole = Qt::UserRole + 1;

    explicit PictureListModel(PictureList& list, QObject* parent = nullptr);

    PictureList& List() const { return list_; }
    // The list was read or renamed afresh: every row again.
    void Reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    bool moveRows(const QModelIndex& from_parent, int from, int count, const QModelIndex& to_parent,
                  int to) override;

private:
    PictureList& list_;
    std::vector<QImage> thumbnails_;  // by the builder's slot
};

}  // namespace quelmo::ui
