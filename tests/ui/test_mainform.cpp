// The main window as a user meets it: the menus and their enabling, the working windows behind
// 'return', the status panel, start-up and the end of the program.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "core/hashtable.h"
#include "editors/ui/editcmd_form.h"
#include "flash/layout.h"
#include "flash/trom.h"
#include "frame_fixture.h"
#include "frame_helpers.h"
#include "shell/ui/status_bar.h"
#include "support/cli.h"
#include "ui/messages.h"

using namespace quelmo;
using namespace quelmo::test;
namespace fs = std::filesystem;

// Each slot builds its own test::Frame, or for the restore case a bare Tglobal with a Tmainform,
// and reaches the window only through object names, action names and label texts, so renaming an
// objectName in the window breaks these tests.
class TestMainForm : public QObject {
    Q_OBJECT
private slots:
    // --- menus ---

    void menuEntriesCarryTheirCaptionsAndShortcuts() {
        test::Frame f;
        // One expected menu entry; an empty shortcut means the action must carry none, since a
        // default QKeySequence compares equal only to an empty sequence.
        struct Entry {
            const char* name;
            const char* caption;
            QKeySequence shortcut;
        };
        for (const Entry& e : {Entry{"newprj", "create a new project file", QKeySequence("Ctrl+N")},
                               Entry{"loadprj", "open a project file", QKeySequence("Ctrl+O")},
                               Entry{"closeprj", "close current project", {}},
                               Entry{"saveprj", "Project file save", QKeySequence("Ctrl+S")},
                               Entry{"saveasprj", "save as project file", {}},
                               Entry{"exit", "exit", {}},
                               Entry{"p1", "project setup", {}},
                               Entry{"p3", "graphic setup", {}},
                               Entry{"p5", "assist design", {}},
                               Entry{"GIFJPG1", "GIF to JPG", {}},
                               Entry{"N18", "about", {}}}) {
            QAction* a = f.Action(e.name);
            // Checked before the action is used, so a missing entry fails with its name instead of
            // crashing the whole run.
            QVERIFY2(a, e.name);
            QCOMPARE(a->text(), QString(e.caption));
            QCOMPARE(a->shortcut(), e.shortcut);
        }
        // The about entry sits under three separator lines.
        const auto help = f.main->findChild<QMenu*>("help")->actions();
        // The count pins the help menu to exactly these four actions; a further entry fails here
        // even when the first three stay separators.
        QCOMPARE(help.size(), 4);
        for (int i = 0; i < 3; ++i) QVERIFY(help[i]->isSeparator());
    }

    void entriesOfWindowsNotBuiltAreAbsent() {
        // Windows not in the table have no entry; a menu left empty is not shown.
        ui::WindowTable t = ui::ProgramWindows();
        // These windows are cut from the program's window table; the menu actions checked below
        // must vanish with them.
        const std::vector<std::string> left_out = {"start", "commcon", "pjm", "sync", "fontedit", "sdstart", "pymb", "ccode"};
        // std::erase_if drops every table entry whose name is in left_out; a listed name that is
        // not in the table simply matches nothing.
        std::erase_if(t, [&](const ui::WindowEntry& e) {
            return std::find(left_out.begin(), left_out.end(), e.name) != left_out.end();
        });
        test::Frame without({}, t);
        for (const char* name : {"start", "c1", "c2", "c3", "p2", "p4", "F4", "C4", "N3"})
            QVERIFY2(!without.Action(name), name);
        // After the cut the connect menu is expected to be hidden, while the edit menu still
        // shows.
        QVERIFY(!without.main->findChild<QMenu*>("connect")->menuAction()->isVisible());
        QVERIFY(without.main->findChild<QMenu*>("edit")->menuAction()->isVisible());
        // With the whole table they are there.
        test::Frame f;
        for (const char* name : {"start", "c1", "c3"}) QVERIFY2(f.Action(name), name);
        QVERIFY(f.main->findChild<QMenu*>("connect")->menuAction()->isVisible());
    }

    void aModalWindowOfTheTableOpensFromItsEntry() {
        ui::WindowTable t = ui::ProgramWindows();
        // The trailing true on this entry is what the test relies on to keep "ccode" out of
        // Navigate and to open it through its menu entry instead.
        t.push_back({"ccode", [](ui::ShellHost&, QWidget* parent) {
                         auto* d = new QDialog(parent);
                         d->setObjectName("Tccodeform");
                         // The "show" command runs exec(), which blocks in a nested event loop
                         // until the dialog closes, so the close has to come from a timer set
                         // before the entry is chosen.
                         return ui::MadeWindow{d, {{"show", [d](const std::string&) { d->exec(); }}}, {}};
                     }, true});
        test::Frame f({}, t);
        QVERIFY(f.Action("C4"));
        // Not a sub-window: nothing switches to it by name.
        const QString before = Shown(*f.main);
        f.main->Navigate("ccode");
        QCOMPARE(Shown(*f.main), before);
        bool was_modal = false;
        // With a zero delay this fires inside exec()'s loop once the dialog is the active modal
        // widget; it records that and closes the dialog so f.Choose can return. If no dialog
        // opens, w is null and was_modal stays false.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            was_modal = w && w->objectName() == "Tccodeform";
            if (w) w->close();
        });
        QVERIFY(f.Choose("C4"));
        QVERIFY(was_modal);
    }

    void menuRulesFollowTheProjectAndTheConnection() {
        test::Frame f;
        // Reads the enabled state at the moment of the call, so each check sees the menus as last
        // refreshed.
        auto on = [&f](const char* name) { return f.Action(name)->isEnabled(); };
        // No project: create and open only; a connection made meanwhile reads 0 again.
        for (const char* name : {"newprj", "loadprj", "exit", "GIFJPG1", "N18"}) QVERIFY2(on(name), name);
        for (const char* name : {"closeprj", "saveprj", "saveasprj", "p1", "p3", "p5"}) QVERIFY2(!on(name), name);
        // The link change is followed by RefreshStatus before the state and the menus are read, as
        // in the offline step below.
        f.main->State().Link().SetConnection(ConnectionState::Connected);
        f.main->RefreshStatus();
        QCOMPARE(f.main->State().Connection(), ConnectionState::NotConnected);
        QVERIFY(!on("p1"));

        // A project open but not connected: the file entries, no editing.
        QVERIFY(f.main->State().CreateProject("demo", f.root / "demo.gpu"));
        for (const char* name : {"closeprj", "saveprj", "saveasprj"}) QVERIFY2(on(name), name);
        // With a project open, new and open are off as well as the edit entries.
        for (const char* name : {"newprj", "loadprj", "p1", "p3", "p5"}) QVERIFY2(!on(name), name);

        // Offline editing: the edit entries come on.
        f.main->State().Link().SetConnection(ConnectionState::Offline);
        f.main->RefreshStatus();
        // Unlike Connected with no project, Offline with a project open is kept by the refresh.
        QCOMPARE(f.main->State().Connection(), ConnectionState::Offline);
        for (const char* name : {"p1", "p3", "p5"}) QVERIFY2(on(name), name);
    }

    // --- navigation ---

    void returnWalksBackThroughTheHistory() {
        test::Frame f;
        // The edit entries need a project in offline editing, which
        // menuRulesFollowTheProjectAndTheConnection shows; OpenOffline brings the frame there.
        f.OpenOffline();
        auto* ret = Return(*f.main);
        QVERIFY(!ret->isEnabled());
        // A, B, C: project setup, graphic setup, assist design.
        for (const char* entry : {"p1", "p3", "p5"}) QVERIFY(f.Choose(entry));
        // Three choices leave three steps behind: start, project setup and graphic setup.
        QCOMPARE(Shown(*f.main), QString("Teditcmdform"));
        QVERIFY(ret->isEnabled());

        // Each click goes back one step, in the reverse order of choosing.
        QTest::mouseClick(ret, Qt::LeftButton);
        QCOMPARE(Shown(*f.main), QString("Tpicform"));
        QTest::mouseClick(ret, Qt::LeftButton);
        QCOMPARE(Shown(*f.main), QString("Tprjiniform"));
        QTest::mouseClick(ret, Qt::LeftButton);
        QCOMPARE(f.main->CurrentWindow(), std::string("start"));
        // Depth 0 is where the return button turns off.
        QCOMPARE(f.main->History().Depth(), 0);
        QVERIFY(!ret->isEnabled());
        // At depth 0 nothing more happens.
        f.main->Return();
        // A return at depth 0 leaves the shown window as it is.
        QCOMPARE(f.main->CurrentWindow(), std::string("start"));
    }

    void startPageResetsTheHistory() {
        test::Frame f({}, WithStartPage());
        f.OpenOffline();
        for (const char* entry : {"p1", "p3", "p5"}) QVERIFY(f.Choose(entry));
        // Choosing start empties the history instead of pushing a step, so the depth is 0 after
        // the three earlier entries.
        QVERIFY(f.Choose("start"));
        QCOMPARE(Shown(*f.main), QString("Tstartform"));
        QCOMPARE(f.main->History().Depth(), 0);
        auto* ret = Return(*f.main);
        QVERIFY(!ret->isEnabled());
        f.main->Return();
        QCOMPARE(Shown(*f.main), QString("Tstartform"));
        // From the start page the chain begins again.
        QVERIFY(f.Choose("p3"));
        // From the start page one choice gives one step, and one click leads back to it.
        QTest::mouseClick(ret, Qt::LeftButton);
        QCOMPARE(Shown(*f.main), QString("Tstartform"));
    }

    // The start page's 'auto search' shows the connection window once: 'return' leads straight
    // back to the start page.
    void autoSearchFromTheStartPageIsOneStepInTheHistory() {
        test::Frame f;
        // The ports are pointed at an empty temporary folder, so the search finds no device and
        // ends on the log line compared below.
        QTemporaryDir no_devices;
        f.main->State().Ports().SetRoot(no_devices.path().toStdString());
        QVERIFY(f.main->State().CreateProject("demo", f.root / "demo.gpu"));
        QVERIFY(f.Choose("start"));
        QTest::mouseClick(Button(*f.main->Window("start"), "autosearch"), Qt::LeftButton);
        QCOMPARE(f.main->CurrentWindow(), std::string("commcon"));
        QVERIFY(f.main->State().Link().ConnectionLog().back() == "没有发现串口屏!");
        // The connection window was pushed once, with only the start page beneath it.
        QCOMPARE(f.main->History().Depth(), 1);
        QTest::mouseClick(Return(*f.main), Qt::LeftButton);
        QCOMPARE(f.main->CurrentWindow(), std::string("start"));
    }

    void returnAsksBeforeDroppingAnEditedDesign() {
        test::Frame f;
        f.OpenOffline();
        QVERIFY(f.Choose("p1"));
        QVERIFY(f.Choose("p5"));
        // A palette button adds a line and opens it for editing.
        auto* box = f.main->findChild<QAbstractButton*>("CBG_BOXF");
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        auto* ret = Return(*f.main);

        // The Responder answers the program's questions in the order given and records each box
        // shown: the first answer, false, keeps the design; the second, true, drops it.
        ui::Responder r;
        r.answers = {false, true};
        QTest::mouseClick(ret, Qt::LeftButton);
        // The first question was turned down, so the assist editor stays shown.
        QCOMPARE(Shown(*f.main), QString("Teditcmdform"));
        QTest::mouseClick(ret, Qt::LeftButton);
        // The second was accepted, so return goes back past the design to project setup.
        QCOMPARE(Shown(*f.main), QString("Tprjiniform"));
        QCOMPARE(r.boxes.size(), size_t(2));
        QCOMPARE(r.boxes[0].kind, ui::Box::Question);
        QCOMPARE(r.boxes[0].title, QString::fromUtf8("系统提示"));
        QCOMPARE(r.boxes[0].text, QString::fromUtf8(ui::main_text::kDropDesign));

        // A design loaded as it stands asks nothing.
        qobject_cast<ui::Teditcmdform*>(f.main->Window("editcmd"))->LoadText("CLS(2);");
        QVERIFY(f.Choose("p5"));
        QTest::mouseClick(ret, Qt::LeftButton);
        // After LoadText the design counts as unedited, so no third box appears.
        QCOMPARE(r.boxes.size(), size_t(2));
        QCOMPARE(Shown(*f.main), QString("Tprjiniform"));
    }

    // --- status panel ---

    void flashBarIsDrawnPixelForPixel() {
        // One flag per column; set flags draw red, the others white.
        std::array<bool, 512> columns{};
        columns[0] = columns[511] = columns[100] = true;
        const QImage bar = ui::StatusBarPanel::DrawFlashBar(columns);
        // 512 columns plus a one-pixel border on each side give a width of 514; the border takes
        // rows 0 and 21 of the 22.
        QCOMPARE(bar.size(), QSize(514, 22));
        const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
        // Corners, a point on the top edge and one on the left edge all belong to the black
        // border.
        for (const QPoint p : {QPoint(0, 0), QPoint(513, 0), QPoint(0, 21), QPoint(513, 21), QPoint(200, 0), QPoint(0, 10)})
            QCOMPARE(bar.pixel(p), black);
        // Column i is drawn at x = i + 1 inside the left border: flags 0, 100 and 511 land on x 1,
        // 101 and 512, red from y 2 to 18 with white at y 1 and 19.
        for (int x : {1, 101, 512}) {
            QCOMPARE(bar.pixel(x, 1), white);
            for (int y = 2; y <= 18; ++y) QCOMPARE(bar.pixel(x, y), red);
            QCOMPARE(bar.pixel(x, 19), white);
        }
        // x 2 is column 1, unset, and stays white from y 1 to 20 with no red at all.
        for (int y = 1; y <= 20; ++y) QCOMPARE(bar.pixel(2, y), white);
    }

    void statusPanelShowsTheConnectionAndTheFlash() {
        test::Frame f;
        QCOMPARE(LabelText(*f.main, "Label1"), QString::fromUtf8("串口屏未连接!"));
        QCOMPARE(LabelText(*f.main, "Label2"), QString());
        QCOMPARE(LabelText(*f.main, "Label4"), QString("8M"));
        QCOMPARE(LabelText(*f.main, "Label5"), QString("16M"));
        // The bar shows the image just built from the base image: data at the start, erased at the end.
        auto* romimg = Bar(*f.main, "StatusPanel").findChild<QLabel*>("romimg");
        // Converted to RGB32 so its pixels can be compared with the bar drawn afresh from the same
        // columns.
        const QImage shown = romimg->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, ui::StatusBarPanel::DrawFlashBar(FlashBarColumns(f.g->Rom())));
        // x 1 is column 0, which holds data; x 512 is column 511, which is erased.
        QCOMPARE(shown.pixel(1, 10), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(512, 10), qRgb(255, 255, 255));

        f.OpenOffline();
        // The device fields are set directly; a click on Button1 of the status panel brings them
        // into the labels.
        f.g->Rom().Device().ScreenWidth = 480;
        f.g->Rom().Device().ScreenHeight = 272;
        f.g->Rom().Device().MemorySize = 8;
        QTest::mouseClick(Button(Bar(*f.main, "StatusPanel"), "Button1"), Qt::LeftButton);
        QCOMPARE(LabelText(*f.main, "Label1"), QString::fromUtf8("非连线编辑"));
        QCOMPARE(LabelText(*f.main, "Label2"), QString::fromUtf8("分辨率: 480X272   内存:8M"));
        // With MemorySize 8, Label5 reads 8M and Label4 half of it, 4M, the same ratio as the 16M
        // and 8M shown before.
        QCOMPARE(LabelText(*f.main, "Label4"), QString("4M"));
        QCOMPARE(LabelText(*f.main, "Label5"), QString("8M"));
        QCOMPARE(LabelText(*f.main, "gcname"),
                 QString::fromStdString("demo(" + (f.root / "demo.gpu").string() + ")"));
    }

    // --- start-up and the end of the program ---

    void firstRunCreatesTheWorkspace() {
        QTemporaryDir dir;
        // An empty temporary folder as the root counts as a first run: the frame creates temp/pic
        // and shows the start window.
        const fs::path root = dir.path().toStdString();
        test::Frame f(root);
        QVERIFY(fs::is_directory(root / "temp" / "pic"));
        QVERIFY(!f.main->State().Project().State().IsOpen());
        QVERIFY(f.Action("newprj")->isEnabled());
        QVERIFY(f.Action("loadprj")->isEnabled());
        QCOMPARE(f.main->CurrentWindow(), std::string("start"));
    }

    void aWorkspaceWithoutSettingsOpensNothing() {
        QTemporaryDir dir;
        const fs::path root = dir.path().toStdString();
        // Only temp exists: start-up creates no temp/pic and, with no settings, opens no project.
        fs::create_directories(root / "temp");
        test::Frame f(root);
        QVERIFY(!fs::exists(root / "temp" / "pic"));
        QVERIFY(!f.main->State().Project().State().IsOpen());
        QVERIFY(!f.Action("closeprj")->isEnabled());
    }

    void theProjectLeftOpenIsRestoredWithItsImageBuilt() {
        QTemporaryDir dir;
        const fs::path root = dir.path().toStdString();
        {
            // The inner scope ends this frame, and with it the program's life, before a fresh
            // Tglobal reads the same root; the page and BTL set below reach the disk only through
            // that end.
            test::Frame f(root);
            f.OpenOffline("kept");
            // A page and a setting that only the running program knows: the end of life saves them.
            f.g->Settings().SetValue("pgcn0", "CLS(5);");
            f.main->State().Project().State().BTL = 3;
        }
        // Built directly and never shown, to prove the restore and the image build happen during
        // construction.
        Tglobal g(root);
        ui::Tmainform main(g);
        QVERIFY(!main.isVisible());
        QVERIFY(main.State().Project().State().IsOpen());
        QCOMPARE(main.State().Project().State().Name, std::string("kept"));
        QCOMPARE(main.State().Project().State().BTL, 3);
        QCOMPARE(LabelText(main, "gcname"),
                 QString::fromStdString("kept(" + (root / "kept.gpu").string() + ")"));
        // The page table holds the page before the window is ever shown.
        const char* slot = reinterpret_cast<const char*>(g.Rom().Image() + flash::kPageTable);
        // The string keeps every byte of the slot, zeros included, so find searches the whole slot
        // instead of stopping at the first zero byte.
        QVERIFY(std::string(slot, flash::kPageSlotSize).find("CLS(5);") != std::string::npos);
    }

    void exitAndClosingSetTheStopFlag() {
        test::Frame f;
        f.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
        QVERIFY(f.Choose("exit"));
        QVERIFY(f.main->State().StopRequested());
        // Exit both raises the stop flag and hides the window.
        QVERIFY(!f.main->isVisible());

        test::Frame g;
        g.main->show();
        // close() returns true only when the close was accepted, so the window did not refuse it.
        QVERIFY(g.main->close());
        QVERIFY(g.main->State().StopRequested());
    }

    // Every working window in the frame at both screen sizes: the frame's bars stay whole and
    // apart. With QUELMO_SHOTS naming a folder, the pictures are kept there to be looked at.
    void framesLayOutAtBothScreenSizes_data() {
        // One row per screen size; each row runs the whole slot with a fresh frame.
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    void framesLayOutAtBothScreenSizes() {
        QFETCH(QSize, size);
        test::Frame f;
        f.OpenOffline("demo");
        f.main->resize(size);
        const QString shots = qEnvironmentVariable("QUELMO_SHOTS");
        for (const ui::WindowEntry& e : ui::ProgramWindows()) {
            // Modal windows are skipped: their "show" runs exec(), which would block this loop.
            if (e.modal) continue;
            const char* window = e.name.c_str();
            f.main->Navigate(e.name);
            // Lets the layout from the resize and the navigation settle before the grab.
            QApplication::processEvents();
            const QImage shot = f.main->grab().toImage();
            QCOMPARE(shot.size(), size);
            if (!shots.isEmpty())
                shot.save(QStringLiteral("%1/main_%2_%3x%4.png").arg(shots, window).arg(size.width()).arg(size.height()));
            // Maps a widget's top-left corner into main window coordinates, so rectangles of
            // widgets at different depths can be compared.
            auto rectOf = [&f](QWidget* w) { return QRect(w->mapTo(f.main.get(), QPoint(0, 0)), w->size()); };
            QWidget& panel = Bar(*f.main, "StatusPanel");
            const QRect top = rectOf(&Bar(*f.main, "topbar"));
            const QRect mdi = rectOf(f.main->findChild<QWidget*>("mdi"));
            const QRect bottom = rectOf(&panel);
            // The top bar must end before the mdi area, and the mdi area before the status panel.
            QVERIFY(!top.intersects(mdi) && !mdi.intersects(bottom));
            for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "romimg", "Button1"}) {
                QWidget* w = panel.findChild<QWidget*>(name);
                // Each status panel control must lie wholly inside the main window at this size;
                // one cut off an edge fails with its name.
                QVERIFY2(f.main->rect().contains(rectOf(w)), name);
            }
            // The flash bar is shown at its own size, pixel for pixel.
            QCOMPARE(panel.findChild<QLabel*>("romimg")->size(), QSize(514, 22));
            // The working window fills the space between the bars.
            QWidget* shown = f.main->Window(window);
            // The working window's height must come within 40 pixels of the mdi area's.
            QVERIFY(rectOf(shown).height() > mdi.height() - 40);
        }
    }
};

// QTEST_MAIN builds the QApplication that the widgets need; the moc include follows because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(TestMainForm)
#include "test_mainform.moc"

