#pragma once
// The assist design editor's screen: the simulated screen LCD on the grey panel Panel12, which
// keeps it centred (and scrolls when it is larger), at a zoom of 1 to 4, with rulers along its top
// and left. The interpreter and every line's frame draw on it. It runs the document's lines ("run
// command", "simulate display", the redraw after a selection) and, while frames are dragged,
// shows them over the picture kept when the drag started.
#include <QScrollArea>

#include "editors/drag_preview.h"

namespace quelmo {
class DesignDocument;
class Tcmd;
}  // namespace quelmo

namespace quelmo::ui {

class Ruler;
class ScreenView;

class DesignCanvas : public QScrollArea {
    Q_OBJECT
public:
    DesignCanvas(Tcmd& cmd, DesignDocument& doc, QWidget* parent = nullptr);
    ~DesignCanvas() override;

    ScreenView* Screen() const { return lcd_; }
    int ScreenWidth() const;
    int ScreenHeight() const;

    // "run command": CLS(0), then every line with its frame.
    void RunCommand();
    // "simulate display": CLS(0), then every line without frames.
    void SimulateDisplay();
    // After a selection or a drag: the screen black, then every line with its frame.
    void Redraw();
    // The screen takes the module's size (when it differs) and is cleared with CLS(0).
    void SetScreenSize(int width, int height);
    // 1 to 4 screen pixels per module pixel edge.
    void SetZoom(int zoom);
    int Zoom() const;

    // A drag: the picture as it is now is kept, and each step draws the dragged frames (the
    // document's ShownLines) over it alone; the statements are not run.
    void KeepPicture();
    void ShowDraggedFrames();

    // "Save screen as PNG".
    void SavePng();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceRulers();

    Tcmd& cmd_;
    DesignDocument& doc_;
    ScreenView* lcd_;
    Ruler* top_;
    Ruler* left_;
    QWidget* corner_;
    DragPreview preview_;  // the picture kept when a drag started, the frames dragged over it
};

}  // namespace quelmo::ui
