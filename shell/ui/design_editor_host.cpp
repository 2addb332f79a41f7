/*
 * Serves the design editor's ShellHost by forwarding each call to the WindowHost or to its
 * application state, keeping nothing but the reference. So the WindowHost must outlive this
 * object.
 */
#include "shell/ui/design_editor_host.h"

#include "shell/app_state.h"
#include "ui/window_host.h"

namespace quelmo::ui {

DesignEditorHost::DesignEditorHost(WindowHost& host, QObject* parent) : QObject(parent), host_(host) {}

Tglobal& DesignEditorHost::Context() { return host_.Context(); }
Tproject& DesignEditorHost::Project() { return host_.State().Project(); }
DeviceLink& DesignEditorHost::Link() { return host_.State().Link(); }
void DesignEditorHost::Navigate(const std::string& name) { host_.Navigate(name); }
void DesignEditorHost::Refresh() { host_.State().Refresh(); }
const PictureList* DesignEditorHost::MadePictureList() { return &host_.State().FlashPictures(); }
std::string DesignEditorHost::EditAreaText() { return host_.State().Edit().Text(); }
void DesignEditorHost::SetEditAreaText(const std::string& text) { host_.State().Edit().SetText(text); }

// One caption per page, in page order 0 to kPageCount - 1.
std::vector<std::string> DesignEditorHost::PageCaptions() {
    std::vector<std::string> captions;
    for (int n = 0; n < pages::kPageCount; ++n) captions.push_back(host_.State().Pages().Item(n).caption);
    return captions;
}

void DesignEditorHost::ImportIntoDesign() {
    // The design window comes to the front first, so its import runs in the window the user then
    // sees.
    host_.Navigate("editcmd");
    host_.RunAction("editcmd.import");
}

void DesignEditorHost::ShowCCode(const std::string& text) { host_.ShowCCode(text); }

}  // namespace quelmo::ui
