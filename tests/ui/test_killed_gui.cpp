// The real desktop program, killed with SIGKILL in the middle of a design: the next start offers
// the work back and restores it exactly, and No discards it. The program is driven through its
// test hooks (QUELMO_TEST_GROUP, QUELMO_TEST_ANSWERS, see shell/ui/main.cpp) on a working folder
// where the command line opened the demo project.
#include <sys/stat.h>

#include <QProcess>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "editors/kept_work.h"

namespace quelmo::test {
namespace fs = std::filesystem;

namespace {

// The design the first run works on: line 2 is a group, whose own design the run opens.
constexpr const char* kDesign = "CLS(0);SXY(10,20);DS16(0,0,'a',1);BOX(0,0,20,20,1);SXY(0,0);PS(1,1,1);";
constexpr const char* kOffer =
    "quelmo-gui: box: The program ended last time without saving your work: the design in the assist design editor. "
    "Restore it? (No discards it.)";

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

ino_t Inode(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

class KilledGuiTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    fs::path workdir_;

    // Starts quelmo-gui on the working folder with the boxes answered from `answers`.
    void Start(QProcess& gui, const QString& answers, const QStringList& args, const QString& group = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", dir_.filePath("home"));
        env.remove("XDG_CONFIG_HOME");
        env.remove("QUELMO_SERVER");
        env.insert("QUELMO_TEST_ANSWERS", answers);
        if (!group.isEmpty()) env.insert("QUELMO_TEST_GROUP", group);
        gui.setProcessEnvironment(env);
        gui.start(QUELMO_GUI_PATH, QStringList{"--lang", "C", "--workdir", QString::fromStdString(workdir_.string())} + args);
        QVERIFY(gui.waitForStarted());
    }

    static void Kill(QProcess& gui) {
        gui.kill();  // SIGKILL
        QVERIFY(gui.waitForFinished());
        QCOMPARE(gui.exitStatus(), QProcess::CrashExit);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        workdir_ = fs::path(dir_.path().toStdString()) / "work";
        const fs::path project = fs::path(dir_.path().toStdString()) / "demo.gpu";
        fs::copy_file(QUELMO_DEMO_PROJECT, project);
        QCOMPARE(QProcess::execute(QUELMO_CLI_PATH, {"--workdir", QString::fromStdString(workdir_.string()), "project",
                                                        "open", QString::fromStdString(project.string())}),
                 0);
    }

    void aKilledDesignComesBackExactlyAndNoDiscardsIt() {
        const fs::path kept = workdir_ / std::string(kKeptWorkFile);
        const QString design_file = dir_.filePath("design.txt");
        {
            QFile f(design_file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kDesign);
        }

        // Mid-design: the file's design with its group's own design open, kept, then killed.
        QProcess first;
        Start(first, "", {design_file}, "2");
        std::optional<KeptWork> work;
        QTRY_VERIFY_WITH_TIMEOUT((work = ReadKeptWork(workdir_)) && work->design && work->design->group_open, 60000);
        Kill(first);
        const std::string before = Bytes(kept);
        QCOMPARE(work->project, (fs::path(dir_.path().toStdString()) / "demo.gpu").string());
        QCOMPARE(work->design->lines, (std::vector<std::string>{"DS16(0,0,'a',1)", "BOX(0,0,20,20,1)"}));
        QCOMPARE(work->design->group.head, std::string("SXY(10,20);"));
        QCOMPARE(work->design->current, 0);

        // Yes: restored. The program keeps its work again a short time after the start; what it
        // writes (a new file in place of the old) is the same design, byte for byte.
        const ino_t old_inode = Inode(kept);
        QProcess second;
        Start(second, "y", {});
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += second.readAllStandardError()).contains(kOffer), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(Inode(kept) != 0 && Inode(kept) != old_inode, 30000);
        QCOMPARE(Bytes(kept), before);
        Kill(second);

        // No: the kept work is gone, and stays gone once the keeper has looked again.
        QProcess third;
        Start(third, "n", {});
        said.clear();
        QTRY_VERIFY_WITH_TIMEOUT((said += third.readAllStandardError()).contains(kOffer), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!fs::exists(kept), 30000);
        QTest::qWait(3000);  // over the keeper's delay
        QVERIFY(!fs::exists(kept));
        Kill(third);
    }
};

}  // namespace quelmo::test

QTEST_MAIN(quelmo::test::KilledGuiTest)
#include "test_killed_gui.moc"
