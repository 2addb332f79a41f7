#pragma once
// The working windows of the main window, by name, in the order they are created.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "check/problems.h"

class QWidget;

namespace quelmo::ui {

class ShellHost;

// What a window does when asked by name (the start page's 'auto search' in the connection
// window, the batch interface editor's import in the assist design editor); the text is the
// action's argument, when it takes one.
using WindowAction = std::function<void(const std::string& text)>;

// The problem list under a design editor: what it checks for the project's facts, where a
// double-click on a problem goes (page 0..127 or -1, line from 1), and how the frame hears that
// what it checks changed (typed, undone, another page chosen).
struct ProblemSource {
    std::function<std::vector<check::Problem>(const check::Facts&)> check;
    std::function<void(int page, int line)> go_to;
    std::function<void(std::function<void()> changed)> follow;
};

struct MadeWindow {
    QWidget* widget = nullptr;
    std::map<std::string, WindowAction> actions;
    ProblemSource problems;  // none for a window without a problem list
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
