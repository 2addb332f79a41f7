// The program as the desktop hands it files: a project given as its argument or dropped on the
// main window, command text given as its argument, and the recent projects in the 'file' menu
// and on the start page, kept per user.
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QtTest>

#include <fstream>

#include "core/gbk.h"
#include "drop_helpers.h"
#include "editors/ui/editcmd_form.h"
#include "frame_fixture.h"
#include "frame_helpers.h"
#include "shell/ui/start_form.h"
#include "ui/messages.h"

using namespace quelmo;
using namespace quelmo::test;
namespace fs = std::filesystem;

namespace {

// Saved projects named `names` in the frame's working folder, none left open.
void SaveProjects(test::Frame& f, std::initializer_list<const char*> names) {
    ui::Responder r;  // 'saved', and No to saving again on close
    for (const char* name : names) {
        QVERIFY(f.main->State().CreateProject(name, f.root / (std::string(name) + ".gpu")));
        QVERIFY(f.Choose("saveprj"));
        QVERIFY(f.Choose("closeprj"));
    }
}

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// The recent projects menu as it reads when opened: its entries' tool tips (the full paths).
QStringList RecentMenu(test::Frame& f) {
    auto* menu = f.main->findChild<QMenu*>("recentprj");
    menu->popup(QPoint(0, 0));
    QStringList out;
    for (QAction* a : menu->actions())
        if (a->objectName().startsWith("recent") && a->objectName() != "recentnote") out << a->toolTip();
    menu->hide();
    return out;
}

void DoubleClick(QListWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void ClearRecent() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, "quelmo", "quelmo-gui").clear();
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void init() { ClearRecent(); }

    void aProjectGivenToTheProgramReplacesTheOpenOneAfterCloseAsks() {
        test::Frame f;
        SaveProjects(f, {"one", "two"});
        ui::Responder r;
        QVERIFY(f.main->OpenFile(Q(f.root / "two.gpu")));
        QVERIFY(r.boxes.empty());  // nothing open: nothing to ask
        QCOMPARE(f.main->CurrentWindow(), std::string("start"));

        f.main->Navigate("pic");
        QVERIFY(f.main->OpenFile(Q(f.root / "one.gpu")));
        QCOMPARE(r.Texts(), QStringList{QString::fromStdString("是否保存工程:two 到工程文件:" + (f.root / "two.gpu").string())});
        QCOMPARE(f.main->State().Project().State().Name, std::string("one"));
        QCOMPARE(LabelText(*f.main, "gcname"), "one(" + Q(f.root / "one.gpu") + ")");
        QCOMPARE(f.main->CurrentWindow(), std::string("start"));

        // Not a project: the message, and the open project stays open without a question.
        std::ofstream(f.root / "junk.gpu") << "junk";
        r.boxes.clear();
        QVERIFY(!f.main->OpenFile(Q(f.root / "junk.gpu")));
        QCOMPARE(r.Texts(), QStringList{QString::fromUtf8("文件格式不对")});
        QCOMPARE(f.main->State().Project().State().Name, std::string("one"));
    }

    void anyOtherFileGivenToTheProgramIsCommandTextForTheDesignEditor() {
        test::Frame f;
        std::ofstream(f.root / "page.txt") << "CLS(1);\r\nPS12(1,0,0,'中文',2);\r\n";
        QVERIFY(f.main->OpenFile(Q(f.root / "page.txt")));
        QCOMPARE(f.main->CurrentWindow(), std::string("editcmd"));
        auto* design = qobject_cast<ui::Teditcmdform*>(f.main->Window("editcmd"));
        QCOMPARE(design->Lines().size(), size_t(2));
        QVERIFY(design->Lines()[1].find(Utf8ToGbk("'中文'")) != std::string::npos);  // read as UTF-8, held as GBK
        QVERIFY(!f.main->State().Project().State().IsOpen());
        // A file that cannot be read leaves the window where it was.
        f.main->Navigate("start");
        QVERIFY(!f.main->OpenFile(Q(f.root / "missing.txt")));
        QCOMPARE(f.main->CurrentWindow(), std::string("start"));
    }

    void aProjectDroppedOnTheMainWindowOpens() {
        test::Frame f;
        SaveProjects(f, {"dropped"});
        std::ofstream(f.root / "notes.txt") << "x";
        ui::Responder r;
        // Only project files are taken; the drop lands on the working window in front.
        QVERIFY(!DropFiles(f.main.get(), {f.root / "notes.txt"}));
        QVERIFY(!f.main->State().Project().State().IsOpen());
        QVERIFY(DropFiles(f.main.get(), {f.root / "notes.txt", f.root / "dropped.gpu"}));
        QCOMPARE(f.main->State().Project().State().Name, std::string("dropped"));
        QVERIFY(r.boxes.empty());
    }

    void recentProjectsAreListedNewestFirstAndTheGoneOnesDroppedWithANote() {
        test::Frame f;
        SaveProjects(f, {"a", "b", "c"});
        ui::Responder r;
        // Created and saved counts as opened; newest first.
        QCOMPARE(RecentMenu(f), (QStringList{Q(f.root / "c.gpu"), Q(f.root / "b.gpu"), Q(f.root / "a.gpu")}));
        QVERIFY(QFileInfo::exists(f.settings + "/quelmo/quelmo-gui.ini"));

        // Chosen from the menu: it opens and comes first.
        f.main->findChild<QMenu*>("recentprj")->popup(QPoint(0, 0));
        f.main->findChild<QAction*>("recent3")->trigger();
        QCOMPARE(f.main->State().Project().State().Name, std::string("a"));
        QCOMPARE(RecentMenu(f).first(), Q(f.root / "a.gpu"));

        // A file gone: the menu leaves it out with a note, and it is off the stored list.
        fs::remove(f.root / "b.gpu");
        QCOMPARE(RecentMenu(f), (QStringList{Q(f.root / "a.gpu"), Q(f.root / "c.gpu")}));
        auto* note = f.main->findChild<QAction*>("recentnote");
        QVERIFY(note && !note->isEnabled());
        QVERIFY(note->text().contains(Q(f.root / "b.gpu")));
        QVERIFY(!QSettings(QSettings::IniFormat, QSettings::UserScope, "quelmo", "quelmo-gui")
                     .value("recent/projects").toStringList().contains(Q(f.root / "b.gpu")));

        // The start page lists them too; a double click opens one, a file gone since is noted.
        QVERIFY(f.main->State().CloseProject());
        f.main->Navigate("start");
        auto* list = f.main->Window("start")->findChild<QListWidget*>("recentlist");
        QCOMPARE(list->count(), 2);
        QVERIFY(list->isVisible());
        fs::remove(f.root / "a.gpu");
        r.boxes.clear();
        DoubleClick(list, 0);
        QTRY_COMPARE(r.Texts().size(), qsizetype(1));
        QVERIFY(r.Texts().first().contains(Q(f.root / "a.gpu")));
        QCOMPARE(list->count(), 1);
        DoubleClick(list, 0);
        QTRY_VERIFY(f.main->State().Project().State().IsOpen());
        QCOMPARE(f.main->State().Project().State().Name, std::string("c"));
    }
};

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
