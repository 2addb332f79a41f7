#pragma once
// The frame as a window test sees it: a context over a working folder (a scratch one unless
// given), the application state started on it with its signals, and a record of what the windows
// asked of the frame. Like the frame, it keeps the menu states and the status panel up to date
// after every change, and the state's questions and messages go through the message seam, so a
// Responder answers them.
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "link/device_link.h"
#include "shell/app_state.h"
#include "shell/context.h"
#include "shell/menu_rules.h"
#include "ui/app_signals.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/shell_host.h"
#include "user_settings.h"

namespace quelmo::test {

class TestHost : public ui::ShellHost, public Prompts {
public:
    explicit TestHost(const std::filesystem::path& workdir = {})
        : g(workdir.empty() ? std::filesystem::path(dir.path().toStdString()) : workdir),
          state(std::make_unique<AppState>(g, *this)),
          app_signals(std::make_unique<ui::AppSignals>(*state)) {
        IsolateUserSettings();
        heard = state->Subscribe([this](AppChange change) { Heard(change); });
        // Builds of the same sources give the same image, and a missing base image is left missing.
        state->BuildOptions.draw_missing_base = false;
        state->BuildOptions.now = std::time_t{1700000000};
        state->Start();
        // What the windows ask is counted from here.
        refreshes = picture_changes = project_changes = 0;
    }
    ~TestHost() override {
        app_signals.reset();
        state.reset();
    }

    AppState& State() override { return *state; }
    ui::AppSignals& Signals() override { return *app_signals; }
    // As the frame: the window comes to the front, and the receive view follows it.
    void Navigate(const std::string& name) override {
        navigations.push_back(name);
        calls.push_back("navigate " + name);
        state->WindowShown(name);
    }
    void ResetHistory() override { ++resets; }
    bool RunAction(const std::string& name) override {
        calls.push_back("action " + name);
        return true;
    }
    void ShowCCode(const std::string& text) override { ccode.push_back(text); }

    bool Ask(std::string_view question) override { return ui::Ask(nullptr, ui::FromUtf8(question)); }
    void Show(std::string_view message, bool warning) override {
        ui::Inform(nullptr, ui::DisplayText(std::string(message)), warning ? QMessageBox::Warning : QMessageBox::Information);
    }

    // A project in the working folder, as a window meets one open.
    bool OpenProject(const std::string& name = "demo") {
        return state->CreateProject(name, std::filesystem::path(g.Workdir()) / (name + ".gpu")).ok();
    }
    // A window shown as the frame shows one by name.
    void ShowWindow(QWidget& window, const std::string& name) {
        window.show();
        state->WindowShown(name);
    }

    QTemporaryDir dir;
    Tglobal g;
    std::unique_ptr<AppState> state;
    std::unique_ptr<ui::AppSignals> app_signals;

    std::vector<std::string> navigations;  // every Navigate, in order
    std::vector<std::string> calls;        // "navigate NAME" and "action NAME", in order
    std::vector<std::string> ccode;        // the texts the C code window was asked to show
    int resets = 0;
    int refreshes = 0;        // 'reflash display' and status refreshes
    int picture_changes = 0;  // the picture folder changed
    int project_changes = 0;  // a project was created, opened or closed
    // What the frame would show now.
    MenuStates menus;
    StatusPanel status;

private:
    void Heard(AppChange change) {
        if (change == AppChange::Refreshed) ++refreshes;
        if (change == AppChange::Pictures) ++picture_changes;
        if (change == AppChange::Project) ++project_changes;
        if (change == AppChange::Connection || change == AppChange::Project || change == AppChange::Refreshed) {
            menus = MenuRules(state->Project().State().IsOpen(), state->Connection());
            status = state->Link().RefreshStatus();
        }
    }

    Subscription heard;
};

}  // namespace quelmo::test
