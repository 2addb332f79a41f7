// The program's key shortcuts: every action that has one, in the menus and in the windows, is
// bound once (Qt finds no ambiguous key) and runs when its key is pressed where the user types:
// anywhere for the menus, in its own window for a window's action, unless a text box there
// claims the key for its own text.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <map>
#include <set>

#include "core/gbk.h"
#include "editors/ui/editcmd_form.h"
#include "frame_fixture.h"
#include "ui/messages.h"

using namespace quelmo;

namespace {

// The working window an action belongs to, by its object name; empty for the menus' actions,
// which work wherever the user is.
QString OwnerWindow(QAction* action) {
    for (QObject* o : action->associatedObjects()) {
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) return {};
        for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w->objectName();
    }
    return {};
}

// Where the user may be typing when pressing a key: a window by its name in the frame, and a
// control in it (the window itself when none is named).
struct Place {
    const char* window;
    const char* control;
};
constexpr Place kPlaces[] = {
    {"start", nullptr},
    {"editcmd", "cmdedit"},  // the code line box
    {"editcmd", "LCD"},      // the screen
    {"editcmd", "cmdlist"},  // the code lines
    {"pjm", "txmemo"},       // the edit area
    {"pjm", "plist"},        // the page list
};

}  // namespace

class TestShortcuts : public QObject {
    Q_OBJECT
private slots:
    // Pressed by key from every place, with no project and with one open (some entries are only
    // enabled in one of them), each shortcut runs its action exactly once, and every action
    // that has a shortcut has run.
    void everyShortcutIsBoundOnceAndRunsByKey() {
        QTest::failOnWarning(QRegularExpression("Ambiguous shortcut"));
        test::Frame f;
        ui::Responder answers;  // questions No, file dialogs cancelled
        QApplication::setActiveWindow(f.main.get());
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));

        std::map<QAction*, int> fired;
        std::set<QAction*> pressed;
        QStringList failed;  // pressed, but the action did not run once
        QList<QAction*> keyed;
        // The menus' actions and those of the windows pressed from below.
        QStringList windows;
        for (const Place& place : kPlaces) windows << f.main->Window(place.window)->objectName();
        for (QAction* a : f.main->findChildren<QAction*>()) {
            if (a->shortcuts().isEmpty()) continue;
            if (const QString owner = OwnerWindow(a); !owner.isEmpty() && !windows.contains(owner)) continue;
            keyed << a;
            connect(a, &QAction::triggered, this, [&fired, a] { ++fired[a]; });
        }
        QVERIFY(!keyed.isEmpty());

        auto* design = qobject_cast<ui::Teditcmdform*>(f.main->Window("editcmd"));
        QVERIFY(design);
        // A design with a current line, a step to undo and one to redo, and a line on the
        // clipboard: whatever an editor's key works on is there.
        auto prepare = [&] {
            design->LoadText(Utf8ToGbk("CLS(0);BOX(0,0,100,100,1);"));
            QTest::mouseClick(design->findChild<QAbstractButton*>("CBG_PS"), Qt::LeftButton);
            QTest::mouseClick(design->findChild<QAbstractButton*>("CBG_PL"), Qt::LeftButton);
            QTest::mouseClick(design->findChild<QAbstractButton*>("undo"), Qt::LeftButton);
            auto* list = design->findChild<QListWidget*>("cmdlist");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            QGuiApplication::clipboard()->setText("PS(1,1,1);");
        };

        auto press_all = [&](const char* round) {
            for (const Place& place : kPlaces) {
                for (QAction* a : keyed) {
                    const QString owner = OwnerWindow(a);
                    QWidget* window = f.main->Window(place.window);
                    QVERIFY2(window, place.window);
                    if (!owner.isEmpty() && owner != window->objectName()) continue;
                    for (const QKeySequence& keys : a->shortcuts()) {
                        f.main->Navigate(place.window);
                        if (std::string_view(place.window) == "editcmd") prepare();
                        QWidget* at = place.control ? window->findChild<QWidget*>(place.control) : window;
                        QVERIFY2(at, place.control);
                        at->setFocus();
                        QApplication::processEvents();
                        if (!a->isEnabled()) continue;
                        const QString what = QStringLiteral("%1 (%2) in %3/%4, %5")
                                                 .arg(a->objectName().isEmpty() ? a->text() : a->objectName(),
                                                      keys.toString(), place.window, place.control ? place.control : "",
                                                      round);
                        // A text box keeps the editing keys it claims for its own text (copy,
                        // cut and paste in the code line box); the key is then not the action's.
                        QKeyEvent claim(QEvent::ShortcutOverride, keys[0].key(), keys[0].keyboardModifiers());
                        claim.ignore();
                        QApplication::sendEvent(at, &claim);
                        if (claim.isAccepted()) {
                            const int before = fired[a];
                            QTest::keySequence(at, keys);
                            if (fired[a] != before) failed << what + " (claimed by the control, ran all the same)";
                            continue;
                        }
                        // A dialog the action opens is closed again.
                        QTimer::singleShot(0, [] {
                            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
                        });
                        const int before = fired[a];
                        QTest::keySequence(at, keys);
                        if (fired[a] != before + 1) failed << what;
                        pressed.insert(a);
                        // The window manager gives the frame the focus back after a dialog.
                        QApplication::setActiveWindow(f.main.get());
                        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
                    }
                }
            }
        };

        press_all("no project");
        f.OpenOffline("demo");
        press_all("project open");

        QVERIFY2(failed.isEmpty(), qPrintable("did not run once: " + failed.join("; ")));
        QStringList never;
        for (QAction* a : keyed)
            if (!pressed.count(a)) never << (a->objectName().isEmpty() ? a->text() : a->objectName());
        QVERIFY2(never.isEmpty(), qPrintable("never enabled where pressed: " + never.join(", ")));
    }
};

QTEST_MAIN(TestShortcuts)
#include "test_shortcuts.moc"
