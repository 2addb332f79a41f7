#include "editors/ui/work_keeper.h"

#include <QPointer>

#include <cstdio>
#include <utility>

#include "editors/kept_work.h"
#include "shell/app_state.h"
#include "shell/context.h"
#include "ui/app_signals.h"
#include "ui/messages.h"
#include "ui/shell_host.h"

namespace quelmo::ui {
namespace {

std::filesystem::path OpenProjectFile(AppState& state) {
    const ProjectState& p = state.Project().State();
    return p.IsOpen() ? p.FileName : std::filesystem::path();
}

}  // namespace

WorkKeeper::WorkKeeper(ShellHost& host, DesignDocument& design, QObject* parent)
    : QObject(parent), host_(host), design_(design) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &WorkKeeper::KeepNow);
    // A drag shows boxes without changing the design; the change comes when it ends. The keeper
    // may outlive the document (it is its window's child, and the window's members go first) or
    // go before it, so the listener stays and checks that the keeper is still there.
    design_.Subscribe([self = QPointer<WorkKeeper>(this)](const DesignChange& c) {
        if (self && c.what != DesignChange::kBox) self->Changed();
    });
    edit_ = host_.State().Edit().Changed.Subscribe([this] { Changed(); });
    // A stored page may now hold the edit area's text.
    connect(&host_.Signals(), &AppSignals::pageTableChanged, this, &WorkKeeper::Changed);
    // A project closed takes its kept work along; another opened keeps the editors' work as its own.
    connect(&host_.Signals(), &AppSignals::projectChanged, this, [this] {
        if (!started_) return;
        const std::filesystem::path closed = std::exchange(project_, OpenProjectFile(host_.State()));
        if (!project_.empty()) return Changed();
        timer_.stop();
        DropOwnCopy(closed);
    });
}

WorkKeeper::~WorkKeeper() = default;

// Not on every change: the first change starts the interval and the ones within it ride along.
void WorkKeeper::Changed() {
    if (started_ && !timer_.isActive()) timer_.start();
}

void WorkKeeper::KeepNow() {
    timer_.stop();
    if (!started_) return;
    AppState& state = host_.State();
    const KeptWork work = WorkToKeep(design_, state.Edit(), state.Pages(), project_);
    // With nothing to keep, a copy another project's run left stays for that project.
    if (work.Empty()) return DropOwnCopy(project_);
    if (Status s = KeepWork(host_.Context().Workdir(), work); !s)
        std::fprintf(stderr, "quelmo-gui: %s\n", s.error().message.c_str());
}

void WorkKeeper::DropOwnCopy(const std::filesystem::path& project) {
    const std::filesystem::path workdir = host_.Context().Workdir();
    if (std::optional<KeptWork> kept = ReadKeptWork(workdir); !kept || KeptFor(*kept, project)) DropKeptWork(workdir);
}

bool WorkKeeper::Start(QWidget* parent) {
    if (started_) return false;
    project_ = OpenProjectFile(host_.State());
    const std::filesystem::path workdir = host_.Context().Workdir();
    bool restored = false;
    if (std::optional<KeptWork> kept = ReadKeptWork(workdir); kept && KeptFor(*kept, project_)) {
        QStringList what;
        if (kept->design) what << tr(keeper_text::kDesign);
        if (kept->edit) what << tr(keeper_text::kEdit);
        if (Ask(parent, tr(keeper_text::kOffer).arg(what.join(tr(", "))))) {
            RestoreKeptWork(*kept, design_, host_.Context().Editor(), host_.State().Edit());
            host_.Navigate(kept->design ? "editcmd" : "pjm");
            restored = true;
        } else {
            DropKeptWork(workdir);
        }
    }
    started_ = true;
    // What the editors hold now (a restored design, a file opened at the start) is kept soon.
    Changed();
    return restored;
}

}  // namespace quelmo::ui
