#include "shell/ui/main_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "check/ui/problem_panel.h"
#include "link/device_link.h"
#include "shell/context.h"
#include "shell/menu_rules.h"
#include "shell/ui/recent_store.h"
#include "shell/ui/status_bar.h"
#include "ui/app_signals.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/widgets.h"

namespace quelmo::ui {

Tmainform::Tmainform(Tglobal& g, const WindowTable& windows, QWidget* parent)
    : QMainWindow(parent),
      state_(g, *this),
      signals_(std::make_unique<AppSignals>(state_)),
      button2_(Button(nullptr, "Button2", tr("return"))),
      gcname_(new QLabel(tr("not open"))),
      mdi_(new QMdiArea),
      status_(new StatusBarPanel),
      problems_(new ProblemPanel(this)) {
    setObjectName("Tmainform");
    setWindowTitle(QStringLiteral("Quelmo V") + QStringLiteral(QUELMO_VERSION));
    setAcceptDrops(true);

    button2_->setEnabled(false);
    connect(button2_, &QPushButton::clicked, this, &Tmainform::Return);
    auto* label = new QLabel(tr("project file:"));
    label->setAccessibleName(label->text());
    gcname_->setObjectName("gcname");
    auto* topbar = new QWidget;
    topbar->setObjectName("topbar");
    auto* top = new QHBoxLayout(topbar);
    top->setContentsMargins(8, 4, 8, 4);
    top->addWidget(button2_);
    top->addSpacing(16);
    top->addWidget(label);
    top->addWidget(gcname_, 1);

    mdi_->setObjectName("mdi");
    status_->setObjectName("StatusPanel");
    connect(status_->ReflashButton(), &QPushButton::clicked, this, &Tmainform::Refresh);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto line = [] {
        auto* l = new QFrame;
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    layout->addWidget(topbar);
    layout->addWidget(line());
    layout->addWidget(mdi_, 1);
    layout->addWidget(line());
    layout->addWidget(status_);
    setCentralWidget(central);

    addDockWidget(Qt::BottomDockWidgetArea, problems_);
    problems_->hide();
    connect(problems_, &ProblemPanel::problemActivated, this, [this](int page, int line) {
        if (auto it = problem_sources_.find(current_); it != problem_sources_.end()) it->second.go_to(page, line);
    });
    // A new image (a font set up, pictures made), another project or screen: the checks know
    // the project afresh.
    for (auto changed : {&AppSignals::imageRebuilt, &AppSignals::projectChanged, &AppSignals::connectionChanged})
        connect(signals_.get(), changed, this, [this] {
            if (problem_sources_.count(current_)) problems_->SetFacts(ProjectFacts(Context()));
        });

    BuildMenus(windows);
    // The menus and the status panel follow the state: the connection, the project, a refresh.
    for (auto changed : {&AppSignals::connectionChanged, &AppSignals::projectChanged, &AppSignals::refreshed})
        connect(signals_.get(), changed, this, [this] {
            ShowMenus();
            ShowStatus();
        });

    // A project opened (not only created: its archive comes with the first save) goes to the
    // front of the recent projects.
    connect(signals_.get(), &AppSignals::projectChanged, this, [this] {
        const ProjectState& p = state_.Project().State();
        std::error_code ec;
        if (p.IsOpen() && std::filesystem::is_regular_file(p.FileName, ec)) RecordRecentProject(p.FileName);
    });
    // The workspace left by the last run: a project still open there is open again, with its
    // image built before any window shows it.
    state_.Start();
    CreateWindows(windows);
    if (Window("sdio")) Report(state_.WatchDrives(MainDispatcher()));
    ShowWindow(std::string(shell::kStartWindow));
    resize(1280, 800);
}

Tmainform::~Tmainform() {
    if (Status s = state_.Finish(); !s) std::fprintf(stderr, "quelmo-gui: %s\n", s.error().message.c_str());
    // The windows go first: they use the port, the project and the context while they close.
    for (auto& [name, sub] : windows_) delete sub;
    windows_.clear();
    for (auto& [name, w] : modal_) delete w;
    modal_.clear();
    state_.Port().ClosePort();
    MainDispatcher().RunPending();
}

void Tmainform::CreateWindows(const WindowTable& windows) {
    for (const WindowEntry& e : windows) {
        MadeWindow made = e.make(*this, e.modal ? this : nullptr);
        for (auto& [action, run] : made.actions) window_actions_[e.name + "." + action] = std::move(run);
        if (made.problems.check) {
            made.problems.follow([this, name = e.name] {
                if (current_ == name) problems_->Refresh();
            });
            problem_sources_[e.name] = std::move(made.problems);
        }
        if (e.modal) {
            made.widget->setWindowFlag(Qt::Dialog);
            made.widget->hide();
            modal_[e.name] = made.widget;
            continue;
        }
        QMdiSubWindow* sub = mdi_->addSubWindow(made.widget, Qt::FramelessWindowHint);
        // The window lives until the program ends: no close button, no menu with close or
        // restore, and a close that gets through only hides it.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setSystemMenu(nullptr);
        sub->hide();
        windows_[e.name] = sub;
    }
}

QWidget* Tmainform::Window(const std::string& name) const {
    if (auto it = windows_.find(name); it != windows_.end()) return it->second->widget();
    if (auto it = modal_.find(name); it != modal_.end()) return it->second;
    return nullptr;
}

void Tmainform::ShowWindow(const std::string& name) {
    current_ = name;
    // The start page, whenever it comes to the front, starts the history afresh.
    if (name == shell::kStartWindow) ResetHistory();
    auto it = windows_.find(name);
    if (it == windows_.end()) return ShowProblems();
    state_.WindowShown(name);
    setUpdatesEnabled(false);
    // A window brought to the front is shown afresh, even when it was in front: it brings itself
    // up to date in its own show event.
    for (auto& [other, sub] : windows_) sub->hide();
    it->second->showMaximized();
    mdi_->setActiveSubWindow(it->second);
    it->second->widget()->setFocus();
    ShowProblems();
    setUpdatesEnabled(true);
    update();
}

void Tmainform::ShowProblems() {
    auto it = problem_sources_.find(current_);
    problems_->Watch({});
    if (it == problem_sources_.end()) return problems_->hide();
    problems_->SetFacts(ProjectFacts(Context()));
    problems_->Watch(it->second.check);
    if (problems_->isHidden()) {
        problems_->show();
        resizeDocks({problems_}, {problems_->minimumSizeHint().height() * 2}, Qt::Vertical);
    }
}

void Tmainform::Navigate(const std::string& name) {
    history_.Navigate(name);
    button2_->setEnabled(history_.CanReturn());
    ShowWindow(name);
}

void Tmainform::Return() {
    if (state_.Context().Editor().design_dirty == 1 && !ui::Ask(this, tr(main_text::kDropDesign)))
        return;
    if (!history_.Return()) return;
    button2_->setEnabled(history_.CanReturn());
    ShowWindow(history_.Current());
}

void Tmainform::ResetHistory() {
    history_.ResetToStart();
    button2_->setEnabled(false);
}

bool Tmainform::RunAction(const std::string& name) {
    if (auto it = window_actions_.find(name); it != window_actions_.end()) {
        it->second({});
        return true;
    }
    auto it = actions_.find(name);
    if (it == actions_.end() || !it->second->isEnabled()) return false;
    it->second->trigger();
    return true;
}

bool Tmainform::RunWindowAction(const std::string& name, const std::string& arg) {
    auto it = window_actions_.find(name);
    if (it == window_actions_.end()) return false;
    it->second(arg);
    return true;
}

void Tmainform::ShowCCode(const std::string& text) {
    if (auto it = window_actions_.find("ccode.show"); it != window_actions_.end()) it->second(text);
}

void Tmainform::ShowMenus() {
    const MenuStates m = MenuRules(state_.Project().State().IsOpen(), state_.Connection());
    for (auto& [name, action] : actions_)
        if (std::optional<bool> on = m.Enabled(name)) action->setEnabled(*on);
}

void Tmainform::ShowStatus() {
    const ProjectState& p = state_.Project().State();
    if (p.IsOpen()) gcname_->setText(FromGbk(p.Name) + "(" + QString::fromStdString(p.FileName.string()) + ")");
    else gcname_->clear();
    status_->Show(state_.Link().RefreshStatus());
}

void Tmainform::closeEvent(QCloseEvent* event) {
    // Running transfers end; nothing is asked and no archive is written.
    state_.RequestStop();
    setUpdatesEnabled(false);
    event->accept();
}

void Tmainform::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The program back in front: the window in front takes up the receive view again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) state_.WindowShown(current_);
}

bool Tmainform::Ask(std::string_view question) { return ui::Ask(this, EngineText(question)); }

void Tmainform::Show(std::string_view message, bool warning) {
    Inform(this, DisplayText(std::string(message)), warning ? QMessageBox::Warning : QMessageBox::Information);
}

void Tmainform::Report(const Status& s) {
    if (!s) Inform(this, EngineText(s.error().message), QMessageBox::Warning);
}

}  // namespace quelmo::ui
