#pragma once
// The batch editor's pages as a grid of thumbnails: every stored page drawn at the module's
// resolution over the project's image, with its number and name, empty pages dimmed. A click
// chooses the page, a double-click opens it in the assist design editor. Only the thumbnails
// whose page text or image changed are drawn again (the engine's PageThumbnails keeps track).
#include <QListWidget>
#include <memory>
#include <vector>

namespace quelmo {
class PageThumbnails;
}

namespace quelmo::ui {

class ShellHost;

class PageOverview : public QListWidget {
    Q_OBJECT
public:
    explicit PageOverview(ShellHost& host, QWidget* parent = nullptr);
    ~PageOverview() override;

    // Brings the thumbnails up to date with the stored pages and the image; returns the pages
    // drawn again (0..127).
    std::vector<int> Refresh();

signals:
    void pageClicked(int n);
    void pageOpened(int n);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowPage(int n);

    ShellHost& host_;
    std::unique_ptr<PageThumbnails> thumbs_;
};

}  // namespace quelmo::ui
