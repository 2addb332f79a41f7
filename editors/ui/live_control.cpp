/*
 * Mirrors the design to the connected module while the "live" toggle is on. The toggle drives
 * Switch, which starts or stops the LiveMirror built over the application state's device link. A
 * document subscription sends the whole design text, EndDesignText of all lines, after each change
 * while the mirror runs. The mirror reports back through its OnStatus callback to ShowStatus,
 * which rewrites the status line and unchecks the toggle once mirroring has stopped. The
 * destructor detaches both callbacks before the mirror goes.
 */
#include "editors/ui/live_control.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>

#include "editors/design_document.h"
#include "editors/design_lines.h"
#include "link/live_mirror.h"
#include "shell/app_state.h"
#include "ui/app_signals.h"
#include "ui/qt_text.h"
#include "ui/shell_host.h"
#include "ui/widgets.h"

namespace quelmo::ui {
namespace {

// The mirror's fixed reasons, for the translations; a reason with figures in it stays as it is.
[[maybe_unused]] constexpr const char* kReasons[] = {
    QT_TRANSLATE_NOOP("quelmo::ui::LiveControl", "mirroring was switched off"),
    QT_TRANSLATE_NOOP("quelmo::ui::LiveControl", "the module is no longer connected"),
};

}  // namespace

LiveControl::LiveControl(ShellHost& host, DesignDocument& doc, QWidget* parent)
    : QObject(parent), doc_(doc), mirror_(std::make_unique<LiveMirror>(host.State().Link())) {
    toggle_ = Button(parent, "live", tr("live"));
    toggle_->setCheckable(true);
    status_ = NamedLabel(parent, "livestatus", QString());
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mirror_->OnStatus = [this] { ShowStatus(); };
    subscription_ = doc_.Subscribe([this](const DesignChange&) {
        // Each change sends the complete design text, not the change itself, and only while the
        // mirror runs.
        if (mirror_->Running()) mirror_->Changed(EndDesignText(doc_.Lines()));
    });
    connect(toggle_, &QPushButton::toggled, this, &LiveControl::Switch);
    // A port that goes away ends mirroring; the toggle follows.
    connect(&host.Signals(), &AppSignals::connectionChanged, this, [this] { mirror_->CheckLink(); });
}

LiveControl::~LiveControl() {
    // mirror_ is destroyed after this body. Clearing OnStatus first keeps a late report from
    // reaching ShowStatus on a half-destroyed object, and unsubscribing stops the document calling
    // the lambda.
    mirror_->OnStatus = nullptr;
    doc_.Unsubscribe(subscription_);
}

bool LiveControl::Running() const { return mirror_->Running(); }

void LiveControl::Switch(bool on) {
    // The early return covers ShowStatus unchecking the toggle after the mirror stopped by itself,
    // so Stop is not called twice. It also covers the setChecked(false) after a failed Start,
    // which re-enters here.
    if (on == mirror_->Running()) return;
    if (!on) return mirror_->Stop();
    if (Status s = mirror_->Start(); !s) {
        toggle_->setChecked(false);
        status_->setText(tr("live: %1").arg(FromUtf8(s.error().message)));
        return;
    }
    // The module shows the design as it is now, then follows each change.
    mirror_->Changed(EndDesignText(doc_.Lines()));
}

// The receive time is shown as local HH:mm:ss.
void LiveControl::ShowStatus() {
    QString received;
    if (const auto at = mirror_->LastReceived())
        received = tr("the module received the design at %1")
                       .arg(QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(*at)).toString("HH:mm:ss"));
    QString text;
    switch (mirror_->LastOutcome()) {
        case LiveMirror::Outcome::kNone: text = tr("live: on"); break;
        case LiveMirror::Outcome::kWaiting: text = received.isEmpty() ? tr("live: waiting to send") : received; break;
        case LiveMirror::Outcome::kSent:
        case LiveMirror::Outcome::kUnchanged:
            text = tr("%1 (%2 bytes)").arg(received).arg(mirror_->LastSize());
            break;
        // A fixed reason is found for translation through kReasons; a reason with figures has no
        // entry and passes through tr unchanged.
        case LiveMirror::Outcome::kTooLong: text = tr("live: not sent, %1").arg(tr(mirror_->Reason().c_str())); break;
        case LiveMirror::Outcome::kStopped: text = tr("live: off, %1").arg(tr(mirror_->Reason().c_str())); break;
    }
    // Even when nothing was sent, or mirroring stopped, the last successful delivery still shows
    // after the reason.
    if (!received.isEmpty() && (mirror_->LastOutcome() == LiveMirror::Outcome::kTooLong ||
                                mirror_->LastOutcome() == LiveMirror::Outcome::kStopped))
        text += "; " + received;
    status_->setText(text);
    // Unchecking emits toggled, and Switch(false) then returns at once because the mirror is no
    // longer running.
    if (!mirror_->Running() && toggle_->isChecked()) toggle_->setChecked(false);
}

}  // namespace quelmo::ui
