// The assist design and batch interface editors in a translation: the window texts change
// language, what goes into the edit area and to the module does not, and the component names
// stay. Without a translation the texts are the program's own.
#include <QTranslator>
#include <QtTest>

#include <memory>

#include "design_fixture.h"
#include "display/touch_preview.h"
#include "editors/kept_work.h"
#include "editors/ui/palette.h"
#include "editors/ui/pjm_form.h"
#include "editors/ui/touch_log_panel.h"
#include "editors/ui/work_keeper.h"
#include "shots.h"

using namespace quelmo;
using namespace quelmo::test;

namespace {

// The editors' translation into `language` while it lives.
class Language {
public:
    explicit Language(const QString& language) {
        QVERIFY2(translator_.load(QStringLiteral(":/i18n/editors_%1.qm").arg(language)), qPrintable(language));
        QVERIFY(QCoreApplication::installTranslator(&translator_));
    }
    ~Language() { QCoreApplication::removeTranslator(&translator_); }

private:
    QTranslator translator_;
};

bool HasChinese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x3000) return true;
    return false;
}

// With QUELMO_SHOTS set: the editors and the choosers in `language`, to be looked at.
void ShowWindows(Editor& e, ui::Tpjmform& pjm, const QString& language) {
    if (qEnvironmentVariableIsEmpty("QUELMO_SHOTS")) return;
    for (auto* header : e.form.findChildren<QToolButton*>(QRegularExpression("^CBG_category")))
        header->setChecked(true);
    e.Load("CLS(0);BOX(10,10,200,100,1);CIR(100,100,50,2);DS16(20,20,'要显示的字符串',1);SXY(10,150);DS16(0,0,'a',1);SXY(0,0);");
    e.ClickLine(1);
    QTest::qWait(50);
    Shot(&e.form, qPrintable("editcmd_" + language));
    e.ClickLine(4);
    Shot(&e.form, qPrintable("editcmd_group_" + language));
    pjm.resize(1000, 640);
    pjm.show();
    QTest::qWait(50);
    Shot(&pjm, qPrintable("pjm_" + language));
    ui::Tselcolorform colours;
    ui::Tselascform keys;
    keys.Rebuild({"page one"});
    for (QWidget* w : std::initializer_list<QWidget*>{&colours, &keys}) {
        w->show();
        QTest::qWait(50);
        Shot(w, qPrintable(w->objectName() + "_" + language));
    }
}

// Every palette header and button text, collapsed categories included.
QStringList PaletteTexts(QWidget& form) {
    QStringList texts;
    auto* palette = form.findChild<QWidget*>("CBG");
    for (auto* header : palette->findChildren<QToolButton*>()) texts << header->text();
    for (auto* b : palette->findChildren<QPushButton*>()) texts << b->text();
    return texts;
}

}  // namespace

class TestEditorsLanguage : public QObject {
    Q_OBJECT
private slots:
    void englishWindowTextsLeaveTheStatementsAlone() {
        Language en("en");
        Editor e;
        const QStringList texts = PaletteTexts(e.form);
        QVERIFY(texts.size() > 50);
        for (const QString& text : texts) QVERIFY2(!HasChinese(text), qPrintable(text));
        QCOMPARE(e.Child<QToolButton>("CBG_category0")->text(), QString("basic drawing commands"));
        QCOMPARE(e.Child<QPushButton>("CBG_CIR")->text(), QString("draw circle:CIR"));
        QCOMPARE(e.Child<QPushButton>("CBG_DS16")->accessibleName(), QString("show 16-dot text:DS16"));
        // The statement a button adds is the module's, its default string included.
        e.Click("CBG_DS16");
        QCOMPARE(Lines(e.form), (QStringList{"DS16(0,0,'要显示的字符串',1)"}));
        QCOMPARE(e.Child<QPushButton>("Button1")->text(), QString("simulate display"));
        // Every command's help, parameters and remarks included; the signature stays.
        for (auto* b : e.Child<QWidget>("CBG")->findChildren<QPushButton*>()) {
            b->click();
            const QString help = e.Child<QPlainTextEdit>("cmdms")->toPlainText();
            QVERIFY2(!HasChinese(help), qPrintable(help));
            QVERIFY2(help.startsWith("Syntax:"), qPrintable(help));
        }
        e.ClickLine(0);
        QCOMPARE(e.Child<QPlainTextEdit>("cmdms")->toPlainText(),
                 QString("Syntax:\nshow 16-dot text:DS16(x1,y1,str,c,lx);Parameters:\nx1:x of the top left corner\n"
                         "y1:y of the top left corner\nstr:the text to show\nc:colour number\n"
                         "lx:X of the right limit, may be left out\nRemarks:"));

        // The engine's captions and questions shown in the window.
        e.host.g.Rom().Device().ScreenWidth = 854;
        e.host.g.Rom().Device().ScreenHeight = 480;
        e.Click("hpsp");
        QCOMPARE(e.Child<QPushButton>("hpsp")->text(), QString("switch to landscape"));
        e.Click("hpsp");
        QCOMPARE(e.Child<QPushButton>("hpsp")->text(), QString("switch to portrait"));
        ui::Responder answers;
        answers.answers = {false};
        e.Click("SpeedButton1");
        QVERIFY(Lines(e.form).size() > 50);
        e.Load("SXY(10,20);DS16(0,0,'a',1);SXY(0,0);");
        e.ClickLine(0);
        e.Child<QPlainTextEdit>("yjz")->setPlainText("DS16(0,0,'a',1);\nSXY(0,0);");
        e.Click("Button2");
        e.Child<QPlainTextEdit>("yjz")->setPlainText("SXY(10,20);\nDS16(0,0,'a',1);");
        e.Click("Button2");
        // The batch interface editor: saving with no page chosen.
        TestHost host;
        ui::Tpjmform pjm(host);
        pjm.show();
        QTest::mouseClick(pjm.findChild<QPushButton*>("Button2"), Qt::LeftButton);
        for (const QString& text : answers.Texts()) QVERIFY2(!HasChinese(text), qPrintable(text));
        ShowWindows(e, pjm, "en");
        QCOMPARE(answers.Texts().first(), QString("Delete all the statements?"));
        QCOMPARE(answers.Texts().size(), 4);
    }

    void chineseCorrectsTheCircleAndKeepsNames() {
        Language zh("zh_CN");
        Editor e;
        QCOMPARE(e.Child<QPushButton>("CBG_CIR")->text(), QString("画圆:CIR"));
        QCOMPARE(e.Child<QPushButton>("CBG_CIRF")->text(), QString("画实心圆:CIRF"));
        QCOMPARE(e.Child<QPushButton>("Button1")->text(), QString("模拟显示"));
        e.Click("CBG_CIR");
        QCOMPARE(Lines(e.form), (QStringList{"CIR(100,100,50,1)"}));

        TestHost host;
        ui::Tpjmform pjm(host);
        QCOMPARE(pjm.windowTitle(), QString("批界面编辑 / 指令 "));
        QVERIFY(pjm.findChild<QToolButton*>("SpeedButton5"));
        QCOMPARE(pjm.findChild<QToolButton*>("SpeedButton5")->text(), QString("绘图"));
        ShowWindows(e, pjm, "zh_CN");

        // The question about the work a dead run left, put together from its translated parts.
        QTemporaryDir dir;
        const std::filesystem::path workdir = dir.path().toStdString();
        KeptWork kept;
        kept.design = DesignState{{"CLS(0)"}, 0, false, {}, {0}};
        QVERIFY(KeepWork(workdir, kept));
        TestHost next(workdir);
        ui::Teditcmdform design(next);
        ui::WorkKeeper keeper(next, design.Document());
        ui::Responder answers;
        QVERIFY(!keeper.Start(&design));
        QCOMPARE(answers.Texts(),
                 QStringList{"程序上次结束时没有保存您的工作：辅助设计编辑器中的设计。要恢复吗？（选“否”将丢弃。）"});
    }

    // Without a translation the window shows exactly the program's texts, the misspelling too,
    // and the touch log reads as the preview writes it.
    void withoutTranslationTheProgramsOwnTexts() {
        Editor e;
        QCOMPARE(e.Child<QPushButton>("CBG_CIR")->text(), QString("画园:CIR"));
        QCOMPARE(ui::DesignPalette::CategoryText(0), QString("基本绘图指令"));

        using Action = TouchRecord::Action;
        TouchRecord boxed{3, 65, Action::kCharacter, 0, false, "AB", Tgd::Rect{10, 20, 110, 36}};
        const TouchRecord records[] = {
            {1, 0, Action::kNone, 0, false, "", {}},          {2, 131, Action::kJump, 3, false, "", {}},
            {2, 132, Action::kJump, 4, true, "", {}},         boxed,
            {3, 66, Action::kRefused, 0, false, "A", {}},     {4, 1, Action::kBack, 0, false, "", {}},
            {5, 2, Action::kClear, 0, false, "", {}},         {6, 13, Action::kInputDone, 0, false, "12.5", {}},
            {7, 65, Action::kCancelled, 0, false, "", {}},
        };
        for (const TouchRecord& r : records)
            QCOMPARE(ui::TouchLogPanel::Describe(r), QString::fromStdString(DescribeTouch(r)));
    }
};

QTEST_MAIN(TestEditorsLanguage)
#include "test_editors_language.moc"
