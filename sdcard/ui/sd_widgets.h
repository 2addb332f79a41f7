#pragma once
// The big title both TF card windows show, announced by its caption.
#include <QCoreApplication>
#include <QFont>
#include <QLabel>

#include "ui/widgets.h"

namespace quelmo::ui::sdui {

inline QLabel* Title(QWidget* parent) {
    QLabel* title = Text(parent, QCoreApplication::translate("quelmo::ui::sdui", "SD(TF) card tool"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    return title;
}

}  // namespace quelmo::ui::sdui
