#pragma once
// The status line under the assist design editor's screen: the screen pixel under the pointer,
// and the current line's frame as x, y, width and height (live while it is dragged), with the
// number of selected frames when there are several.
#include <QLabel>
#include <optional>

namespace quelmo {
class DesignDocument;
}

namespace quelmo::ui {

class DesignStatus : public QLabel {
    Q_OBJECT
public:
    DesignStatus(const DesignDocument& doc, QWidget* parent = nullptr);

    void ShowPointer(std::optional<QPoint> pixel);
    // The current line's frame as the document holds it now.
    void ShowFrame();

private:
    void Compose();

    const DesignDocument& doc_;
    QString pointer_;
    QString frame_;
};

}  // namespace quelmo::ui
