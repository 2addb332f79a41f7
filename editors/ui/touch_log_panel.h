#pragma once
// Beside the screen in touch preview: every touch (zone, key code, what it did), the input
// buffer and the "back" button that returns to the page before the last jump.
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace quelmo {
struct TouchRecord;
}

namespace quelmo::ui {

class TouchPreviewTool;

class TouchLogPanel : public QWidget {
    Q_OBJECT
public:
    TouchLogPanel(TouchPreviewTool& tool, QWidget* parent = nullptr);

    // Shows the preview's log and buffer as they are now.
    void Refresh();
    // A touch log line in the window's language; without a translation, the preview's own line.
    static QString Describe(const TouchRecord& r);

private:
    TouchPreviewTool& tool_;
    QListWidget* log_;
    QLabel* input_;
    QPushButton* back_;
};

}  // namespace quelmo::ui
