// The picture, font, card and tool windows in the reader's language: the engine's status lines
// and messages translated by their shapes with their names and numbers kept, the captions in
// Chinese under zh_CN and the engine's Chinese texts in English under en, and the program's own
// texts exactly as they stand with no translation installed.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <fstream>

#include "codegen/ui/ccode_form.h"
#include "frame_fixture.h"
#include "pictures_fixture.h"
#include "project/ui/newprj_form.h"
#include "shots.h"
#include "support/picture_files.h"
#include "fonts/ui/fontedit_form.h"
#include "sdcard/ui/sdstart_form.h"
#include "ui/engine_text.h"
#include "ui/language.h"
#include "ui/messages.h"
#include "test_host.h"

using namespace quelmo;

namespace {

template <class T>
T* Find(QWidget* w, const char* name) {
    T* child = w->findChild<T*>(name);
    if (!child) qFatal("no control %s", name);
    return child;
}

// A translation of one context whose texts put the parts in another order.
class Reordering : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArray(context) != "test") return {};
        if (QByteArray(source) == "大小:%1 名字:%2") return QStringLiteral("name %2, size %1");
        if (QByteArray(source) == "完成") return QStringLiteral("done");
        return {};
    }
};

void DropTranslations() {
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

}  // namespace

class TestMediaToolsLanguage : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { DropTranslations(); }

    void engineTextsComeOutAsTheEngineWroteThemWithoutATranslation_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("no parts") << "完成";
        QTest::newRow("two parts") << "大小:1000 名字:宋体";
        QTest::newRow("a part with a placeholder and a line break") << "大小:%2\n% 名字:(a.*)";
        QTest::newRow("empty parts") << "大小: 名字:";
        QTest::newRow("no pattern") << "大小 1000";
        QTest::newRow("a pattern's prefix only") << "完成了";
    }
    void engineTextsComeOutAsTheEngineWroteThemWithoutATranslation() {
        QFETCH(QString, text);
        QCOMPARE(ui::EngineText("test", text, {"完成", "大小:%1 名字:%2"}), text);
    }

    void engineTextsTakeTheTranslationWithTheirParts() {
        Reordering reordering;
        QCoreApplication::installTranslator(&reordering);
        const std::initializer_list<const char*> patterns = {"完成", "大小:%1 名字:%2"};
        QCOMPARE(ui::EngineText("test", QStringLiteral("大小:1000 名字:宋体"), patterns), QStringLiteral("name 宋体, size 1000"));
        // A part is put in once: a "%1" inside a name stays as it is.
        QCOMPARE(ui::EngineText("test", QStringLiteral("大小:%2 名字:%1"), patterns), QStringLiteral("name %1, size %2"));
        QCOMPARE(ui::EngineText("test", std::string_view("完成"), patterns), QStringLiteral("done"));
        // Another context, or a text of another shape, is left alone.
        QCOMPARE(ui::EngineText("other", QStringLiteral("完成"), patterns), QStringLiteral("完成"));
        QCOMPARE(ui::EngineText("test", QStringLiteral("完成!"), patterns), QStringLiteral("完成!"));
        QCoreApplication::removeTranslator(&reordering);
    }

    void chineseCaptionsUnderZhCn() {
        // The result tells of every part's file; these windows need only their own.
        (void)ui::InstallLanguage(*qApp, "zh_CN");
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        ui::Tsdstartform card(host);
        QCOMPARE(card.windowTitle(), QStringLiteral("SD(TF) 卡工具"));
        QCOMPARE(Find<QPushButton>(&card, "Button1")->text(), QStringLiteral("生成 SD 卡所需的图片数据"));
        QCOMPARE(Find<QComboBox>(&card, "memsize")->itemText(2), QStringLiteral("4 MB（无模块）"));
        // The card page's own Chinese stays; file names are never translated.
        QCOMPARE(Find<QLabel>(&card, "Label3")->text(), QStringLiteral("未生成"));

        ui::Tccodeform code;
        QCOMPARE(code.windowTitle(), QStringLiteral("生成 C 代码"));
        QCOMPARE(Find<QComboBox>(&code, "cb2")->itemText(1), QStringLiteral("Arduino 代码"));

        ui::Tfonteditform fonts(host);
        QCOMPARE(Find<QPushButton>(&fonts, "Button1")->text(), QStringLiteral("生成"));
        QCOMPARE(Find<QPushButton>(&fonts, "edit24hz")->accessibleName(), QStringLiteral("设置"));

        // The picture list's note on a file it turned away, in Chinese; the file keeps its name.
        test::Workdir w;
        std::ofstream(w.Root() / "notes.txt") << "x";
        test::ListWindow pictures(PicLayout::kFlash, w.Root());
        pictures.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pictures.form));
        ui::Responder r;
        pictures.form.AddPictures({QString::fromStdString((w.Root() / "notes.txt").string())});
        QCOMPARE(r.Texts(), QStringList{QStringLiteral("已添加 0 张图片\nnotes.txt: 不是 JPEG 或 GIF 图片")});
    }

    void englishStatusLinesAndMessagesUnderEn() {
        (void)ui::InstallLanguage(*qApp, "en");
        QTemporaryDir dir;
        test::TestHost host(dir.path().toStdString());
        ui::Tsdstartform card(host);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(Find<QLabel>(&card, "Label3")->text(), QStringLiteral("Not made"));
        QCOMPARE(Find<QPushButton>(&card, "Button1")->text(), QStringLiteral("create sd card needed image info"));
        ui::Responder r;
        QTest::mouseClick(Find<QPushButton>(&card, "Button3"), Qt::LeftButton);
        QCOMPARE(r.Texts(), QStringList{QStringLiteral("Connect the serial screen module first, then make it!")});

        ui::Tfonteditform fonts(host);
        QCOMPARE(Find<QLabel>(&fonts, "zt24hz")->text(), QStringLiteral("Not set up (needed before the bitmaps can be made)"));
        // English captions with their slips mended.
        QCOMPARE(Find<QLabel>(&fonts, "zt24asc")->parentWidget()->findChildren<QLabel*>().first()->text(),
                 QStringLiteral("12*24px half-width ASC char"));
    }

    // Every window of these parts opens in each language; with QUELMO_SHOTS set their pictures
    // are kept, <language>_<window>.png, to be looked at for texts left over or cut off.
    void everyWindowOpensInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("zh_CN") << "zh_CN";
        QTest::newRow("en") << "en";
    }
    void everyWindowOpensInEachLanguage() {
        QFETCH(QString, language);
        (void)ui::InstallLanguage(*qApp, language);
        test::Frame f;
        f.OpenOffline();
        const auto shot = [&](QWidget* w, const QString& name) {
            QVERIFY2(w, qPrintable(name));
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            test::Shot(w, qPrintable(language + "_" + name));
        };
        for (const char* name : {"pymb", "gif", "commcon", "prjini", "pic", "fontedit", "sync", "sdstart", "sdpic", "sdio"}) {
            f.main->Navigate(name);
            shot(f.main->Window(name), name);
        }
        // The modal ones, shown without waiting on them.
        shot(f.main->Window("ccode"), "ccode");
        for (const char* dialog : {"hzeditForm", "asceditform", "runfontform"})
            shot(f.main->Window("fontedit")->findChild<QWidget*>(dialog), dialog);
        ui::Tnewprjform newprj(f.main->State().Project());
        shot(&newprj, "newprj");
        f.main->Navigate("editcmd");
        shot(f.main.get(), "problems");
    }
};

QTEST_MAIN(TestMediaToolsLanguage)
#include "test_media_tools_language.moc"
