// The windows in one language: the language chosen from the option or the system's, the main
// window's menus in Chinese under zh_CN, a question in English under en, the program's own texts
// under C, and an unknown --lang refused by the program.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <map>

#include "frame_fixture.h"
#include "ts_catalogue.h"
#include "ui/language.h"
#include "ui/messages.h"

using namespace quelmo;

namespace {

bool HasCjk(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3400 && c.unicode() <= 0x9fff; });
}
// Latin letters, with the signs English is written with (typographic quotes, dashes and "…"
// among them), and nothing of the Chinese script or its full-width signs.
bool EnglishOnly(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x3000; }) &&
           std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); });
}

// What the files translate `source` to, in each context it is wrapped in.
QStringList Translations(const test::TsCatalogue& ts, const QString& source) {
    QStringList out;
    for (const QString& context : ts.ContextsOf(source))
        out << QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData());
    return out;
}

// Back to the program's own texts.
void RemoveTranslations() {
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// Every menu and entry of the menu bar by component name, with its caption.
void Captions(const QList<QAction*>& actions, std::map<QString, QString>& out) {
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        if (!name.isEmpty()) out[name] = a->text();
        if (a->menu()) Captions(a->menu()->actions(), out);
    }
}
std::map<QString, QString> MenuCaptions() {
    test::Frame f;
    std::map<QString, QString> captions;
    Captions(f.main->menuBar()->actions(), captions);
    return captions;
}

// The question 'return' asks while a design is being edited, as the Responder saw it.
ui::Box DropDesignQuestion() {
    ui::Responder responder;
    test::Frame f;
    f.main->Navigate("pic");
    f.g->Editor().design_dirty = 1;
    f.main->findChild<QPushButton*>("Button2")->click();
    return responder.boxes.empty() ? ui::Box{} : responder.boxes.front();
}

test::TsCatalogue Catalogue() {
    test::TsCatalogue ts;
    QString error;
    if (!ts.Load(test::TranslationsFolder(), &error)) qWarning() << error;
    return ts;
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { RemoveTranslations(); }

    void languageComesFromTheOptionElseTheSystem() {
        struct Case {
            QString option;
            QStringList system;
            QString want;
        };
        const Case cases[] = {
            {"zh_CN", {"en-US"}, "zh_CN"},
            {"en", {"zh-CN"}, "en"},
            {"C", {"zh-CN", "en-US"}, "C"},
            {"", {"zh-CN", "en-US"}, "zh_CN"},
            {"", {"en-US"}, "en"},
            {"", {"de-DE"}, "C"},
            {"", {"de-DE", "en-GB"}, "en"},
            {"", {}, "C"},
            // An option that names no translation is refused, whatever the system says.
            {"xx", {"zh-CN"}, ""},
            {"de", {"de-DE"}, ""},
            {"zh", {"zh-CN"}, ""},
        };
        for (const Case& c : cases)
            QVERIFY2(ui::ChooseLanguage(c.option, c.system) == c.want,
                     qPrintable(QStringLiteral("%1 on %2").arg(c.option, c.system.join(','))));
    }

    void unknownLanguageEndsTheProgram() {
        QProcess gui;
        gui.setProcessChannelMode(QProcess::SeparateChannels);
        gui.start(QStringLiteral(QUELMO_GUI_PATH), {"--lang", "xx", "-platform", "offscreen"});
        QVERIFY(gui.waitForFinished(20000));
        QCOMPARE(gui.exitStatus(), QProcess::NormalExit);
        QCOMPARE(gui.exitCode(), 2);
        QVERIFY2(gui.readAllStandardError().contains("unknown language xx"), "no message naming the language");
    }

    // C installs nothing, whatever the system's language: the menus keep the program's own texts.
    // zh_CN gives them in Chinese, as the translation files have them.
    void menusInChineseUnderZhCN() {
        QVERIFY(QFile::exists(":/i18n/shell_zh_CN.qm"));
        const std::map<QString, QString> own = MenuCaptions();
        QCOMPARE(own.at("file"), QStringLiteral("file"));
        QVERIFY(ui::InstallLanguage(*qApp, "C"));
        QVERIFY(MenuCaptions() == own);

        QVERIFY(ui::InstallLanguage(*qApp, "zh_CN"));
        const std::map<QString, QString> chinese = MenuCaptions();
        const test::TsCatalogue ts = Catalogue();
        QStringList faults;
        for (const auto& [name, source] : own) {
            const QString shown = chinese.count(name) ? chinese.at(name) : QString();
            if (shown == source || !HasCjk(shown) || !Translations(ts, source).contains(shown))
                faults << QStringLiteral("%1: \"%2\" shows \"%3\"").arg(name, source, shown);
        }
        for (const char* menu : {"file", "connect", "edit", "tool", "help"}) QVERIFY(own.count(menu));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Qt's own texts in the windows (a question's Yes, a text box's menu) follow the language:
    // Qt's translation comes in under zh_CN, and nothing under C.
    void qtsOwnTextsFollowTheLanguage() {
        const char* yes = "&Yes";
        QVERIFY(ui::InstallLanguage(*qApp, "C"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", yes), QString(yes));
        ui::InstallLanguage(*qApp, "zh_CN");  // the program's own files: menusInChineseUnderZhCN
        QVERIFY2(HasCjk(QCoreApplication::translate("QPlatformTheme", yes)), "Qt's translation (qt6-translations-l10n) missing");
    }

    // A question the program asks, Chinese in its own texts, reads in English under en.
    void questionInEnglishUnderEn() {
        const ui::Box own = DropDesignQuestion();
        QCOMPARE(own.kind, ui::Box::Question);
        QVERIFY(HasCjk(own.text));

        QVERIFY(ui::InstallLanguage(*qApp, "en"));
        const ui::Box english = DropDesignQuestion();
        QCOMPARE(english.kind, ui::Box::Question);
        QVERIFY2(english.text != own.text && EnglishOnly(english.text), qPrintable(english.text));
        QVERIFY2(Translations(Catalogue(), own.text).contains(english.text), qPrintable(english.text));
        QVERIFY2(EnglishOnly(english.title), qPrintable(english.title));
    }
};

QTEST_MAIN(LanguageTest)
#include "test_language.moc"
