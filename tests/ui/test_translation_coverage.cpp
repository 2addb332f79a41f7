// Every text a window shows has a finished translation in both languages: the main window with
// the demo project, every working window it opens, the dialogs those open, the problem list,
// the start page and the splash, walked widget by widget, action by action and menu by menu.
// A text is looked up in translations/*.ts (QUELMO_TS_DIR in the environment names another
// folder); what the windows show of the project itself is data and is left out.
#include <QFontDatabase>
#include <QListWidget>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <map>

#include "codegen/ui/ccode_form.h"
#include "core/catalogue.h"
#include "display/tcmd.h"
#include "editors/ui/chooser_forms.h"
#include "fonts/canvas.h"
#include "fonts/ui/ascedit_form.h"
#include "fonts/ui/hzedit_form.h"
#include "fonts/ui/runfont_form.h"
#include "frame_fixture.h"
#include "pictures/picture.h"
#include "project/ui/newprj_form.h"
#include "shell/ui/splash_form.h"
#include "ts_catalogue.h"
#include "ui/language.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "window_texts.h"

using namespace quelmo;
using quelmo::test::Visible;
namespace fs = std::filesystem;

namespace {

// What the windows show that is not a window text: left out, each for its reason.
class DataTexts {
public:
    // The demo project's own content: its name with its file (as the top bar names it), its page
    // names and command text and the edit area's text. They reach the module and the project
    // file as they are and are never translated.
    void AddProject(AppState& state) {
        const auto& project = state.Project().State();
        texts_ << QStringLiteral("%1(%2)").arg(ui::FromGbk(project.Name), QString::fromStdString(project.FileName.string()));
        for (int n = 0; n < flash::kPageCount; ++n) {
            const PageItem& page = state.Pages().Item(n);
            const QString caption = ui::FromGbk(page.caption);
            texts_ << caption << caption.section(':', 1);
            for (const QString& line : ui::FromGbkLines(page.text).split('\n')) texts_ << line.trimmed();
        }
        for (const QString& line : ui::FromGbkLines(state.Edit().Text()).split('\n')) texts_ << line.trimmed();
    }

    // The reason `text` is data, or empty for a window text.
    QString Why(const QString& text) const {
        static const QRegularExpression file_name(QStringLiteral("^[^\\s]+\\.[A-Za-z]{2,4}$"));
        static const QRegularExpression measure(QStringLiteral("^[0-9]+(x|X[0-9]+|M)$"));
        // Numbers, sizes, signs and arrows: nothing a language changes ("320", "…", "<<").
        if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); })) return "no letter";
        // One character: the character a key of the key chooser types into the module's input.
        if (text.size() == 1) return "a character";
        // A path alone: it names a file or folder of this machine. Words around a path are a
        // window text, translated through a placeholder ("folder: %1").
        if (text.startsWith('/') && !text.contains(' ')) return "a path";
        // A file's name, alone or under its folder ("srf.ini", "sd/pic.sbin"): the files keep
        // their names in every language.
        if (file_name.match(text).hasMatch()) return "a file name";
        if (texts_.contains(text)) return "the project's own content";
        // A font of this machine, named as the font dialogs and previews name it.
        if (QFontDatabase::families().contains(text) || faces_.contains(text)) return "a font's name";
        // A measure the program offers as is: a zoom factor, a screen size, a memory size.
        if (measure.match(text).hasMatch()) return "a measure";
        // The program's name and version in the main window's caption.
        if (text == QStringLiteral("Quelmo V" QUELMO_VERSION)) return "the program's name";
        return {};
    }

    // A statement's name after a colon ("清屏:CLS", the palette's captions) is the module's own
    // and stays as it is: the words before it are the window text.
    QString WindowPart(const QString& text) const {
        const qsizetype colon = text.lastIndexOf(':');
        return colon > 0 && statements_.contains(text.mid(colon + 1)) ? text.left(colon) : text;
    }

private:
    QSet<QString> texts_;
    const QSet<QString> statements_ = [] {
        QSet<QString> names;
        for (const std::string& name : Catalogue::Shared().Names()) names << QString::fromStdString(name);
        return names;
    }();
    const QStringList faces_ = [] {
        QStringList faces;
        for (const std::string& face : MonoCanvas::Faces()) faces << QString::fromStdString(face);
        return faces;
    }();
};

// The texts of `collector` without a finished translation in every language, one a line.
QStringList Untranslated(const test::WindowTexts& collector, const quelmo::test::TsCatalogue& ts, const DataTexts& data) {
    QStringList faults;
    for (const test::WindowTexts::Text& t : collector.Texts()) {
        const QString text = data.WindowPart(t.text);
        if (!data.Why(Visible(text)).isEmpty()) continue;
        const QStringList missing = ts.MissingIn(text, ui::TranslatedLanguages());
        if (!missing.isEmpty())
            faults << QStringLiteral("\"%1\" at %2: no translation in %3").arg(t.text, t.where, missing.join(", "));
    }
    return faults;
}

QByteArray Report(const QStringList& faults) {
    for (const QString& f : faults) qWarning().noquote() << f;
    return QByteArray::number(faults.size()) + " window texts without a translation, listed above";
}

// Two pictures in the picture folder, so the picture windows and the chooser show buttons.
void WritePictures(const fs::path& workdir) {
    const auto folder = workdir / "temp" / "pic";
    fs::create_directories(folder);
    Picture p;
    p.Resize(40, 30, 128);
    for (int n = 1; n <= 2; ++n) std::ofstream(folder / (std::to_string(n) + ".jpg"), std::ios::binary) << *pictures::EncodeJpeg(p, 90);
}

// Shows a dialog without entering its loop, walks it, hides it again.
void WalkDialog(QWidget& dialog, test::WindowTexts& collector) {
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    collector.Walk(&dialog);
    dialog.hide();
}

void WriteTs(const QString& path, const QString& language, const QString& messages) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                              "<TS version=\"2.1\" language=\"%1\">\n<context>\n<name>Form</name>\n%2</context>\n</TS>\n")
                   .arg(language, messages)
                   .toUtf8());
}

QString Msg(const QString& source, const QString& translation, bool finished = true) {
    return QStringLiteral("<message><source>%1</source><translation%2>%3</translation></message>\n")
        .arg(source.toHtmlEscaped(), finished ? QString() : QStringLiteral(" type=\"unfinished\""),
             translation.toHtmlEscaped());
}

}  // namespace

class TranslationCoverageTest : public QObject {
    Q_OBJECT
private slots:
    // How a window text is found in the files: the text itself, its accelerator marks and markup
    // aside, a source's placeholders filled in, lines one under another; unfinished in one
    // language, or a source with nothing but placeholders, is no translation.
    void textsAreLookedUpInBothLanguages() {
        QTemporaryDir dir;
        const QString both = Msg("file", "x") + Msg("&open", "x") + Msg("分辨率: %1X%2", "x") + Msg("<b>bold</b> words", "x") +
                             Msg("%1: %2", "x") + Msg("line one", "x") + Msg("line two", "x");
        WriteTs(dir.filePath("part_zh_CN.ts"), "zh_CN", both + Msg("only finished here", "x") + Msg("上传完成", "x"));
        WriteTs(dir.filePath("part_en.ts"), "en",
                both + Msg("only finished here", "", false) + Msg("上传完成", "done") + Msg("vanished", "x", false));
        quelmo::test::TsCatalogue ts;
        QString error;
        QVERIFY2(ts.Load(dir.path(), &error), qPrintable(error));
        const QStringList languages = {"zh_CN", "en"};
        const std::map<QString, QStringList> cases = {
            {"file", {}},
            {"&file", {}},
            {"open", {}},
            {"&open", {}},
            {"分辨率: 320X240", {}},
            {"bold words", {}},
            {"line one\nline two", {}},
            {"上传完成", {}},
            {"files", languages},
            {"分辨率 320X240", languages},
            {"anything: at all", languages},
            {"line one\nline three", languages},
            {"only finished here", {"en"}},
            {"vanished", languages},
        };
        for (const auto& [text, missing] : cases) QCOMPARE(ts.MissingIn(text, languages), missing);
        QCOMPARE(ts.ContextsOf("上传完成"), QStringList{"Form"});
        QVERIFY(!ts.Load(dir.filePath("nowhere")));
    }

    // The program's windows with the demo project open offline, each in front in turn, then the
    // modal C code window, the dialogs the windows open and the splash.
    void everyWindowTextHasATranslation() {
        quelmo::test::TsCatalogue ts;
        QString error;
        QVERIFY2(ts.Load(test::TranslationsFolder(), &error), qPrintable(error));
        ui::Responder responder;
        test::Frame f;
        test::WindowTexts collector;
        // A first start: the start page and the frame with no project.
        collector.Menus(f.main->menuBar());
        collector.Walk(f.main.get());

        const fs::path project = f.root / "demo.gpu";
        fs::copy_file(QT_TESTCASE_SOURCEDIR "/../samples/demo.gpu", project);
        responder.answers = {true, true, true};
        QVERIFY(f.main->State().OpenProject(project));
        f.main->State().GoOffline("480X272", "16M");
        WritePictures(f.root);
        f.main->RefreshStatus();
        collector.Walk(f.main.get());
        for (const ui::WindowEntry& e : ui::ProgramWindows()) {
            if (e.modal) continue;
            f.main->Navigate(e.name);
            QWidget* w = f.main->Window(e.name);
            QVERIFY2(w && w->isVisible(), e.name.c_str());
            if (e.name == "editcmd") {
                // The demo's first page imported and a statement chosen: its frames, parameters and
                // problems.
                f.main->State().Edit().SetText(f.main->State().Pages().Item(0).text);
                QVERIFY(f.main->RunAction("editcmd.import"));
                auto* lines = w->findChild<QListWidget*>("cmdlist");
                QVERIFY(lines && lines->count() >= 3);
                QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(1)).center());
            }
            QCoreApplication::processEvents();
            collector.Walk(w);
            // The frame around it: the problem list and the status panel follow the window.
            collector.Walk(f.main.get());
        }

        auto* ccode = f.main->findChild<ui::Tccodeform*>();
        QVERIFY(ccode);
        ccode->SetSource(QStringLiteral("CLS(0);"));
        WalkDialog(*ccode, collector);
        ui::Tselcolorform colours;
        colours.ShowPalette(f.g->Cmd().Screen());
        WalkDialog(colours, collector);
        ui::Tselpicform pictures(f.g->Workdir());
        pictures.Reflash();
        WalkDialog(pictures, collector);
        ui::Tselascform keys;
        keys.Rebuild(f.main->State().Pages().Captions());
        WalkDialog(keys, collector);
        ui::ThzeditForm hz(*f.main);
        WalkDialog(hz, collector);
        ui::Tasceditform asc(*f.main);
        WalkDialog(asc, collector);
        ui::Trunfontform run(*f.main);
        WalkDialog(run, collector);
        ui::Tnewprjform newprj(f.main->State().Project());
        WalkDialog(newprj, collector);

        // The splash as start-up shows it, its check over (there is no server: it ends at once).
        shell::UpdateOptions options;
        options.workdir = f.root / "splash";
        fs::create_directories(options.workdir);
        QMainWindow behind;
        ui::TForm2 splash(options, &behind);
        splash.show();
        QTRY_VERIFY_WITH_TIMEOUT(splash.Finished(), 5000);
        collector.Walk(&splash);
        collector.Walk(&behind);

        collector.Boxes(responder.boxes);

        DataTexts data;
        data.AddProject(f.main->State());
        const QStringList faults = Untranslated(collector, ts, data);
        QVERIFY2(faults.isEmpty(), Report(faults));
    }
};

QTEST_MAIN(TranslationCoverageTest)
#include "test_translation_coverage.moc"
