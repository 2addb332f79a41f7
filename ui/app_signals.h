#pragma once
// The application state's changes as Qt signals. Windows connect to the ones they show and
// follow them; any number may listen to each, and none takes another's place.
#include <QObject>

#include "core/listeners.h"
#include "sdcard/drive_monitor.h"

namespace quelmo {
class AppState;
}

namespace quelmo::ui {

class AppSignals : public QObject {
    Q_OBJECT
public:
    explicit AppSignals(AppState& state, QObject* parent = nullptr);

signals:
    void connectionChanged();
    void projectChanged();   // created, opened or closed
    void imageRebuilt();
    void pageTableChanged();
    void picturesChanged();  // the workspace's picture folder
    void bytesReceived();    // the receive log grew
    void refreshed();        // 'reflash display': menus and status panel
    void cardArrived();
    void cardRemoved();

private:
    Subscription changes_;
    Subscription drives_;
};

}  // namespace quelmo::ui
