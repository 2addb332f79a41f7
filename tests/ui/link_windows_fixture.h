#pragma once
// What the connection and upload window tests share: the virtual module on a real
// pseudo-terminal, the test host with a project open, the two windows set up as a user meets
// them, and looks into the module's flash.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "flash/layout.h"
#include "flash/trom.h"
#include "link/device_link.h"
#include "link/ui/commcon_form.h"
#include "link/ui/sync_form.h"
#include "link/upload.h"
#include "link/virtual_module.h"
#include "shell/ui/qt_dispatch.h"
#include "test_host.h"

namespace quelmo::test {

namespace fs = std::filesystem;

constexpr size_t kSector = flash::kSectorSize;

inline std::unique_ptr<VirtualModule> StartModule(VirtualModuleOptions o = {}) {
    auto created = VirtualModule::Create(o);
    if (!created.ok()) return nullptr;
    auto module = std::move(*created);
    module->Start();
    return module;
}

template <class T>
inline T* Child(QWidget& w, const char* name) {
    return w.findChild<T*>(name);
}

inline QString Memo(QWidget& w, const char* name) { return Child<QPlainTextEdit>(w, name)->toPlainText(); }

inline void TypePort(ui::Tcommconform& form, const std::string& path) {
    QLineEdit* edit = Child<QComboBox>(form, "cbcomm")->lineEdit();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QString::fromStdString(path));
}

inline void Click(QWidget& form, const char* button) { QTest::mouseClick(Child<QPushButton>(form, button), Qt::LeftButton); }

inline int CountStarting(const std::vector<std::string>& lines, std::string_view prefix) {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
}

inline QColor CellColour(const QImage& map, int sector) {
    return map.pixelColor(8 * (sector % 64) + 1 + 3, 8 * (sector / 64) + 1 + 3);
}

inline const QColor kOutside(192, 192, 192), kSame(0, 128, 128), kDiffers(255, 255, 0), kDone(128, 255, 0);

inline void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    uint32_t x = 2463534242u + seed;
    for (auto& b : v) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return v;
}

class LinkWindowsFixture {
protected:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<test::TestHost> host_;
    std::unique_ptr<VirtualModule> module_;
    fs::path empty_tty_;

    // A module at 115200 unless told otherwise, and the frame's side of the link.
    void Begin(VirtualModuleOptions o = {}) {
        module_ = StartModule(o);
        QVERIFY(module_);
    }

    std::unique_ptr<ui::Tcommconform> Commcon() {
        host_->State().Ports().SetRoot(empty_tty_);
        auto form = std::make_unique<ui::Tcommconform>(*host_);
        form->RefreshPorts();
        form->resize(1000, 520);
        form->show();
        return form;
    }

    // The upload window's fixture: a 2 MB module holding nothing, connected; the workspace holds
    // a picture data file of three and a half sectors and its index.
    std::unique_ptr<ui::Tsyncform> Sync(VirtualModuleOptions o = {}) {
        o.memory = 2;
        module_ = StartModule(o);
        if (!module_) return nullptr;
        WriteFile(host_->g.Workspace() / "pic.sbin", Pattern(3 * kSector + 2048, 1));
        WriteFile(host_->g.Workspace() / "pic.idx", Pattern(64, 2));
        auto r = host_->State().Link().ManualConnect(module_->DevicePath(), 115200, "3");
        if (!r.ok() || !*r) return nullptr;
        auto form = std::make_unique<ui::Tsyncform>(*host_);
        form->Upload().Timings = UploadTimings{1000, 300, 300, 300, 50, 1000};
        form->resize(1300, 560);
        host_->ShowWindow(*form, "sync");
        return form;
    }

    // The module's flash against the image over [from, to) bytes.
    bool ModuleHolds(size_t from, size_t to) {
        module_->Stop();
        const bool same = std::memcmp(module_->Flash().Image() + from, host_->g.Rom().Image() + from, to - from) == 0;
        module_->Start();
        return same;
    }
    bool ModuleBlank(size_t from, size_t to) {
        module_->Stop();
        bool blank = true;
        for (size_t a = from; a < to && blank; ++a) blank = module_->Flash().Image()[a] == 0xFF;
        module_->Start();
        return blank;
    }

    void SetUpCase() {
        ui::InstallQtDispatch();
        QApplication::setApplicationDisplayName("Quelmo");
    }
    void TearDownCase() { ui::RemoveQtDispatch(); }
    void SetUp() {
        dir_ = std::make_unique<QTemporaryDir>();
        empty_tty_ = fs::path(dir_->path().toStdString()) / "tty";
        fs::create_directories(empty_tty_);
        host_ = std::make_unique<test::TestHost>(fs::path(dir_->path().toStdString()));
        host_->State().Link().Timings = LinkTimings{150, 300, 50, 100};
        // A project is open, as it is whenever the program may connect: without one, the menu
        // rules leave nothing connected.
        QVERIFY(host_->OpenProject());
    }
    void TearDown() {
        host_->State().Port().ClosePort();
        QCoreApplication::processEvents();
        host_.reset();
        module_.reset();
        dir_.reset();
    }
};

}  // namespace quelmo::test
