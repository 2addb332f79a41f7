#pragma once
// Shows the simulated screen: a QImage over the framebuffer's own memory, scaled up by a whole
// factor so every module pixel stays a sharp square. Mouse and key events go to the tool in use,
// in screen pixels; the view itself only draws.
#include <QImage>
#include <QWidget>

#include "display/framebuffer.h"

class QKeyEvent;

namespace quelmo::ui {

// A tool on the screen. Points are screen pixels (left of or above the picture: negative).
class ScreenTool {
public:
    virtual ~ScreenTool() = default;
    virtual void MousePressed(QPoint pixel) = 0;
    virtual void MouseMoved(QPoint pixel, bool left_held) = 0;
    virtual void MouseReleased(QPoint pixel) = 0;
    // True when the tool used the key; otherwise it goes on to the view's parents.
    virtual bool KeyPressed(const QKeyEvent& event) = 0;
};

class ScreenView : public QWidget {
    Q_OBJECT
public:
    explicit ScreenView(QWidget* parent = nullptr);

    // Makes a new black screen of the given size; the returned view stays valid until the next resize.
    Framebuffer Resize(int width, int height);
    Framebuffer View() { return pixels_ ? pixels_->View() : Framebuffer{}; }
    int Scale() const { return scale_; }
    void SetScale(int scale);
    // The screen pixel under a point of the widget: each pixel covers scale x scale points.
    QPoint ToScreen(QPoint widget_point) const;
    // The shown pixels as an image (a copy).
    QImage Image() const;
    QSize sizeHint() const override;
    void SetTool(ScreenTool* tool) { tool_ = tool; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<PixelBuffer> pixels_;
    int scale_ = 2;
    ScreenTool* tool_ = nullptr;
};

}  // namespace quelmo::ui
