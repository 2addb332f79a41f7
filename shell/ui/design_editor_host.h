#pragma once
// Answers the assist design editor's ShellHost from the application state and the frame, so
// that editor works beside the windows that already take the models directly.
#include <QObject>

#include "shell/ui/shell_host.h"

namespace quelmo::ui {

class WindowHost;

class DesignEditorHost : public QObject, public ShellHost {
    Q_OBJECT
public:
    DesignEditorHost(WindowHost& host, QObject* parent);

    Tglobal& Context() override;
    Tproject& Project() override;
    DeviceLink& Link() override;
    void Navigate(const std::string& name) override;
    void Refresh() override;
    // The menus follow the application state by themselves.
    void RefreshMenus() override {}
    // The editor never asks for it; transfers take the stop flag from the application state.
    bool& StopFlag() override { return unused_stop_; }
    const PictureList* MadePictureList() override;
    std::string EditAreaText() override;
    void SetEditAreaText(const std::string& text) override;
    std::vector<std::string> PageCaptions() override;
    void ImportIntoDesign() override;
    void ShowCCode(const std::string& text) override;

private:
    WindowHost& host_;
    bool unused_stop_ = false;
};

}  // namespace quelmo::ui
