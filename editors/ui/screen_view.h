#pragma once
// Shows the simulated screen: a QImage over the framebuffer's own memory, scaled up by a whole
// factor so every module pixel stays a sharp square. Over the picture it draws, one desktop pixel
// wide at every zoom, the guides a drag snapped to, the rubber band and the snapping grid's
// points. Mouse and key events go to the tool in use, in screen pixels; the view itself only draws.
#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

#include "display/framebuffer.h"
#include "editors/arrange.h"
#include "editors/snap.h"

class QKeyEvent;

namespace quelmo::ui {

// A tool on the screen. Points are screen pixels (left of or above the picture: negative).
class ScreenTool {
public:
    virtual ~ScreenTool() = default;
    virtual void MousePressed(QPoint pixel, Qt::KeyboardModifiers modifiers) = 0;
    virtual void MouseMoved(QPoint pixel, bool left_held, Qt::KeyboardModifiers modifiers) = 0;
    virtual void MouseReleased(QPoint pixel) = 0;
    // True when the tool used the key; otherwise it goes on to the view's parents.
    virtual bool KeyPressed(const QKeyEvent& event) = 0;
};

class ScreenView : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kGuideColour = 0xFFFF00FF;  // magenta: seen on any page colour but its own
    static constexpr QRgb kBandColour = 0xFF00A0FF;
    static constexpr QRgb kGridColour = 0xFF808080;

    explicit ScreenView(QWidget* parent = nullptr);

    // Makes a new black screen of the given size; the returned view stays valid until the next resize.
    Framebuffer Resize(int width, int height);
    Framebuffer View() { return pixels_ ? pixels_->View() : Framebuffer{}; }
    int Scale() const { return scale_; }
    void SetScale(int scale);
    // The screen pixel under a point of the widget: each pixel covers scale x scale points.
    QPoint ToScreen(QPoint widget_point) const;
    // The widget column (row) through the middle of screen pixel column (row) `at`.
    int Middle(int at) const { return at * scale_ + scale_ / 2; }
    // The shown pixels as an image (a copy).
    QImage Image() const;
    QSize sizeHint() const override;
    void SetTool(ScreenTool* tool) { tool_ = tool; }

    // What is drawn over the picture.
    void SetGuides(std::vector<Guide> guides);
    const std::vector<Guide>& Guides() const { return guides_; }
    // The rubber band between two corners (screen pixels, any order), or none.
    void SetBand(std::optional<Box> band);
    // The snapping grid's size; 0: none. Its points show where they are at least 6 desktop
    // pixels apart.
    void SetGrid(int size);

signals:
    // The pointer is over screen pixel `pixel` (it may lie outside the screen while a button is held).
    void pointerMoved(QPoint pixel);
    void pointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect GuideRect(const Guide& g) const;
    QRect BandRect(const Box& b) const;

    std::unique_ptr<PixelBuffer> pixels_;
    int scale_ = 2;
    ScreenTool* tool_ = nullptr;
    std::vector<Guide> guides_;
    std::optional<Box> band_;
    int grid_ = 0;
};

}  // namespace quelmo::ui
