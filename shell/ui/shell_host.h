#pragma once
// The frame as the assist design editor still reaches it: the shape every window used before
// the windows took the application state as their model. Only that editor and its test frame
// use it, until the editor moves to the models; DesignEditorHost answers it from the models.
#include <string>
#include <vector>

namespace quelmo {
class Tglobal;
class Tproject;
class DeviceLink;
class PictureList;
}  // namespace quelmo

namespace quelmo::ui {

class ShellHost {
public:
    virtual ~ShellHost() = default;

    virtual Tglobal& Context() = 0;
    virtual Tproject& Project() = 0;
    virtual DeviceLink& Link() = 0;
    virtual void Navigate(const std::string& name) = 0;
    // 'reflash display'.
    virtual void Refresh() = 0;
    virtual void RefreshMenus() = 0;
    virtual bool& StopFlag() = 0;
    // The flash picture list with its thumbnails, or none.
    virtual const PictureList* MadePictureList() { return nullptr; }
    // The batch interface editor's edit area (GBK), imported from and ended into.
    virtual std::string EditAreaText() { return {}; }
    virtual void SetEditAreaText(const std::string& text) { (void)text; }
    // The captions of the 128 page items ("5:menu").
    virtual std::vector<std::string> PageCaptions() { return {}; }
    virtual void ImportIntoDesign() {}
    virtual void ShowCCode(const std::string& text) { (void)text; }
};

}  // namespace quelmo::ui
