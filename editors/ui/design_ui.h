#pragma once
// What the assist design editor's controls share: GBK text shown in and read from Qt controls,
// and buttons announced by their captions.
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <string>
#include <string_view>

#include "core/gbk.h"

namespace quelmo::ui::design {

inline QString FromGbk(std::string_view gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }
inline std::string ToGbk(const QString& text) { return Utf8ToGbk(text.toStdString()); }

inline QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    return b;
}

// A tool button read out by its caption, its hint as what it does.
inline QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAccessibleName(text);
    b->setAccessibleDescription(hint);
    return b;
}

}  // namespace quelmo::ui::design
