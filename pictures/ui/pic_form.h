#pragma once
// The picture list window: the pictures of a folder as 160 x 160 buttons in list order, which the
// user reorders by dragging, with the actions open folder, reflash, sort file name and Make. One
// class shows the flash list (Tpicform) and the SD card's list (Tsdpicform); the list itself is
// the model, and the order the user drags is the list's order.
#include <QWidget>
#include <filesystem>
#include <functional>

#include "pictures/picture_list.h"

class QAction;
class QCheckBox;
class QLabel;
class QListView;
class QProgressBar;
class QUrl;

namespace quelmo::ui {

class PictureListModel;

class PicForm : public QWidget {
    Q_OBJECT
public:
    // A view over `list`; reflashes at once. On the SD card's list the sd folder is made first.
    explicit PicForm(PictureList& list, QWidget* parent = nullptr);

    const PictureList& List() const { return list_; }
    QListView* Buttons() const { return bgp_; }
    PictureListModel* Model() const { return model_; }
    QProgressBar* Progress() const { return progress_; }
    // The status line: the picture count, the text Make ends with, or the last error.
    QString StatusText() const;
    // Opens a folder in the desktop's file manager; QDesktopServices unless replaced.
    void SetFolderOpener(std::function<bool(const QUrl&)> opener) { open_url_ = std::move(opener); }
    // "dither to RGB565": the project's setting, read when the window is shown and before a
    // Make, and written when the user changes it. Without these the box is off and only this
    // list follows it.
    void SetDitherSetting(std::function<bool()> read, std::function<void(bool)> write);
    bool Dither() const;
    void ReadDitherSetting();

    // Copies picture files into the folder under the next free numbers, asking before replacing
    // any, then shows the list afresh; "add pictures…" and files dropped on the window.
    void AddPictures(const QStringList& files);

public slots:
    // "add pictures…": the files chosen in the desktop's file dialog.
    void ChoosePictures();
    void OpenFolder();
    void Reflash();
    void SortFileName();
    void Make();

signals:
    // Make wrote pic.sbin and pic.idx.
    void Made();

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The box and the list take `on`; the thumbnails are read again when it changed.
    void ApplyDither(bool on);
    // Runs a step that reads or renames the folder, then shows the list afresh; false, and said,
    // when the step failed.
    bool Relist(const std::function<Status()>& step);
    void Report(const QString& text, bool error);

    PictureList& list_;
    PictureListModel* model_;
    std::function<bool(const QUrl&)> open_url_;
    QListView* bgp_;
    QProgressBar* progress_;
    QLabel* status_;
    QCheckBox* dither_;
    std::function<bool()> read_dither_;
    std::function<void(bool)> write_dither_;
    bool applied_dither_ = false;  // what the list was last given (a new list does not dither)
};

}  // namespace quelmo::ui
