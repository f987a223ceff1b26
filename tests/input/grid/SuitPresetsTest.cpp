#include "input/grid/HandGridGeometry.h"
#include "input/grid/HandSelectionTable.h"
#include "input/PlayerTree.h"
#include "input/grid/SuitSelectionTable.h"
#include "support/StoredSettings.h"
#include "support/WindowFit.h"

#include <QSettings>
#include <QTest>

namespace {

QString combinationsOf(const Range::HandRange& range, const char* classText)
{
    const Range::Element key = HandGrid::elementOfCell(HandGrid::cellOfClassText(classText));
    return QString::fromStdString(range.Find(key.valueMask, key.suited)->ToString(false));
}

void click(HandSelectionTable& grid, const char* classText)
{
    const QPoint middle = HandGrid::cellTopLeft(HandGrid::cellOfClassText(classText)) + QPoint(16, 16);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, middle);
}
} // namespace

// The suit presets as the range editor wires them: the table's pen goes to the grid, and a click on a class takes
// the pen's pairs of it.
class SuitPresetsTest : public QObject
{
    Q_OBJECT

    // The pixels below are those of 32-pixel cells, which a desktop font of 9 points leaves the grid; a larger font
    // grows its cells.
    const ApplicationFont desktopFont{9};

private slots:
    void init() { removeNativeSettingsFile(); }

    void presetThenClick_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("classText");
        QTest::addColumn<QString>("combinations");

        // Five of six pairs: all but the diamonds and hearts together.
        QTest::newRow("75% on a pair") << "select75Percent" << "QQ" << "QdQs,QdQc,QhQs,QhQc,QsQc";
        QTest::newRow("75% on suited") << "select75Percent" << "AKs" << "AhKh,AsKs,AcKc";
        QTest::newRow("25% on offsuit") << "select25Percent" << "AKo" << "AdKh,AdKs,AhKd";
        QTest::newRow("25% on a pair") << "select25Percent" << "AA" << "AdAh,AdAs";
        QTest::addRow("hearts on offsuit") << "selectAllHearts" << "T9o" << "Td9h,Th9d,Th9s,Th9c,Ts9h,Tc9h";
        QTest::addRow("hearts on suited") << "selectAllHearts" << "T9s" << "Th9h";
        QTest::addRow("none") << "selectNone" << "AKo" << "";
        QTest::addRow("all") << "selectAll" << "AKo" << "AKo";
    }

    void presetThenClick()
    {
        QFETCH(QString, slot);
        QFETCH(QString, classText);
        QFETCH(QString, combinations);
        Range::HandRange range;
        SuitSelectionTable table;
        HandSelectionTable grid;
        grid.setRange(&range);
        connect(&table, &SuitSelectionTable::suitsUpdated, &grid, &HandSelectionTable::AssignPen);

        QVERIFY(QMetaObject::invokeMethod(&table, slot.toLatin1().constData()));
        const QByteArray text = classText.toLatin1();
        click(grid, text.constData());
        QCOMPARE(combinationsOf(range, text.constData()), combinations);
    }

    void aSecondClickReplacesTheFirst()
    {
        Range::HandRange range;
        SuitSelectionTable table;
        HandSelectionTable grid;
        grid.setRange(&range);
        connect(&table, &SuitSelectionTable::suitsUpdated, &grid, &HandSelectionTable::AssignPen);

        table.select50PercentA();
        click(grid, "AKo");
        QCOMPARE(combinationsOf(range, "AKo"), QString("AdKh,AdKs,AdKc,AhKd,AsKd,AcKd"));
        table.select50PercentB();
        click(grid, "AKo");
        QCOMPARE(combinationsOf(range, "AKo"), QString("AhKs,AhKc,AsKh,AsKc,AcKh,AcKs"));
    }
};

QTEST_MAIN(SuitPresetsTest)
#include "SuitPresetsTest.moc"
