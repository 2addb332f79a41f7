#pragma once
// The program's state behind its windows: the shared port Comm1 with its device link and the
// upload over it, the open project with its pages and parameters, the batch interface editor's
// edit area, the picture lists, the port list, the stop flag of running transfers, and the one
// build of the flash image. Windows show it and call its operations; it tells whoever listens
// what changed. It knows no window, so the engine tests drive it alone.
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dispatcher.h"
#include "core/listeners.h"
#include "core/result.h"
#include "editors/edit_area.h"
#include "editors/pages.h"
#include "link/device_link.h"
#include "link/ports.h"
#include "link/tcomm.h"
#include "link/upload.h"
#include "pictures/picture_list.h"
#include "project/parameters.h"
#include "project/project.h"
#include "sdcard/drive_monitor.h"
#include "shell/workspace_build.h"

namespace quelmo {

class Tglobal;

// What changed, as AppState tells its listeners.
enum class AppChange {
    Connection,  // the connection state, and with it the device info
    Project,     // a project was created, opened or closed
    Image,       // the flash image was built afresh
    Pages,       // the page table: page texts or names
    Pictures,    // the workspace's picture folder: the flash picture list reads it again
    Received,    // the receive log took bytes or a sent line
    Refreshed,   // 'reflash display' ran: the menus and the status panel follow
};

// How the program asks and tells the user: the frame opens boxes, tests answer them.
class Prompts {
public:
    virtual ~Prompts() = default;
    // A Yes/No question (UTF-8); true for Yes.
    virtual bool Ask(std::string_view question) = 0;
    // A message (UTF-8); `warning` for a fault rather than news.
    virtual void Show(std::string_view message, bool warning = false) = 0;
};

class AppState : private ProjectHost {
public:
    AppState(Tglobal& g, Prompts& prompts);
    ~AppState() override;
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Tglobal& Context() { return g_; }
    TComm& Port() { return comm1_; }
    DeviceLink& Link() { return link_; }
    SyncUpload& Upload() { return upload_; }
    Tproject& Project() { return project_; }
    PageEditor& Pages() { return pages_; }
    EditArea& Edit() { return edit_; }
    PictureList& FlashPictures() { return flash_pictures_; }
    PictureList& SdPictures() { return sd_pictures_; }
    PortList& Ports() { return ports_; }

    [[nodiscard]] Subscription Subscribe(std::function<void(AppChange)> listener) {
        return changes_.Subscribe(std::move(listener));
    }
    // Card arrival and removal, once WatchDrives has started.
    Listeners<sd::DriveEvent> DriveEvents;
    Status WatchDrives(Dispatcher& dispatcher);

    // The start of the program: the workspace left by the last run (a project still open there
    // is open again), and the image built before any window shows it.
    void Start();
    // The end of the program: the open project's settings saved, so the next start restores it,
    // and no card notification after this.
    Status Finish();

    // How builds run; tests fix the time stamp and leave a missing base image missing.
    WorkspaceSources BuildOptions;
    // The one build: from the settings in memory while a project is open, else the base image
    // alone. A build that fails is reported, and the image is never uploaded until one succeeds.
    Status BuildImage();
    bool ImageBuilt() const { return image_built_; }
    // The status refresh: the menu rules' say on the connection (no project, nothing
    // connected), and the image built while a project is open.
    void RefreshStatus() override;
    // 'reflash display': the status refresh, then the settings saved while a project is open.
    void Refresh();

    // The file menu's operations, their questions and messages included.
    Status CreateProject(std::string_view name_gbk, const std::filesystem::path& file);
    Status OpenProject(const std::filesystem::path& file);
    // A project file handed to the program (its argument, a drop, a recent project): Open, also
    // while a project is open. Then the archive is looked at first, so a file that holds no
    // project leaves the open one as it was; the open one is closed with Close's question, and
    // the archive opened. The project already open, given again, stays as it is.
    Status OpenProjectFile(const std::filesystem::path& file);
    Status SaveProject();
    Status SaveProjectAs(const std::filesystem::path& file);
    Status CloseProject();
    // The project parameters window's 'save'.
    Result<std::string> SaveParameters(const ProjectParameters& parameters);

    // The page table: storing the chosen page, importing old pages. Both end with the refresh.
    Status SavePage(std::string_view text_gbk, std::string_view name_gbk);
    Result<ImportReport> ImportOldPages(const std::filesystem::path& page1);
    // The stored pages were changed in the store itself (a replace across the pages, its undo):
    // the page list read again, the listeners told, then the refresh.
    void PagesReplaced();
    // Files came into the picture folder (the input method tool's keyboard pictures).
    void PictureFolderChanged();

    ConnectionState Connection() const { return link_.Connection(); }
    // The start page's offline setup: screen size and memory size typed in, offline editing.
    void GoOffline(std::string_view resolution, std::string_view memory);
    // The automatic search over `ports`; closing the program or CancelWait ends it at once.
    bool Search(const std::vector<std::string>& ports, std::string_view delay);
    // The connection window's manual connect on one port; closing the program or CancelWait
    // ends it at once, with nothing connected and nothing told.
    Result<bool> Connect(const std::string& port, uint32_t baud, std::string_view delay);
    // A window's cancel: the search or connect waiting for the module ends, the port closed and
    // everything as before it. The next search or connect starts afresh.
    void CancelWait() { cancelled_ = true; }
    // An upload button's run; closing the program or losing the port stops it.
    SyncUpload::Outcome RunUpload(SyncUpload::Button button);
    bool Uploading() const { return uploading_; }

    // Exit and closing the main window: running transfers end at their next step.
    void RequestStop() { stop_ = true; }
    bool StopRequested() const { return stop_; }

    // The window of that name came to the front (or the program did, with it in front): received
    // bytes go to the batch interface editor's receive log while it is, and nowhere else while
    // the upload window is.
    void WindowShown(std::string_view name);

private:
    // ProjectHost
    bool Ask(std::string_view question) override { return prompts_.Ask(question); }
    void Show(std::string_view message) override { prompts_.Show(message); }

    void Notify(AppChange change) { changes_.Notify(change); }
    void Report(const Status& s);
    // A project came or went: the pages and the picture list follow it.
    void ProjectChanged();
    void HandleHangup();

    Tglobal& g_;
    Prompts& prompts_;
    TComm comm1_;
    DeviceLink link_;
    SyncUpload upload_;
    Tproject project_;
    PageEditor pages_;
    EditArea edit_;
    PictureList flash_pictures_;
    PictureList sd_pictures_;
    PortList ports_;
    Listeners<AppChange> changes_;
    std::vector<Subscription> joined_;
    std::unique_ptr<sd::DriveMonitor> drives_;
    bool image_built_ = true;
    bool stop_ = false;
    bool cancelled_ = false;
    bool uploading_ = false;
};

}  // namespace quelmo
