// The font build window over a face whose file was damaged after the system listed it: the
// build fails with a box that names the face, and the font files of the last good build stay.
// The program sees only a font folder of its own (set before anything reads the fonts).
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/gbk.h"
#include "fonts/settings.h"
#include "fonts/ui/fontedit_form.h"
#include "fonts/ui/runfont_form.h"
#include "support/scratch_dir.h"
#include "test_host.h"
#include "ui/messages.h"

using namespace quelmo;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUnifont = "/usr/share/fonts/opentype/unifont/unifont.otf";

QTemporaryDir& FontFolder() {
    static QTemporaryDir dir;
    return dir;
}

void Click(QWidget* w, const char* name) {
    auto* b = w->findChild<QAbstractButton*>(name);
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace

class TestDamagedFaceWindow : public QObject {
    Q_OBJECT
private slots:
    void aFaceThatCannotDrawIsNamedAndTheOldFilesStay() {
        if (!fs::exists(FontFolder().filePath("fonts/face.otf").toStdString())) QSKIP("no Unifont to damage");
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        ui::Tfonteditform w(host);
        w.show();
        for (int n : fontset::kSizes) {
            fontset::ApplyAsc(host.Context().Settings(), n, {"Unifont", false, fontset::kAscPart, "AB1"});
            QVERIFY(fontset::ApplyChinese(host.Context().Settings(), n, {"Unifont", fontset::kHzPart, Utf8ToGbk("汉字")}));
        }
        w.Refresh();
        ui::Trunfontform* run = w.MakeWindow();
        {
            ui::Responder r;
            Click(&w, "Button1");
            Click(run, "Button1");
            QCOMPARE(r.Texts(), QStringList{QStringLiteral("汉字点阵生成完成！")});
        }
        const fs::path ws = host.Context().Workspace();
        const auto before = test::Snapshot(ws);
        QVERIFY(before.count("mini.sbin"));

        const fs::path face = FontFolder().filePath("fonts/face.otf").toStdString();
        // Its glyph data overwritten in place (a file cut short would pull the pages the
        // windows' own text maps from under them).
        {
            std::fstream f(face, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(200000);
            const std::string zeros(4600000, '\0');
            f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
        }
        ui::Responder r;
        Click(&w, "Button1");
        Click(run, "Button1");
        QCOMPARE(r.boxes.size(), size_t{1});
        QCOMPARE(r.boxes[0].icon, QMessageBox::Warning);
        QVERIFY2(r.boxes[0].text.contains("the face Unifont") && r.boxes[0].text.contains("cannot draw"),
                 qPrintable(r.boxes[0].text));
        QVERIFY(run->isVisible());
        QVERIFY(test::Snapshot(ws) == before);
    }
};

int main(int argc, char** argv) {
    // Only the test's copy of the face is listed, so damaging it reaches the build.
    QTemporaryDir& fonts = FontFolder();
    const fs::path root = fonts.path().toStdString();
    if (fs::exists(kUnifont)) {
        fs::create_directories(root / "fonts");
        fs::copy_file(kUnifont, root / "fonts/face.otf");
    }
    test::WriteFile(root / "fonts.conf", "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                         "<fontconfig><dir>" + (root / "fonts").string() + "</dir><cachedir>" +
                                             (root / "cache").string() + "</cachedir></fontconfig>\n");
    setenv("FONTCONFIG_FILE", (root / "fonts.conf").c_str(), 1);
    QApplication app(argc, argv);
    TestDamagedFaceWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_damaged_face_window.moc"
