#include "shell/app_state.h"

#include "project/archive.h"
#include "shell/context.h"
#include "shell/menu_rules.h"
#include "shell/start_page.h"

namespace quelmo {

AppState::AppState(Tglobal& g, Prompts& prompts)
    : g_(g),
      prompts_(prompts),
      link_(comm1_, g.Rom()),
      upload_(link_),
      project_(g.Workdir(), g.Settings(), *this),
      pages_(g.Settings()),
      flash_pictures_(PictureList::ForFlash(g.Workdir())),
      sd_pictures_(PictureList::ForSdCard(g.Workdir())) {
    // The project remembers the screen of the last connection or offline setup, and gives it
    // back while no module is connected.
    project_.FollowDevice(link_.Device(), [this] { return link_.Connection() == ConnectionState::Connected; });
    // A port that goes away is answered here, for the whole program, whichever window is shown.
    comm1_.OnRequestHangup = [this] { HandleHangup(); };
    joined_.push_back(link_.Messages.Subscribe([this](const std::string& text) { prompts_.Show(text); }));
    joined_.push_back(link_.ConnectionChanged.Subscribe([this] { Notify(AppChange::Connection); }));
    joined_.push_back(link_.RxLog().Changed.Subscribe([this] { Notify(AppChange::Received); }));
    link_.StopRequested = [this] { return stop_ || cancelled_; };
    // Every upload starts with the refresh, which rebuilds the image from the project; an image
    // that could not be built whole is never sent.
    upload_.OnRefresh = [this] {
        Refresh();
        return image_built_;
    };
    upload_.StopRequested = [this] { return stop_ || link_.Connection() == ConnectionState::NotConnected; };
}

AppState::~AppState() {
    drives_.reset();
    comm1_.OnRequestHangup = nullptr;
    comm1_.ClosePort();
}

Status AppState::WatchDrives(Dispatcher& dispatcher) {
    drives_ = std::make_unique<sd::DriveMonitor>(dispatcher, [this](sd::DriveEvent e) { DriveEvents.Notify(e); });
    return drives_->Start();
}

void AppState::Start() {
    Result<StartupResult> started = project_.Startup();
    if (!started) Report(started.error());
    if (!started || *started != StartupResult::RestoredProject) {
        // No project: the screens still draw with the base image's fonts.
        (void)BuildImage();
        RefreshStatus();
    }
    pages_.Rebuild();
}

Status AppState::Finish() {
    // No card notification reaches a window that is gone.
    drives_.reset();
    if (!project_.State().IsOpen()) return {};
    return project_.SaveSettings();
}

void AppState::Report(const Status& s) {
    if (!s) prompts_.Show(s.error().message, true);
}

Status AppState::BuildImage() {
    WorkspaceSources sources = BuildOptions;
    const ProjectState& p = project_.State();
    sources.settings = p.IsOpen() ? &g_.Settings() : nullptr;
    sources.btl = p.IsOpen() ? p.BTL : project::kDefaultBtl;
    const Status built = quelmo::BuildImage(g_, sources);
    image_built_ = built.ok();
    Report(built);
    Notify(AppChange::Image);
    return built;
}

void AppState::RefreshStatus() {
    link_.SetConnection(MenuRules(project_.State().IsOpen(), link_.Connection()).Connection);
    if (project_.State().IsOpen()) (void)BuildImage();
    Notify(AppChange::Refreshed);
}

void AppState::Refresh() {
    RefreshStatus();
    if (project_.State().IsOpen()) Report(project_.SaveSettings());
}

void AppState::ProjectChanged() {
    // Nothing of the project before stays in the editors: no page chosen, the edit area as at
    // start. The windows' own documents follow the notification.
    pages_.Restart();
    edit_.Restart();
    Notify(AppChange::Project);
    Notify(AppChange::Pages);
    // The workspace holds this project's pictures now (or none).
    Notify(AppChange::Pictures);
}

Status AppState::CreateProject(std::string_view name_gbk, const std::filesystem::path& file) {
    if (Status s = project_.Create(name_gbk, file); !s) return s;
    ProjectChanged();
    RefreshStatus();
    return {};
}

Status AppState::OpenProject(const std::filesystem::path& file) {
    // A file that is not a project archive leaves everything as it was.
    if (Status s = project_.Open(file); !s) return s;
    ProjectChanged();
    return {};
}

Status AppState::OpenProjectFile(const std::filesystem::path& file) {
    if (project_.State().IsOpen()) {
        std::error_code ec;
        if (std::filesystem::equivalent(project_.State().FileName, file, ec)) return {};
        auto files = ArchiveFiles::Open(file);
        if (!files) return files.error();
        if (!(*files)->Length(project::kSettingsKeyFile)) return Error{std::string(archive::kMsgWrongFormat), 1};
        if (Status s = CloseProject(); !s) return s;
    }
    return OpenProject(file);
}

Status AppState::SaveProject() { return project_.Save(); }

Status AppState::SaveProjectAs(const std::filesystem::path& file) { return project_.SaveAs(file); }

Status AppState::CloseProject() {
    // A failed save keeps the project open and its workspace whole.
    if (Status s = project_.Close(); !s) return s;
    if (link_.Connection() == ConnectionState::Connected) link_.Disconnect();
    link_.SetConnection(ConnectionState::NotConnected);
    ProjectChanged();
    RefreshStatus();
    return {};
}

Result<std::string> AppState::SaveParameters(const ProjectParameters& parameters) {
    return parameters.SaveTo(project_);
}

Status AppState::SavePage(std::string_view text_gbk, std::string_view name_gbk) {
    if (Status s = pages_.Save(text_gbk, name_gbk); !s) return s;
    Notify(AppChange::Pages);
    // The refresh builds the image from the pages in memory and saves them; building from the
    // workspace's files would read the settings back and drop the page just stored.
    Refresh();
    return {};
}

Result<ImportReport> AppState::ImportOldPages(const std::filesystem::path& page1) {
    auto report = pages_.ImportOld(page1);
    if (!report) return report;
    Notify(AppChange::Pages);
    Refresh();
    return report;
}

void AppState::PagesReplaced() {
    pages_.Rebuild();
    Notify(AppChange::Pages);
    Refresh();
}

void AppState::PictureFolderChanged() { Notify(AppChange::Pictures); }

void AppState::GoOffline(std::string_view resolution, std::string_view memory) {
    const bool was_offline = link_.Connection() == ConnectionState::Offline;
    ConnectionState state = link_.Connection();
    shell::OfflineSetup(resolution, memory, &state, &link_.Device());
    link_.SetConnection(state);
    // Offline again with another screen: the device info changed all the same.
    if (was_offline) Notify(AppChange::Connection);
}

bool AppState::Search(const std::vector<std::string>& ports, std::string_view delay) {
    if (link_.Connection() != ConnectionState::Connected) stop_ = false;
    cancelled_ = false;
    return link_.AutoSearch(ports, delay);
}

Result<bool> AppState::Connect(const std::string& port, uint32_t baud, std::string_view delay) {
    cancelled_ = false;
    return link_.ManualConnect(port, baud, delay);
}

SyncUpload::Outcome AppState::RunUpload(SyncUpload::Button button) {
    stop_ = false;
    uploading_ = true;
    const SyncUpload::Outcome outcome = upload_.Press(button);
    uploading_ = false;
    return outcome;
}

void AppState::WindowShown(std::string_view name) {
    if (name == "pjm") link_.SetReceiving(ReceiveView::BatchEditor);
    else if (name == "sync") link_.SetReceiving(ReceiveView::Upload);
}

void AppState::HandleHangup() {
    // A notification from threads already stopped.
    if (!comm1_.IsOpen()) return;
    if (link_.Connection() == ConnectionState::NotConnected) {
        // A probe of the search or a connect that is still running closes the port itself.
        if (!link_.InExchange()) comm1_.ClosePort();
        return;
    }
    const std::string lost = link_text::PortLost(comm1_.CommName());
    link_.Disconnect();
    link_.Log(lost);
    Refresh();
    prompts_.Show(lost, true);
}

}  // namespace quelmo
