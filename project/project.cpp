#include "project/project.h"

#include <algorithm>
#include <system_error>

#include "core/gbk.h"
#include "core/file_write.h"
#include "flash/layout.h"
#include "flash/trom.h"
#include "project/archive.h"
#include "core/workdir.h"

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

// The project file must survive Close, which deletes the workspace folder, its path must come
// back unchanged from the GBK settings files, and a save must never replace one of the program's
// own files with an archive.
Status Tproject::CheckProjectFile(const fs::path& file) const {
    if (file.empty()) return Error{"the project file name is empty", 2};
    bool ok = true;
    (void)Utf8ToGbk(file.string(), &ok);
    if (!ok) return Error{"the project file path " + file.string() + " holds characters that GBK cannot hold", 2};
    if (IsOwnFile(workdir_, file))
        return Error{file.string() + " cannot be the project file: it is one of the program's own files "
                     "(default.bin, ser.ini, the folders temp and sd)",
                     1};
    return {};
}

Status Tproject::SaveSettings() {
    RememberDevice();
    return SaveSettingsTo(Workspace());
}

Status Tproject::SaveSettingsTo(const fs::path& folder) {
    // The store holds GBK text; the path is kept as the file system spells it (UTF-8 here).
    store_.SetValue(kKeyFileName, Utf8ToGbk(state_.FileName.string()));
    store_.SetValue(kKeyName, state_.Name);
    store_.SetInt(kKeyMinFontsize, state_.MinFontsize);
    store_.SetInt(kKeyPicSize, state_.PicSize);
    store_.SetInt(kKeyFontsize, state_.Fontsize);
    store_.SetInt(kKeyBtl, state_.BTL);
    if (state_.Screen.Known()) {
        store_.SetValue(kKeyScreenSize, ScreenSizeText(state_.Screen.Width, state_.Screen.Height));
        store_.SetInt(kKeyMemorySize, state_.Screen.MemorySize);
    }
    return store_.Save(folder, kSettingsName);
}

void Tproject::TakeSettings() {
    if (state_.FileName.empty()) state_.FileName = GbkToUtf8(store_.GetValue(kKeyFileName));
    state_.Name = store_.GetValue(kKeyName);
    state_.MinFontsize = store_.GetInt(kKeyMinFontsize);
    state_.PicSize = store_.GetInt(kKeyPicSize);
    state_.Fontsize = store_.GetInt(kKeyFontsize);
    state_.BTL = store_.GetInt(kKeyBtl);
    state_.Screen = ParseProjectScreen(store_.GetValue(kKeyScreenSize), store_.GetValue(kKeyMemorySize));
}

Status Tproject::LoadSettings() {
    std::error_code ec;
    if (!fs::exists(Workspace() / kSettingsKeyFile, ec)) return {};
    if (auto s = store_.Load(Workspace(), kSettingsName); !s) return s;
    TakeSettings();
    return {};
}

Result<StartupResult> Tproject::Startup() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(Workspace(), ec))) {
        // A failure here surfaces later, when the workspace is used.
        fs::create_directories(Workspace() / kPictureFolder, ec);
        return StartupResult::CreatedWorkspace;
    }
    // Settings that are not a file (a crash or a hand left a folder there) open no project;
    // close and new clear them away.
    if (!fs::is_regular_file(Workspace() / kSettingsKeyFile, ec)) return StartupResult::NothingDone;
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

// What stands where the workspace needs a folder (temp, temp/pic) or a file (the base image copy,
// the settings pair) is left over from a crash or a hand, never from a project: it goes.
void Tproject::ClearBlockers() {
    std::error_code ec;
    for (const fs::path& folder : {Workspace(), Workspace() / kPictureFolder}) {
        const fs::file_status st = fs::symlink_status(folder, ec);
        if (fs::exists(st) && !fs::is_directory(st)) fs::remove(folder, ec);
    }
    for (const fs::path& file : {Workspace() / kProjectBaseImage, Workspace() / kSettingsKeyFile,
                                 Workspace() / (std::string(kSettingsName) + ".val")})
        if (fs::is_directory(fs::symlink_status(file, ec))) fs::remove_all(file, ec);
}

Status Tproject::Create(std::string_view name, const fs::path& file) {
    if (auto s = CanCreate(name, file); !s) return s;

    ClearBlockers();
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
    auto staged = UnpackedWorkspace::Stage(workdir_, file);
    if (!staged) return staged.error();
    // An archive without settings holds no project.
    const std::string settings = std::string(archive::kEntryPrefix) + std::string(kSettingsKeyFile);
    if (!staged->HoldsFile(settings)) return Error{std::string(archive::kMsgWrongFormat), 1};

    // The settings name the file that was opened before the workspace takes them: whatever the
    // archive says its file is, a later save writes only the file opened.
    const ProjectState before = state_;
    const THashTable store_before = store_;
    auto restore = [&](Status s) {
        state_ = before;
        store_ = store_before;
        return s;
    };
    std::error_code ec;
    fs::create_directories(staged->Workspace() / kPictureFolder, ec);
    if (auto s = store_.Load(staged->Workspace(), kSettingsName); !s) return restore(s);
    state_.FileName = file;
    TakeSettings();
    if (auto s = SaveSettingsTo(staged->Workspace()); !s) return restore(s);
    if (auto s = staged->SwitchIn(); !s) return restore(s);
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
    // The new archive names itself as the project file.
    const fs::path old = state_.FileName;
    state_.FileName = file;
    Status s = SaveSettings();
    if (s) s = Tmakeprjfile::Pack(workdir_, file);
    if (!s) {
        state_.FileName = old;
        (void)SaveSettings();
        return s;
    }
    host_.RefreshStatus();
    return {};
}

Status Tproject::Close() {
    if (!state_.IsOpen()) {
        // Nothing to save: whatever the workspace holds (a crash's leftovers, settings that open
        // nothing) goes, so a stuck workspace can always be cleared.
        store_.Clear();
        RemoveFolder(Workspace());
        return {};
    }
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
