// The page flow window as a user meets it from the batch editor: the pages and their jumps drawn
// with their marks, and a click on a page opening it.
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include "editors/ui/page_flow_view.h"
#include "editors/ui/pjm_form.h"
#include "test_host.h"

using namespace quelmo;

namespace {

struct Flow {
    Flow() : form(host) {
        QVERIFY(host.OpenProject());
        // 1 -> 3 by a zone, 3 -> 9 (empty) by SPG, 3 -> 1 by a zone; nothing leads to 5.
        Store(0, "BTN(1,0,0,20,20,1,131);", "home");
        Store(2, "BTN(2,0,0,20,20,1,129);SPG(9);", "three");
        Store(4, "CLS(3);", "alone");
        form.resize(900, 600);
        host.ShowWindow(form, "pjm");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.findChild<QToolButton*>("pageflow"), Qt::LeftButton);
        window = form.findChild<ui::PageFlowWindow*>("Tpageflowform");
        QVERIFY(window && window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        view = window->View();
    }
    void Store(int n, const std::string& text, const std::string& name) {
        host.State().Pages().Choose(n);
        QVERIFY(host.State().SavePage(text, name));
    }
    QColor At(QPoint p) { return view->grab().toImage().pixelColor(p); }

    test::TestHost host;
    ui::Tpjmform form;
    ui::PageFlowWindow* window = nullptr;
    ui::PageFlowView* view = nullptr;
};

}  // namespace

class TestPageFlow : public QObject {
    Q_OBJECT
private slots:
    void thePagesAndTheirJumpsAreDrawnWithTheirMarks() {
        Flow f;
        for (int page : {1, 3, 5, 9}) QVERIFY2(!f.view->NodeRect(page).isEmpty(), qPrintable(QString::number(page)));
        QVERIFY(f.view->NodeRect(2).isEmpty());
        // Columns by jumps from page 1: 1, then 3, then 9; 5 is reached from nowhere.
        QVERIFY(f.view->NodeRect(1).left() < f.view->NodeRect(3).left());
        QVERIFY(f.view->NodeRect(3).left() < f.view->NodeRect(9).left());
        QCOMPARE(f.view->NodeRect(5).left(), f.view->NodeRect(1).left());

        const QImage shown = f.view->grab().toImage();
        // The colours of a box's top edge.
        auto edge = [&](int page) {
            QSet<QRgb> colours;
            const QRect r = f.view->NodeRect(page);
            for (int x = r.left() + 2; x < r.right() - 2; ++x) colours << shown.pixel(x, r.top());
            colours.remove(QColor(Qt::white).rgb());
            return colours;
        };
        QCOMPARE(edge(9), QSet<QRgb>{QColor(Qt::red).rgb()});  // the empty page jumped to
        QCOMPARE(edge(5), QSet<QRgb>{QColor(Qt::gray).rgb()});  // nothing leads to it
        QCOMPARE(edge(3), QSet<QRgb>{QColor(Qt::black).rgb()});
        // The way from 3 to 9 is red where it enters; the way from 1 to 3 black.
        const QRect nine = f.view->NodeRect(9), three = f.view->NodeRect(3);
        QCOMPARE(shown.pixelColor(nine.left() - 3, nine.center().y()), QColor(Qt::red));
        const QColor into_three = shown.pixelColor(three.left() - 3, three.center().y());
        QVERIFY2(into_three.lightness() < 100 && into_three.red() == into_three.green(), qPrintable(into_three.name()));
        // Page 1's box is drawn bold.
        const QRect one = f.view->NodeRect(1);
        QCOMPARE(shown.pixelColor(one.center().x(), one.top() + 1), QColor(Qt::black));
        QVERIFY(shown.pixelColor(three.center().x(), three.top() + 1) != QColor(Qt::black));
    }

    void clickingAPageOpensIt() {
        Flow f;
        QTest::mouseClick(f.view, Qt::LeftButton, {}, f.view->NodeRect(3).center());
        QCOMPARE(f.form.findChild<QLabel*>("pjmbh")->text(), QString("3"));
        QCOMPARE(f.host.calls, (std::vector<std::string>{"navigate editcmd", "action editcmd.import"}));
        QVERIFY(f.host.State().Edit().Text().find("SPG(9);") != std::string::npos);
        // Between the boxes nothing happens.
        f.host.calls.clear();
        QTest::mouseClick(f.view, Qt::LeftButton, {}, f.view->NodeRect(1).bottomRight() + QPoint(5, 5));
        QVERIFY(f.host.calls.empty());
    }

    void theViewFollowsThePagesWhenShownAgain() {
        Flow f;
        f.window->hide();
        f.Store(4, "", "alone");
        f.Store(6, "SPG(5);", "seven");
        QTest::mouseClick(f.form.findChild<QToolButton*>("pageflow"), Qt::LeftButton);
        QVERIFY(f.view->NodeRect(5).isEmpty() == false);  // jumped to, now empty
        QVERIFY(f.view->Flow().Node(5)->empty);
        QVERIFY(!f.view->NodeRect(7).isEmpty());
    }
};

QTEST_MAIN(TestPageFlow)
#include "test_page_flow.moc"
