#pragma once
// What the main window tests share: finding the frame's own controls, typing as a user does,
// and answering the new project dialog.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <string>

#include "project/ui/newprj_form.h"
#include "shell/ui/main_form.h"

namespace quelmo::test {

// The program's windows, the start page among them, for the cases that go through the start
// page by its menu entry.
inline ui::WindowTable WithStartPage() { return ui::ProgramWindows(); }

inline QPushButton* Button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
// The frame's own controls: the top bar and the status panel (working windows reuse the names).
inline QWidget& Bar(ui::Tmainform& w, const char* bar) { return *w.findChild<QWidget*>(bar); }
inline QPushButton* Return(ui::Tmainform& w) { return Button(Bar(w, "topbar"), "Button2"); }
inline QString LabelText(ui::Tmainform& w, const char* name) {
    QWidget& owner = std::string_view(name) == "gcname" ? Bar(w, "topbar") : Bar(w, "StatusPanel");
    return owner.findChild<QLabel*>(name)->text();
}

// Types text of any script, one character at a time, as key presses that carry it.
inline void TypeText(QWidget* w, const QString& text) {
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The working window in front: the one sub-window shown.
inline QString Shown(ui::Tmainform& w) {
    QString shown;
    for (QMdiSubWindow* sub : w.findChildren<QMdiSubWindow*>())
        if (sub->isVisibleTo(&w)) shown += sub->widget()->objectName();
    return shown;
}

// Answers the new project dialog once it is open: `steps` acts on it as the user would.
inline void OnNewProjectDialog(std::function<void(ui::Tnewprjform&)> steps) {
    QTimer::singleShot(0, [steps] {
        auto* d = qobject_cast<ui::Tnewprjform*>(QApplication::activeModalWidget());
        QVERIFY(d);
        steps(*d);
        if (d->isVisible()) d->reject();
    });
}

inline void FillNewProject(ui::Tnewprjform& d, const QString& name, const QString& file) {
    auto* n = d.findChild<QLineEdit*>("name");
    auto* p = d.findChild<QLineEdit*>("prjfile");
    n->clear();
    TypeText(n, name);
    p->clear();
    TypeText(p, file);
    QTest::mouseClick(Button(d, "create"), Qt::LeftButton);
}

// Types into the value cell of a grid row the way a user does: double-click, type, and Enter
// unless the next click is to end the typing.
inline void TypeIntoGrid(QTableWidget* grid, int row, const QString& text, bool enter = true) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeText(editor, text);
    if (enter) QTest::keyClick(editor, Qt::Key_Return);
}

// Picks a rate from the combo box with the keyboard, as the user does.
inline void ChooseRate(QComboBox* combo, const QString& rate) {
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentText() != rate; ++i) QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), rate);
}

inline int RowOf(QTableWidget* grid, const char* key) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == QString::fromUtf8(key)) return r;
    return -1;
}


}  // namespace quelmo::test
