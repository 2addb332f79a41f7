// The assist design editor's screen as the module's touch panel, by clicking: pressed and up
// looks, page jumps against the command line's page pictures, the input buffer in the touch
// log, the way back, and the design exactly as it was after the preview; the batch editor's
// "preview page".
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include "design_fixture.h"
#include "editors/ui/pjm_form.h"
#include "frame_fixture.h"
#include "support/cli.h"
#include "support/flash_pictures.h"

using namespace quelmo;
using namespace quelmo::test;

namespace {

std::vector<uint32_t> Pixels(const Framebuffer& fb) {
    std::vector<uint32_t> out;
    for (int y = 0; y < fb.height; ++y) out.insert(out.end(), fb.Row(y), fb.Row(y) + fb.width);
    return out;
}

struct Preview : Editor {
    Tgd& Gd() { return host.g.Cmd().Screen(); }
    void Press(QPoint p) { QTest::mousePress(Lcd(), Qt::LeftButton, {}, At(p)); }
    void Release(QPoint p) { QTest::mouseRelease(Lcd(), Qt::LeftButton, {}, At(p)); }
    void Tap(QPoint p) {
        Press(p);
        Release(p);
    }
    QStringList Log() {
        QStringList lines;
        auto* log = Child<QListWidget>("touchlog");
        for (int r = 0; r < log->count(); ++r) lines << log->item(r)->text();
        return lines;
    }
};

}  // namespace

class TestTouchPreview : public QObject {
    Q_OBJECT
private slots:
    void aButtonShowsItsPressedLookWhileHeld() {
        Preview e;
        e.Load("BTN(1,10,10,60,40,1,65);");
        e.Click("preview");
        QVERIFY(e.form.Previewing());
        QVERIFY(e.Child<QWidget>("touchlog")->isVisible());
        const std::vector<uint32_t> up = Pixels(e.Lcd()->View());
        // The design's frames and labels are not part of the module's screen.
        QVERIFY(e.Lcd()->View().At(11, 11) != kLabel);
        QVERIFY(e.Lcd()->View().At(10, 10) != e.Gd().Colour(18));

        e.Press({30, 25});
        const Framebuffer fb = e.Lcd()->View();
        const uint32_t pressed = e.Gd().Colour(18);
        for (QPoint p : {QPoint(10, 10), QPoint(60, 40), QPoint(35, 10), QPoint(10, 25)})
            QVERIFY2(fb.At(p.x(), p.y()) == pressed, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        QCOMPARE(fb.At(30, 25), kBlack);
        QCOMPARE(e.Lcd()->Image().pixel(10, 10), pressed);  // the view shows what the screen holds
        e.Release({30, 25});
        QVERIFY(Pixels(e.Lcd()->View()) == up);
        QCOMPARE(e.Log(), QStringList{"zone 1, key 65: 'A', input \"A\""});

        // Released off the zone: the up look, and the key code does nothing.
        e.Press({30, 25});
        e.Release({200, 200});
        QVERIFY(Pixels(e.Lcd()->View()) == up);
        QCOMPARE(e.Log().last(), QString("zone 1, key 65: released outside, nothing"));
    }

    void characterCodesBuildTheInputInTheLog() {
        Preview e;
        e.Load("BTN(1,0,0,20,20,1,65);BTN(2,30,0,50,20,1,66);BTN(3,60,0,80,20,1,1);");
        e.Click("preview");
        e.Tap({10, 10});
        e.Tap({40, 10});
        QCOMPARE(e.Log(), (QStringList{"zone 1, key 65: 'A', input \"A\"", "zone 2, key 66: 'B', input \"AB\""}));
        QVERIFY(e.Child<QLabel>("touchinput")->text().contains("\"AB\""));
        e.Tap({70, 10});
        QCOMPARE(e.Log().last(), QString("zone 3, key 1: back, input \"A\""));
        // A new preview starts with an empty log and buffer.
        e.Click("preview");
        e.Click("preview");
        QVERIFY(e.Log().isEmpty());
        QVERIFY(e.Child<QLabel>("touchinput")->text().contains("\"\""));
    }

    void aPictureButtonShowsItsSlotsDownPart() {
        Preview e;
        PutPicture(e.host.g.Rom(), 3, 40, 40, 0x110000);
        // Slot 1 up with the picture at (0, 0), slot 2 down with it at (2, 3).
        e.Load("BPIC(1,0,0,3,1);BPIC(2,2,3,3,1);PBTN(2,10,20,10,8,1,2,66);");
        e.Click("preview");
        const std::vector<uint32_t> up = Pixels(e.Lcd()->View());
        QCOMPARE(e.Lcd()->View().At(10, 20), PictureRgb(10, 20));
        e.Press({12, 22});
        const Framebuffer fb = e.Lcd()->View();
        for (int x = 10; x < 20; ++x)
            for (int y = 20; y < 28; ++y) QCOMPARE(fb.At(x, y), PictureRgb(x - 2, y - 3));
        e.Release({12, 22});
        QVERIFY(Pixels(e.Lcd()->View()) == up);
    }

    void anIconJumpsToTheStoredPageAsTheCommandLineDrawsIt() {
        Preview e;
        QVERIFY(e.host.OpenProject());
        AppState& state = e.host.State();
        state.Pages().Choose(2);
        QVERIFY(state.SavePage("CLS(4);BOXF(20,20,120,80,5);CIRF(200,120,30,7);PL(0,0,300,200,2);BTN(1,0,0,30,30,1,65);",
                               "three"));
        PutPicture(e.host.g.Rom(), 11, 40, 4, 0x100000);  // four icons of 10 x 4 across
        e.Load("TICN(11,4,1);BICN(1,100,100,1,2,131);BOXF(0,0,50,50,3);");
        e.Click("preview");
        const std::vector<uint32_t> design = Pixels(e.Lcd()->View());
        e.Tap({103, 102});
        QCOMPARE(e.Log(), QStringList{"zone 1, key 131: page 3"});
        QVERIFY(e.Child<QLabel>("touchinput")->text().startsWith("page 3"));

        const Framebuffer fb = e.Lcd()->View();
        TempDir out;
        const auto run = RunQuelmo({"--workdir", e.host.g.Workdir().string(), "page", "render", "--out-dir",
                                    out.path().string(), "--size", std::to_string(fb.width) + "x" + std::to_string(fb.height)});
        QVERIFY2(run.exit_code == 0, run.err.c_str());
        PixelBuffer page3 = ReadPng(out.path() / "page3.png");
        QCOMPARE(page3.width(), fb.width);
        QVERIFY(Pixels(fb) == page3.pixels());
        QVERIFY(Pixels(fb) != design);

        // The stored page's own zone works there too; Escape returns to the design.
        e.Tap({10, 10});
        QCOMPARE(e.Log().last(), QString("zone 1, key 65: 'A', input \"A\""));
        QVERIFY(e.Child<QWidget>("back")->isEnabled());
        QTest::keyClick(e.Lcd(), Qt::Key_Escape);
        QVERIFY(Pixels(e.Lcd()->View()) == design);
        QVERIFY(!e.Child<QWidget>("back")->isEnabled());
        // The back button does the same after another jump.
        e.Tap({103, 102});
        QTest::mouseClick(e.Child<QPushButton>("back"), Qt::LeftButton);
        QVERIFY(Pixels(e.Lcd()->View()) == design);
    }

    void leavingThePreviewGivesTheDesignBackExactly() {
        Preview e;
        e.host.OpenProject();
        e.host.State().Pages().Choose(1);
        QVERIFY(e.host.State().SavePage("CLS(9);SCC(5,31);", "two"));
        e.Load("SCC(3,2016);SBC(3);BTN(1,10,10,60,40,1,130);");
        e.Click("CBG_BOX");
        e.ClickLine(0);
        const DesignShown before = Shown(e.form);
        const int steps = e.form.UndoStack()->count(), index = e.form.UndoStack()->index();
        QVERIFY(e.form.DesignDirty());
        const std::vector<uint32_t> screen = Pixels(e.Lcd()->View());
        const uint32_t colour3 = e.Gd().Colour(3), colour5 = e.Gd().Colour(5);
        const int background = e.Gd().BackgroundNumber();

        e.Click("preview");
        e.Tap({30, 25});  // page 2: other colours and background
        QCOMPARE(e.Log(), QStringList{"zone 1, key 130: page 2"});
        QVERIFY(e.Gd().Colour(5) != colour5);
        // Nothing edits the design meanwhile: the palette is off, and so is undo.
        QVERIFY(!e.Child<QWidget>("CBG_BOX")->isEnabled());
        QTest::keyClick(e.Lcd(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Shown(e.form), before);

        e.Click("preview");
        QVERIFY(!e.form.Previewing());
        QVERIFY(!e.Child<QWidget>("touchlog")->isVisible());
        QCOMPARE(Shown(e.form), before);
        QCOMPARE(e.form.UndoStack()->count(), steps);
        QCOMPARE(e.form.UndoStack()->index(), index);
        QVERIFY(e.form.DesignDirty());
        QVERIFY(Pixels(e.Lcd()->View()) == screen);
        QCOMPARE(e.Gd().Colour(3), colour3);
        QCOMPARE(e.Gd().Colour(5), colour5);
        QCOMPARE(e.Gd().BackgroundNumber(), background);
        // Editing goes on as before: undo takes the box back, the frames are drawn.
        QVERIFY(e.Child<QWidget>("undo")->isEnabled());
        QVERIFY(e.Child<QWidget>("CBG_BOX")->isEnabled());
        QTest::mouseClick(e.Child<QToolButton>("undo"), Qt::LeftButton);
        QCOMPARE(e.form.Lines().size(), size_t{3});
        e.Drag({30, 25}, {40, 35});
        QCOMPARE(U(e.form.Lines()[2]), QString("BTN(1,20,20,70,50,1,130)"));
    }

    void theBatchEditorPreviewsTheChosenStoredPage() {
        Frame f;
        f.OpenOffline();
        AppState& state = f.main->State();
        state.Pages().Choose(4);
        QVERIFY(state.SavePage("BTN(1,0,0,20,20,1,66);", "five"));
        f.main->Navigate("pjm");
        QWidget* pjm = f.main->Window("pjm");
        auto* list = pjm->findChild<QListWidget*>("plist");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
        QTest::mouseClick(pjm->findChild<QPushButton*>("previewpage"), Qt::LeftButton);
        auto* editor = qobject_cast<ui::Teditcmdform*>(f.main->Window("editcmd"));
        QVERIFY(editor && editor->isVisible());
        QVERIFY(editor->Previewing());
        QVERIFY(editor->findChild<QLabel*>("touchinput")->text().startsWith("page 5"));
        // The page's own zone, touched on the editor's screen.
        ui::ScreenView* lcd = editor->Screen();
        const int s = lcd->Scale();
        QTest::mouseClick(lcd, Qt::LeftButton, {}, QPoint(5 * s, 5 * s));
        QCOMPARE(editor->findChild<QListWidget*>("touchlog")->item(0)->text(), QString("zone 1, key 66: 'B', input \"B\""));
        // The design the editor held is untouched: importing leaves the preview.
        QVERIFY(f.main->RunAction("editcmd.import"));
        QVERIFY(!editor->Previewing());
    }
};

QTEST_MAIN(TestTouchPreview)
#include "test_touch_preview.moc"
