// The user's guide's pictures: the desktop program on the bundled demo project, in a scratch
// working folder, each window brought to the front of the main window as a user reaches it and
// grabbed to a PNG in the folder given (default: docs/screenshots of the source tree). Boxes
// are answered through the message seam; the module is the virtual one on a pseudo-terminal.
// With --lang zh_CN or en only the main window is grabbed, in that language
// (main-window-<language>.png). scripts/screenshots runs it under Xvfb.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "editors/ui/editcmd_form.h"
#include "link/virtual_module.h"
#include "pictures/ui/pic_form.h"
#include "shell/context.h"
#include "shell/ui/main_form.h"
#include "ui/language.h"
#include "ui/messages.h"

namespace fs = std::filesystem;

namespace {

// Lets the windows settle: layouts, thumbnails made on other threads, the status refresh.
void Settle(int ms = 400) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QApplication::sendPostedEvents();
    }
}

class Shooter {
public:
    explicit Shooter(QString out) : out_(std::move(out)) {}

    bool Save(QWidget& w, const char* name) {
        Settle();
        const QString file = out_ + "/" + name + ".png";
        if (!w.grab().save(file)) {
            std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(file));
            ++failed_;
            return false;
        }
        std::printf("%s\n", qPrintable(file));
        return true;
    }
    // The window `name` in front of the main window, grabbed whole.
    void Window(quelmo::ui::Tmainform& main, const std::string& name, const char* file) {
        main.Navigate(name);
        if (main.CurrentWindow() != name) {
            std::fprintf(stderr, "screenshots: the window %s did not come to the front\n", name.c_str());
            ++failed_;
            return;
        }
        Save(main, file);
    }
    int Failed() const { return failed_; }

private:
    QString out_;
    int failed_ = 0;
};

// The demo's home page in the assist design editor with the DS24 line chosen, so its frame,
// syntax help and parameters show.
bool ShowDesign(quelmo::ui::Tmainform& main, const fs::path& design) {
    if (!main.OpenFile(QString::fromStdString(design.string()))) {
        std::fprintf(stderr, "screenshots: the design does not load\n");
        return false;
    }
    main.Navigate("editcmd");
    if (auto* editor = qobject_cast<quelmo::ui::Teditcmdform*>(main.Window("editcmd"))) editor->GoToLine(7);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // quelmo_screenshots [--lang LANGUAGE] [OUTDIR]
    QStringList args = QApplication::arguments();
    QString option;
    if (const qsizetype at = args.indexOf(QStringLiteral("--lang")); at > 0 && at + 1 < args.size()) {
        option = args[at + 1];
        args.remove(at, 2);
    }
    const QString language = quelmo::ui::ChooseLanguage(option.isEmpty() ? QStringLiteral("C") : option, {});
    if (language.isEmpty()) {
        std::fprintf(stderr, "screenshots: unknown language %s (zh_CN, en or C)\n", qPrintable(option));
        return 2;
    }
    // As the program does, a translation that cannot be loaded leaves the program's own texts.
    if (!quelmo::ui::InstallLanguage(app, language))
        std::fprintf(stderr, "screenshots: the %s translation could not be loaded\n", qPrintable(language));
    // The program's own texts: every picture of the guide. A translation: the main window alone.
    const bool every = language == QLatin1String("C");
    const QString out = args.size() > 1 ? args[1] : QStringLiteral(QUELMO_SOURCE_ROOT "/docs/screenshots");
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "screenshots: cannot create %s\n", qPrintable(out));
        return 1;
    }
    // The samples the start page lists are the bundled ones, whatever is installed.
    qputenv("QUELMO_SAMPLES", QUELMO_SOURCE_ROOT "/samples");

    // The recent projects are kept in a scratch folder too: the user's list is neither shown nor
    // changed.
    QTemporaryDir dir, settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    const fs::path workdir = dir.path().toStdString();
    const fs::path project = workdir / "demo.gpu";
    fs::copy_file(QUELMO_SOURCE_ROOT "/samples/demo.gpu", project);
    const fs::path design = workdir / "home.txt";
    fs::copy_file(QUELMO_SOURCE_ROOT "/samples/demo/1-home.txt", design);

    quelmo::ui::Responder responder;
    quelmo::Tglobal g(workdir);
    auto main = std::make_unique<quelmo::ui::Tmainform>(g);
    main->resize(1280, 800);
    main->show();
    Shooter shoot(out);

    // A first start: no project, no module.
    if (every) shoot.Window(*main, "start", "start");

    responder.answers = {true, true, true};
    if (quelmo::Status opened = main->State().OpenProject(project); !opened) {
        std::fprintf(stderr, "screenshots: the demo project does not open: %s\n", opened.error().message.c_str());
        return 1;
    }
    // The project open, no module: the start page offers to connect or to set up offline.
    if (every) shoot.Window(*main, "start", "start-project");
    main->State().GoOffline("320X240", "16M");
    if (!every) {
        if (!ShowDesign(*main, design)) return 1;
        shoot.Window(*main, "editcmd", qPrintable("main-window-" + language));
        responder.answers = {false, false, false, false};
        main.reset();
        return shoot.Failed() == 0 ? 0 : 1;
    }
    shoot.Window(*main, "start", "design-flow");
    shoot.Window(*main, "prjini", "project-setup");
    shoot.Window(*main, "pic", "pictures");
    shoot.Window(*main, "fontedit", "fonts");
    // The 24-pixel Chinese font's "setup": a window-modal dialog, grabbed alone and closed.
    if (auto* setup = main->Window("fontedit")->findChild<QPushButton*>("edit24hz")) setup->click();
    if (auto* dialog = main->Window("fontedit")->findChild<QDialog*>("hzeditForm"); dialog && dialog->isVisible()) {
        shoot.Save(*dialog, "font-setup");
        dialog->close();
    } else {
        std::fprintf(stderr, "screenshots: the font setup dialog did not open\n");
        return 1;
    }
    shoot.Window(*main, "pjm", "batch-editor");
    // This is the picture software centres show too: the AppStream metainfo names main-window.png.
    if (!ShowDesign(*main, design)) return 1;
    shoot.Window(*main, "editcmd", "main-window");

    // The design editor's "C": the C code box is modal, so it is converted and grabbed while
    // open, then closed.
    bool ccode_shown = false;
    QTimer::singleShot(300, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            if (auto* convert = box->findChild<QPushButton*>("Button1")) convert->click();
            ccode_shown = shoot.Save(*box, "ccode");
            box->close();
        }
    });
    if (auto* c = main->Window("editcmd")->findChild<QToolButton*>("SpeedButton4")) c->click();
    if (!ccode_shown) {
        std::fprintf(stderr, "screenshots: the C code box did not open\n");
        return 1;
    }

    // The TF card's pictures are JPEG files: two of the demo's pictures, converted.
    const QString sd_pic = QString::fromStdString((workdir / "sd" / "pic").string());
    QDir().mkpath(sd_pic);
    const QString flash_pic = QString::fromStdString((workdir / "temp" / "pic").string());
    QImage(flash_pic + "/6.gif").save(sd_pic + "/1.jpg", "JPG", 90);
    QImage(flash_pic + "/7.gif").save(sd_pic + "/2.jpg", "JPG", 90);
    shoot.Window(*main, "sdstart", "tf-card");
    main->Navigate("sdpic");
    if (auto* list = qobject_cast<quelmo::ui::PicForm*>(main->Window("sdpic"))) list->Reflash();
    shoot.Window(*main, "sdpic", "tf-card-pictures");
    shoot.Window(*main, "sdio", "tf-card-write");

    // The module: the virtual one, connected by hand as in the connection window.
    auto created = quelmo::VirtualModule::Create({});
    if (!created.ok()) {
        std::fprintf(stderr, "screenshots: no virtual module: %s\n", created.error().message.c_str());
        return 1;
    }
    std::unique_ptr<quelmo::VirtualModule> module = std::move(*created);
    module->Start();
    // Connected by hand in the connection window: the pseudo-terminal's path typed into the port
    // box. While set up offline the button first ends the offline setup, the next press connects.
    main->Navigate("commcon");
    QWidget* commcon = main->Window("commcon");
    auto* port = commcon->findChild<QComboBox*>("cbcomm");
    auto* connect = commcon->findChild<QPushButton*>("Button2");
    for (int press = 0; press < 2 && port && connect && main->State().Connection() != quelmo::ConnectionState::Connected;
         ++press) {
        port->setEditText(QString::fromStdString(module->DevicePath()));
        connect->click();
        Settle(200);
    }
    if (main->State().Connection() != quelmo::ConnectionState::Connected) {
        std::fprintf(stderr, "screenshots: the virtual module does not connect\n");
        return 1;
    }
    shoot.Window(*main, "commcon", "connect");
    // The upload window after "start sync" has written the demo's image to the module.
    main->Navigate("sync");
    responder.answers = {true, true, true};
    if (auto* sync = main->Window("sync")->findChild<QPushButton*>("bsync")) sync->click();
    if (responder.Texts().filter(QStringLiteral("上传完成")).isEmpty()) {
        std::fprintf(stderr, "screenshots: the upload did not finish: %s\n", qPrintable(responder.Texts().join(" | ")));
        return 1;
    }
    shoot.Window(*main, "sync", "upload");

    responder.answers = {false, false, false, false};
    main.reset();
    return shoot.Failed() == 0 ? 0 : 1;
}
