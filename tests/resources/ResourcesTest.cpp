/*
 * Checks the compiled-in images through the paths under which they are loaded. One table of names
 * feeds two tests: the image loads, and a still image has a larger drawing beside it. The card
 * sheet is cut into its 13 by 4 faces to check that they differ and that each row has its suit's
 * colour, and the loading animation must decode into changing frames. Nothing is shared between
 * the tests; each loads its images afresh.
 */
#include <QImage>
#include <QImageReader>
#include <QTest>

// Every image the views name is compiled in, under each spelling they use.
class ResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyNamedImageLoads_data()
    {
        QTest::addColumn<QString>("name");
        // Resource names are case-sensitive, so spellings that differ in one letter's case are
        // separate rows and each must resolve. A name without the slash after the colon is looked
        // up from the resource root. An image newly used by a view needs its row here, which also
        // demands its drawing at twice the size.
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
                               ":/copy.png",
                               ":/actionNew.png",
                               ":/actionImport.png",
                               ":/actionImportLines.png",
                               ":/actionInfo.png",
                               ":/actionOnlineHelp.png",
                               ":/actionQuit.png",
                               ":/actionScreenshot.png",
                               ":/addVariant.png",
                               ":/graph.png"};
        for (const char* name : names)
            QTest::newRow(name) << QString(name);
    }

    void everyNamedImageLoads()
    {
        QFETCH(QString, name);
        // A missing or undecodable file gives a null image instead of an error, hence the check
        // that follows.
        const QImage image(name);
        QVERIFY2(!image.isNull(), qPrintable(name));
        QVERIFY(image.width() >= 9 && image.height() >= 9);
    }

    // Each still image has its drawing at twice the size beside it, under each of its spellings: Qt takes it where a
    // logical pixel is two device pixels, so the image stays sharp.
    void everyStillImageHasItsDrawingAtTwiceTheSize_data() { everyNamedImageLoads_data(); }

    void everyStillImageHasItsDrawingAtTwiceTheSize()
    {
        QFETCH(QString, name);
        // The skip ends this row only; the other names still run.
        if (name.endsWith(".gif"))
            QSKIP("an animation is shown as it is");
        const int dot = name.lastIndexOf('.');
        const QImage plain(name);
        const QImage doubled(name.left(dot) + "@2x" + name.mid(dot));
        QVERIFY2(!doubled.isNull(), qPrintable(name));
        QCOMPARE(doubled.size(), plain.size() * 2);
    }

    void cardSheetHoldsFiftyTwoDistinctFaces()
    {
        const QImage sheet(":/newCards.png");
        // 13 columns of 18 pixels make 234, 4 rows of 25 make 100. The cuts below rely on exactly
        // this size.
        QCOMPARE(sheet.size(), QSize(234, 100));
        QVector<QImage> faces;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 13; ++column) {
                // Row 1, column 2 is cut from x 36, y 25.
                const QImage face = sheet.copy(column * 18, row * 25, 18, 25);
                QVERIFY2(!faces.contains(face), qPrintable(QString("face %1/%2 repeats").arg(row).arg(column)));
                faces.append(face);
            }
        QCOMPARE(faces.size(), 52);
    }

    // Rows hearts, spades, clubs, diamonds: the rank and suit drawn in red, black, green and blue.
    void cardSheetRowsCarryTheSuitColours()
    {
        const QImage sheet(":/newCards.png");
        // The mean colour of the ink (the darker pixels inside the border) of a row's faces.
        auto ink = [&](int row) {
            // A row has at most 13 * 21 * 14 = 3822 pixels inside the borders, so the sums stay
            // below a million and fit a long.
            long red = 0, green = 0, blue = 0, count = 0;
            for (int column = 0; column < 13; ++column)
                for (int y = row * 25 + 2; y < row * 25 + 23; ++y)
                    for (int x = column * 18 + 2; x < column * 18 + 16; ++x) {
                        const QRgb pixel = sheet.pixel(x, y);
                        // Leaves out the light card ground, which would wash out the mean.
                        if (qGray(pixel) >= 160)
                            continue;
                        red += qRed(pixel);
                        green += qGreen(pixel);
                        blue += qBlue(pixel);
                        ++count;
                    }
            // A row without dark pixels gives an invalid colour instead of a division by zero.
            return count ? QColor(int(red / count), int(green / count), int(blue / count)) : QColor();
        };
        const QColor hearts = ink(0), spades = ink(1), clubs = ink(2), diamonds = ink(3);
        // The bounds are loose so that blended edges do not matter: a mean red of 200 passes while
        // green and blue are both below 100.
        QVERIFY(hearts.red() > 2 * hearts.green() && hearts.red() > 2 * hearts.blue());
        QVERIFY(clubs.green() > clubs.red() + 40 && clubs.green() > clubs.blue() + 40);
        QVERIFY(diamonds.blue() > diamonds.red() + 40 && diamonds.blue() > diamonds.green() + 40);
        // Black has no leading channel to test, so the mean must be dark and nearly grey.
        QVERIFY(spades.value() < 90 && spades.saturation() < 40);
    }

    void loadingAnimationHasSeveralFrames()
    {
        for (const QString name : {":/loading.gif", ":loading.gif"}) {
            QImageReader reader(name);
            QVERIFY2(reader.supportsAnimation(), qPrintable(name));
            QVERIFY(reader.imageCount() >= 8);
            // Each read moves the reader on to the next frame, so two calls give neighbouring
            // frames.
            QImage first = reader.read();
            QImage second = reader.read();
            // Must come before the comparison: a missing second frame would also differ from the
            // first.
            QVERIFY(!first.isNull() && !second.isNull());
            QVERIFY(first != second);
        }
    }
};

// QImage works without a GUI application, so the test needs no display; a QPixmap here would need
// one.
QTEST_GUILESS_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
