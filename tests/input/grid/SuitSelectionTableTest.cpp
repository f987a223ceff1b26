/*
 * Tests the 4 × 4 table of suit pairs and the popup that contains one. The table keeps its pen as
 * a 16-bit mask with pair (first, second) at bit 4 · first + second, suits in the order d, h, s,
 * c. Presets and strokes change the mask, repaint the cells and emit suitsUpdated, so the tests
 * compare the emitted masks, pen() and the opacity of the painted cells. setCell only paints,
 * which is how the table serves as a display. The popup is checked for its fixed form and for how
 * it sums up group names.
 */
#include "foundation/Options.h"
#include "input/grid/SuitHover.h"
#include "input/grid/SuitSelectionTable.h"
#include "support/StoredSettings.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMetaMethod>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

// Top-left pixel of the cell of pair (first, second), suits 0 … 3.
QPoint cellCorner(int first, int second)
{
    // Cells are 50 × 30 pixels with gaps of 2 between them, so four of them take 4 · 52 − 2 = 206
    // by 4 · 32 − 2 = 126 pixels, the size hoverForm expects.
    return QPoint(52 * first, 32 * second);
}

// A cell's state shows in its opacity: a selected one reaches 255, an unselected one about 102 and
// a disabled one about 13. The highest alpha is used because the suit images leave parts of the
// cell bare. The scan stops before the gap.
int highestAlpha(const SuitSelectionTable& table, int first, int second)
{
    const QImage canvas = table.pixmap(Qt::ReturnByValue).toImage();
    int alpha = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x)
            alpha = std::max(alpha, canvas.pixelColor(cellCorner(first, second) + QPoint(x, y)).alpha());
    return alpha;
}

// One mask per signal in the order of emission, so a single comparison checks number, order and
// values.
QList<uint> emitted(const QSignalSpy& spy)
{
    QList<uint> masks;
    for (const QList<QVariant>& arguments : spy)
        masks << arguments.at(0).toUInt();
    return masks;
}

// buttons is the state after the event: a press includes its own button, a release no longer does,
// and a move has NoButton as its button.
void mouse(QWidget& widget, QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, position, widget.mapToGlobal(position), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}
} // namespace

// The suit pen's table with its presets and strokes, its display cells for the popup, and the popup's form.
class SuitSelectionTableTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each table row, so the option that
    // strokesWithoutTheRightButtonOption switches off is set in a run of its own.
    void init() { removeNativeSettingsFile(); }

    void presets_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QList<uint>>("masks");

        QTest::addRow("all") << "selectAll" << QList<uint>{0xFFFF};
        QTest::addRow("none") << "selectNone" << QList<uint>{0x0000};
        // Every pair with a heart in it: bits 4 to 7 have it first (00F0), bits 1, 9 and 13 have
        // it second (2202). The other suits are built the same way.
        QTest::addRow("hearts") << "selectAllHearts" << QList<uint>{0x22F2};
        QTest::addRow("diamonds") << "selectAllDiamonds" << QList<uint>{0x111F};
        QTest::addRow("clubs") << "selectAllClubs" << QList<uint>{0xF888};
        QTest::addRow("spades") << "selectAllSpades" << QList<uint>{0x4F44};
        // Patterns first clear the table and say so.
        QTest::newRow("25%") << "select25Percent" << QList<uint>{0, 0x0017};
        // These names go through newRow because addRow reads its text as a printf format, where
        // "%" has a meaning.
        QTest::newRow("50% A") << "select50PercentA" << QList<uint>{0, 0x113F};
        // The exact complement of pattern A, so the two halves share no pair and together make
        // FFFF. The 75% mask is likewise the complement of the 25% one.
        QTest::newRow("50% B") << "select50PercentB" << QList<uint>{0, 0xEEC0};
        QTest::newRow("75%") << "select75Percent" << QList<uint>{0, 0xFFE8};
    }

    void presets()
    {
        QFETCH(QString, slot);
        QFETCH(QList<uint>, masks);
        SuitSelectionTable table;
        // A new table has every pair selected. Starting from the 25% pen gives "all" something to
        // change, and the spy comes later so that this call is not counted.
        table.select25Percent();
        QSignalSpy updated(&table, &SuitSelectionTable::suitsUpdated);
        // Calls the slot by its name; a slot that does not exist makes the call return false and
        // fails the row.
        QVERIFY(QMetaObject::invokeMethod(&table, slot.toLatin1().constData()));
        QCOMPARE(emitted(updated), masks);
        QCOMPARE(table.pen(), masks.back());
        // Painted as the pen says: dd on or off, cc on or off.
        QCOMPARE(highestAlpha(table, 0, 0) > 200, bool(masks.back() & 0x0001));
        // Bit 0 is dd, the first cell, and bit 15 is cc, the last, so these two corners show
        // whether the painting follows the mask.
        QCOMPARE(highestAlpha(table, 3, 3) > 200, bool(masks.back() & 0x8000));
    }

    void slotsInTheirOrder()
    {
        const QMetaObject& meta = SuitSelectionTable::staticMetaObject;
        QStringList methods;
        // Starting at methodOffset leaves out what the base classes declare. Signals come first,
        // then the slots as the class declares them, so a slot that is added, renamed or moved
        // fails the comparison.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            methods << QString::fromLatin1(meta.method(i).methodSignature());
        QCOMPARE(methods, QStringList({"suitsUpdated(uint)", "selectAll()", "selectNone()", "selectAllHearts()",
                                       "selectAllDiamonds()", "selectAllClubs()", "selectAllSpades()",
                                       "select25Percent()", "select50PercentA()", "select50PercentB()",
                                       "select75Percent()"}));
    }

    void strokes()
    {
        SuitSelectionTable table;
        QSignalSpy updated(&table, &SuitSelectionTable::suitsUpdated);
        // A press in the gap between dd and hd changes nothing but still tells the pen.
        mouse(table, QEvent::MouseButtonPress, QPoint(50, 10), Qt::LeftButton, Qt::LeftButton);
        // The release sends no signal, so the list below has the press only.
        mouse(table, QEvent::MouseButtonRelease, QPoint(50, 10), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(emitted(updated), QList<uint>{0xFFFF});

        // The right button unselects every cell its stroke crosses: dd, the gap, dh; the release says nothing.
        mouse(table, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
        // Row 31 lies in the gap between rows 0 to 29 of dd and row 32, where dh starts. The pen
        // is told again unchanged, which is the second FFFE below.
        mouse(table, QEvent::MouseMove, QPoint(10, 31), Qt::NoButton, Qt::RightButton);
        mouse(table, QEvent::MouseMove, QPoint(10, 40), Qt::NoButton, Qt::RightButton);
        mouse(table, QEvent::MouseButtonRelease, QPoint(10, 40), Qt::RightButton, Qt::NoButton);
        QCOMPARE(emitted(updated), (QList<uint>{0xFFFF, 0xFFFE, 0xFFFE, 0xFFFC}));
        QVERIFY(highestAlpha(table, 0, 1) < 120);
        // The left button selects, also over a cell that is on.
        mouse(table, QEvent::MouseButtonPress, QPoint(10, 40), Qt::LeftButton, Qt::LeftButton);
        // The point (60, 40) is in hh, which is on already; selecting it does not toggle it.
        mouse(table, QEvent::MouseMove, QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
        mouse(table, QEvent::MouseButtonRelease, QPoint(60, 40), Qt::LeftButton, Qt::NoButton);
        // dh is back and dd, which this stroke did not touch, is still off: FFFC + 2 = FFFE.
        QCOMPARE(table.pen(), 0xFFFEu);
        QVERIFY(highestAlpha(table, 0, 1) > 200);
    }

    void strokesWithoutTheRightButtonOption()
    {
        // Set before the table is made, so the test holds whenever the table reads the option.
        Options::setFlag("unselectCardWithRightButton", false);
        SuitSelectionTable table;
        table.select25Percent(); // dd, dh, ds, hd
        QSignalSpy updated(&table, &SuitSelectionTable::suitsUpdated);
        mouse(table, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
        mouse(table, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::RightButton, Qt::NoButton);
        // The right press changes no cell but still tells the pen, once, like a press in a gap.
        QCOMPARE(emitted(updated), QList<uint>{0x0017});
        // A stroke from a cell that is on switches off every cell it crosses: dd, dh (on), dc (off).
        mouse(table, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        mouse(table, QEvent::MouseMove, QPoint(10, 40), Qt::NoButton, Qt::LeftButton);
        // y = 100 is in row 100 / 32 = 3, so this is dc. It was off and must stay off, which a
        // stroke that toggled would get wrong.
        mouse(table, QEvent::MouseMove, QPoint(10, 100), Qt::NoButton, Qt::LeftButton);
        mouse(table, QEvent::MouseButtonRelease, QPoint(10, 100), Qt::LeftButton, Qt::NoButton);
        // 0017 without bits 0 and 1 leaves ds (4) and hd (10).
        QCOMPARE(table.pen(), 0x0014u);
        // From a cell that is off the stroke switches on.
        mouse(table, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        mouse(table, QEvent::MouseMove, QPoint(60, 10), Qt::NoButton, Qt::LeftButton);
        mouse(table, QEvent::MouseButtonRelease, QPoint(60, 10), Qt::LeftButton, Qt::NoButton);
        // dd was off, so the stroke selects: bit 0 returns, and hd at x = 60 was on and stays on.
        QCOMPARE(table.pen(), 0x0015u);
    }

    void displayCells()
    {
        SuitSelectionTable table;
        QSignalSpy updated(&table, &SuitSelectionTable::suitsUpdated);
        // Runs across exactly one cell from red to blue, so each corner of the painted cell has a
        // colour of its own to check.
        QLinearGradient gradient(0, 0, 50, 30);
        gradient.setColorAt(0, QColor(200, 40, 40));
        gradient.setColorAt(1, QColor(40, 40, 200));

        // setCell counts suits from 1 while cellCorner counts from 0: setCell(1, 2) is drawn at
        // cellCorner(0, 1). The first two flags are selected and disabled.
        table.setCell(1, 1, false, true, false, nullptr); // dd disabled
        table.setCell(1, 2, false, false, false, nullptr); // dh unselected
        table.setCell(2, 1, true, false, false, nullptr); // hd selected
        table.setCell(4, 4, true, false, true, &gradient); // cc over a group's colour
        // A disabled cell is drawn at about 5% opacity, 13 of 255, and an unselected one at 40%,
        // 102. Two steps are left for rounding.
        QVERIFY(std::abs(highestAlpha(table, 0, 0) - 13) <= 2);
        QVERIFY(std::abs(highestAlpha(table, 0, 1) - 102) <= 2);
        QCOMPARE(highestAlpha(table, 1, 0), 255);
        const QImage canvas = table.pixmap(Qt::ReturnByValue).toImage();
        // The gradient starts at the cell's corner, where the suit image leaves it bare.
        const QColor corner = canvas.pixelColor(cellCorner(3, 3));
        QVERIFY(corner.red() > 190 && corner.blue() < 60 && corner.alpha() == 255);
        // The last pixel of the cell is near the blue end, so the gradient spans the cell and does
        // not start at the corner of the table.
        QVERIFY(canvas.pixelColor(cellCorner(3, 3) + QPoint(49, 29)).blue() > 180);
        // Display only: the pen is untouched and nothing is said.
        QCOMPARE(table.pen(), 0xFFFFu);
        QCOMPARE(updated.count(), 0);
    }

    void suitImages()
    {
        for (int suit = 1; suit <= 4; ++suit) {
            // Two images side by side fill a cell of 50 × 30.
            QCOMPARE(suitImage(suit, false).size(), QSize(25, 30));
            QCOMPARE(suitImage(suit, true).size(), QSize(25, 30));
        }
        // The values next to the valid range on both sides, and a negative one.
        for (int suit : {0, 5, -1}) {
            try {
                suitImage(suit, false);
                // Reached only if suitImage returned. An exception of a type not derived from
                // std::runtime_error would pass the handler below by.
                QFAIL("no exception");
            } catch (const std::runtime_error& error) {
                QCOMPARE(QString(error.what()), QString("Invalid suit."));
            }
        }
    }

    void hoverForm()
    {
        QWidget owner;
        // Declared after its owner and so destroyed first. It leaves the owner's children then,
        // and the owner does not delete it a second time.
        SuitHover hover(&owner);
        QCOMPARE(hover.objectName(), QString("SuitHover"));
        QCOMPARE(hover.size(), QSize(224, 182));
        QCOMPARE(hover.windowTitle(), QString("Form"));
        // Although it has a parent, the popup is a window of its own, which its position in global
        // coordinates depends on.
        QVERIFY(hover.isWindow());
        QVERIFY(hover.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(hover.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(hover.windowType(), Qt::ToolTip);
        QVERIFY(hover.testAttribute(Qt::WA_TranslucentBackground));
        // The grid's hover tests look up "groupWidget" and "selectedGroups" by these names, so
        // renaming one breaks them too.
        for (const char* name : {"wrapper", "groupWidget", "widget_2", "label", "selectedGroups"})
            QVERIFY2(hover.findChild<QWidget*>(name), name);
        auto* table = hover.findChild<SuitSelectionTable*>("suitSelection");
        QVERIFY(table);
        QCOMPARE(table->minimumSize(), QSize(206, 126));
        QCOMPARE(table->maximumSize(), QSize(206, 126));
        QCOMPARE(hover.findChild<QLabel*>("label")->text(), QString("Groups:"));
        // "None" stands only until the first addGroupName; a reset leaves the label empty instead.
        QCOMPARE(hover.findChild<QLabel*>("selectedGroups")->text(), QString("None"));
    }

    void hoverGroupNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("rowVisible");

        // An empty name is the reset: it clears the text and hides the row. The other lists begin
        // with it, as every new cell does not start from a fresh popup.
        QTest::addRow("reset") << QStringList{""} << "" << false;
        QTest::addRow("one name") << QStringList{"", "Value"} << "Value" << true;
        QTest::addRow("the same name twice") << QStringList{"", "Value", "Value"} << "Value" << true;
        QTest::addRow("two names") << QStringList{"", "Value", "Bluff"} << "Multiple" << true;
        // The third name equals the first, but "Multiple" is not taken back; only a reset does
        // that.
        QTest::addRow("multiple stays") << QStringList{"", "Value", "Bluff", "Value"} << "Multiple" << true;
        QTest::addRow("reset after names") << QStringList{"", "Value", "Bluff", ""} << "" << false;
    }

    void hoverGroupNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, shown);
        QFETCH(bool, rowVisible);
        SuitHover hover;
        for (const QString& name : names)
            hover.addGroupName(name);
        QCOMPARE(hover.findChild<QLabel*>("selectedGroups")->text(), shown);
        // The popup is never shown here, so isVisible would be false in every row; isVisibleTo
        // tells whether the row would appear with it.
        QCOMPARE(hover.findChild<QWidget*>("groupWidget")->isVisibleTo(&hover), rowVisible);
    }
};

QTEST_MAIN(SuitSelectionTableTest)
#include "SuitSelectionTableTest.moc"
