#pragma once
// Controls named the way every window names them: the component name as the object name and
// the caption as the accessible name, so tests and screen readers find each one.
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QToolButton>

namespace quelmo::ui {

inline void Name(QWidget* w, const char* name, const QString& caption) {
    w->setObjectName(name);
    w->setAccessibleName(caption);
}

inline QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    Name(b, name, caption);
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

// A label read out by its text, or by its name while it has none.
inline QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    Name(l, name, text.isEmpty() ? QString::fromLatin1(name) : text);
    return l;
}

// A wrapped text read out as it reads.
inline QLabel* Text(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setAccessibleName(text);
    l->setWordWrap(true);
    return l;
}

}  // namespace quelmo::ui
