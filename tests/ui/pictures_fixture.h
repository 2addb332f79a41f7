#pragma once
// What the picture window tests share: a working folder with both picture folders, pictures
// written for them, a picture window over a list of its own, and looks at what it shows.
#include <QAbstractItemModel>
#include <QListView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <filesystem>
#include <vector>

#include "pictures/picture.h"
#include "pictures/picture_list.h"
#include "pictures/ui/pic_form.h"
#include "pictures/ui/picture_list_model.h"
#include "support/cli.h"
#include "support/picture_files.h"

namespace quelmo::test {

namespace fs = std::filesystem;


// Red, green, blue.
inline const std::vector<uint8_t> kPalette{255, 0, 0, 0, 255, 0, 0, 0, 255};

// A working folder with both picture folders.
struct Workdir {
    Workdir() {
        fs::create_directories(Flash());
        fs::create_directories(Sd());
    }
    fs::path Root() const { return dir.path().toStdString(); }
    fs::path Flash() const { return Root() / "temp" / "pic"; }
    fs::path Sd() const { return Root() / "sd" / "pic"; }
    QTemporaryDir dir;
};

// Three 32 x 32 frames: red, then a green and a blue 16 x 16 patch at (8, 8).
inline void WriteAnimation(const fs::path& file) {
    test::WriteGif(file, 32, 32, kPalette,
                   {test::SolidFrame(0, 0, 32, 32, 0), test::SolidFrame(8, 8, 16, 16, 1), test::SolidFrame(8, 8, 16, 16, 2)});
}

// A picture window over a list of its own, as the program gives it the application state's.
struct ListWindow {
    ListWindow(PicLayout layout, const fs::path& root)
        : list(layout == PicLayout::kFlash ? PictureList::ForFlash(root) : PictureList::ForSdCard(root)), form(list) {}
    PictureList list;
    ui::PicForm form;
};

inline QStringList Texts(const ui::PicForm& form) {
    QStringList texts;
    const QAbstractItemModel* model = form.Buttons()->model();
    for (int p = 0; p < model->rowCount(); ++p) texts << model->index(p, 0).data().toString();
    return texts;
}

inline QModelIndex ItemNamed(const ui::PicForm& form, const QString& name) {
    const QAbstractItemModel* model = form.Buttons()->model();
    for (int p = 0; p < model->rowCount(); ++p)
        if (model->index(p, 0).data(ui::PictureListModel::kNameRole).toString() == name) return model->index(p, 0);
    return {};
}

// Clicks the tool button of one of the window's actions.
inline bool Trigger(QWidget& form, const char* action) {
    auto* a = form.findChild<QAction*>(action);
    auto* bar = form.findChild<QToolBar*>();
    if (!a || !bar || !bar->widgetForAction(a)) return false;
    QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
    return true;
}

inline bool Near(QColor shown, QColor want) {
    return std::abs(shown.red() - want.red()) < 8 && std::abs(shown.green() - want.green()) < 8 &&
           std::abs(shown.blue() - want.blue()) < 8;
}

inline QSize JpegSize(const fs::path& file) {
    auto picture = pictures::DecodeJpeg(test::ReadFile(file));
    return picture ? QSize(picture->width, picture->height) : QSize();
}

inline QByteArray Record(const fs::path& idx, int n) {
    return QByteArray::fromStdString(test::ReadFile(idx)).mid(n * 8, 8);
}



}  // namespace quelmo::test
