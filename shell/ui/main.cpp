#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/workdir_lock.h"
#include "editors/kept_work.h"
#include "project/recovery.h"
#include "shell/context.h"
#include "shell/ui/main_form.h"
#include "ui/language.h"
#include "ui/messages.h"
#include "shell/ui/splash_form.h"

int main(int argc, char** argv) {
    // A file size limit makes a write fail with its error instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication::setApplicationName("quelmo-gui");
    QApplication::setApplicationVersion(QUELMO_VERSION);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption workdir("workdir", "working folder", "DIR");
    parser.addOption(workdir);
    QCommandLineOption lang("lang", "the language of the windows: zh_CN, en, or C for the program's own texts "
                                    "(default: the system's language where a translation exists, else C)", "LANG");
    parser.addOption(lang);
    parser.addPositionalArgument("file", "a project (.gpu) to open, or command text to open in the design window");
    // --help and --version answer without a display: the manual page is made from them on
    // machines that have none. Anything else waits for the application, which takes its own
    // options (-platform, -style, ...) out first.
    {
        QStringList args;
        for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
        if (parser.parse(args) && (parser.isSet("help") || parser.isSet("help-all") || parser.isSet("version"))) {
            QCoreApplication probe(argc, argv);
            parser.process(probe);
        }
    }
    QApplication app(argc, argv);
    parser.process(app);
    const QString language = quelmo::ui::ChooseLanguage(parser.value(lang), QLocale::system().uiLanguages());
    if (language.isEmpty()) {
        std::fprintf(stderr, "quelmo-gui: unknown language %s (zh_CN, en or C)\n", qPrintable(parser.value(lang)));
        return 2;
    }
    if (!quelmo::ui::InstallLanguage(app, language))
        std::fprintf(stderr, "quelmo-gui: the %s translation could not be loaded\n", qPrintable(language));

    // One writer per working folder: the program holds it for its whole life, after putting right
    // what a program that died there left.
    const std::filesystem::path folder = quelmo::ResolveWorkdir(parser.value(workdir).toStdString());
    auto lock = quelmo::WorkdirLock::Take(folder);
    if (!lock) {
        std::fprintf(stderr, "quelmo-gui: %s\n", lock.error().message.c_str());
        const std::string holder = quelmo::WorkdirLock::Holder(folder);
        quelmo::ui::Inform(nullptr,
                           QCoreApplication::translate("main", "Another program is working in the folder %1: %2. "
                                                               "Close it first, or start with another --workdir.")
                               .arg(QString::fromStdString(folder.string()),
                                    QString::fromStdString(holder.empty() ? lock.error().message : holder)),
                           QMessageBox::Warning);
        return 1;
    }
    quelmo::RecoverWorkdir(*lock);

    // Hooks for the tests that drive this program from outside (tests/ui/test_killed_gui.cpp),
    // off unless set: QUELMO_TEST_ANSWERS answers the program's boxes in its place, one letter a
    // box ('y' Yes, anything else No; No once it runs out), and writes each to standard error.
    std::unique_ptr<quelmo::ui::Responder> answers;
    if (const char* given = std::getenv("QUELMO_TEST_ANSWERS")) {
        answers = std::make_unique<quelmo::ui::Responder>();
        for (const char* c = given; *c; ++c) answers->answers.push_back(*c == 'y');
        answers->on_box = [](const quelmo::ui::Box& box) {
            std::fprintf(stderr, "quelmo-gui: box: %s\n", qPrintable(box.text));
            std::fflush(stderr);
        };
    }
    // The context outlives every window: the main window and its working windows use it by
    // reference and are gone before it.
    quelmo::Tglobal g(folder);
    quelmo::ui::Tmainform window(g);
    // The update check; a base image that could not be downloaded ends the program.
    if (!quelmo::ui::RunSplash(g.Workdir(), &window)) return 1;
    // A base image the check brought in is read by the next build.
    window.RefreshStatus();
    if (!parser.positionalArguments().isEmpty()) window.OpenFile(parser.positionalArguments().first());
    // The work a program that died here left unsaved is offered back, once the window holds
    // what was asked for at the start; from then on the editors' work is kept as it changes.
    window.RunAction("editcmd.restore");
    // QUELMO_TEST_GROUP=N: then code line N of the assist design is chosen and its group's own
    // design opened, as the user does it: a design in progress.
    if (const char* line = std::getenv("QUELMO_TEST_GROUP")) window.RunWindowAction("editcmd.group", line);
    window.show();
    const int status = app.exec();
    // A clean end: nothing to offer at the next start.
    quelmo::DropKeptWork(folder);
    return status;
}
