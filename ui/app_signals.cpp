/*
 * Turns the application state's change notices and the drive monitor's card events into Qt
 * signals, one signal for each kind of change.
 */
#include "ui/app_signals.h"

#include "shell/app_state.h"

namespace quelmo::ui {

AppSignals::AppSignals(AppState& state, QObject* parent) : QObject(parent) {
    // Each AppChange kind is routed to exactly one signal; a kind not listed in the switch emits
    // nothing.
    changes_ = state.Subscribe([this](AppChange change) {
        switch (change) {
            case AppChange::Connection: emit connectionChanged(); break;
            case AppChange::Project: emit projectChanged(); break;
            case AppChange::Image: emit imageRebuilt(); break;
            case AppChange::Pages: emit pageTableChanged(); break;
            case AppChange::Pictures: emit picturesChanged(); break;
            case AppChange::Received: emit bytesReceived(); break;
            case AppChange::Refreshed: emit refreshed(); break;
        }
    });
    // Any drive event other than kArrival is reported as a card removal.
    drives_ = state.DriveEvents.Subscribe([this](sd::DriveEvent e) {
        e == sd::DriveEvent::kArrival ? emit cardArrived() : emit cardRemoved();
    });
}

}  // namespace quelmo::ui
