#pragma once
// The page flow drawn: the pages as boxes in columns by how many jumps they are from page 1, an
// arrow for each way from a page to another (touch zones, SPG; the menu's item pages dotted).
// Page 1 is bold, pages nothing jumps to are grey and dashed, empty pages and the jumps to them
// red. Clicking a page's box opens the page. The graph is the engine's (editors/page_flow).
#include <QWidget>
#include <map>

#include "editors/page_flow.h"

namespace quelmo::ui {

class ShellHost;

class PageFlowView : public QWidget {
    Q_OBJECT
public:
    explicit PageFlowView(ShellHost& host, QWidget* parent = nullptr);

    // Builds the graph again from the stored pages over the image, and lays it out.
    void Refresh();
    const PageFlow& Flow() const { return flow_; }
    // Where page `page`'s box is drawn; empty when the page is not in the graph.
    QRect NodeRect(int page) const;
    // The page whose box holds `point`, or 0.
    int NodeAt(QPoint point) const;
    QSize sizeHint() const override;

signals:
    void pageClicked(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Layout();

    ShellHost& host_;
    PageFlow flow_;
    std::map<int, QRect> boxes_;  // by page
    QSize extent_;
};

// The window the batch editor opens on "page flow": the view, scrolled, brought up to date each
// time it is shown.
class PageFlowWindow : public QWidget {
    Q_OBJECT
public:
    explicit PageFlowWindow(ShellHost& host, QWidget* parent = nullptr);
    PageFlowView* View() const { return view_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    PageFlowView* view_;
};

}  // namespace quelmo::ui
