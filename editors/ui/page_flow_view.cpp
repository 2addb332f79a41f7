/*
 * Draws the page graph that BuildPageFlow makes from the image and the settings. Refresh rebuilds
 * the graph, and Layout gives each page a column by breadth-first distance and a row by its order
 * within that column. Layout stores the boxes in boxes_ and the total size in extent_, and both
 * painting and NodeAt read those boxes. paintEvent draws the edges as cubic curves first, then the
 * boxes over them. PageFlowWindow puts the view in a scroll area and refreshes it each time the
 * window is shown.
 */
#include "editors/ui/page_flow_view.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <deque>

#include "flash/trom.h"
#include "shell/context.h"
#include "ui/qt_text.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

// One column step is 140 + 80 = 220 px and one row step is 36 + 26 = 62 px.
constexpr int kBoxWidth = 140, kBoxHeight = 36;
constexpr int kColumnGap = 80, kRowGap = 26, kMargin = 24;
// How far an arrow leaves its page and enters the next before it bends.
constexpr double kBend = 60;

// Page number, a colon, then the page name; page 3 named "Main" reads "3:Main".
QString Caption(const FlowNode& n) { return QStringLiteral("%1:%2").arg(n.page).arg(FromGbk(n.name)); }

// SPG is the statement's name and stays.
QString EdgeLabel(const FlowEdge& e) {
    // A touch edge is labelled with its zone number, and a menu edge with a translated word.
    switch (e.kind) {
        case FlowEdge::Kind::kTouch: return QCoreApplication::translate("quelmo::ui::PageFlowView", "zone %1").arg(e.zone);
        case FlowEdge::Kind::kSpg: return QStringLiteral("SPG");
        case FlowEdge::Kind::kMenu: return QCoreApplication::translate("quelmo::ui::PageFlowView", "menu");
    }
    return {};
}

void ArrowHead(QPainter& p, QPointF tip, QPointF from) {
    // The angle points from `from` toward the tip. The two back corners lie 9 px behind the tip at
    // ±0.45 rad. For an arrow heading right they are at tip + (-8.1, ±3.9).
    const double angle = std::atan2(tip.y() - from.y(), tip.x() - from.x());
    constexpr double kLength = 9, kSpread = 0.45;
    const QPointF a = tip - QPointF(kLength * std::cos(angle - kSpread), kLength * std::sin(angle - kSpread));
    const QPointF b = tip - QPointF(kLength * std::cos(angle + kSpread), kLength * std::sin(angle + kSpread));
    // The head is filled in the pen's colour, and the brush is cleared so later shapes stay
    // unfilled.
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF{tip, a, b});
    p.setBrush(Qt::NoBrush);
}

}  // namespace

PageFlowView::PageFlowView(ShellHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("flowview");
    setAccessibleName(tr("page flow"));
    // autoFillBackground paints the palette's Window colour, set to white here.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void PageFlowView::Refresh() {
    const DeviceInfo& device = host_.Context().Rom().Device();
    // A device that reports no screen size is drawn as 320 by 240.
    const int width = device.ScreenWidth > 0 ? device.ScreenWidth : 320;
    const int height = device.ScreenHeight > 0 ? device.ScreenHeight : 240;
    flow_ = BuildPageFlow(host_.Context().Rom(), host_.Context().Settings(), width, height);
    Layout();
    updateGeometry();
    // A widget inside a QScrollArea that is not widgetResizable keeps the size it is given.
    // Resizing to the new hint is what lets the whole graph scroll into view.
    resize(sizeHint());
    update();
}

// Columns by the number of jumps from page 1 (breadth first); pages not reached from it start
// columns of their own reckoning, at 0.
void PageFlowView::Layout() {
    // A page gets a column only the first time breadth-first search reaches it, so the shortest
    // jump count wins. Targets that are not nodes in the graph are skipped. With 1→2, 1→3 and 2→3,
    // pages 2 and 3 both get column 1.
    std::map<int, int> column;
    std::map<int, std::vector<int>> out;
    for (const FlowEdge& e : flow_.edges) out[e.from].push_back(e.to);
    auto walk = [&](int root) {
        std::deque<int> queue{root};
        column[root] = 0;
        while (!queue.empty()) {
            const int page = queue.front();
            queue.pop_front();
            for (int to : out[page])
                if (!column.count(to) && flow_.Node(to)) {
                    column[to] = column[page] + 1;
                    queue.push_back(to);
                }
        }
    };
    if (flow_.Node(1)) walk(1);
    for (const FlowNode& n : flow_.nodes)
        if (!column.count(n.page)) walk(n.page);

    boxes_.clear();
    std::map<int, int> rows;
    int columns = 0, most_rows = 0;
    for (const FlowNode& n : flow_.nodes) {
        // Rows count up within each column in flow_.nodes order. Column 1, row 2 puts the box's
        // top left at (24 + 220, 24 + 124) = (244, 148).
        const int c = column[n.page], r = rows[c]++;
        boxes_[n.page] = QRect(kMargin + c * (kBoxWidth + kColumnGap), kMargin + r * (kBoxHeight + kRowGap), kBoxWidth,
                               kBoxHeight);
        columns = std::max(columns, c + 1);
        most_rows = std::max(most_rows, r + 1);
    }
    // Each column and row counts its trailing gap. Three columns and four rows give 48 + 660 by 48
    // + 248, that is 708 by 296.
    extent_ = QSize(2 * kMargin + columns * (kBoxWidth + kColumnGap), 2 * kMargin + most_rows * (kBoxHeight + kRowGap));
}

QRect PageFlowView::NodeRect(int page) const {
    const auto it = boxes_.find(page);
    return it == boxes_.end() ? QRect() : it->second;
}

int PageFlowView::NodeAt(QPoint point) const {
    for (const auto& [page, box] : boxes_)
        if (box.contains(point)) return page;
    // 0 is returned when no box holds the point, and mousePressEvent treats it as no page.
    return 0;
}

// extent_ starts as an invalid QSize, which isEmpty, so the hint is 200 by 100 until Layout has
// run.
QSize PageFlowView::sizeHint() const { return extent_.isEmpty() ? QSize(200, 100) : extent_; }

void PageFlowView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const FlowEdge& e : flow_.edges) {
        const QRect from = NodeRect(e.from), to = NodeRect(e.to);
        // An edge is skipped when either end page has no box.
        if (from.isEmpty() || to.isEmpty()) continue;
        // A jump to an empty page is red, and menu edges are dotted.
        QPen pen(e.to_empty ? QColor(Qt::red) : QColor(Qt::black), 1.5);
        if (e.kind == FlowEdge::Kind::kMenu) pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        QPainterPath path;
        QPointF start, end, before_end;
        if (e.from == e.to) {
            // A page that jumps to itself: a loop over its box.
            start = QPointF(from.center().x() - 20, from.top());
            end = QPointF(from.center().x() + 20, from.top());
            before_end = end + QPointF(10, -kBoxHeight);
            path.moveTo(start);
            path.cubicTo(start + QPointF(-10, -kBoxHeight), before_end, end);
        } else {
            // QRect::right() is left + width - 1, so the + 1 starts the arrow at the box's outer
            // edge. The control points sit 60 px straight out from each end, so the curve leaves
            // and arrives horizontally.
            start = QPointF(from.right() + 1, from.center().y());
            end = QPointF(to.left(), to.center().y());
            before_end = end - QPointF(kBend, 0);
            path.moveTo(start);
            path.cubicTo(start + QPointF(kBend, 0), before_end, end);
        }
        p.drawPath(path);
        // The point 97% along the curve gives the head roughly the curve's final direction.
        ArrowHead(p, end, path.pointAtPercent(0.97));
        // The label sits at the curve's midpoint, 4 px to the right and 4 px up.
        p.drawText(path.pointAtPercent(0.5) + QPointF(4, -4), EdgeLabel(e));
    }
    // The boxes crisp, on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const FlowNode& n : flow_.nodes) {
        const QRect box = NodeRect(n.page);
        QColor colour = Qt::black;
        QPen pen(colour, n.page == 1 ? 3 : 1);
        // An empty page is checked before an unreached one, and both replace the pen. An empty
        // page 1 therefore loses its 3 px bold outline.
        if (n.empty) {
            colour = Qt::red;
            pen = QPen(colour, 1, Qt::DashLine);
        } else if (n.unreached) {
            colour = Qt::gray;
            pen = QPen(colour, 1, Qt::DashLine);
        }
        p.setPen(pen);
        p.setBrush(Qt::white);
        p.drawRect(box);
        p.setBrush(Qt::NoBrush);
        p.setPen(colour);
        // The caption keeps 4 px on each side and is cut with an ellipsis if it is wider.
        p.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(Caption(n), Qt::ElideRight, box.width() - 8));
    }
}

void PageFlowView::mousePressEvent(QMouseEvent* event) {
    // Only the left button opens a page; other buttons go to QWidget's handling.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    if (const int page = NodeAt(event->position().toPoint())) emit pageClicked(page);
}

PageFlowWindow::PageFlowWindow(ShellHost& host, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Tpageflowform");
    setWindowTitle(tr("page flow"));
    view_ = new PageFlowView(host, this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("flowscroll");
    scroll->setWidget(view_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    resize(900, 600);
}

void PageFlowWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The graph is built again on every show, so it follows the pages as they are stored now.
    view_->Refresh();
}

}  // namespace quelmo::ui
