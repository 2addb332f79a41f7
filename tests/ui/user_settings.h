#pragma once
// The program's per-user settings (the recent projects) kept out of the real user's
// configuration folder: each test program points them, once, at a temporary folder of its own.
#include <QSettings>
#include <QTemporaryDir>

namespace quelmo::test {

inline QString IsolateUserSettings() {
    static QTemporaryDir dir;
    static const bool once = [] {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        return true;
    }();
    (void)once;
    return dir.path();
}

}  // namespace quelmo::test
