// The assist design editor as a user meets it: palette buttons, the code lines, typing in the
// line box, the parameter grid and its choosers, statement groups, the line tools and the C
// code, command files, and the editor in the frame.
#include <QtTest>

#include "design_fixture.h"
#include "frame_fixture.h"
#include "support/picture_files.h"

using namespace quelmo;
using namespace quelmo::test;
namespace fs = std::filesystem;

class TestEditCmd : public QObject {
    Q_OBJECT
private slots:
    void paletteShowsTheCatalogueWithTwoCategoriesOpen() {
        Editor e;
        QVERIFY(e.Child<QWidget>("CBG_commands0")->isVisible());
        QVERIFY(e.Child<QWidget>("CBG_commands1")->isVisible());
        QVERIFY(!e.Child<QWidget>("CBG_commands2")->isVisible());
        QVERIFY(!e.Child<QWidget>("CBG_commands8"));  // a category without commands has no group
        auto* boxes = e.Child<QWidget>("CBG_commands0");
        QStringList captions;
        for (auto* b : boxes->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) captions << b->text();
        QCOMPARE(captions, (QStringList{"清屏:CLS", "空心方框:BOX", "实心方框:BOXF", "画园:CIR", "画实心园:CIRF", "画点:PS",
                                        "画线:PL", "圆角空心方框:CBOX", "圆角实心方框:CBOF"}));
        // A collapsed category opens on its header.
        QTest::mouseClick(e.Child<QToolButton>("CBG_category2"), Qt::LeftButton);
        QVERIFY(e.Child<QWidget>("CBG_commands2")->isVisible());
    }

    void paletteButtonsAddFramedLines() {
        Editor e;
        e.host.g.Rom().Device().ScreenWidth = 320;
        e.Click("CBG_CLS");
        e.Click("CBG_BOX");
        QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", "BOX(0,0,100,100,1)"}));
        QCOMPARE(e.form.CurrentLine(), 1);
        QCOMPARE(e.Child<QLineEdit>("cmdedit")->text(), QString("BOX(0,0,100,100,1)"));
        QCOMPARE(e.Grid("x2"), QString("100"));
        // The selected frame is red, with its label on cyan in the corner; CLS has no frame.
        const Framebuffer fb = e.Lcd()->View();
        QCOMPARE(fb.At(100, 50), kRedPen);
        QCOMPARE(fb.At(50, 100), kRedPen);
        QCOMPARE(fb.At(1, 1), kLabel);
        QCOMPARE(fb.At(150, 150), kBlack);
        QCOMPARE(e.form.Frame(0).type, 3);

        // A second box becomes the current line: the first frame turns white.
        e.Click("CBG_BOXF");
        QCOMPARE(e.form.CurrentLine(), 2);
        QCOMPARE(e.Lcd()->View().At(100, 50), kRedPen);  // BOXF's red frame lies over it
        e.ClickLine(1);
        QCOMPARE(e.form.CurrentLine(), 1);
        e.Load("BOX(10,10,60,60,1);BOX(100,10,150,60,1);");
        e.ClickLine(0);
        QCOMPARE(e.Lcd()->View().At(60, 30), kRedPen);
        QCOMPARE(e.Lcd()->View().At(150, 30), kWhitePen);
        QVERIFY(e.form.DesignDirty());
    }

    void typingInTheLineBoxRewritesTheLine() {
        Editor e;
        e.Load("BOX(0,0,100,100,1);PS(0,0,1);");
        e.ClickLine(0);
        auto* edit = e.Child<QLineEdit>("cmdedit");
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, "BOX(10,20,60,40,2)");
        QCOMPARE(Lines(e.form), (QStringList{"BOX(10,20,60,40,2)", "PS(0,0,1)"}));
        QCOMPARE(e.Child<QListWidget>("cmdlist")->item(0)->text(), QString("BOX(10,20,60,40,2)"));
        QCOMPARE(e.Grid("y1"), QString("20"));
        QCOMPARE(e.Lcd()->View().At(60, 30), kRedPen);
        QCOMPARE(e.Lcd()->View().At(100, 50), kBlack);  // the old frame is gone
        // The whole typing session on one line is one undo step.
        QCOMPARE(e.form.UndoStack()->count(), 1);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Lines(e.form), (QStringList{"BOX(0,0,100,100,1)", "PS(0,0,1)"}));
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Lines(e.form), (QStringList{"BOX(10,20,60,40,2)", "PS(0,0,1)"}));
    }

    void theGridWorksInScreenCoordinatesUnderAnOffset() {
        // After SXY(100,0) the box is drawn 100 pixels right: the grid shows where it is drawn
        // and a change in the grid, like a drag, keeps the statement's own coordinates.
        Editor e;
        e.Load("BOX(1,1,5,5,1);SXY(100,0);BOX(10,10,20,20,1);");
        QCOMPARE(Lines(e.form).at(1), QString("[SXY(100,0);BOX(10,10,20,20,1);]"));
        e.form.LoadText("SXY(100,0)");  // a lone offset line, as the palette adds it
        e.Click("CBG_BOX");
        e.ClickLine(1);
        QCOMPARE(e.Grid("x1"), QString("100"));
        e.TypeInGrid("y2", "50");
        QCOMPARE(Lines(e.form).at(1), QString("BOX(0,0,100,50,1)"));
        e.ClickLine(0);
        e.ClickLine(1);
        QCOMPARE(e.Grid("x1"), QString("100"));
        e.Drag(QPoint(150, 20), QPoint(160, 30));
        QCOMPARE(Lines(e.form).at(1), QString("BOX(10,10,110,60,1)"));
    }

    void theGridRebuildsTheLine() {
        Editor e;
        e.Load("DS16(5,6,'ab',1);");
        e.ClickLine(0);
        QCOMPARE(e.Grid("str"), QString("ab"));
        e.TypeInGrid("str", "x y");
        QCOMPARE(Lines(e.form), QStringList{"DS16(5,6,'x y',1,0)"});
        QCOMPARE(e.Child<QLineEdit>("cmdedit")->text(), QString("DS16(5,6,'x y',1,0)"));
        QCOMPARE(e.form.UndoStack()->count(), 1);
        // A value that leaves the line as it is makes no step.
        e.TypeInGrid("str", "x y");
        QCOMPARE(Lines(e.form), QStringList{"DS16(5,6,'x y',1,0)"});
        QCOMPARE(e.form.UndoStack()->count(), 1);
    }

    void choosersSetTheirRow() {
        Editor e;
        // Three pictures in the flash folder; the third is picture 3.
        fs::create_directories(e.host.g.Workspace() / "pic");
        for (int n = 1; n <= 3; ++n) test::WriteJpeg(e.host.g.Workspace() / "pic" / (std::to_string(n) + ".jpg"), test::Solid(8, 8, 0, 0, 255));
        // Page 2 is named "menu".
        e.host.g.Settings().SetValue("page1", "menu");
        e.host.State().Pages().Rebuild();
        e.Load("SCC(5,2016);PIC(0,0,1);BTN(1,10,10,110,110,3,0);BOX(0,0,9,9,1);");

        e.ClickLine(1);
        QVERIFY(e.Choose("pn", e.form.PictureChooser(), "pic2"));
        QCOMPARE(Lines(e.form).at(1), QString("PIC(0,0,3)"));
        QCOMPARE(e.form.PictureChooser()->Count(), 3);
        // Each button shows its picture in the middle and "n(n.jpg)" in its corner.
        auto* third = e.form.PictureChooser()->findChild<QToolButton*>("pic2");
        QCOMPARE(third->toolTip(), QString("3.jpg"));
        const QImage shown = third->grab().toImage();
        const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        QVERIFY2(middle.blue() > 200 && middle.red() < 50 && middle.green() < 50, qPrintable(middle.name()));

        e.ClickLine(2);
        QVERIFY(e.Choose("asc", e.form.KeyChooser(), "psel0"));
        QCOMPARE(Lines(e.form).at(2), QString("BTN(1,10,10,110,110,3,129)"));
        QVERIFY(e.Choose("asc", e.form.KeyChooser(), "asc65"));
        QCOMPARE(Lines(e.form).at(2), QString("BTN(1,10,10,110,110,3,65)"));
        QVERIFY(e.Choose("asc", e.form.KeyChooser(), "ctrl13"));
        QCOMPARE(Lines(e.form).at(2), QString("BTN(1,10,10,110,110,3,13)"));
        QCOMPARE(e.form.KeyChooser()->findChild<QToolButton*>("psel1")->text(), QString("2:menu"));

        // The colour chooser shows the palette as SCC left it: swatch 5 in the new colour.
        e.ClickLine(3);
        const QColor scc = QColor::fromRgb(Tgd::ModuleToDesktop(2016));
        QVERIFY(e.Choose("c", e.form.ColourChooser(), "color5"));
        QCOMPARE(Lines(e.form).at(3), QString("BOX(0,0,9,9,5)"));
        const QImage swatch = e.form.ColourChooser()->findChild<QToolButton*>("color5")->grab().toImage();
        QCOMPARE(swatch.pixelColor(swatch.width() / 2 + 8, swatch.height() / 2), scc);

        // Closing a chooser any other way changes nothing.
        QVERIFY(!e.Choose("c", e.form.ColourChooser(), "no such button"));
        QCOMPARE(Lines(e.form).at(3), QString("BOX(0,0,9,9,5)"));
        QCOMPARE(e.form.UndoStack()->count(), 5);
    }

    void theDesktopColourDialogGivesAModuleColour() {
        Editor e;
        e.Load("SCC(1,0);");
        e.ClickLine(0);
        ui::Responder answers;
        answers.colours = {QColor(255, 0, 0), QColor(0, 255, 0)};
        // Entering the grid (here through the chooser button itself) makes it the active
        // editor: the line is rebuilt.
        auto* ve = e.Child<QTableWidget>("ve");
        QTest::mouseClick(qobject_cast<QToolButton*>(ve->cellWidget(1, 2)), Qt::LeftButton);
        QCOMPARE(Lines(e.form), QStringList{"SCC(1,63488)"});
        // After a colour number is chosen the grid is no longer the active editor: the next
        // desktop colour shows in the grid but leaves the line.
        QVERIFY(e.Choose("c", e.form.ColourChooser(), "color5"));
        QCOMPARE(Lines(e.form), QStringList{"SCC(5,63488)"});
        QTest::mouseClick(qobject_cast<QToolButton*>(ve->cellWidget(1, 2)), Qt::LeftButton);
        QCOMPARE(e.Grid("color"), QString::number(0x07E0));
        QCOMPARE(Lines(e.form), QStringList{"SCC(5,63488)"});
    }

    void importGroupsTheOffsetStatements() {
        Editor e;
        e.host.State().Edit().SetText(Utf8ToGbk("CLS(0); SXY(10,20);\r\n DS16(0,0,'a;b',1);\r\nSXY(0,0); BOX(0,0,9,9,1);"));
        e.form.findChild<QPushButton*>("Button11")->click();
        QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", "[SXY(10,20);DS16(0,0,'a;b',1);SXY(0,0);]", "BOX(0,0,9,9,1)"}));
        QVERIFY(!e.form.DesignDirty());
        // The group line shows the group box with its statements, and has no frame.
        e.ClickLine(1);
        QVERIFY(e.Child<QGroupBox>("ym2")->isVisible());
        QVERIFY(!e.Child<QGroupBox>("ym1")->isVisible());
        QCOMPARE(e.Child<QPlainTextEdit>("yjz")->toPlainText(), QString("SXY(10,20);\nDS16(0,0,'a;b',1);\nSXY(0,0);\n"));
        QCOMPARE(e.form.Frame(1).type, 3);

        // A text that ends inside a group closes it at the end.
        e.host.State().Edit().SetText("SXY(10,20);DS16(0,0,'a',1);");
        e.form.ImportCommand();
        QCOMPARE(Lines(e.form), QStringList{"[SXY(10,20);DS16(0,0,'a',1);]"});
    }

    void directEditChecksTheGroup() {
        Editor e;
        e.Load("SXY(10,20);DS16(0,0,'a',1);SXY(0,0);");
        e.ClickLine(0);
        auto* yjz = e.Child<QPlainTextEdit>("yjz");
        ui::Responder answers;
        yjz->setPlainText("DS16(0,0,'a',1);\nSXY(0,0);");
        e.Click("Button2");
        yjz->setPlainText("SXY(10,20);\nDS16(0,0,'a',1);");
        e.Click("Button2");
        QCOMPARE(answers.Texts(), (QStringList{"语句组必须以 SXY 等设置左上角坐标的语句开头", "语句组必须以 SXY(0,0); 语句结尾"}));
        yjz->setPlainText("SXY(30,20);\nDS16(0,0,'b',1);\nSXY(0,0);");
        e.Click("Button2");
        QCOMPARE(Lines(e.form), QStringList{"[SXY(30,20);DS16(0,0,'b',1);SXY(0,0);]"});
        QCOMPARE(e.form.UndoStack()->count(), 1);
    }

    void groupDesignOpensAndEnds() {
        Editor e;
        e.Load("CLS(0);SXY(10,20);DS16(0,0,'a',1);BOX(0,0,20,20,1);SXY(0,0);PS(1,1,1);");
        QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", "[SXY(10,20);DS16(0,0,'a',1);BOX(0,0,20,20,1);SXY(0,0);]", "PS(1,1,1)"}));
        e.ClickLine(1);
        e.Click("Button3");
        QVERIFY(e.form.GroupDesignOpen());
        QCOMPARE(Lines(e.form), (QStringList{"DS16(0,0,'a',1)", "BOX(0,0,20,20,1)"}));
        // Inside the group the box is dragged in the group's own coordinates (Alt: not snapped
        // to the text beside it).
        e.Drag(QPoint(5, 5), QPoint(15, 10), Qt::AltModifier);
        QCOMPARE(Lines(e.form).at(1), QString("BOX(10,5,30,25,1)"));
        e.Click("Button13");
        QVERIFY(!e.form.GroupDesignOpen());
        QCOMPARE(Lines(e.form),
                 (QStringList{"CLS(0)", "[SXY(10,20);DS16(0,0,'a',1);BOX(10,5,30,25,1);SXY(0,0);]", "PS(1,1,1)"}));
        QVERIFY(e.host.navigations.empty());
        QVERIFY(!e.form.DesignDirty());

        // Ending the design itself hands the lines to the batch interface editor; the group's
        // own last ';' gets no second one.
        e.ClickLine(2);
        QVERIFY(e.form.DesignDirty());
        e.Click("Button13");
        QCOMPARE(U(e.host.State().Edit().Text()),
                 QString("CLS(0);\r\nSXY(10,20);DS16(0,0,'a',1);BOX(10,5,30,25,1);SXY(0,0);\r\nPS(1,1,1);"));
        QCOMPARE(e.host.navigations, std::vector<std::string>{"pjm"});
        QVERIFY(!e.form.DesignDirty());

        // Opening and ending the group are undo steps of their own.
        e.form.UndoStack()->undo();
        QVERIFY(e.form.GroupDesignOpen());
        QCOMPARE(Lines(e.form), (QStringList{"DS16(0,0,'a',1)", "BOX(10,5,30,25,1)"}));
        e.form.UndoStack()->undo();
        e.form.UndoStack()->undo();
        QVERIFY(!e.form.GroupDesignOpen());
        QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", "[SXY(10,20);DS16(0,0,'a',1);BOX(0,0,20,20,1);SXY(0,0);]", "PS(1,1,1)"}));
    }

    void lineToolsAndTheCCodeWindow() {
        Editor e;
        e.Load("CLS(0);BOX(0,0,9,9,1);SXY(1,1);PS(0,0,1);SXY(0,0);");
        e.Click("SpeedButton3");  // no current line: nothing
        QCOMPARE(e.form.Lines().size(), size_t(3));
        e.ClickLine(1);
        e.Click("SpeedButton3");
        QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", "BOX(0,0,9,9,1)", "BOX(0,0,9,9,1)", "[SXY(1,1);PS(0,0,1);SXY(0,0);]"}));
        QCOMPARE(e.form.CurrentLine(), 2);
        e.Click("SpeedButton2");
        QCOMPARE(e.form.Lines().size(), size_t(3));
        e.Click("SpeedButton4");
        const std::string text = "CLS(0);\r\nBOX(0,0,9,9,1);\r\n[SXY(1,1);PS(0,0,1);SXY(0,0);];";
        QCOMPARE(e.host.ccode, std::vector<std::string>{text});
        QCOMPARE(e.host.State().Edit().Text(), text);

        ui::Responder answers;
        answers.answers = {false, true};
        e.Click("SpeedButton1");
        QCOMPARE(e.form.Lines().size(), size_t(3));
        e.Click("SpeedButton1");
        QVERIFY(e.form.Lines().empty());
        QCOMPARE(e.Child<QListWidget>("cmdlist")->count(), 0);
        QCOMPARE(answers.Texts(), (QStringList{"是否要全部删除当前语句?", "是否要全部删除当前语句?"}));
        e.form.UndoStack()->undo();
        QCOMPARE(e.form.Lines().size(), size_t(3));
    }

    void linesPastTheFramePoolDrawWithoutAFrame() {
        Editor e;
        std::string text;
        for (int i = 0; i < ui::Teditcmdform::kFramePool; ++i) text += "PS(" + std::to_string(i % 300) + ",0,1);";
        text += "BOXF(300,200,310,210,2);";
        e.form.LoadText(text);
        QCOMPARE(e.form.Lines().size(), size_t(ui::Teditcmdform::kFramePool + 1));
        QCOMPARE(e.Lcd()->View().At(305, 205), Tgd::ModuleToDesktop(0x07E0));
        QCOMPARE(e.Lcd()->View().At(310, 205), Rgb(0, 0, 0));  // no frame line on its right edge
        e.Drag(QPoint(305, 205), QPoint(250, 150));
        QCOMPARE(e.form.UndoStack()->count(), 0);
    }

    void loadsACommandFile() {
        Editor e;
        QTemporaryDir dir;
        QFile file(dir.filePath("page.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("CLS(0);\nDS16(0,0,'汉字',1);\n");
        file.close();
        QVERIFY(e.form.LoadFile(file.fileName()));
        QCOMPARE(Lines(e.form), (QStringList{"CLS(0)", "DS16(0,0,'汉字',1)"}));
        QVERIFY(!e.form.LoadFile(dir.filePath("missing.txt")));
    }

    void textIsDrawnWithTheBuiltInFonts() {
        // The main window builds its image over the base image drawn from the free fonts, so a
        // 16-pixel 'A' is a glyph, not a solid cell.
        test::Frame f;
        auto* design = qobject_cast<ui::Teditcmdform*>(f.main->Window("editcmd"));
        QVERIFY(design);
        design->LoadText("DS16(0,0,'A',1);");
        design->SimulateDisplay();
        const Framebuffer fb = design->Screen()->View();
        const uint32_t red = Tgd::ModuleToDesktop(0xF800);
        // The glyph in the image: 8 columns of 2 bytes, bit r % 8 of byte 2 x + r / 8 is row r.
        const uint8_t* glyph = f.g->Rom().Image() + flash::kAsc16 + ('A' - 0x20) * flash::kAsc16GlyphBytes;
        int set = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 16; ++y) {
                const bool ink = (glyph[2 * x + y / 8] >> (y % 8)) & 1;
                set += ink;
                QCOMPARE(fb.At(x, y), ink ? red : Rgb(0, 0, 0));
            }
        QVERIFY(set > 10);  // a glyph, not an empty or solid cell
        QVERIFY(set < 100);
        QCOMPARE(fb.At(8, 0), Rgb(0, 0, 0));
    }

    void captionCarriesTheVersion() {
        test::Frame f;
        QCOMPARE(f.main->windowTitle(), QStringLiteral("Quelmo V" QUELMO_VERSION));
    }
};

QTEST_MAIN(TestEditCmd)
#include "test_editcmd.moc"
