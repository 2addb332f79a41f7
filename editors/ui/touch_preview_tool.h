#pragma once
// The screen as the module's touch panel: a tool of its own on the simulated screen, over the
// engine's TouchPreview. A press draws the zone's pressed look, the release its up look and lets
// the key code act (a page jump, a character into the input buffer); Escape returns to the page
// before the last jump. Starting takes the screen over; stopping gives back the pixels and the
// drawing state exactly as they were, and the tool that was in use before.
#include <QObject>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "display/picture.h"
#include "display/text.h"
#include "display/tgd.h"
#include "display/touch_preview.h"
#include "display/widgets.h"
#include "editors/ui/screen_view.h"

namespace quelmo {
class Tcmd;
}

namespace quelmo::ui {

class TouchPreviewTool : public QObject, public ScreenTool {
    Q_OBJECT
public:
    TouchPreviewTool(Tcmd& cmd, ScreenView& screen, QObject* parent = nullptr);
    ~TouchPreviewTool() override;

    // Shows `text` (a design, or stored page `page`'s text, 1..128) and takes the mouse and keys
    // of the screen; `previous` gets them back when the preview stops.
    void Start(std::string_view text, int page, ScreenTool* previous);
    // The screen, its drawing state and its tool as they were before Start.
    void Stop();
    bool Active() const { return active_; }
    // Escape and the "back" button: the page before the last jump.
    bool Back();

    const TouchPreview& Preview() const { return preview_; }

    void MousePressed(QPoint pixel, Qt::KeyboardModifiers modifiers) override;
    void MouseMoved(QPoint pixel, bool left_held, Qt::KeyboardModifiers modifiers) override;
    void MouseReleased(QPoint pixel) override;
    bool KeyPressed(const QKeyEvent& event) override;

signals:
    // The log, the input buffer or the page shown changed.
    void changed();

private:
    // What running a page alone replaces on the screen.
    struct Saved {
        std::vector<uint32_t> pixels;
        std::array<uint32_t, Tgd::kColours> colours{};
        int background = 0;
        PictureState pictures;
        WidgetState widgets;
        TextState text_state;
        Tgd::Rect work, bounds;
        int foreground = 0;
        int offset_x = 0, offset_y = 0;
    };
    void Save();
    void Restore();
    void Repaint();

    Tcmd& cmd_;
    ScreenView& screen_;
    TouchPreview preview_;
    bool active_ = false;
    ScreenTool* previous_ = nullptr;
    std::unique_ptr<Saved> saved_;
};

}  // namespace quelmo::ui
