#pragma once
// The assist design editor's "live" toggle: while on, the design goes to the connected module
// after each change, through the engine's LiveMirror over the application state's device link.
// The status line beside it says when the module last received the design, or why it was not
// sent; mirroring stops by itself when the module goes away, and the toggle follows.
#include <QObject>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;

namespace quelmo {
class DesignDocument;
class LiveMirror;
}  // namespace quelmo

namespace quelmo::ui {

class ShellHost;

class LiveControl : public QObject {
    Q_OBJECT
public:
    // The toggle and the status line are made as children of `parent`, for the form to place.
    LiveControl(ShellHost& host, DesignDocument& doc, QWidget* parent);
    ~LiveControl() override;

    QPushButton* Toggle() const { return toggle_; }
    QLabel* StatusLine() const { return status_; }
    const LiveMirror& Mirror() const { return *mirror_; }
    bool Running() const;

private:
    void Switch(bool on);
    void ShowStatus();

    DesignDocument& doc_;
    std::unique_ptr<LiveMirror> mirror_;
    int subscription_ = 0;
    QPushButton* toggle_;
    QLabel* status_;
};

}  // namespace quelmo::ui
