// The editors' unsaved work survives a program that dies: a run of the windows keeps it as the
// user works, and the next run over the same working folder, started without the clean end of
// the first, offers it back.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "editors/kept_work.h"
#include "editors/ui/pjm_form.h"
#include "editors/ui/work_keeper.h"
#include "design_fixture.h"
#include "frame_fixture.h"

namespace quelmo::test {
namespace fs = std::filesystem;

// One run of the program's two editors over a working folder, with the keeper the frame gives
// them; it keeps 50 ms after a change instead of seconds.
struct Run {
    explicit Run(const fs::path& workdir) : host(workdir), design(host), pjm(host), keeper(host, design.Document()) {
        keeper.SetDelay(50);
        design.resize(1200, 760);
        design.show();
        pjm.show();
    }
    template <class T>
    T* In(QWidget& w, const char* name) {
        return w.findChild<T*>(name);
    }
    void ClickLine(int row) {
        auto* list = In<QListWidget>(design, "cmdlist");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void ClickPage(int row) {
        auto* list = In<QListWidget>(pjm, "plist");
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void Click(QWidget& w, const char* name) {
        auto* b = w.findChild<QAbstractButton*>(name);
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void Type(const QString& text) {
        auto* memo = In<QPlainTextEdit>(pjm, "txmemo");
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, text);
    }

    TestHost host;
    ui::Teditcmdform design;
    ui::Tpjmform pjm;
    ui::WorkKeeper keeper;
};

// The killed program of aKilledProgramsWorkComesBack: this test program started again with the
// working folder in QUELMO_KEEPER_CHILD. It opens a project, types a page text, edits a design,
// says "kept" once the work is in the working folder, and runs on until it is killed.
int RunChild(const fs::path& workdir) {
    Run run(workdir);
    if (!run.host.OpenProject("mine")) return 2;
    run.keeper.Start(&run.design);
    run.ClickPage(2);
    run.Type("CLS(2);");
    run.design.LoadText("CLS(0);BOX(0,0,9,9,1);");
    run.ClickLine(1);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        std::optional<KeptWork> kept = ReadKeptWork(workdir);
        if (run.keeper.Pending() || !kept || !kept->design || !kept->edit) return;
        poll.stop();
        std::printf("kept\n");
        std::fflush(stdout);
    });
    poll.start(20);
    return QApplication::exec();
}

class WorkKeeperTest : public QObject {
    Q_OBJECT
private slots:
    // A real process, killed with SIGKILL in the middle of a design: the next run gets it all back.
    void aKilledProgramsWorkComesBack() {
        QTemporaryDir dir;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUELMO_KEEPER_CHILD", dir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("kept"), 60000);
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        Run next(dir.path().toStdString());
        QVERIFY(next.host.State().Project().State().IsOpen());
        ui::Responder responder;
        responder.answers = {true};
        QVERIFY(next.keeper.Start(&next.design));
        QCOMPARE(Lines(next.design), (QStringList{"CLS(0)", "BOX(0,0,9,9,1)"}));
        QCOMPARE(next.design.CurrentLine(), 1);
        QVERIFY(next.design.DesignDirty());
        QCOMPARE(QString::fromStdString(next.host.State().Edit().Text()), QString("CLS(2);"));
    }

    void aCrashedRunsWorkComesBackExactly() {
        QTemporaryDir dir;
        const fs::path workdir = dir.path().toStdString();
        const fs::path copy = workdir / std::string(kKeptWorkFile);
        DesignState designed;
        std::string typed;
        {
            Run first(workdir);
            QVERIFY(first.host.OpenProject("mine"));
            ui::Responder responder;
            QVERIFY(!first.keeper.Start(&first.design));
            QVERIFY2(responder.boxes.empty(), "nothing to offer in a fresh folder");

            first.ClickPage(2);
            first.Type("CLS(1);");
            QVERIFY2(!fs::exists(copy), "kept a short time after typing, not on the key press");
            first.design.LoadText("CLS(0);SXY(10,20);DS16(0,0,'a',1);BOX(0,0,20,20,1);SXY(0,0);PS(1,1,1);");
            first.ClickLine(1);
            first.Click(first.design, "Button3");  // the group's own design
            QVERIFY(first.design.GroupDesignOpen());
            first.ClickLine(1);
            QVERIFY(first.design.DesignDirty());
            designed = first.design.Document().State();
            typed = first.host.State().Edit().Text();
            QCOMPARE(QString::fromStdString(typed), QString("CLS(1);"));
            QTRY_VERIFY(!first.keeper.Pending());
            std::optional<KeptWork> kept = ReadKeptWork(workdir);
            QVERIFY(kept && kept->design && kept->edit);
            // The run ends here without its clean end, as a killed program does.
        }

        Run second(workdir);
        ui::Responder responder;
        responder.answers = {true};
        QVERIFY(second.keeper.Start(&second.design));
        QCOMPARE(responder.boxes.size(), size_t{1});
        QCOMPARE(responder.boxes[0].kind, ui::Box::Question);
        QVERIFY(second.design.Document().State() == designed);
        QCOMPARE(second.design.Lines().size(), size_t{2});
        QVERIFY(second.design.GroupDesignOpen());
        QCOMPARE(second.design.CurrentLine(), 1);
        QVERIFY(second.design.DesignDirty());
        QCOMPARE(second.host.State().Edit().Text(), typed);
        QCOMPARE(second.In<QPlainTextEdit>(second.pjm, "txmemo")->toPlainText(), QString("CLS(1);"));
        QCOMPARE(second.host.navigations, std::vector<std::string>{"editcmd"});

        // Ending the design moves the work into the edit area, which is kept until stored.
        second.ClickPage(2);
        second.Click(second.design, "Button13");
        second.Click(second.design, "Button13");
        QVERIFY(!second.design.DesignDirty());
        QTRY_VERIFY(!second.keeper.Pending());
        std::optional<KeptWork> kept = ReadKeptWork(workdir);
        QVERIFY(kept && !kept->design && kept->edit);
        second.Click(second.pjm, "Button2");
        QTRY_VERIFY(!fs::exists(copy));
    }

    // Work kept with no project open is not offered while another project is open, and that
    // project's run leaves it alone; No at the next start discards it.
    void keptWorkBelongsToItsProjectAndNoDiscardsIt() {
        QTemporaryDir dir;
        const fs::path workdir = dir.path().toStdString();
        const fs::path copy = workdir / std::string(kKeptWorkFile);
        {
            Run first(workdir);
            QVERIFY(!first.keeper.Start(&first.design));
            first.Type("BOX(1,1,5,5,1);");
            QTRY_VERIFY(fs::exists(copy));
        }
        {
            Run second(workdir);
            QVERIFY(second.host.OpenProject("other"));
            ui::Responder responder;
            QVERIFY(!second.keeper.Start(&second.design));
            QVERIFY(responder.boxes.empty());
            QTest::qWait(150);
            QVERIFY2(fs::exists(copy), "another project's run has nothing to keep and leaves the copy");
            responder.answers = {false, false};
            QVERIFY(second.host.State().CloseProject());
            QVERIFY(fs::exists(copy));
        }
        {
            Run third(workdir);
            ui::Responder responder;
            QVERIFY(!third.keeper.Start(&third.design));
            QCOMPARE(responder.boxes.size(), size_t{1});
            QVERIFY(!fs::exists(copy));
            QCOMPARE(QString::fromStdString(third.host.State().Edit().Text()), QString::fromLatin1(EditArea::kInitialText.data()));
            QVERIFY(third.host.navigations.empty());
        }
    }

    // The main window offers the kept work at the start and shows the design it restored; once
    // it has, the editors' work is kept.
    void theMainWindowOffersItAtTheStart() {
        QTemporaryDir dir;
        const fs::path workdir = dir.path().toStdString();
        KeptWork kept;
        kept.design = DesignState{{"CLS(0)", "PS(1,1,1)"}, 0, false, {}, {0}};
        QVERIFY(KeepWork(workdir, kept));
        Frame f(workdir);
        ui::Responder responder;
        responder.answers = {true};
        QVERIFY(f.main->RunAction("editcmd.restore"));
        QCOMPARE(responder.boxes.size(), size_t{1});
        QCOMPARE(f.main->CurrentWindow(), std::string("editcmd"));
        auto* design = qobject_cast<ui::Teditcmdform*>(f.main->Window("editcmd"));
        QCOMPARE(Lines(*design), (QStringList{"CLS(0)", "PS(1,1,1)"}));
        QVERIFY(design->DesignDirty());
        f.main->State().Edit().SetText("BOX(0,0,5,5,1);");
        QTRY_VERIFY_WITH_TIMEOUT(ReadKeptWork(workdir) && ReadKeptWork(workdir)->edit, 10000);
    }

    // Closing the project takes its kept work along.
    void closingTheProjectRemovesItsWork() {
        QTemporaryDir dir;
        const fs::path workdir = dir.path().toStdString();
        Run run(workdir);
        QVERIFY(run.host.OpenProject("mine"));
        QVERIFY(!run.keeper.Start(&run.design));
        run.Type("PS(1,1,1);");
        QTRY_VERIFY(fs::exists(workdir / std::string(kKeptWorkFile)));
        ui::Responder responder;
        QVERIFY(run.host.State().CloseProject());
        QVERIFY(!fs::exists(workdir / std::string(kKeptWorkFile)));
    }
};

}  // namespace quelmo::test

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (const char* workdir = std::getenv("QUELMO_KEEPER_CHILD")) return quelmo::test::RunChild(workdir);
    quelmo::test::WorkKeeperTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_work_keeper.moc"
