#pragma once
// A ruler along the top or the left of the assist design editor's screen, in module pixels at
// the screen's zoom, with a mark where the pointer is. Its ticks are the engine's RulerTicks.
#include <QWidget>

namespace quelmo::ui {

class Ruler : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThickness = 20;
    static constexpr QRgb kPointerColour = 0xFFD00000;

    Ruler(Qt::Orientation orientation, QWidget* parent = nullptr);

    // `origin`: where module pixel 0 begins, in this ruler's own coordinates along its length;
    // `zoom`: desktop pixels per module pixel; `length`: the screen's width (or height).
    void SetScale(int origin, int zoom, int length);
    // The module pixel the pointer is over; -1: none.
    void SetPointer(int at);
    int Origin() const { return origin_; }
    int Pointer() const { return pointer_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
    int origin_ = 0, zoom_ = 1, length_ = 0;
    int pointer_ = -1;
};

}  // namespace quelmo::ui
