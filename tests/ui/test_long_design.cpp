// A long design stays quick to work with: its code line list follows a change of the current and
// selected lines in one change of its selection, however many lines are selected.
#include <QItemSelectionModel>
#include <QListWidget>
#include <QtTest>

#include "design_fixture.h"

namespace quelmo::test {

class LongDesignTest : public QObject {
    Q_OBJECT
private slots:
    // The random input test found it: copy and paste doubled a design again and again, and a
    // paste of some thousand lines held the window for over ten seconds while the list marked
    // the pasted lines selected one by one, each change laying the whole list out again.
    void pastingThousandsOfLinesSelectsThemInOneChange() {
        constexpr int kLines = 2000;
        std::string design;
        for (int i = 0; i < kLines; ++i) design += "BOX(" + std::to_string(i % 400) + ",0,10,10,1);";
        Editor e;
        e.Load(design.c_str());
        auto* list = e.Child<QListWidget>("cmdlist");
        QCOMPARE(list->count(), kLines);

        e.ClickLine(0);
        list->scrollToItem(list->item(kLines - 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          list->visualItemRect(list->item(kLines - 1)).center());
        QCOMPARE(list->selectedItems().size(), kLines);
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);

        QSignalSpy changes(list->selectionModel(), &QItemSelectionModel::selectionChanged);
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(list->count(), 2 * kLines);
        // The pasted lines are the selection now, the current line among them, the marker on it.
        QCOMPARE(list->selectedItems().size(), kLines);
        const int current = e.form.CurrentLine();
        QVERIFY(list->item(current)->isSelected());
        // The list's rebuild for the new lines and the paste's selection: not one change a line.
        QVERIFY2(changes.size() <= 2, qPrintable(QStringLiteral("%1 selection changes").arg(changes.size())));
    }
};

}  // namespace quelmo::test

QTEST_MAIN(quelmo::test::LongDesignTest)
#include "test_long_design.moc"
