#pragma once
// Keeps the editors' unsaved work in the working folder while the program runs: a short time
// after a change to the assist design or the batch interface editor's edit area (once per
// interval however fast the user types), what is worth keeping is written through the safe
// write; a project close removes it. At the start it offers back what a program that died left.
#include <QObject>
#include <QTimer>
#include <QtGlobal>
#include <filesystem>

#include "core/listeners.h"

class QWidget;

namespace quelmo {
class DesignDocument;
}

namespace quelmo::ui {

class ShellHost;

// The restore question and its parts, translated in the keeper's context.
namespace keeper_text {
inline constexpr const char* kOffer = QT_TRANSLATE_NOOP(
    "quelmo::ui::WorkKeeper", "The program ended last time without saving your work: %1. Restore it? (No discards it.)");
inline constexpr const char* kDesign =
    QT_TRANSLATE_NOOP("quelmo::ui::WorkKeeper", "the design in the assist design editor");
inline constexpr const char* kEdit = QT_TRANSLATE_NOOP("quelmo::ui::WorkKeeper", "the text of the batch interface editor");
}  // namespace keeper_text

class WorkKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 2000;

    WorkKeeper(ShellHost& host, DesignDocument& design, QObject* parent = nullptr);
    ~WorkKeeper() override;

    // Nothing is kept before the start has offered back the last run's work (which a keep
    // would overwrite). Offers it when it belongs to the open project: Yes restores it (and
    // shows the editor it belongs to), No removes it. Keeping starts afterwards. True when
    // work was restored.
    bool Start(QWidget* parent);
    // Writes what is worth keeping now (the timer's work).
    void KeepNow();
    bool Pending() const { return timer_.isActive(); }
    void SetDelay(int ms) { timer_.setInterval(ms); }

private:
    void Changed();
    // Removes the kept copy unless it belongs to a project other than `project`.
    void DropOwnCopy(const std::filesystem::path& project);

    ShellHost& host_;
    DesignDocument& design_;
    QTimer timer_;
    Subscription edit_;
    std::filesystem::path project_;  // the open project's file, as the keeper last saw it
    bool started_ = false;
};

}  // namespace quelmo::ui
