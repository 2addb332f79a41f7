#pragma once
// What the assist design editor's tests share: the editor alone over the test host, shown as a
// user meets it, with the means to click, drag, hover and answer its choosers; its lines and
// its undoable state as text.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>
#include <functional>

#include "core/gbk.h"
#include "display/tcmd.h"
#include "display/tgd.h"
#include "editors/ui/chooser_forms.h"
#include "flash/layout.h"
#include "flash/trom.h"
#include "editors/ui/editcmd_form.h"
#include "editors/ui/screen_view.h"
#include "test_host.h"

namespace quelmo::test {


inline const uint32_t kBlack = Rgb(0, 0, 0);
inline const uint32_t kRedPen = Rgb(255, 0, 0);
inline const uint32_t kWhitePen = Rgb(255, 255, 255);
inline const uint32_t kLabel = Rgb(0, 255, 255);

inline QString U(const std::string& gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }

inline QStringList Lines(const ui::Teditcmdform& form) {
    QStringList out;
    for (const auto& line : form.Lines()) out << U(line);
    return out;
}

// What an undo step puts back: the lines, the current line and an open group design.
struct DesignShown {
    QStringList lines;
    int current = -1;
    bool group = false;
    bool operator==(const DesignShown&) const = default;
    QString Text() const {
        return QStringLiteral("[%1] current %2%3").arg(lines.join(" | ")).arg(current).arg(group ? ", group open" : "");
    }
};

inline DesignShown Shown(const ui::Teditcmdform& form) { return {Lines(form), form.CurrentLine(), form.GroupDesignOpen()}; }

struct Editor {
    Editor() : form(host) {
        form.resize(1200, 760);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    ui::ScreenView* Lcd() { return form.Screen(); }
    template <class T>
    T* Child(const char* name) {
        return form.findChild<T*>(name);
    }
    void Click(const char* name) {
        auto* b = form.findChild<QAbstractButton*>(name);
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void Load(const char* utf8) { form.LoadText(Utf8ToGbk(utf8)); }
    // The widget point at the centre of screen pixel p.
    QPoint At(QPoint p) {
        const int s = Lcd()->Scale();
        return QPoint(p.x() * s + s / 2, p.y() * s + s / 2);
    }
    void Hover(QPoint p) {
        QMouseEvent e(QEvent::MouseMove, At(p), Lcd()->mapToGlobal(At(p)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Lcd(), &e);
    }
    // A movement with the left button held, and the keys given held with it.
    void MoveHeld(QPoint p, Qt::KeyboardModifiers held = {}) {
        QMouseEvent e(QEvent::MouseMove, At(p), Lcd()->mapToGlobal(At(p)), Qt::NoButton, Qt::LeftButton, held);
        QApplication::sendEvent(Lcd(), &e);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers held = {}) {
        Hover(from);
        QTest::mousePress(Lcd(), Qt::LeftButton, held, At(from));
        MoveHeld(to, held);
        QTest::mouseRelease(Lcd(), Qt::LeftButton, held, At(to));
    }
    void ClickLine(int row) {
        auto* list = Child<QListWidget>("cmdlist");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Types a new value into the grid row named `row_name`, as a user does: click, edit, Enter.
    void TypeInGrid(const QString& row_name, const QString& value) {
        auto* ve = Child<QTableWidget>("ve");
        int row = -1;
        for (int r = 0; r < ve->rowCount(); ++r)
            if (ve->item(r, 0)->text() == row_name) row = r;
        QVERIFY2(row >= 0, qPrintable(row_name));
        const QPoint cell = ve->visualItemRect(ve->item(row, 1)).center();
        QTest::mouseClick(ve->viewport(), Qt::LeftButton, {}, cell);
        QTest::keyClick(ve, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, value);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the grid commits the value after the key
    }
    QString Grid(const QString& row_name) {
        auto* ve = Child<QTableWidget>("ve");
        for (int r = 0; r < ve->rowCount(); ++r)
            if (ve->item(r, 0)->text() == row_name) return ve->item(r, 1)->text();
        return "<none>";
    }
    // Clicks the chooser button of a grid row and, once the dialog is up, the named button in it.
    bool Choose(const QString& row_name, QDialog* dialog, const char* button) {
        auto* ve = Child<QTableWidget>("ve");
        int row = -1;
        for (int r = 0; r < ve->rowCount(); ++r)
            if (ve->item(r, 0)->text() == row_name) row = r;
        auto* chooser = row >= 0 ? qobject_cast<QToolButton*>(ve->cellWidget(row, 2)) : nullptr;
        if (!chooser) return false;
        bool clicked = false;
        QTimer::singleShot(0, dialog, [&] {
            auto* b = dialog->findChild<QAbstractButton*>(button);
            if (b) {
                QTest::mouseClick(b, Qt::LeftButton);
                clicked = true;
            } else {
                dialog->reject();
            }
        });
        QTest::mouseClick(chooser, Qt::LeftButton);
        // The window manager gives the focus back to the editor once the dialog is gone.
        QApplication::setActiveWindow(&form);
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; })) return false;
        return clicked;
    }

    test::TestHost host;
    ui::Teditcmdform form;
};


}  // namespace quelmo::test
