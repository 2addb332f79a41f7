#pragma once
// With QUELMO_SHOTS naming a folder, a window test keeps pictures of its windows there, to be
// looked at under a real display (Xvfb).
#include <QString>
#include <QWidget>

namespace quelmo::test {

inline void Shot(QWidget* w, const char* name) {
    if (const QString shots = qEnvironmentVariable("QUELMO_SHOTS"); !shots.isEmpty())
        w->grab().save(shots + "/" + name + ".png");
}

}  // namespace quelmo::test
