#pragma once
// What a working window may ask of the frame: switching windows, running a named action of the
// menus or of another window, and the models behind all windows. A window never reaches into
// another window's widgets: it changes the models, whose signals the others follow, or it asks
// here. The main window implements it; the window tests have one test host.
#include <string>

namespace quelmo {
class AppState;
class Tglobal;
}  // namespace quelmo

namespace quelmo::ui {

class AppSignals;

class ShellHost {
public:
    virtual ~ShellHost() = default;

    // The application state and the signals that tell what changed in it.
    virtual AppState& State() = 0;
    virtual AppSignals& Signals() = 0;
    // The application context: image, settings store, rasteriser, interpreter and screen.
    Tglobal& Context();

    // Switches to the working window `name` ("start", "prjini", "pic", ...) and records it in
    // the history behind 'return'.
    virtual void Navigate(const std::string& name) = 0;
    // The start page, whenever it is shown: 'return' disabled and the history back at its
    // start, without showing any window.
    virtual void ResetHistory() = 0;
    // Runs a named action as its menu entry or window does, when it is enabled: the main menu's
    // entries by their component names ("newprj", "loadprj", "C4", ...) and the windows' own by
    // window and action ("commcon.search", "editcmd.import"). A window's action does not switch
    // to it. False when there is no such action or it is off.
    virtual bool RunAction(const std::string& name) = 0;
    // Shows the C code window modally with `text` (GBK) as its source.
    virtual void ShowCCode(const std::string& text) = 0;
};

}  // namespace quelmo::ui
