#include <QImage>
#include <QImageReader>
#include <QTest>

#include <array>
#include <cstdlib>

// Every image the views name is compiled in, under each spelling they use.
class ResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyNamedImageLoads_data()
    {
        QTest::addColumn<QString>("name");
        const char* names[] = {":/newCards.png",
                               ":/diamond.PNG",
                               ":/heart.PNG",
                               ":/spade.PNG",
                               ":/club.PNG",
                               ":/transparentDiamond.png",
                               ":/transparentHeart.png",
                               ":/transparentSpade.png",
                               ":/transparentClub.png",
                               ":treeOpen.PNG",
                               ":treeClose.PNG",
                               ":/roundCorner.PNG",
                               ":/handStrengthChecked.PNG",
                               ":/handStrengthMixedChecked.PNG",
                               ":/handStrengthUnchecked.PNG",
                               ":/loading.gif",
                               ":loading.gif",
                               ":/velmarquint-Logo-small.png",
                               ":/velmarquint-Logo-Small.png",
                               ":/actionOpen.png",
                               ":/actionSave.png",
                               ":/arrowDown.png",
                               ":arrowDown.png",
                               ":/arrowUp.png",
                               ":/clearRange.png",
                               ":/colors.png",
                               ":/deleteVariant.png",
                               ":/determineRange.PNG",
                               ":/dice.png",
                               ":/editVariant.png",
                               ":/folder.png",
                               ":/handSelectionTreeRange.PNG",
                               ":/invertRange.png",
                               ":/redo.png",
                               ":/undo.png",
                               ":/selectSingleCards.PNG",
                               ":/selectRange.png",
                               ":/copy.png"};
        for (const char* name : names)
            QTest::newRow(name) << QString(name);
    }

    void everyNamedImageLoads()
    {
        QFETCH(QString, name);
        const QImage image(name);
        QVERIFY2(!image.isNull(), qPrintable(name));
        QVERIFY(image.width() >= 9 && image.height() >= 9);
    }

    void cardSheetHoldsFiftyTwoDistinctFaces()
    {
        const QImage sheet(":/newCards.png");
        QCOMPARE(sheet.size(), QSize(234, 100));
        QVector<QImage> faces;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 13; ++column) {
                const QImage face = sheet.copy(column * 18, row * 25, 18, 25);
                QVERIFY2(!faces.contains(face), qPrintable(QString("face %1/%2 repeats").arg(row).arg(column)));
                faces.append(face);
            }
        QCOMPARE(faces.size(), 52);
    }

    // Rows hearts, spades, clubs, diamonds: red, black, green, blue faces.
    void cardSheetRowsCarryTheSuitColours()
    {
        const QImage sheet(":/newCards.png");
        auto dominant = [&](int row) {
            long red = 0, green = 0, blue = 0;
            for (int y = row * 25 + 2; y < row * 25 + 23; ++y)
                for (int x = 2; x < 16; ++x) {
                    const QRgb pixel = sheet.pixel(x, y);
                    red += qRed(pixel);
                    green += qGreen(pixel);
                    blue += qBlue(pixel);
                }
            return std::array<long, 3>{red, green, blue};
        };
        const auto hearts = dominant(0), spades = dominant(1), clubs = dominant(2), diamonds = dominant(3);
        QVERIFY(hearts[0] > 2 * hearts[1] && hearts[0] > 2 * hearts[2]);
        QVERIFY(clubs[1] > clubs[0] && clubs[1] > clubs[2]);
        QVERIFY(diamonds[2] > diamonds[0] && diamonds[2] > diamonds[1]);
        // Black: no channel stands out, and darker than light.
        const long pixels = 21 * 14;
        QVERIFY(std::abs(spades[0] - spades[1]) < spades[0] / 10 && std::abs(spades[1] - spades[2]) < spades[1] / 10);
        QVERIFY(spades[0] / pixels < 128);
    }

    void loadingAnimationHasSeveralFrames()
    {
        for (const QString name : {":/loading.gif", ":loading.gif"}) {
            QImageReader reader(name);
            QVERIFY2(reader.supportsAnimation(), qPrintable(name));
            QVERIFY(reader.imageCount() >= 8);
            QImage first = reader.read();
            QImage second = reader.read();
            QVERIFY(!first.isNull() && !second.isNull());
            QVERIFY(first != second);
        }
    }
};

QTEST_GUILESS_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
