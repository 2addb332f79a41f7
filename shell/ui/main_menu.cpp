// The main window's menu bar: 'file', 'connect', 'edit', 'tool' and 'help', each entry found by
// its component name, and what the 'file' entries do. An entry that leads to a window is there
// only while that window is.
#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QFileInfo>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QUrl>

#include "project/ui/newprj_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/recent_store.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace quelmo::ui {
namespace {

// Matches the suffix without regard to case, so "Demo.GPU" counts. Only the name decides; the file
// is not read.
bool IsProjectFile(const QString& path) { return path.endsWith(QStringLiteral(".gpu"), Qt::CaseInsensitive); }

// The first local project file among dropped URLs, or empty.
QString DroppedProject(const QMimeData* data) {
    // Null mime data or data without URLs gives empty, so the drag is not accepted.
    if (!data || !data->hasUrls()) return {};
    // The first local project file wins; remote URLs and other files are skipped. Dropping
    // notes.txt together with b.gpu gives b.gpu.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && IsProjectFile(url.toLocalFile())) return url.toLocalFile();
    return {};
}

}  // namespace

// Keeps the action in actions_ under its object name for later lookup by name. A second entry with
// the same name replaces the map's pointer, but both actions stay in the menu. The default empty
// shortcut leaves the entry without one.
QAction* Tmainform::AddEntry(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    actions_[name] = action;
    return action;
}

// Entries that lead to a window are added only when the table lists that window. Any menu left
// with no actions is hidden at the end.
void Tmainform::BuildMenus(const WindowTable& windows) {
    // Both the name and the modal flag must match, so a modal "ccode" entry does not count for a
    // non-modal check, and the reverse.
    auto listed = [&windows](const std::string& name, bool modal = false) {
        for (const WindowEntry& e : windows)
            if (e.name == name && e.modal == modal) return true;
        return false;
    };
    auto addMenu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(name);
        return menu;
    };
    // `target` is captured as a pointer. Every caller passes a string literal, which lives for the
    // whole program, so the pointer stays valid in the slot.
    auto navigateEntry = [&](QMenu* menu, const char* name, const QString& caption, const char* target) {
        if (!listed(target)) return;
        connect(AddEntry(menu, name, caption), &QAction::triggered, this, [this, target] { Navigate(target); });
    };

    QMenu* file = addMenu("file", tr("file"));
    navigateEntry(file, "start", tr("start/design flow"), "start");
    file->addSeparator();
    connect(AddEntry(file, "newprj", tr("create a new project file"), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, &Tmainform::NewProject);
    connect(AddEntry(file, "loadprj", tr("open a project file"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &Tmainform::OpenProject);
    recent_ = file->addMenu(tr("recent projects"));
    recent_->setObjectName("recentprj");
    recent_->menuAction()->setObjectName("recentprjmenu");
    connect(recent_, &QMenu::aboutToShow, this, &Tmainform::FillRecentMenu);
    // The submenu is filled once here as well, so its entries exist before it is first opened.
    // aboutToShow rebuilds it on every later opening.
    FillRecentMenu();
    connect(AddEntry(file, "closeprj", tr("close current project")), &QAction::triggered, this,
            &Tmainform::CloseProject);
    file->addSeparator();
    connect(AddEntry(file, "saveprj", tr("Project file save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &Tmainform::SaveProject);
    connect(AddEntry(file, "saveasprj", tr("save as project file")), &QAction::triggered, this,
            &Tmainform::SaveProjectAs);
    file->addSeparator();
    connect(AddEntry(file, "exit", tr("exit")), &QAction::triggered, this, &Tmainform::Exit);

    QMenu* link = addMenu("connect", tr("connect"));
    navigateEntry(link, "c1", tr("serial port connect"), "commcon");
    // "pjm" is reached both from 'connect' and from 'edit' (p4). Both entries lead to the same
    // window.
    navigateEntry(link, "c2", tr("command send"), "pjm");
    navigateEntry(link, "c3", tr("upload data"), "sync");

    QMenu* edit = addMenu("edit", tr("edit"));
    navigateEntry(edit, "p1", tr("project setup"), "prjini");
    navigateEntry(edit, "p2", tr("font setup"), "fontedit");
    navigateEntry(edit, "p3", tr("graphic setup"), "pic");
    navigateEntry(edit, "p4", tr("batch interface setup"), "pjm");
    navigateEntry(edit, "p5", tr("assist design"), "editcmd");

    QMenu* tool = addMenu("tool", tr("tool"));
    navigateEntry(tool, "F4", tr("TF card tool"), "sdstart");
    // From the menu the C code window opens empty.
    if (listed("ccode", true))
        connect(AddEntry(tool, "C4", tr("c code generate")), &QAction::triggered, this, [this] { ShowCCode({}); });
    navigateEntry(tool, "N3", tr("input method table tool"), "pymb");
    navigateEntry(tool, "GIFJPG1", tr("GIF to JPG"), "gif");

    QMenu* help = addMenu("help", tr("help"));
    for (int i = 0; i < 3; ++i) help->addSeparator();
    AddEntry(help, "N18", tr("about"));

    // Separators count as actions. 'file' and 'help' always have entries, so only 'connect',
    // 'edit' and 'tool' can end up hidden, when none of their windows is listed.
    for (QMenu* menu : {file, link, edit, tool, help}) menu->menuAction()->setVisible(!menu->actions().isEmpty());
}

void Tmainform::NewProject() {
    // As the menu entry: only while no project is open.
    if (state_.Project().State().IsOpen()) return;
    Tnewprjform dialog(state_.Project(), this);
    // Cancelling the dialog creates nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    // The project name is converted to GBK and the file path passed as is. On failure the status
    // is reported and no navigation happens.
    if (Status s = state_.CreateProject(ToGbk(dialog.ProjectName()), dialog.ProjectFile().toStdString()); !s)
        return Report(s);
    Navigate(std::string(shell::kStartWindow));
}

void Tmainform::OpenProject() {
    if (state_.Project().State().IsOpen()) return;
    // The file chooser starts in the context's work folder.
    const QString file = ChooseOpenFile(this, tr("choose a project data file"), tr(main_text::kProjectFilter),
                                        QString::fromStdString(state_.Context().Workdir().string()));
    // An empty choice opens nothing.
    if (file.isEmpty()) return;
    if (Status s = state_.OpenProject(file.toStdString()); !s) return Report(s);
    Navigate(std::string(shell::kStartWindow));
}

void Tmainform::FillRecentMenu() {
    recent_->clear();
    const RecentRead read = ReadRecentProjects();
    int n = 0;
    for (const std::filesystem::path& file : read.files) {
        const QString path = QString::fromStdString(file.string());
        // Entries are numbered with a mnemonic, for example "&1 demo.gpu  (/home/u/p)". Their
        // object names recent1, recent2, … follow the same count.
        QAction* entry = recent_->addAction(QStringLiteral("&%1 ").arg(++n) + RecentCaption(file));
        entry->setObjectName(QStringLiteral("recent%1").arg(n));
        entry->setToolTip(path);
        // `path` is captured by value, so each entry opens its own file.
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    // Files dropped by this read are named in one disabled entry after a separator.
    if (const QString note = RecentGoneNote(read.gone); !note.isEmpty()) {
        recent_->addSeparator();
        QAction* entry = recent_->addAction(note);
        entry->setObjectName("recentnote");
        entry->setEnabled(false);
    }
    // "(none)" appears only when there are neither files nor gone files. If every file was gone,
    // the note stands alone.
    if (read.files.empty() && read.gone.empty()) recent_->addAction(tr("(none)"))->setEnabled(false);
}

bool Tmainform::OpenRecent(const QString& path) {
    // The file is checked when the entry is clicked, because it may vanish between filling the
    // menu and the click. A missing file is forgotten, a warning is shown, and the call returns
    // false.
    if (!QFileInfo(path).isFile()) {
        ForgetRecentProject(path.toStdString());
        Inform(this, RecentGoneNote({path.toStdString()}), QMessageBox::Warning);
        return false;
    }
    return OpenFile(path);
}

bool Tmainform::OpenFile(const QString& path) {
    // A non-project file goes to the "editcmd.load" window action. Without that action it returns
    // false. Otherwise the result is whether "editcmd" is the window in front after the action has
    // run.
    if (!IsProjectFile(path)) {
        auto it = window_actions_.find("editcmd.load");
        if (it == window_actions_.end()) return false;
        it->second(path.toStdString());
        return current_ == "editcmd";
    }
    // The path is made absolute first, so a relative argument is resolved against the current
    // directory.
    if (Status s = state_.OpenProjectFile(QFileInfo(path).absoluteFilePath().toStdString()); !s) {
        Report(s);
        return false;
    }
    Navigate(std::string(shell::kStartWindow));
    return true;
}

void Tmainform::dragEnterEvent(QDragEnterEvent* event) {
    // Only a drag that carries a project file is accepted; any other drag is refused.
    if (!DroppedProject(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Tmainform::dropEvent(QDropEvent* event) {
    const QString file = DroppedProject(event->mimeData());
    if (file.isEmpty()) return;
    // The drop is accepted before opening, so the drag source sees it taken even when the open
    // fails.
    event->acceptProposedAction();
    OpenFile(file);
}

// Save runs the refresh first (settings saved, image built), then packs the workspace.
void Tmainform::SaveProject() {
    // The project is recorded in the recent list only after a successful save. Report is given the
    // status either way.
    const Status s = state_.SaveProject();
    if (s) RecordRecentProject(state_.Project().State().FileName);
    Report(s);
}

void Tmainform::SaveProjectAs() {
    if (!state_.Project().State().IsOpen()) return;
    // The state is refreshed before the dialog. The dialog proposes the current file name.
    state_.Refresh();
    const QString file = ChooseSaveFile(this, tr(main_text::kSaveAsTitle),
                                        QString::fromUtf8(main_text::kSaveAsFilter),
                                        QString::fromStdString(state_.Project().State().FileName.string()));
    if (file.isEmpty()) return;
    const Status s = state_.SaveProjectAs(file.toStdString());
    // Records whatever FileName the state holds after the save.
    if (s) RecordRecentProject(state_.Project().State().FileName);
    Report(s);
}

void Tmainform::CloseProject() {
    if (!state_.Project().State().IsOpen()) return;
    if (Status s = state_.CloseProject(); !s) return Report(s);
    Navigate(std::string(shell::kStartWindow));
}

void Tmainform::Exit() {
    // The stop request comes first, so work already running can see it. Updates are then turned
    // off and every sub-window minimised before the window closes and the event loop is told to
    // quit.
    state_.RequestStop();
    setUpdatesEnabled(false);
    for (auto& [name, sub] : windows_) sub->showMinimized();
    close();
    QCoreApplication::quit();
}

}  // namespace quelmo::ui
