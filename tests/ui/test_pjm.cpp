// The batch interface editor and the C code window as a user meets them: the 128 pages,
// choosing, saving and its refusals, the old page import, the senders and the receive area,
// and the way between the batch interface editor, the assist design editor and the C code.
#include <QComboBox>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <cstring>
#include <fstream>

#include "codegen/ui/ccode_form.h"
#include "core/gbk.h"
#include "editors/ui/editcmd_form.h"
#include "editors/ui/pjm_form.h"
#include "core/hashtable.h"
#include "flash/layout.h"
#include "flash/trom.h"
#include "frame_fixture.h"
#include "test_host.h"

using namespace quelmo;
namespace fs = std::filesystem;

namespace {

// Stored values are GBK bytes; converting them to a QString lets the checks compare them with
// Chinese text written in the source.
QString U(const std::string& gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }

// Pages builds one batch interface window on a TestHost, shows it through the host under the name
// "pjm" and waits until it is on screen, so every test starts with a visible window; its helpers
// find child widgets by object name on each call.
struct Pages {
    Pages() : form(host) {
        form.resize(900, 600);
        host.ShowWindow(form, "pjm");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    // plist is the list of the 128 pages, txmemo the edit area and rxmemo the receive area.
    QListWidget* List() { return form.findChild<QListWidget*>("plist"); }
    QPlainTextEdit* Area() { return form.findChild<QPlainTextEdit*>("txmemo"); }
    QPlainTextEdit* Rx() { return form.findChild<QPlainTextEdit*>("rxmemo"); }
    void Click(const char* name) {
        auto* b = form.findChild<QAbstractButton*>(name);
        // A missing button fails the test with its name instead of crashing on a null pointer.
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The item is scrolled into view first, because a click at the centre of a rectangle outside
    // the viewport would hit nothing; the click then chooses the page as a user would.
    void ChooseItem(int n) {
        List()->scrollToItem(List()->item(n));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(List()->item(n)).center());
    }
    // Returns the stored value as raw bytes, in the encoding the form saved it in.
    std::string Store(const std::string& key) { return host.g.Settings().GetValue(key); }

    // host is declared before form, so it is built first and already exists when form(host) runs;
    // swapping these two members would hand the form a host that is not yet constructed.
    test::TestHost host;
    ui::Tpjmform form;
};

}  // namespace

class TestPjm : public QObject {
    Q_OBJECT
private slots:
    void aFreshProjectShows128Pages() {
        Pages p;
        QCOMPARE(p.form.windowTitle(), QString("bath interface edit /command "));
        QCOMPARE(p.List()->count(), 128);
        // Captions are numbered from 1 and end in a colon followed by the page's name, which is
        // empty on a fresh project.
        for (int n = 0; n < 128; ++n) QCOMPARE(p.List()->item(n)->text(), QString::number(n + 1) + ":");
        QCOMPARE(p.form.findChild<QLabel*>("pjmbh")->text(), QString("---"));
        // Showing the window makes it the receiver of bytes from the device link.
        QCOMPARE(p.host.State().Link().Receiving(), ReceiveView::BatchEditor);

        // Shown again, the list follows the store.
        p.host.g.Settings().SetValue("page2", "menu");
        p.host.g.Settings().SetValue("pgcn2", "CLS(1);");
        // Hiding and showing the window again reloads the list from the store.
        p.form.hide();
        p.form.show();
        QCOMPARE(p.List()->item(2)->text(), QString("3:menu"));
        QCOMPARE(p.List()->item(2)->toolTip(), QString("CLS(1);"));
    }

    void choosingAPageLaysItOut() {
        Pages p;
        p.host.g.Settings().SetValue("pgcn1", "CLS(0); DS12(0,0,'a b;c',1);");
        p.host.g.Settings().SetValue("page1", "start");
        // Reload picks up values set directly in the store without showing the window again.
        p.form.Reload();
        p.ChooseItem(1);
        // The edit area gets one statement per line; the semicolon inside the quoted 'a b;c' does
        // not split the statement.
        QCOMPARE(p.Area()->toPlainText(), QString("CLS(0);\nDS12(0,0,'a b;c',1);\n"));
        // pjmbh shows the chosen page's number counted from 1, here 2 for item 1.
        QCOMPARE(p.form.findChild<QLabel*>("pjmbh")->text(), QString("2"));
        QCOMPARE(p.form.findChild<QLineEdit*>("pjmname")->text(), QString("start"));
    }

    void savingAPage() {
        Pages p;
        ui::Responder answers;
        // Button2 saves; with no page chosen it shows a message and writes nothing.
        p.Click("Button2");  // no page chosen yet
        QCOMPARE(answers.Texts(), QStringList{"您没有预先点击批界面序号按钮,已确定修改的批界面编号,当前语句属于临时使用,无法存储!"});
        QVERIFY(p.Store("pgcn0").empty());

        p.ChooseItem(4);
        p.Area()->setPlainText("CLS(0);\nDS16(0,0,'汉',1);");
        p.form.findChild<QLineEdit*>("pjmname")->setText("menu");
        p.Click("Button2");
        // The edit area's lines are stored joined with CR LF and encoded as GBK, which U decodes
        // for the check.
        QCOMPARE(U(p.Store("pgcn4")), QString("CLS(0);\r\nDS16(0,0,'汉',1);"));
        QCOMPARE(p.Store("page4"), std::string("menu"));
        QCOMPARE(p.List()->item(4)->text(), QString("5:menu"));
        // Each successful save asks the host to refresh once.
        QCOMPARE(p.host.refreshes, 1);

        // 1023 bytes fit the page slot with its terminating zero; 1024 do not.
        p.Area()->setPlainText(QString(1023, 'a'));
        p.Click("Button2");
        QCOMPARE(p.Store("pgcn4").size(), size_t(1023));
        p.Area()->setPlainText(QString(1024, 'b'));
        p.Click("Button2");
        QCOMPARE(answers.Texts().last(), QString("保存失败!语句超过1024字节,请减少!"));
        // The failed save keeps the earlier text and does not refresh: the count stays at 2, one
        // for each good save.
        QCOMPARE(p.Store("pgcn4"), std::string(1023, 'a'));
        QCOMPARE(p.host.refreshes, 2);

        // A character the module cannot show is not stored as '?'.
        p.Area()->setPlainText(QString::fromUtf8("DS16(0,0,'😀',1);"));
        p.Click("Button2");
        QCOMPARE(p.Store("pgcn4"), std::string(1023, 'a'));
    }

    void importingOldPages() {
        Pages p;
        p.host.g.Settings().SetValue("pgcn1", "CLS(2);");
        QTemporaryDir old;
        // Writes an old page file: a first line, then the title, then the page text, each ended by
        // CR LF.
        auto write = [&](const char* name, const std::string& title, const std::string& text) {
            std::ofstream out(fs::path(old.path().toStdString()) / name, std::ios::binary);
            out << "x\r\n" << title << "\r\n" << text << "\r\n";
        };
        // In the old files "|R|A" marks a line break, which is stored as CR LF.
        write("Page1.str", "start", "CLS(0);|R|ADS12(0,0,'x',1);");
        write("Page3.str", "menu", "BOX(0,0,9,9,1);");
        // Page 5's file is a folder: left as it was, and named.
        p.host.g.Settings().SetValue("pgcn4", "PS(1,1,1);");
        fs::create_directory(fs::path(old.path().toStdString()) / "Page5.str");
        const QString page1 = old.filePath("Page1.str");

        ui::Responder answers;
        // The first click's question is answered No; the second click's is answered Yes, and its
        // file dialog returns Page1.str, whose folder is where every PageN.str is read from.
        answers.answers = {false, true};
        answers.files = {page1};
        p.Click("SpeedButton1");  // No: nothing
        QVERIFY(p.Store("pgcn0").empty());
        p.Click("SpeedButton1");
        // After the second click, boxes 0 and 1 are the two questions, box 2 is the file dialog
        // and box 3 is the warning naming the page whose file could not be read.
        QCOMPARE(answers.boxes.size(), size_t(4));
        QCOMPARE(answers.boxes[2].kind, ui::Box::OpenFile);
        QCOMPARE(answers.boxes[3].icon, QMessageBox::Warning);
        QVERIFY2(answers.boxes[3].text.contains("page 5 (Page5.str"), qPrintable(answers.boxes[3].text));
        // Page 5's store key, pgcn4, keeps its old value.
        QCOMPARE(p.Store("pgcn4"), std::string("PS(1,1,1);"));
        QCOMPARE(answers.boxes[2].text, QString("choose old GPU folder/scr/page1.str data file"));
        // The dialog starts in the program's working folder.
        QCOMPARE(answers.boxes[2].path, QString::fromStdString(p.host.g.Workdir().string()));
        // PageN.str fills the keys numbered N - 1: Page1 goes into pgcn0 and Page3 into pgcn2,
        // while pgcn1 has no file and keeps "CLS(2);".
        QCOMPARE(p.Store("pgcn0"), std::string("CLS(0);\r\nDS12(0,0,'x',1);"));
        QCOMPARE(p.Store("pgcn2"), std::string("BOX(0,0,9,9,1);"));
        QCOMPARE(p.Store("pgcn1"), std::string("CLS(2);"));
        QCOMPARE(p.List()->item(0)->text(), QString("1:start"));
        QCOMPARE(p.List()->item(2)->text(), QString("3:menu"));
        // Page 2 has no name, so its caption ends at the colon.
        QCOMPARE(p.List()->item(1)->text(), QString("2:"));
    }

    void sendersGoThroughTheLink_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sent");
        // Each row pairs a sender button with the exact command it sends; Button1 sends the edit
        // area's two lines joined with no break.
        QTest::newRow("clear screen") << "SpeedButton2" << "CLS(0);";
        QTest::newRow("brightness") << "SpeedButton3" << "SEBL(100);";
        QTest::newRow("calibrate") << "SpeedButton4" << "TPST(854,480);";
        QTest::newRow("drawing test") << "SpeedButton5" << "CLS(0);DS12(0,0,'请使用触摸笔在屏幕上绘图',2);TPOW(1);TPN(2);";
        QTest::newRow("touch info") << "SpeedButton6" << "CLS(0);SNF(0,0);INF;";
        QTest::newRow("sd picture") << "SpeedButton7" << "PIC(0,0,1024);";
        QTest::newRow("terminal") << "SpeedButton8" << "TERM;";
        QTest::newRow("edit area, one line") << "Button1" << "CLS(0);BOX(0,0,9,9,1);";
    }
    void sendersGoThroughTheLink() {
        QFETCH(QString, button);
        QFETCH(QString, sent);
        Pages p;
        // The calibrate command takes the device's screen size, here 854 x 480.
        p.host.g.Rom().Device().ScreenWidth = 854;
        p.host.g.Rom().Device().ScreenHeight = 480;
        p.Area()->setPlainText("CLS(0);\nBOX(0,0,9,9,1);");
        {
            ui::Responder answers;
            p.Click(qPrintable(button));
            // Without a connection the sender shows this message and sends nothing.
            QCOMPARE(answers.Texts(), QStringList{"请先连接串口液晶屏再发送指令!"});
        }
        p.host.State().Link().SetConnection(ConnectionState::Connected);  // the port stays closed: the echo still shows
        p.Click(qPrintable(button));
        // The sent command is echoed into the receive area after "send:".
        QVERIFY2(p.Rx()->toPlainText().contains("send:" + sent), qPrintable(p.Rx()->toPlainText()));
    }

    void receivedBytesShowWhileTheWindowIsTheReceiveView() {
        Pages p;
        DeviceLink& link = p.host.State().Link();
        // Feeds bytes to the link as if they came from the device; the length is cast to the
        // 16-bit size the handler takes.
        auto receive = [&link](const std::string& bytes) { link.HandleReceive(bytes.data(), static_cast<uint16_t>(bytes.size())); };
        // Until something arrives the area shows the placeholder text rxmemo, which the first
        // bytes replace.
        QCOMPARE(p.Rx()->toPlainText(), QString("rxmemo"));
        receive("OK 5.56");
        // QTRY_VERIFY waits for the first bytes to appear; the later checks expect the text at
        // once.
        QTRY_VERIFY(p.Rx()->toPlainText().contains("OK 5.56"));
        // Shown as they come, no timer between: bursts join without a break, and a character or a
        // CR LF split between two bursts shows whole.
        const std::string ni = Utf8ToGbk("你");
        // The two GBK bytes of one character arrive in separate bursts, the second with a CR whose
        // LF comes in the next burst; the area shows the whole character and then a single line
        // break.
        receive(ni.substr(0, 1));
        receive(ni.substr(1) + "\r");
        QCOMPARE(p.Rx()->toPlainText(), QString::fromUtf8("OK 5.56你"));
        receive("\nW OK");
        QCOMPARE(p.Rx()->toPlainText(), QString::fromUtf8("OK 5.56你\nW OK"));
        // Past the limit the log keeps its last three lines, and the area shows just those.
        std::string lines;
        for (int i = 0; i < 500; ++i) lines += "line" + std::to_string(i) + "\r\n";
        receive(lines);
        // 500 lines overflow the log, which then keeps only the last three complete lines; later
        // bytes are added after them.
        QCOMPARE(p.Rx()->toPlainText(), QString("line497\nline498\nline499\n"));
        receive("OK");
        QCOMPARE(p.Rx()->toPlainText(), QString("line497\nline498\nline499\nOK"));
    }

    void theOtherWindowsAreReachedThroughTheFrame() {
        Pages p;
        p.Area()->setPlainText("CLS(0);\nPS(1,1,1);");
        // Button3 moves to the assist design editor and runs its import action, in that order.
        p.Click("Button3");
        QCOMPARE(p.host.calls, (std::vector<std::string>{"navigate editcmd", "action editcmd.import"}));
        // SpeedButton9 passes the edit area, lines joined with CR LF, to the C code window and
        // sets the shared edit text to the same string.
        p.Click("SpeedButton9");
        QCOMPARE(p.host.ccode, std::vector<std::string>{"CLS(0);\r\nPS(1,1,1);"});
        QCOMPARE(p.host.State().Edit().Text(), std::string("CLS(0);\r\nPS(1,1,1);"));
    }

    // In the program: import into the assist design editor, design, end the design back into
    // the edit area.
    void designRoundTripThroughTheMainWindow() {
        test::Frame f;
        f.OpenOffline();
        QVERIFY(f.Choose("p4"));
        auto* pjm = qobject_cast<ui::Tpjmform*>(f.main->Window("pjm"));
        auto* design = qobject_cast<ui::Teditcmdform*>(f.main->Window("editcmd"));
        QVERIFY(pjm && design);
        // The SXY(10,20) … SXY(0,0) run is the block that the design editor groups into one
        // bracketed line.
        f.main->State().Edit().SetText("CLS(0);\r\nSXY(10,20);\r\nDS16(0,0,'a',1);\r\nSXY(0,0);\r\nBOX(0,0,9,9,1);");
        QTest::mouseClick(pjm->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        QCOMPARE(f.main->CurrentWindow(), std::string("editcmd"));
        // Import reads the shared edit text, not the area: each statement becomes a line without
        // its semicolon, and the SXY block becomes one line.
        QCOMPARE(design->Lines(),
                 (std::vector<std::string>{"CLS(0)", "[SXY(10,20);DS16(0,0,'a',1);SXY(0,0);]", "BOX(0,0,9,9,1)"}));
        // Button13 ends the design: the frame returns to the batch window, the grouped block comes
        // back as one line of statements, and the edit area shows the same text with plain line
        // breaks.
        QTest::mouseClick(design->findChild<QPushButton*>("Button13"), Qt::LeftButton);
        QCOMPARE(f.main->CurrentWindow(), std::string("pjm"));
        QCOMPARE(f.main->State().Edit().Text(), std::string("CLS(0);\r\nSXY(10,20);DS16(0,0,'a',1);SXY(0,0);\r\nBOX(0,0,9,9,1);"));
        QCOMPARE(pjm->findChild<QPlainTextEdit*>("txmemo")->toPlainText(),
                 QString("CLS(0);\nSXY(10,20);DS16(0,0,'a',1);SXY(0,0);\nBOX(0,0,9,9,1);"));
    }

    // In the program the project's settings are also on disk: a page saved or imported reaches
    // the image at once and stays in the settings, which are never read back over it.
    void savedAndImportedPagesReachTheImageInTheProgram() {
        test::Frame f;
        f.OpenOffline();
        QVERIFY(f.Choose("p4"));
        auto* pjm = f.main->Window("pjm");
        auto* list = pjm->findChild<QListWidget*>("plist");
        // Reads page n's slot in the flash image: it starts at kPageTable plus n slot sizes and
        // ends at the first zero byte or at the slot's end, whichever comes first.
        auto slot = [&f](int n) {
            const char* text = reinterpret_cast<const char*>(f.g->Rom().Image() + flash::kPageTable + n * flash::kPageSlotSize);
            return std::string(text, strnlen(text, flash::kPageSlotSize));
        };
        list->scrollToItem(list->item(4));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
        pjm->findChild<QPlainTextEdit*>("txmemo")->setPlainText("CLS(0);\nBOX(1,1,8,8,1);");
        ui::Responder answers;
        QTest::mouseClick(pjm->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QCOMPARE(f.g->Settings().GetValue("pgcn4"), std::string("CLS(0);\r\nBOX(1,1,8,8,1);"));
        // The slot holds the statements without the CR LF that the settings keep.
        QCOMPARE(slot(4), std::string("CLS(0);BOX(1,1,8,8,1);"));

        QTemporaryDir old;
        std::ofstream(fs::path(old.path().toStdString()) / "Page3.str", std::ios::binary) << "x\r\nmenu\r\nBOX(0,0,9,9,1);\r\n";
        std::ofstream(fs::path(old.path().toStdString()) / "Page1.str", std::ios::binary) << "x\r\nstart\r\nCLS(0);\r\n";
        // One Yes and the choice of Page1.str import every page file in that folder.
        answers.answers = {true};
        answers.files = {old.filePath("Page1.str")};
        QTest::mouseClick(pjm->findChild<QAbstractButton*>("SpeedButton1"), Qt::LeftButton);
        QCOMPARE(f.g->Settings().GetValue("pgcn2"), std::string("BOX(0,0,9,9,1);"));
        QCOMPARE(slot(2), std::string("BOX(0,0,9,9,1);"));
        // Page 5 has no file in the folder, so both its setting and its slot keep what was saved
        // above: the settings are not read back over the image.
        QCOMPARE(f.g->Settings().GetValue("pgcn4"), std::string("CLS(0);\r\nBOX(1,1,8,8,1);"));
        QCOMPARE(slot(4), std::string("CLS(0);BOX(1,1,8,8,1);"));
    }

    // cb1 at index 1 writes non-ASCII bytes as \x escapes and adds the source line as a comment;
    // cb2 at index 1 uses Serial.print in place of GpuSend; single joins the statements into one
    // call ending in \r\n; empty input still sends the line break.
    void theCCodeWindowConverts_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("chinese");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("output");
        QTest::newRow("defaults") << "CLS(0);" << 0 << 0 << false << "GpuSend(\"CLS(0);\");\nGpuSend(\"\\r\\n\");";
        QTest::newRow("arduino") << "CLS(0);" << 0 << 1 << false << "Serial.print(\"CLS(0);\");\nSerial.print(\"\\r\\n\");";
        QTest::newRow("hex") << "DS16(0,0,'汉',1);" << 1 << 0 << false
                             << "GpuSend(\"DS16(0,0,'\\xBA\\xBA',1);\"); //DS16(0,0,'汉',1);\nGpuSend(\"\\r\\n\");";
        QTest::newRow("single line") << "CLS(0);\nPS(1,1,1);" << 0 << 0 << true << "GpuSend(\"CLS(0);PS(1,1,1);\\r\\n\");";
        QTest::newRow("empty") << "" << 0 << 0 << false << "GpuSend(\"\\r\\n\");";
    }
    void theCCodeWindowConverts() {
        QFETCH(QString, input);
        QFETCH(int, chinese);
        QFETCH(int, style);
        QFETCH(bool, single);
        QFETCH(QString, output);
        ui::Tccodeform form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QString("C code generate"));
        auto* source = form.findChild<QPlainTextEdit*>("gpucode");
        source->setFocus();
        bool ascii = true;
        // QTest::keyClicks can type only printable ASCII here, so any other input is inserted
        // directly.
        for (QChar c : input) ascii = ascii && c.unicode() >= 32 && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(source, input);
        else
            source->insertPlainText(input);  // pasted: the test keyboard types printable ASCII only
        form.findChild<QComboBox*>("cb1")->setCurrentIndex(chinese);
        form.findChild<QComboBox*>("cb2")->setCurrentIndex(style);
        auto* r1 = form.findChild<QCheckBox*>("r1");
        // The click lands at x = 8, on the check box's box, so it toggles the box.
        if (single) QTest::mouseClick(r1, Qt::LeftButton, {}, QPoint(8, r1->height() / 2));  // on its box
        QCOMPARE(r1->isChecked(), single);
        QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QCOMPARE(form.findChild<QPlainTextEdit*>("ccc")->toPlainText(), output);
        // copy puts the generated code on the clipboard unchanged.
        QTest::mouseClick(form.findChild<QPushButton*>("copy"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), output);
    }
};

// QTEST_MAIN builds the application and runs every slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestPjm)
#include "test_pjm.moc"
