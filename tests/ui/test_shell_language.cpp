// The windows in one language: the translations built into the program (:/i18n) put the main
// window's captions and the engine's fixed texts into English or Chinese, and with none installed
// every text stays the program's own.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <cstdlib>

#include "frame_fixture.h"
#include "frame_helpers.h"
#include "ui/language.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

using namespace quelmo;
using namespace quelmo::test;

namespace {

bool HasChinese(const QString& text) { return text.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))); }

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The status panel as the user sees it offline on a 480 x 272, 8 MB module.
void ShowOffline(Frame& f) {
    f.OpenOffline();
    f.g->Rom().Device().ScreenWidth = 480;
    f.g->Rom().Device().ScreenHeight = 272;
    f.g->Rom().Device().MemorySize = 8;
    QTest::mouseClick(Button(Bar(*f.main, "StatusPanel"), "Button1"), Qt::LeftButton);
}

QString MenuTitle(Frame& f, const char* name) { return f.main->findChild<QMenu*>(name)->title(); }

QString QuestionTitle() {
    ui::Responder r;
    ui::Ask(nullptr, QStringLiteral("?"));
    return r.boxes.at(0).title;
}

}  // namespace

class ShellLanguageTest : public QObject {
    Q_OBJECT
private slots:
    // Every case starts with no translation, as every other window test runs.
    void cleanup() {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    void theTranslationsAreBuiltIntoTheProgram() {
        const QStringList files = QDir(QStringLiteral(":/i18n")).entryList();
        for (const char* file : {"shell_en.qm", "shell_zh_CN.qm"}) QVERIFY2(files.contains(QLatin1String(file)), file);
        QVERIFY(ui::InstallLanguage(*qApp, QStringLiteral("C")));
        QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
    }

    void withoutATranslationTheProgramsOwnTextsStay() {
        QCOMPARE(ui::DisplayText("上传完成!\r\n"), U("上传完成!"));
        QCOMPARE(ui::EngineText("no project is open"), QString("no project is open"));
        QCOMPARE(QuestionTitle(), U("系统提示"));
        Frame f;
        QCOMPARE(MenuTitle(f, "file"), QString("file"));
        QCOMPARE(LabelText(*f.main, "Label1"), U("串口屏未连接!"));
        ShowOffline(f);
        QCOMPARE(LabelText(*f.main, "Label1"), U("非连线编辑"));
        QCOMPARE(LabelText(*f.main, "Label2"), U("分辨率: 480X272   内存:8M"));
    }

    void inEnglishEngineTextsAndTheMainWindowReadEnglish() {
        QVERIFY(ui::InstallLanguage(*qApp, QStringLiteral("en")));
        struct Case {
            const char* engine;
            const char* shown;
        };
        for (const Case& c : {
                 Case{"上传完成!", "Upload complete!"},
                 // A log's lines each on their own; the ending break goes as DisplayText drops it.
                 Case{"打开串口出错\r\n此串口不存在或被占用\r\n", "Error opening the serial port\nThe port does not exist or is in use"},
                 // Texts built round values: the values kept as they are, whatever they hold.
                 Case{"连接日志:\n发送:INF;", "Connection log:\nSent:INF;"},
                 Case{"发现新版本:V2.0  当前版本:V1.0   是否升级?", "A new version was found: V2.0  (this version: V1.0). Upgrade?"},
                 Case{"%1点阵的字符超过%2个，请减少字符", "More than %2 characters of %1 pixels: please use fewer characters"},
                 Case{"是否保存工程:%2 50% 到工程文件:/tmp/a b.gpu", "Save the project %2 50% to the project file /tmp/a b.gpu?"},
                 // Any other text stays as it is.
                 Case{"串口COM3已断开", "串口COM3已断开"},
                 Case{"no project is open", "no project is open"},
             })
            QCOMPARE(ui::DisplayText(c.engine), U(c.shown));
        // EngineText keeps the engine's own line breaks.
        QCOMPARE(ui::EngineText("打开串口出错\r\n此串口不存在或被占用"),
                 QString("Error opening the serial port\r\nThe port does not exist or is in use"));
        QCOMPARE(QuestionTitle(), QString("System prompt"));

        Frame f;
        QCOMPARE(LabelText(*f.main, "Label1"), QString("Module not connected!"));
        ShowOffline(f);
        QCOMPARE(LabelText(*f.main, "Label1"), QString("Offline editing"));
        QCOMPARE(LabelText(*f.main, "Label2"), QString("Resolution: 480X272   Memory: 8M"));
        // The start page's misspelt caption, corrected for the English reader.
        QCOMPARE(f.main->findChild<QPushButton*>("openprj")->text(), QString("open an existing project file"));
    }

    void inChineseTheMenusReadChinese() {
        QVERIFY(ui::InstallLanguage(*qApp, QStringLiteral("zh_CN")));
        // One sample that comes with the program, marked so on the start page.
        QTemporaryDir samples;
        QVERIFY(QFile(samples.filePath("demo.gpu")).open(QIODevice::WriteOnly));
        ::setenv("QUELMO_SAMPLES", samples.path().toLocal8Bit().constData(), 1);
        Frame f;
        ::unsetenv("QUELMO_SAMPLES");
        QCOMPARE(f.main->findChild<QListWidget*>("lb1")->item(0)->text(), U("demo.gpu(内置)"));
        QCOMPARE(MenuTitle(f, "file"), U("文件"));
        QCOMPARE(MenuTitle(f, "help"), U("帮助"));
        QCOMPARE(f.Action("newprj")->text(), U("新建工程文件"));
        QCOMPARE(f.main->findChild<QPushButton*>("Button2")->text(), U("返回"));
        QCOMPARE(ui::EngineText("no project is open"), U("没有打开的工程"));
        QCOMPARE(ui::EngineText("上传完成!"), U("上传完成!"));
    }

    // Each fixed text the windows can show reads in the reader's language: no Chinese left in
    // English, no English message left in Chinese.
    void everyFixedEngineTextIsTranslated() {
        QVERIFY(ui::InstallLanguage(*qApp, QStringLiteral("en")));
        for (const char* text : ui::EngineFixedTexts())
            if (HasChinese(U(text))) QVERIFY2(!HasChinese(ui::EngineText(text)), text);
        // A template's translation keeps every value's place.
        const QRegularExpression placeholder(QStringLiteral("%\\d"));
        for (const char* text : ui::EngineTextTemplates()) {
            const QString shown = QCoreApplication::translate("engine", text);
            QVERIFY2(!HasChinese(shown), text);
            QStringList in, out;
            for (auto it = placeholder.globalMatch(U(text)); it.hasNext();) in << it.next().captured();
            for (auto it = placeholder.globalMatch(shown); it.hasNext();) out << it.next().captured();
            in.sort();
            out.sort();
            QCOMPARE(out, in);
        }
        cleanup();
        QVERIFY(ui::InstallLanguage(*qApp, QStringLiteral("zh_CN")));
        for (const char* text : ui::EngineFixedTexts())
            if (!HasChinese(U(text))) QVERIFY2(HasChinese(ui::EngineText(text)), text);
    }
};

QTEST_MAIN(ShellLanguageTest)
#include "test_shell_language.moc"
