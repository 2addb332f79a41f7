#pragma once
// The working windows of the main window, by name, in the order they are created.
#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace quelmo::ui {

class ShellHost;

// What a window does when asked by name (the start page's 'auto search' in the connection
// window, the batch interface editor's import in the assist design editor); the text is the
// action's argument, when it takes one.
using WindowAction = std::function<void(const std::string& text)>;

struct MadeWindow {
    QWidget* widget = nullptr;
    std::map<std::string, WindowAction> actions;
};

struct WindowEntry {
    std::string name;  // the name Navigate takes: "start", "prjini", "pic", ...
    std::function<MadeWindow(ShellHost& host, QWidget* parent)> make;
    // A window shown modally over the frame by its action "show" (the C code window) rather
    // than a sub-window switched to by name.
    bool modal = false;
};
using WindowTable = std::vector<WindowEntry>;

// Every working window of the program.
const WindowTable& ProgramWindows();

}  // namespace quelmo::ui
