// The batch editor's page overview as a user meets it: the thumbnails of the stored pages with
// their captions, empty pages dimmed, choosing and opening a page from it, and a thumbnail drawn
// again only when its page changed.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "core/gbk.h"
#include "display/tcmd.h"
#include "display/tgd.h"
#include "editors/ui/page_overview.h"
#include "editors/ui/pjm_form.h"
#include "test_host.h"

using namespace quelmo;

namespace {

struct Overview {
    Overview() : form(host) {
        QVERIFY(host.OpenProject());
        Store(0, "CLS(4);BOXF(0,0,40,40,7);", "start");
        Store(2, "CLS(9);", "three");
        form.resize(1000, 700);
        host.ShowWindow(form, "pjm");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.findChild<QPushButton*>("overview"), Qt::LeftButton);
        view = form.findChild<ui::PageOverview*>("poverview");
        QVERIFY(view && view->isVisible());
    }
    void Store(int n, const std::string& text, const std::string& name) {
        host.State().Pages().Choose(n);
        QVERIFY(host.State().SavePage(text, name));
    }
    QImage Thumb(int n) { return view->item(n)->icon().pixmap(view->iconSize()).toImage(); }
    QPoint Centre(int n) {
        view->scrollToItem(view->item(n));
        return view->visualItemRect(view->item(n)).center();
    }
    std::vector<qint64> Keys() {
        std::vector<qint64> keys;
        for (int n = 0; n < 128; ++n) keys.push_back(view->item(n)->icon().cacheKey());
        return keys;
    }

    test::TestHost host;
    ui::Tpjmform form;
    ui::PageOverview* view = nullptr;
};

}  // namespace

class TestPageOverview : public QObject {
    Q_OBJECT
private slots:
    void everyStoredPageShowsAsAThumbnail() {
        Overview o;
        QVERIFY(!o.form.findChild<QListWidget*>("plist")->isVisible());
        QCOMPARE(o.view->count(), 128);
        QCOMPARE(o.view->item(0)->text(), QString("1:start"));
        QCOMPARE(o.view->item(2)->text(), QString("3:three"));
        // The module's screen scaled down whole, at the module's proportions.
        const DeviceInfo& device = o.host.g.Rom().Device();
        const QSize icon = o.view->iconSize();
        QVERIFY(icon.width() > 0 && icon.width() <= 160);
        QCOMPARE(icon.width() * device.ScreenHeight, icon.height() * device.ScreenWidth);
        const Tgd& gd = o.host.g.Cmd().Screen();
        const QImage first = o.Thumb(0), third = o.Thumb(2);
        QCOMPARE(first.pixel(icon.width() - 2, icon.height() - 2), gd.Colour(4));
        QCOMPARE(first.pixel(1, 1), gd.Colour(7));
        QCOMPARE(third.pixel(icon.width() / 2, icon.height() / 2), gd.Colour(9));
        // Stored pages are shown as they are; the empty ones dimmed.
        QVERIFY(!o.view->item(0)->data(Qt::UserRole).toBool());
        QVERIFY(o.view->item(1)->data(Qt::UserRole).toBool());
        const QRgb dimmed = o.Thumb(1).pixel(5, 5);
        QVERIFY(qGray(dimmed) > 40);
        // Back to the list.
        QTest::mouseClick(o.form.findChild<QPushButton*>("overview"), Qt::LeftButton);
        QVERIFY(o.form.findChild<QListWidget*>("plist")->isVisible());
        QVERIFY(!o.view->isVisible());
    }

    void aClickChoosesAndADoubleClickOpens() {
        Overview o;
        QTest::mouseClick(o.view->viewport(), Qt::LeftButton, {}, o.Centre(2));
        QCOMPARE(o.form.findChild<QLabel*>("pjmbh")->text(), QString("3"));
        QVERIFY(o.host.State().Edit().Text().find("CLS(9);") != std::string::npos);
        QVERIFY(o.host.calls.empty());
        // A double-click: the first click chooses, the second opens.
        QTest::mouseClick(o.view->viewport(), Qt::LeftButton, {}, o.Centre(0));
        QTest::mouseDClick(o.view->viewport(), Qt::LeftButton, {}, o.Centre(0));
        QCOMPARE(o.form.findChild<QLabel*>("pjmbh")->text(), QString("1"));
        QVERIFY(o.host.State().Edit().Text().find("BOXF(0,0,40,40,7);") != std::string::npos);
        QCOMPARE(o.host.calls, (std::vector<std::string>{"navigate editcmd", "action editcmd.import"}));
    }

    void onlyAChangedPageIsDrawnAgain() {
        Overview o;
        const std::vector<qint64> before = o.Keys();
        const Tgd& gd = o.host.g.Cmd().Screen();
        // Storing a page rebuilds the image too; only that page's thumbnail changes.
        o.Store(2, "CLS(12);", "three");
        std::vector<qint64> after = o.Keys();
        for (int n = 0; n < 128; ++n) QVERIFY2((before[n] == after[n]) == (n != 2), qPrintable(QString::number(n)));
        QCOMPARE(o.Thumb(2).pixel(3, 3), gd.Colour(12));
        // A page stored as it was, or a refresh with nothing new, draws nothing.
        o.Store(0, "CLS(4);BOXF(0,0,40,40,7);", "start");
        QVERIFY(o.Keys() == after);
        QVERIFY(o.view->Refresh().empty());
        // A new name shows without a new picture.
        o.Store(1, "", "menu");
        QCOMPARE(o.view->item(1)->text(), QString("2:menu"));
    }
};

QTEST_MAIN(TestPageOverview)
#include "test_page_overview.moc"
