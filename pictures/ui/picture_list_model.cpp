/*
 * Wraps a PictureList as a flat list model. Rows and captions are read from the list each time
 * they are asked for, while thumbnails are converted to QImage once per Reset and kept by slot.
 * Drag moves come in through moveRows, which moves the item in the list itself and then refreshes
 * the captions whose positions changed.
 */
#include "pictures/ui/picture_list_model.h"

#include "ui/qt_text.h"

namespace quelmo::ui {

PictureListModel::PictureListModel(PictureList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {
    Reset();
}

// Rebuilds the thumbnail cache inside a model reset. Items without a slot are skipped, and slots
// no item uses stay null images: slots 0 and 3 give a vector of 4 whose entries 1 and 2 are empty.
void PictureListModel::Reset() {
    beginResetModel();
    thumbnails_.clear();
    for (const PictureItem& item : list_.Items()) {
        if (item.slot < 0) continue;
        if (static_cast<size_t>(item.slot) >= thumbnails_.size()) thumbnails_.resize(static_cast<size_t>(item.slot) + 1);
        thumbnails_[static_cast<size_t>(item.slot)] = ToQImage(list_.Builder().Slot(item.slot).thumbnail);
    }
    endResetModel();
}

int PictureListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.Items().size());
}

QVariant PictureListModel::data(const QModelIndex& index, int role) const {
    // Rows past the list's end give no data.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const size_t p = static_cast<size_t>(index.row());
    const PictureItem& item = list_.Items()[p];
    switch (role) {
        case Qt::DisplayRole: return FromUtf8(list_.ItemText(p));
        case kNameRole: return FromUtf8(item.name);
        case Qt::DecorationRole:
            return item.slot < 0 ? QVariant() : QVariant(thumbnails_[static_cast<size_t>(item.slot)]);
        case Qt::ToolTipRole: {
            if (item.slot < 0) return tr("not loaded: the list holds %1 pictures").arg(list_.Builder().Capacity());
            const PictureSlot& slot = list_.Builder().Slot(item.slot);
            QString tip = QStringLiteral("%1 x %2").arg(slot.width).arg(slot.height);
            // A size equal to the maximum already counts as too large here.
            if (slot.width >= pictures::kMaxOutputWidth || slot.height >= pictures::kMaxOutputHeight)
                tip += tr(": too large for the module, left out");
            return tip;
        }
        default: return {};
    }
}

Qt::ItemFlags PictureListModel::flags(const QModelIndex& index) const {
    // Between the buttons is where a drop lands.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

bool PictureListModel::moveRows(const QModelIndex& from_parent, int from, int count, const QModelIndex& to_parent,
                                int to) {
    // `to` is the row the picture goes before, as the view counts before the move.
    const int rows = rowCount();
    // Only one top-level row moves at a time. Dropping a row just before or just after itself
    // would change nothing, so it is refused.
    if (from_parent.isValid() || to_parent.isValid() || count != 1 || from < 0 || from >= rows || to < 0 ||
        to > rows || to == from || to == from + 1)
        return false;
    // MoveItem wants the place after removal: moving row 1 before row 4 gives target 3, and moving
    // row 4 before row 1 gives target 1.
    const size_t target = static_cast<size_t>(to > from ? to - 1 : to);
    if (!beginMoveRows({}, from, from, {}, to)) return false;
    const bool moved = list_.MoveItem(static_cast<size_t>(from), target).ok();
    endMoveRows();
    // Every caption between the two places names a new position.
    const int first = std::min(from, static_cast<int>(target));
    const int last = std::max(from, static_cast<int>(target));
    emit dataChanged(index(first), index(last), {Qt::DisplayRole});
    return moved;
}

}  // namespace quelmo::ui
