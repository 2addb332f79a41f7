#pragma once
// The connection window ("commcon"): finds the module on a serial port by automatic search or a
// manual connect, disconnects, runs the error detection, and shows the connection log. A view
// over the device link and the port list; a port that goes away is answered by the application
// state, and the window follows the connection state.
#include <QWidget>
#include <cstdint>
#include <string>

#include "core/listeners.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace quelmo::ui {

class ShellHost;

class Tcommconform : public QWidget {
    Q_OBJECT
public:
    explicit Tcommconform(ShellHost& host, QWidget* parent = nullptr);

    // The port list afresh: the serial devices plus every path typed into the port box, sorted
    // as text; the first is selected. "无串口" alone when there is none.
    void RefreshPorts();
    // Button2's caption and which buttons are usable, from the connection state.
    void RefreshButtons();
    // True while a search, connect or error detection of this window is running.
    bool Busy() const { return busy_; }
    // The cancel button, or Escape: a search or connect that is waiting for the module ends,
    // with nothing connected.
    void CancelWait();

public slots:
    void AutoConnect();   // Button1; also the window's action "search"
    void ManualConnect(); // Button2: connect, or disconnect while connected
    void ErrorDetect();   // Button4

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CatchUpLog();
    void Logged(const std::string& line);
    // The port typed or chosen in the port box, kept in the port list.
    std::string TypedPort();
    void SelectRate(uint32_t rate);
    uint32_t SelectedRate() const;
    std::string Delay() const;
    void Connected();

    ShellHost& host_;
    QPushButton* button1_;
    QComboBox* cbcomm_;
    QComboBox* btl_;
    QPushButton* button2_;
    QPushButton* button4_;
    QPushButton* cancel_;
    QLabel* label4_;
    QPlainTextEdit* memo1_;
    QSpinBox* ysz_;
    QCheckBox* qz115200_;
    size_t log_shown_ = 0;
    bool busy_ = false;
    bool cancellable_ = false;  // the search or the connect, which may wait long
    Subscription logged_;
};

}  // namespace quelmo::ui
