#include "project/project.h"

#include <algorithm>
#include <system_error>

#include "core/gbk.h"
#include "core/file_write.h"
#include "flash/layout.h"
#include "flash/trom.h"
#include "project/archive.h"

namespace quelmo {
namespace fs = std::filesystem;
using namespace project;

std::string_view BaudText(int32_t btl) {
    return btl >= 0 && btl < static_cast<int32_t>(kBaudRates.size()) ? kBaudRates[static_cast<size_t>(btl)]
                                                                       : kBaudRates.back();
}

int32_t BaudIndex(std::string_view text) {
    for (size_t i = 0; i < kBaudRates.size(); ++i)
        if (kBaudRates[i] == text) return static_cast<int32_t>(i);
    return -1;
}

ProjectScreen CheckedScreen(int width, int height, int memory_mb) {
    const auto side = [](int v) { return v >= 1 && v <= kMaxScreenSide; };
    if (!side(width) || !side(height) || !flash::ValidMemorySize(memory_mb)) return {};
    return {width, height, memory_mb};
}

std::string ScreenSizeText(int width, int height) { return std::to_string(width) + "X" + std::to_string(height); }

ProjectScreen ParseProjectScreen(std::string_view screen_size, std::string_view memory_size) {
    // Digits only: a sign, a blank or a fourth digit is not a size the module reports.
    const auto number = [](std::string_view digits) {
        if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return 0;
        return std::stoi(std::string(digits));
    };
    const size_t x = screen_size.find_first_of("Xx");
    if (x == std::string_view::npos) return {};
    return CheckedScreen(number(screen_size.substr(0, x)), number(screen_size.substr(x + 1)), number(memory_size));
}

Tproject::Tproject(fs::path workdir, THashTable& store, ProjectHost& host)
    : workdir_(std::move(workdir)), store_(store), host_(host) {}

void Tproject::FollowDevice(DeviceInfo& device, std::function<bool()> module_connected) {
    device_ = &device;
    module_connected_ = std::move(module_connected);
    RestoreDevice();
}

void Tproject::RestoreDevice() {
    if (!device_ || !state_.IsOpen() || !state_.Screen.Known() || module_connected_()) return;
    device_->ScreenWidth = state_.Screen.Width;
    device_->ScreenHeight = state_.Screen.Height;
    device_->MemorySize = state_.Screen.MemorySize;
    device_->Source = DeviceSource::kProject;
}

void Tproject::RememberDevice() {
    if (!device_ || device_->Source == DeviceSource::kNone) return;
    const ProjectScreen seen = CheckedScreen(device_->ScreenWidth, device_->ScreenHeight, device_->MemorySize);
    if (seen.Known()) state_.Screen = seen;
}

Status Tproject::RefuseWhenOpen() const {
    if (state_.IsOpen()) return Error{"a project is open (" + state_.FileName.string() + "): close it first", 1};
    return {};
}

Status Tproject::RefuseWhenClosed() const {
    if (!state_.IsOpen()) return Error{"no project is open", 1};
    return {};
}

// The project file must survive Close, which deletes the workspace folder, and its path must
// come back unchanged from the GBK settings files.
Status Tproject::CheckProjectFile(const fs::path& file) const {
    if (file.empty()) return Error{"the project file name is empty", 2};
    bool ok = true;
    (void)Utf8ToGbk(file.string(), &ok);
    if (!ok) return Error{"the project file path " + file.string() + " holds characters that GBK cannot hold", 2};
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(fs::absolute(file, ec), ec);
    const fs::path workspace = fs::weakly_canonical(fs::absolute(Workspace(), ec), ec);
    const auto [w, t] = std::mismatch(workspace.begin(), workspace.end(), target.begin(), target.end());
    if (w == workspace.end()) return Error{"the project file cannot be inside the workspace folder " + Workspace().string(), 1};
    return {};
}

Status Tproject::SaveSettings() {
    // The store holds GBK text; the path is kept as the file system spells it (UTF-8 here).
    store_.SetValue(kKeyFileName, Utf8ToGbk(state_.FileName.string()));
    store_.SetValue(kKeyName, state_.Name);
    store_.SetInt(kKeyMinFontsize, state_.MinFontsize);
    store_.SetInt(kKeyPicSize, state_.PicSize);
    store_.SetInt(kKeyFontsize, state_.Fontsize);
    store_.SetInt(kKeyBtl, state_.BTL);
    RememberDevice();
    if (state_.Screen.Known()) {
        store_.SetValue(kKeyScreenSize, ScreenSizeText(state_.Screen.Width, state_.Screen.Height));
        store_.SetInt(kKeyMemorySize, state_.Screen.MemorySize);
    }
    return store_.Save(Workspace(), kSettingsName);
}

Status Tproject::LoadSettings() {
    std::error_code ec;
    if (!fs::exists(Workspace() / kSettingsKeyFile, ec)) return {};
    if (auto s = store_.Load(Workspace(), kSettingsName); !s) return s;
    if (state_.FileName.empty()) state_.FileName = GbkToUtf8(store_.GetValue(kKeyFileName));
    state_.Name = store_.GetValue(kKeyName);
    state_.MinFontsize = store_.GetInt(kKeyMinFontsize);
    state_.PicSize = store_.GetInt(kKeyPicSize);
    state_.Fontsize = store_.GetInt(kKeyFontsize);
    state_.BTL = store_.GetInt(kKeyBtl);
    state_.Screen = ParseProjectScreen(store_.GetValue(kKeyScreenSize), store_.GetValue(kKeyMemorySize));
    return {};
}

Result<StartupResult> Tproject::Startup() {
    std::error_code ec;
    if (!fs::exists(Workspace(), ec)) {
        // A failure here surfaces later, when the workspace is used.
        fs::create_directories(Workspace() / kPictureFolder, ec);
        return StartupResult::CreatedWorkspace;
    }
    if (!fs::exists(Workspace() / kSettingsKeyFile, ec)) return StartupResult::NothingDone;
    if (auto s = LoadSettings(); !s) return s.error();
    // Settings without a project file name fill the store but open nothing.
    if (!state_.IsOpen()) return StartupResult::NothingDone;
    RestoreDevice();
    host_.RefreshStatus();
    return StartupResult::RestoredProject;
}

Result<std::string> Tproject::SaveParameters(std::string_view name, std::string_view baud_text) {
    state_.Name = std::string(name);
    const int32_t btl = BaudIndex(baud_text);
    if (btl < 0) return Error{std::string(kMsgBadBaud), 1};
    state_.BTL = btl;
    if (auto s = SaveSettings(); !s) return s.error();
    return std::string(kMsgSaved);
}

Status Tproject::AcceptNewProject(std::string_view name, const fs::path& file) {
    if (name.empty()) return Error{std::string(kMsgEmptyName), 1};
    state_.FileName = file;
    state_.Name = std::string(name);
    return {};
}

Status Tproject::CanCreate(std::string_view name, const fs::path& file) const {
    if (auto s = RefuseWhenOpen(); !s) return s;
    if (name.empty()) return Error{std::string(kMsgEmptyName), 1};
    return CheckProjectFile(file);
}

Status Tproject::Create(std::string_view name, const fs::path& file) {
    if (auto s = CanCreate(name, file); !s) return s;

    std::error_code ec;
    fs::create_directories(Workspace() / kPictureFolder, ec);
    if (ec) return Error{"cannot create " + (Workspace() / kPictureFolder).string() + ": " + ec.message(), 2};
    const fs::path base = workdir_ / flash::kBaseImageFile;
    const fs::path copy = Workspace() / kProjectBaseImage;
    if (!fs::exists(copy, ec) && fs::is_regular_file(base, ec)) {
        fs::copy_file(base, copy, ec);
        if (ec) return Error{"cannot copy " + base.string() + " to " + copy.string() + ": " + ec.message(), 2};
    }

    ProjectState next = state_;
    next.FileName = file;
    next.Name = std::string(name);
    next.BTL = kDefaultBtl;
    next.Screen = {};  // until SaveSettings below remembers the device's, if anything described it
    std::swap(state_, next);
    if (auto s = SaveSettings(); !s) {
        std::swap(state_, next);
        return s;
    }
    return {};
}

Status Tproject::Open(const fs::path& file) {
    if (auto s = RefuseWhenOpen(); !s) return s;
    if (auto s = CheckProjectFile(file); !s) return s;
    if (auto s = Tmakeprjfile::Unpack(workdir_, file); !s) return s;
    std::error_code ec;
    fs::create_directories(Workspace() / kPictureFolder, ec);
    ProjectState before = state_;
    state_.FileName = file;
    if (auto s = LoadSettings(); !s) {
        state_ = before;
        return s;
    }
    RestoreDevice();
    host_.RefreshStatus();
    return {};
}

Status Tproject::Save() {
    if (auto s = RefuseWhenClosed(); !s) return s;
    if (auto s = SaveSettings(); !s) return s;
    host_.RefreshStatus();
    if (auto s = Tmakeprjfile::Pack(workdir_, state_.FileName); !s) return s;
    host_.Show(kMsgSaved);
    return {};
}

Status Tproject::SaveAs(const fs::path& file) {
    if (auto s = RefuseWhenClosed(); !s) return s;
    if (auto s = CheckProjectFile(file); !s) return s;
    if (auto s = SaveSettings(); !s) return s;
    if (auto s = Tmakeprjfile::Pack(workdir_, file); !s) return s;
    state_.FileName = file;
    host_.RefreshStatus();
    return {};
}

Status Tproject::Close() {
    if (auto s = RefuseWhenClosed(); !s) return s;
    const std::string question =
        "是否保存工程:" + GbkToUtf8(state_.Name) + " 到工程文件:" + state_.FileName.string();
    if (host_.Ask(question)) {
        // The settings files go in as last saved.
        if (auto s = Tmakeprjfile::Pack(workdir_, state_.FileName); !s) return s;
    }
    state_.FileName.clear();
    state_.Screen = {};
    if (device_ && device_->Source == DeviceSource::kProject) device_->Source = DeviceSource::kNone;
    store_.Clear();
    // What cannot be deleted stays on disk; the project is closed all the same.
    RemoveFolder(Workspace());
    return {};
}

}  // namespace quelmo
