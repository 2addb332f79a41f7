#pragma once
// The main window (Tmainform): the menus, the top bar with 'return' and the project label, the
// working windows as maximised sub-windows shown one at a time, and the status panel. It owns
// the application state (the shared port, the open project, the models behind the windows)
// and only navigates, asks and hands the models out; the application context belongs to the
// caller and outlives it.
#include <QMainWindow>
#include <map>
#include <memory>
#include <string>

#include "shell/app_state.h"
#include "shell/navigation.h"
#include "shell/ui/event_pump.h"
#include "shell/ui/window_table.h"
#include "ui/shell_host.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace quelmo::ui {

class AppSignals;
class ProblemPanel;
class StatusBarPanel;

// The window shows these through tr(), in its own context.
namespace main_text {
inline constexpr const char* kDropDesign = QT_TRANSLATE_NOOP(
    "quelmo::ui::Tmainform", "是否放弃已经编辑的页面语句？(使用结束设计，可将设计语句存入串口命令发送区)");
inline constexpr const char* kProjectFilter = QT_TRANSLATE_NOOP("quelmo::ui::Tmainform", "GPU数据文件 (*.gpu)");
inline constexpr const char* kSaveAsTitle = QT_TRANSLATE_NOOP("quelmo::ui::Tmainform", "工程另存为");
inline constexpr const char* kSaveAsFilter = "*.gpu ";
}  // namespace main_text

class Tmainform : public QMainWindow, public ShellHost, private Prompts {
    Q_OBJECT
public:
    // Runs the workspace start-up rule (a project left open is restored and its image built),
    // then creates every window of `windows` in table order and shows the start page.
    explicit Tmainform(Tglobal& g, const WindowTable& windows = ProgramWindows(), QWidget* parent = nullptr);
    // Saves the open project's settings, so the next start restores it.
    ~Tmainform() override;

    // ShellHost
    AppState& State() override { return state_; }
    AppSignals& Signals() override { return *signals_; }
    void Navigate(const std::string& name) override;
    void ResetHistory() override;
    bool RunAction(const std::string& name) override;
    // A working window's action ("editcmd.load", ...) given its argument; false when none is
    // of that name.
    bool RunWindowAction(const std::string& name, const std::string& arg);
    void ShowCCode(const std::string& text) override;

    // Brings the window `name` to the front, maximised; a name not in the table shows nothing.
    void ShowWindow(const std::string& name);
    const std::string& CurrentWindow() const { return current_; }
    // The working window of that name, or null.
    QWidget* Window(const std::string& name) const;
    const Navigation& History() const { return history_; }
    // The status refresh and 'reflash display'; menus and status panel follow them.
    void RefreshStatus() { state_.RefreshStatus(); }
    void Refresh() { state_.Refresh(); }
    // A file given to the program, as its argument or dropped on the window: a project (.gpu) is
    // opened, an open one closed first with Close's question; any other file is command text for
    // the assist design editor. False when nothing was opened.
    bool OpenFile(const QString& path);
    // A recent project chosen: opened as OpenFile does; a file that is gone is taken off the list
    // with a note.
    bool OpenRecent(const QString& path);

public slots:
    // 'return'
    void Return();
    void NewProject();
    void OpenProject();
    void SaveProject();
    void SaveProjectAs();
    void CloseProject();
    void Exit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A project file dragged from a file manager opens when dropped.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Prompts
    bool Ask(std::string_view question) override;
    void Show(std::string_view message, bool warning) override;

    void BuildMenus(const WindowTable& windows);
    QAction* AddEntry(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
    void CreateWindows(const WindowTable& windows);
    // The 'file' menu's recent projects, read afresh whenever it opens.
    void FillRecentMenu();
    // The menu enabling rules, and the project label with the status panel.
    void ShowMenus();
    void ShowStatus();
    void Report(const Status& s);
    // The problem list docked under the window in front, when that window has one.
    void ShowProblems();

    EventLoopPump pump_;  // before the port, after it at the end
    AppState state_;
    std::unique_ptr<AppSignals> signals_;
    Navigation history_;
    std::string current_;

    QPushButton* button2_;
    QLabel* gcname_;
    QMdiArea* mdi_;
    QMenu* recent_ = nullptr;
    StatusBarPanel* status_;
    ProblemPanel* problems_;
    std::map<std::string, ProblemSource> problem_sources_;
    std::map<std::string, QMdiSubWindow*> windows_;
    std::map<std::string, QWidget*> modal_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, WindowAction> window_actions_;  // "window.action"
};

}  // namespace quelmo::ui
