/*
 * Renders the board evaluation tables and their bars and checks what reaches the screen: label
 * texts, bar widths, and the columns and colours of pixels in grabbed images. A test makes a
 * schema, builds a table or bar from it, shows it so that the layout is settled, and only then
 * measures. Rows are found by name through labelNamed, fold arrows by their colour through
 * arrowColumns. The application font is state shared by all tests: one of them changes it, and
 * cleanup() sets it back, since positions inside the labels scale with it.
 */
#include "tabs/boardevaluation/BoardHitsBar.h"
#include "tabs/boardevaluation/BoardHitsBarValues.h"
#include "tabs/boardevaluation/HandStrengthLabel.h"
#include "tabs/boardevaluation/OnePlayerBoardHitEvaluationTable.h"
#include "tabs/boardevaluation/TwoPlayerBoardHitEvaluationTable.h"
#include "tabs/boardevaluation/WinEvaluationTable.h"

#include "RuleSchema.h"
#include "TabTestSupport.h"

#include <QFormLayout>
#include <QMovie>
#include <QProgressBar>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace TabTest;
using namespace RuleSchema;

namespace {

// Searches the whole child tree and returns the first match. A name without a row ends the program
// in qFatal, so callers use the result without a null check.
HandStrengthLabel* labelNamed(const QWidget& table, const QString& name)
{
    for (HandStrengthLabel* label : table.findChildren<HandStrengthLabel*>())
        if (nameOf(label) == name)
            return label;
    qFatal("no row %s", qPrintable(name));
    return nullptr;
}

// The columns, within the first `width` pixels of the label, of the fold arrow's fill (the arrows are drawn in
// one grey that no other part of a label uses).
std::pair<int, int> arrowColumns(HandStrengthLabel* label, int width)
{
    const QImage image = label->grab().toImage();
    // Both stay -1 when no pixel matches, so {-1, -1} means that no arrow is drawn within the
    // given width.
    int first = -1;
    int last = -1;
    for (int x = 0; x < width && x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == QColor(0x5a, 0x5a, 0x5a)) {
                // Columns are scanned from left to right: the first hit is the arrow's left edge,
                // and the latest one ends up as its right edge.
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

} // namespace

// Qt Test runs the private slots in order, with initTestCase() once at the start, cleanup() after
// each test or data row, and a _data slot ahead of the test it feeds.
class BoardHitTablesTest : public QObject
{
    Q_OBJECT

private slots:
    // The desktop's font, not the offscreen platform's larger one: the spaces ahead of the arrow scale with it.
    void initTestCase() { QApplication::setFont(QFont("Sans Serif", 9)); }

    // Measures one bar with a single label of 100 pixels and one with three labels of 60. The
    // progress bar starts at 20 pixels plus the label widths: 20 + 100 = 120 and 20 + 3 x 60 =
    // 200.
    void barsShowTheirValues()
    {
        auto schema = make();
        BoardHitsBar single(detail(*schema, kMadeGroup, Pair), kMadeGroup, Pair, 100, false);
        single.resize(300, 20);
        single.show();
        QCOMPARE(single.getProgressBar()->x(), 120);
        QCOMPARE(textsOf(&single), QStringList{"-"});
        single.setValues(150, 0.125f, -1, -1);
        QCOMPARE(textsOf(&single), QStringList{"12.50 % (150)"});
        QCOMPARE(single.getProgressBar()->width(), 21); // (300 - 120 - 10) x 0.125, truncated
        // A resize applies the share set before to the new room: (400 - 120 - 10) x 0.125 = 33.75,
        // truncated to 33.
        single.resize(400, 20);
        QCOMPARE(single.getProgressBar()->width(), 33);
        // The room is negative here, 129 - 120 - 10 = -1, and the width has to stop at 0.
        single.resize(129, 20);
        QCOMPARE(single.getProgressBar()->width(), 0);
        single.resize(300, 20);
        // A zero count with a zero share blanks the label instead of showing "0.00 %".
        single.setValues(0, 0, -1, -1);
        QCOMPARE(textsOf(&single), QStringList{""});
        QCOMPARE(single.getProgressBar()->width(), 0);

        BoardHitsBar three(detail(*schema, kMadeGroup, Pair), kMadeGroup, Pair, 60, true);
        three.resize(400, 20);
        three.show();
        QCOMPARE(three.getProgressBar()->x(), 200);
        // findChildren lists siblings in the order they were created, which here is also their
        // order from left to right.
        const auto labels = three.findChildren<QLabel*>();
        QCOMPARE(labels[1]->pos(), QPoint(65, 3));
        QCOMPARE(labels[2]->pos(), QPoint(125, 3));
        three.setValues(BoardHitsBarValues::kNoCount, 0.5f, 0.25f, 0.25f);
        QCOMPARE(textsOf(&three), (QStringList{"50.00 %", "25.00 %", "25.00 %"}));
        // The first share alone sets the bar: (400 - 200 - 10) x 0.5 = 95.
        QCOMPARE(three.getProgressBar()->width(), 95);
        QMovie movie(":loading.gif");
        three.showLoading(&movie);
        QCOMPARE(labels[0]->movie(), &movie);
        QCOMPARE(three.getProgressBar()->width(), 0);
    }

    // The images of a label load, and the fold arrow stands in the zone a click folds by.
    void arrowsShowInTheirClickZones()
    {
        EmptyRowsShown emptyRows(true);
        auto schema = make();
        OnePlayerBoardHitEvaluationTable withBoxes(*schema, "", "", "");
        withBoxes.show();
        const auto boxed = arrowColumns(labelNamed(withBoxes, "Pair"), 40);
        // With a tick box in front, the arrow has to lie in columns 22 to 36; a press at 30 folds,
        // one at 21 or 37 does not.
        QVERIFY2(boxed.first > 21 && boxed.second < 37,
                 qPrintable(QString("%1..%2").arg(boxed.first).arg(boxed.second)));
        QCOMPARE(arrowColumns(labelNamed(withBoxes, "Twopair"), 24).first, -1);

        WinEvaluationTable withoutBoxes(*schema, "", "", "");
        withoutBoxes.show();
        const auto plain = arrowColumns(labelNamed(withoutBoxes, "Pair"), 30);
        // Without a tick box the arrow moves to the left, into columns 6 to 20.
        QVERIFY2(plain.first > 5 && plain.second < 21,
                 qPrintable(QString("%1..%2").arg(plain.first).arg(plain.second)));

        // The check box: its grey frame within the tick zone (the name starts further right).
        const QImage image = labelNamed(withBoxes, "Twopair")->grab().toImage();
        int frame = 0;
        for (int x = 0; x < 26; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) == QColor(0x8a, 0x8a, 0x8a)) {
                    QVERIFY2(x > 0 && x < 18, qPrintable(QString::number(x)));
                    ++frame;
                }
        // Without this count a box image that failed to load would pass, because the check inside
        // the loop would never run.
        QVERIFY(frame > 10);
    }

    // Header, titles and entries alternate alike; sub-entries are yellow, the others white or grey.
    void stripesAlternateOverEveryRow()
    {
        EmptyRowsShown emptyRows(true);
        auto schema = make();
        // Unfolds "Pair" before the table is built, so that its sub-entries get rows of their own.
        schema->toggleChildren(kMadeGroup, Pair);
        OnePlayerBoardHitEvaluationTable table(*schema, "", "", "");
        table.resize(500, table.sizeHint().height());
        table.show();
        const QImage image = table.grab().toImage();
        QFormLayout* form = table.formLayout();
        QStringList seen;
        for (int r = 0; r < form->rowCount(); ++r) {
            // A widget spanning both columns is also returned for FieldRole, while its LabelRole
            // item is null; that null is how titles are told apart below.
            const QWidget* field = form->itemAt(r, QFormLayout::FieldRole)->widget();
            const QColor c = image.pixelColor(table.width() - 3, field->geometry().center().y());
            QLayoutItem* label = form->itemAt(r, QFormLayout::LabelRole);
            const bool sub = label && label->widget()->property("subelement") == QVariant(1);
            if (sub && c.red() == 255 && c.green() == 255)
                seen << (c.blue() > 195 ? "pale yellow" : "yellow");
            else if (c.red() == c.green() && c.green() == c.blue())
                seen << (!label ? "title" : c.red() > 240 ? "white" : "grey");
            else
                seen << QString("unexpected %1").arg(c.name());
        }
        // Even rows are light and odd ones dark, counted over every kind of row. "Pair" is row 4
        // (white), its sub-entries take 5 and 6, so the next entry is row 7 and grey; the title in
        // row 8 uses up a turn too, which makes row 9 grey again.
        QCOMPARE(seen, (QStringList{"white", "title", "white", "title", "white", "pale yellow", "yellow", "grey",
                                    "title", "grey"}));
    }

    void twoPlayerRowsShowBothSharesWithoutCounts()
    {
        auto schema = make();
        // Sets a count that must not show up: the label is expected to read "25.00 %" without
        // "(30)".
        entry(*schema, kMadeGroup, Pair).hits1 = 30;
        setHitShares(*schema, kMadeGroup, Pair, 0.25f, 0);
        TwoPlayerBoardHitEvaluationTable table(*schema, "", "", "");
        table.resize(600, table.sizeHint().height());
        table.show();
        table.updateValues(*schema);
        // Collects the bars of the "Pair" row in creation order, the first player's bar ahead of
        // the second's.
        QList<BoardHitsBar*> pair;
        for (BoardHitsBar* bar : table.findChildren<BoardHitsBar*>())
            if (bar->getEntryIndex() == Pair && bar->getGroupIndex() == kMadeGroup)
                pair << bar;
        QCOMPARE(pair.size(), 2);
        QCOMPARE(textsOf(pair[0]), QStringList{"25.00 %"});
        QVERIFY(pair[0]->getProgressBar()->width() > 0);
        QCOMPARE(textsOf(pair[1]), QStringList{""});
        QCOMPARE(pair[1]->getProgressBar()->width(), 0);
    }

    void shareLabelsHoldTheWidestShare_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("win");
        for (int points : {9, 11, 13})
            for (bool win : {false, true})
                QTest::addRow("%d pt, %s", points, win ? "win" : "two players") << points << win;
    }

    // Whatever the font, every share label holds "100.00 %" (at least the 60 pixels of the form), the labels of a
    // bar do not overlap each other or the bar, and the win table's captions stand over their labels.
    void shareLabelsHoldTheWidestShare()
    {
        QFETCH(int, points);
        QFETCH(bool, win);
        // Set before the table is built, so that the labels are created under the font being
        // tested.
        QApplication::setFont(QFont("Sans Serif", points));
        EmptyRowsShown emptyRows(true);
        auto schema = make();
        std::unique_ptr<BoardHitEvaluationTable> table;
        if (win)
            table = std::make_unique<WinEvaluationTable>(*schema, "", "", "");
        else
            table = std::make_unique<TwoPlayerBoardHitEvaluationTable>(*schema, "", "", "");
        table->show();
        const auto bars = table->findChildren<BoardHitsBar*>();
        QVERIFY(!bars.isEmpty());
        for (BoardHitsBar* bar : bars) {
            // Fills the first share with the widest text, "100.00 %". In the two-player table the
            // other shares are -1, not given, as its bars have one label each.
            bar->setValues(BoardHitsBarValues::kNoCount, 1.0f, win ? 0.0f : -1, win ? 0.0f : -1);
            auto labels = bar->findChildren<QLabel*>();
            // Ordered by position, so that each label can be compared with its right-hand
            // neighbour.
            std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
            QCOMPARE(labels.size(), win ? 3 : 1);
            for (int i = 0; i < labels.size(); ++i) {
                const QLabel* label = labels[i];
                QVERIFY(label->width() >= 60);
                QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance("100.00 %"),
                         qPrintable(QString("%1 < %2").arg(label->width()).arg(label->sizeHint().width())));
                QVERIFY(label->sizeHint().width() <= label->width());
                const int right = label->geometry().right();
                // QRect::right() is x + width - 1, so labels may touch: one at 5 with a width of
                // 60 ends at 64, and the next may start at 65. The last label is held against the
                // progress bar.
                QVERIFY(right < (i + 1 < labels.size() ? labels[i + 1]->x() : bar->getProgressBar()->x()));
            }
        }
        if (!win)
            return;
        const QLabel* firstShare = bars[0]->findChildren<QLabel*>()[0];
        const int shareWidth = firstShare->width();
        for (const auto& caption : {std::make_pair("Win", 0), {"Split", 1}, {"Loss", 2}}) {
            const QLabel* header = nullptr;
            for (QLabel* label : table->findChildren<QLabel*>())
                if (label->text() == caption.first)
                    header = label;
            QVERIFY(header);
            // Assumes share labels of equal width without gaps: the caption with index 2 has to
            // start two label widths after the first share. Mapping both to the table makes the x
            // values comparable.
            const QPoint share = firstShare->mapTo(table.get(), QPoint(caption.second * shareWidth, 0));
            QCOMPARE(header->mapTo(table.get(), QPoint()).x(), share.x());
        }
    }

    // Runs even after a failed check has left the test early, so a larger font does not leak into
    // the next test.
    void cleanup() { QApplication::setFont(QFont("Sans Serif", 9)); }
};

// Q_OBJECT is used in a source file here, so the generated .moc has to be included after the
// class.
QTEST_MAIN(BoardHitTablesTest)
#include "BoardHitTablesTest.moc"
