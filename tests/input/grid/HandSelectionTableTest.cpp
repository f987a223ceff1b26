/*
 * Drives a HandSelectionTable through sent events and its setters, then judges it by the range it
 * edits, the signals it emits and the pixels of its canvas. The helpers turn a class text into a
 * pixel, read the canvas as an image and send mouse events; play joins them into whole gestures
 * written as short scripts. The two big tests are tables: a _data function fills the rows and the
 * function of the same name without the suffix runs once per row. The range or node a grid edits
 * stays owned by the test and is declared before the grid, so the grid is destroyed first.
 */
#include "input/grid/HandGridGeometry.h"
#include "input/grid/HandSelectionTable.h"
#include "foundation/Options.h"
#include "input/PlayerTree.h"
#include "input/grid/RangeGradient.h"
#include "input/grid/SuitHover.h"

#include "Range/HandRangeElementConversion.h"
#include "support/StoredSettings.h"
#include "support/WindowFit.h"

#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QPoint topLeftOf(const char* classText)
{
    // Without a second argument cellTopLeft works with the default pitch, so this and middleOf
    // hold only while the small desktop font is in force. cellsGrowWithALargerFont passes its own
    // pitch instead.
    return HandGrid::cellTopLeft(HandGrid::cellOfClassText(classText));
}

QPoint middleOf(const char* classText)
{
    return topLeftOf(classText) + QPoint(16, 16);
}

QImage canvasOf(const HandSelectionTable& grid)
{
    // The image is a snapshot: painting the grid later does not alter it, so a test can hold one
    // and compare it with a later one.
    return grid.pixmap(Qt::ReturnByValue).toImage();
}

bool near(QColor actual, QColor expected)
{
    // Three steps per channel absorb rounding in gradients and blending. The alpha must be exactly
    // 255, so a pixel that was left transparent fails whatever its colour.
    return std::abs(actual.red() - expected.red()) <= 3 && std::abs(actual.green() - expected.green()) <= 3 &&
           std::abs(actual.blue() - expected.blue()) <= 3 && actual.alpha() == 255;
}

// Equal but for the last bit of a gradient, which depends on where a fill starts.
bool sameLook(const QImage& a, const QImage& b)
{
    // The sizes come first because the loops take their bounds from a alone and would read outside
    // a smaller b.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2 || std::abs(qAlpha(p) - qAlpha(q)) > 2)
                return false;
        }
    return true;
}

// The colour of a group's gradient square at a pixel.
QColor gradientAt(const RangeColor& color, QPoint pixel)
{
    QImage square(32, 32, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&square);
    painter.fillRect(square.rect(), Utils::UI::createRangeGradient(color, 32, 32));
    // The painter has to be finished with the image before its pixel is read.
    painter.end();
    return square.pixelColor(pixel);
}

// Sends a move with a chosen button state, which QTest::mouseMove has no parameter for. The
// event's own button is NoButton, as Qt has it for moves, and the held ones go into buttons.
// sendEvent delivers at once, so the grid has reacted on return.
void moveWithButtons(QWidget& widget, QPoint position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent move(QEvent::MouseMove, position, widget.mapToGlobal(position), Qt::NoButton, buttons, modifiers);
    QApplication::sendEvent(&widget, &move);
}

// As with real Qt presses, buttons must already contain button; play sees to that.
void pressWithButtons(QWidget& widget, QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent press(QEvent::MouseButtonPress, position, widget.mapToGlobal(position), button, buttons, modifiers);
    QApplication::sendEvent(&widget, &press);
}

Qt::MouseButtons buttonsOf(const QString& text)
{
    Qt::MouseButtons buttons;
    // Each letter is looked for on its own, so "LR" gives both buttons and "-" gives none.
    if (text.contains('L'))
        buttons |= Qt::LeftButton;
    if (text.contains('R'))
        buttons |= Qt::RightButton;
    return buttons;
}

// A class text, or a pixel as "@x,y".
QPoint positionOf(const QString& where)
{
    if (where.startsWith('@')) {
        // "@33,298" becomes the point (33, 298). Negative numbers work too, which the row with a
        // press outside the grid uses.
        const QStringList xy = where.mid(1).split(',');
        return QPoint(xy[0].toInt(), xy[1].toInt());
    }
    // The temporary byte array lives until the end of this statement, so the pointer is valid for
    // the whole call.
    return middleOf(where.toLatin1().constData());
}

// Runs a gesture script: steps separated by ";", each "press L|R WHERE [shift|ctrl|shift+ctrl]", "move BUTTONS WHERE"
// (BUTTONS L, R, LR or - for none), "release L|R" or "pen MASK". Buttons stay down from press to release.
void play(HandSelectionTable& grid, const QString& script)
{
    // The buttons held so far. A press adds its button before the event is sent and a release
    // removes it before, which is the state Qt reports in each case.
    Qt::MouseButtons down;
    for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
        // Splitting at ";" leaves a space in front of every later step; without the trim the first
        // word would be empty and the step unknown.
        const QStringList words = step.trimmed().split(' ');
        if (words[0] == "pen") {
            // The mask is hexadecimal: "pen 0010" sets bit 4. A pair's bit is 4 · first suit +
            // second suit, with d 0, h 1, s 2 and c 3, so bit 4 is hd.
            grid.AssignPen(words[1].toUInt(nullptr, 16));
        } else if (words[0] == "press") {
            Qt::KeyboardModifiers modifiers;
            // value(3) gives an empty string when the step has no modifier word, where words[3]
            // would be out of range.
            if (words.value(3).contains("shift"))
                modifiers |= Qt::ShiftModifier;
            if (words.value(3).contains("ctrl"))
                modifiers |= Qt::ControlModifier;
            // The cast from flags to a single button holds for one letter only, so a press or
            // release names exactly one of L and R.
            const Qt::MouseButton button = Qt::MouseButton(int(buttonsOf(words[1])));
            down |= button;
            pressWithButtons(grid, positionOf(words[2]), button, down, modifiers);
        } else if (words[0] == "move") {
            // A move takes its buttons from the script and not from down, so a row can also move
            // with nothing held.
            moveWithButtons(grid, positionOf(words[2]), buttonsOf(words[1]));
        } else if (words[0] == "release") {
            const Qt::MouseButton button = Qt::MouseButton(int(buttonsOf(words[1])));
            down &= ~button;
            // The release always happens at (5, 5), inside AA's cell, wherever the stroke ended.
            // The expected results therefore also show that a release selects nothing.
            QMouseEvent release(QEvent::MouseButtonRelease, QPoint(5, 5), grid.mapToGlobal(QPoint(5, 5)), button, down,
                                Qt::NoModifier);
            QApplication::sendEvent(&grid, &release);
        } else {
            // QFAIL marks the running test as failed but returns from play only; the caller goes
            // on with its next line.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

QString textOf(const Range::HandRange& range)
{
    return QString::fromStdString(range.ToString());
}
} // namespace

// The hand grid: its cells' looks by pixel, mouse strokes with both right-button settings, modifiers, the pen, drops
// and the suit popup.
class HandSelectionTableTest : public QObject
{
    Q_OBJECT

    // The pixels below are those of 32-pixel cells, which a desktop font of 9 points leaves the grid; a larger font
    // grows its cells.
    const ApplicationFont desktopFont{9};

private slots:
    // QtTest calls init before every test function and before every row of a table, which matters
    // because gestures sets an option in each row.
    void init() { removeNativeSettingsFile(); }

    void cellLooks_data()
    {
        // What the grid shows: the bare range, the saved range in the folder, or "group1" and
        // "group2", which are player.groups[0] and [1].
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("groupMode");
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("classText");
        // The expected look. Numbers after "group" and "stripes" are indices into player.groups
        // and so count from 0, unlike the names in shown; the last number of "stripes" is the
        // first pixel row of the lower stripe.
        QTest::addColumn<QString>("look");

        QTest::addRow("bare selected") << "bare" << false << "" << "AKs" << "selected";
        QTest::addRow("bare pair") << "bare" << false << "" << "KK" << "pair";
        QTest::addRow("bare suited") << "bare" << false << "" << "KQs" << "suited";
        QTest::addRow("bare offsuit") << "bare" << false << "" << "AKo" << "offsuit";
        // A bare range has no groups whose colours could be shown, so the mode makes no difference
        // to it.
        QTest::addRow("bare in group mode keeps its kind") << "bare" << true << "" << "AKo" << "offsuit";
        QTest::addRow("folder parent in group mode") << "folder" << true << "" << "QQ" << "pair";
        QTest::addRow("group selected") << "group1" << false << "" << "AA" << "selected";
        // KK belongs to group 2 while group 1 is shown. JJ below is in the full range but in no
        // group, and 22 is not in the full range at all.
        QTest::addRow("taken") << "group1" << false << "" << "KK" << "taken";
        QTest::addRow("free in the parent") << "group1" << false << "" << "JJ" << "pair";
        QTest::addRow("unavailable") << "group1" << false << "" << "22" << "unavailable";
        QTest::addRow("own group colour") << "group1" << true << "" << "AA" << "group 0";
        QTest::addRow("sibling group colour") << "group1" << true << "" << "KK" << "group 1";
        QTest::addRow("nobody's in group mode") << "group1" << true << "" << "JJ" << "group mode";
        // Group 1 holds two AKs combinations, group 2 one: 32 · 2 / 3 + 0.5 ends the first stripe at row 21.
        QTest::addRow("stripes by live count") << "group2" << true << "" << "AKs" << "stripes 0 1 21";
        // The three aces block every AKs combination either group holds, so both live counts are 0
        // and give no proportion. The square is then split evenly, at row 32 / 2 = 16.
        QTest::addRow("stripes of blocked groups are equal")
            << "group1" << true << "AhAsAd" << "AKs" << "stripes 0 1 16";
    }

    void cellLooks()
    {
        QFETCH(QString, shown);
        QFETCH(bool, groupMode);
        QFETCH(QString, blocked);
        QFETCH(QString, classText);
        QFETCH(QString, look);

        PlayerTree player("AA,KK,QQ,JJ,AKs,AKo", {"AA,AhKh,AsKs", "KK,AdKd"});
        player.tree.AddFolder(Range::topLevelParentId, "Saved", Range::appendPosition);
        // Parent id 3 is the folder just added: ids count from 0, and the full range and its two
        // groups come before it. Another group in the tree above would shift this number.
        Range::TreeRangeNode* saved = player.tree.AddRange(3, "Saved", false, RangeColor(), Range::appendPosition);
        setRangeText(saved->GetRange(), "AA");
        Range::HandRange bare;
        // Only AA and AKs are selected, which leaves KK, KQs and AKo to show the three unselected
        // looks.
        setRangeText(bare, "AA,AKs");

        HandSelectionTable grid;
        if (shown == "bare")
            grid.setRange(&bare);
        else
            grid.setNode(shown == "folder" ? saved : shown == "group1" ? player.groups[0] : player.groups[1]);
        grid.setGroupMode(groupMode);
        grid.setBlockedCards(cardTextToMasks(blocked.toStdString()));

        const QImage canvas = canvasOf(grid);
        const QByteArray text = classText.toLatin1();
        const QPoint square = topLeftOf(text.constData());
        // The corner pixel shows the plain fill of the square, away from the text in it, so one
        // pixel is enough to tell the looks apart.
        const QColor corner = canvas.pixelColor(square);
        const QStringList words = look.split(' ');
        if (look == "unavailable") {
            QCOMPARE(corner.alpha(), 0);
            // The frame pixel must be missing as well. The cells that touch 22 here, 33, 32s and
            // 32o, are not in the full range either.
            QCOMPARE(canvas.pixelColor(square - QPoint(1, 1)).alpha(), 0);
            // Leaves here because no branch below knows this look and the last one would fail the
            // row.
            return;
        }
        // Every other look stands in the dark frame.
        QVERIFY(canvas.pixelColor(square - QPoint(1, 1)).lightness() < 80);
        if (look == "selected")
            QVERIFY(near(corner, QColor(255, 255, 188)));
        else if (look == "pair")
            QVERIFY(near(corner, QColor(112, 112, 160)));
        else if (look == "suited")
            QVERIFY(near(corner, QColor(89, 138, 89)));
        else if (look == "offsuit")
            QVERIFY(near(corner, QColor(138, 138, 89)));
        else if (look == "group mode")
            QVERIFY(near(corner, QColor(119, 119, 138)));
        else if (look == "taken")
            QVERIFY(near(corner, QColor(192, 192, 192)));
        else if (words[0] == "group")
            QVERIFY(near(corner, gradientAt(player.groups[words[1].toInt()]->GetColor(), QPoint(0, 0))));
        else if (words[0] == "stripes") {
            const RangeColor top = player.groups[words[1].toInt()]->GetColor();
            const RangeColor bottom = player.groups[words[2].toInt()]->GetColor();
            const int end = words[3].toInt();
            // With equal colours the checks at the border of the stripes would pass wherever it
            // lay.
            QVERIFY(top != bottom);
            QVERIFY(near(corner, gradientAt(top, QPoint(0, 0))));
            // Rows end − 1 and end lie on either side of the border, 20 and 21 for the split by
            // count. Each stripe is compared with the gradient of the whole square at the same
            // pixel: the lower colour does not start anew at its stripe.
            QVERIFY(near(canvas.pixelColor(square + QPoint(0, end - 1)), gradientAt(top, QPoint(0, end - 1))));
            QVERIFY(near(canvas.pixelColor(square + QPoint(0, end)), gradientAt(bottom, QPoint(0, end))));
            QVERIFY(near(canvas.pixelColor(square + QPoint(31, 31)), gradientAt(bottom, QPoint(31, 31))));
        } else
            QFAIL("unknown look");
    }

    void gestures_data()
    {
        QTest::addColumn<bool>("rightUnselects");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("result");
        // How often RangeChanged is emitted, which is once for each press or move that is applied
        // to a cell, even if the cell already was as wanted.
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("releases");

        QTest::addRow("left selects, right unselects")
            << true << "" << "press L AKs; release L; press L KK; release L; press R AKs; release R" << "KK" << 3 << 3;
        // The range stays the same, yet the press counts as one change.
        QTest::addRow("left on a selected class keeps it")
            << true << "AKs" << "press L AKs; release L" << "AKs" << 1 << 1;
        QTest::addRow("a left stroke selects every class it crosses")
            << true << "KK" << "press L AA; move L KK; move L QQ; release L" << "QQ+" << 3 << 1;
        QTest::addRow("a right stroke unselects")
            << true << "QQ+" << "press R AA; move R KK; release R" << "QQ" << 2 << 1;
        QTest::addRow("moves without a button change nothing")
            << true << "" << "move - AA; move - KK" << "" << 0 << 0;
        // The press and the move are ignored, but the release is still passed on as a signal.
        QTest::addRow("without the option the right button does nothing")
            << false << "AKs" << "press R AKs; move R AKs; release R" << "AKs" << 0 << 1;
        // The press decides for the whole stroke: AA is selected, so the stroke unselects. KK was
        // free and stays free instead of being toggled, and still counts as a change.
        QTest::addRow("without the option a press on a selected class unselects the stroke")
            << false << "AA,QQ" << "press L AA; move L KK; move L QQ; release L" << "" << 3 << 1;
        QTest::addRow("without the option a press on a free class selects the stroke")
            << false << "KK" << "press L AA; move L KK; release L; press L KK; release L" << "AA" << 3 << 2;
        // An empty pen is applied like any other, so the press is a change although no combination
        // is added.
        QTest::addRow("pen 0 leaves the class empty") << true << "" << "pen 0; press L AKs; release L" << "" << 1 << 1;
        QTest::addRow("a pen of hd selects dh of a pair") << true << "" << "pen 0010; press L AA" << "AdAh" << 1 << 0;
        // A cell owns its 32 pixels and the gap pixel after them, and pixel 0 goes to the first
        // cell: the index is (x − 1) / 33. So 33 gives cell 0, 66 gives column 1 (K) and 298 gives
        // row 9 (the fives).
        QTest::addRow("the gap right of a cell and pixel 0")
            << true << "" << "press L @33,33; press L @0,298; press L @66,0" << "AA,AKs,A5o" << 3 << 0;
        // The canvas is 430 pixels wide, so x = 430 is the first pixel beyond it and −1 the last
        // one before it.
        QTest::addRow("a press outside the grid") << true << "" << "press L @430,5; move L @-1,5" << "" << 0 << 0;
        // Shift takes the run from the class up to the best kicker, here A5s to AKs, in one event
        // and with one signal.
        QTest::addRow("shift on A5s") << true << "" << "press L A5s shift" << "A5s+" << 1 << 0;
        QTest::addRow("shift on K9o") << true << "" << "press L K9o shift" << "K9o+" << 1 << 0;
        QTest::addRow("shift on AA") << true << "" << "press L AA shift" << "AA" << 1 << 0;
        // Ctrl walks up and to the left one row and one column at a time until it meets the edge,
        // from T9s to AKs.
        QTest::addRow("ctrl on T9s") << true << "" << "press L T9s ctrl" << "AKs,KQs,QJs,JTs,T9s" << 1 << 0;
        QTest::addRow("ctrl on A2o") << true << "" << "press L A2o ctrl" << "A2o" << 1 << 0;
        // The gap pixel right of A5o walks from A5o's cell: nothing lies up and to the left.
        QTest::addRow("ctrl on the gap right of A5o") << true << "" << "press L @33,298 ctrl" << "A5o" << 1 << 0;
        // Both together take the whole row and column of the cell. AKs lies in row A and column K,
        // so AKo, in column A, is not among them.
        QTest::addRow("shift and ctrl on AKs") << true << "" << "press L AKs shift+ctrl" << "KK+,A2s+,K2o+" << 1 << 0;
        // The run A5s to AKs is taken out, which leaves the three classes below it.
        QTest::addRow("a right shift stroke unselects the run")
            << true << "A2s+" << "press R A5s shift" << "A2s-A4s" << 1 << 0;
    }

    void gestures()
    {
        QFETCH(bool, rightUnselects);
        QFETCH(QString, initial);
        QFETCH(QString, script);
        QFETCH(QString, result);
        QFETCH(int, changes);
        QFETCH(int, releases);

        // Set before the grid is built, so the row holds whether the grid reads the option when it
        // is made or at a press.
        Options::setFlag("unselectCardWithRightButton", rightUnselects);
        Range::HandRange range;
        setRangeText(range, initial.toStdString());
        HandSelectionTable grid;
        grid.setRange(&range);
        // The spies start after setRange, so they count only what the script causes.
        QSignalSpy changed(&grid, &HandSelectionTable::RangeChanged);
        QSignalSpy released(&grid, &HandSelectionTable::mouseReleased);

        play(grid, script);
        QCOMPARE(textOf(range), result);
        QCOMPARE(changed.count(), changes);
        QCOMPARE(released.count(), releases);
        // What the strokes painted cell by cell is what a full redraw paints.
        const QImage painted = canvasOf(grid);
        grid.redraw();
        QVERIFY(sameLook(painted, canvasOf(grid)));
    }

    void rangeChangedFollowsEveryCellOfItsEvent()
    {
        Range::HandRange range;
        // A value no count can have, so a signal that never came differs from one with an empty
        // range.
        int countAtSignal = -1;
        HandSelectionTable grid;
        grid.setRange(&range);
        // The count is taken inside the signal. A grid that signalled after its first cell would
        // be caught here, though the range is complete once play returns.
        connect(&grid, &HandSelectionTable::RangeChanged, this, [&] { countAtSignal = int(range.GetComboCount()); });
        play(grid, "press L AKs shift+ctrl");
        // Row A: AA and twelve suited classes; column K: KK and eleven offsuit classes.
        QCOMPARE(countAtSignal, 6 + 12 * 4 + 6 + 11 * 12);
    }

    void selectionsPassTheTreesFilterAndCallback()
    {
        // Group 2 cannot take what the full range lacks; taking AA takes it from group 1 (overwrite mode).
        PlayerTree player("AA,KK", {"AA", ""});
        HandSelectionTable grid;
        grid.setNode(player.groups[1]);
        play(grid, "press L QQ; press L AA");
        // Exactly AA: QQ was pressed first and left no trace, as the parent holds only AA and KK.
        QCOMPARE(textOf(player.groups[1]->GetRange()), QString("AA"));
        QCOMPARE(textOf(player.groups[0]->GetRange()), QString(""));
    }

    // A larger desktop font grows the cells instead of shrinking the texts: they stay at least the application font
    // less a fifth, the widget stays exactly the canvas, and every pixel still finds the class drawn under it.
    void cellsGrowWithALargerFont()
    {
        // Must stand before the grid, which already has its cell size when its constructor
        // returns.
        const ApplicationFont large(20);
        HandSelectionTable grid;
        const int pitch = grid.cellPitch();
        QVERIFY2(pitch > HandGrid::pitch, qPrintable(QString::number(pitch)));
        // A fifth less than 20 points is 16; the 0.01 allows for rounding in the font size.
        QVERIFY(grid.font().pointSizeF() >= 0.8 * 20 - 0.01);
        QCOMPARE(grid.size(), QSize(HandGrid::canvasSizeFor(pitch), HandGrid::canvasSizeFor(pitch)));
        const QFontMetrics metrics(grid.font(), &grid);
        // A square is one pixel narrower than the pitch, which includes the gap. Class text and
        // two numbers side by side must both fit into it.
        QVERIFY(metrics.horizontalAdvance("AKs") < pitch - 1);
        QVERIFY(2 * metrics.horizontalAdvance("16") <= pitch - 1);

        Range::HandRange range;
        grid.setRange(&range);
        QCOMPARE(grid.pixmap(Qt::ReturnByValue).size(), grid.size());
        // The pitch has to be passed, as the default would give the place of KQo among 32-pixel
        // cells.
        const QPoint kqo = HandGrid::cellTopLeft(HandGrid::cellOfClassText("KQo"), pitch);
        // The last pixel of KQo's square, then the gap pixel right of KJo's square, which belongs to KJo: KQo and KJo.
        QTest::mousePress(&grid, Qt::LeftButton, {}, kqo + QPoint(pitch - 2, pitch - 2));
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, kqo);
        QTest::mousePress(&grid, Qt::LeftButton, {}, kqo + QPoint(pitch - 1, 0) + QPoint(0, pitch));
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, kqo);
        // Both pixels found their class. Had the gap pixel counted for the next column, the second
        // press would have taken QJo.
        QCOMPARE(textOf(range), QString("KJo+"));
    }

    void drawsOnlyWhatChanged()
    {
        HandSelectionTable grid;
        // Thirteen cells of 32 pixels with a gap pixel each, and one pixel in front: 13 · 33 + 1 =
        // 430.
        QCOMPARE(grid.size(), QSize(430, 430));
        QVERIFY(grid.pixmap(Qt::ReturnByValue).isNull());
        Range::HandRange range;
        grid.setRange(&range);
        // Painting on a pixmap changes its cache key, so an equal key later proves that nothing
        // was drawn in between.
        const qint64 first = grid.pixmap(Qt::ReturnByValue).cacheKey();
        // Group mode off and no blocked cards is what a new grid has, so neither call brings
        // anything new.
        grid.setGroupMode(false);
        grid.setBlockedCards({});
        QCOMPARE(grid.pixmap(Qt::ReturnByValue).cacheKey(), first);
        grid.setBlockedCards(cardTextToMasks("AhKd"));
        QVERIFY(grid.pixmap(Qt::ReturnByValue).cacheKey() != first);
    }

    void withoutRangeNothingHappens()
    {
        HandSelectionTable grid;
        QSignalSpy changed(&grid, &HandSelectionTable::RangeChanged);
        grid.redraw();
        play(grid, "press L AA; move L KK; release L");
        QCOMPARE(changed.count(), 0);
        QVERIFY(grid.pixmap(Qt::ReturnByValue).isNull());
        auto* timer = grid.findChild<QTimer*>("hoverTimer");
        // Emits the timer's signal directly, which spares the wait and shows that the popup stays
        // closed without a range.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QVERIFY(!grid.findChild<SuitHover*>()->isVisible());
    }

    void dropsOnlySavedRanges()
    {
        HandSelectionTable grid;
        QSignalSpy dropped(&grid, &HandSelectionTable::RangeDropped);
        QMimeData text;
        text.setText("AA,KK");
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(&grid, &refused);
        QVERIFY(!refused.isAccepted());

        QMimeData saved;
        // The format name is what counts here: the bytes are no real saved range, and the drop is
        // still accepted and announced.
        saved.setData("application/x-tree-range", QByteArray("payload"));
        QDragEnterEvent accepted(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &saved, Qt::LeftButton, {});
        QApplication::sendEvent(&grid, &accepted);
        QVERIFY(accepted.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &saved, Qt::LeftButton, {});
        QApplication::sendEvent(&grid, &drop);
        QVERIFY(drop.isAccepted());
        // The drag offers both actions. The grid answers with copy, so the source has no reason to
        // remove the range it gave.
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QCOMPARE(dropped.count(), 1);
    }

    void hoverOpensWhenItsTimerFiresAndClosesOnAnyMove()
    {
        Range::HandRange range;
        setRangeText(range, "AKs");
        HandSelectionTable grid;
        grid.setRange(&range);
        // One blocked card leaves AKs three live combinations, and the popup still opens for it.
        grid.setBlockedCards(cardTextToMasks("Kh"));
        grid.move(100, 300);
        grid.show();
        // The popup's place is computed from global coordinates, so the window has to be on the
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto* timer = grid.findChild<QTimer*>("hoverTimer");
        auto* hover = grid.findChild<SuitHover*>();

        QTest::mouseMove(&grid, middleOf("AKs"));
        QVERIFY(timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 750);
        QVERIFY(!hover->isVisible());
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QVERIFY(hover->isVisible());
        QCOMPARE(hover->pos(), HandGrid::hoverPopupPosition(grid.mapToGlobal(middleOf("AKs")), hover->size(),
                                                            QGuiApplication::primaryScreen()->size()));
        // Plain form: no group row.
        QVERIFY(!hover->findChild<QWidget*>("groupWidget")->isVisibleTo(hover));

        // A move closes the popup and starts the wait again for the new cell.
        QTest::mouseMove(&grid, middleOf("KK"));
        QVERIFY(!hover->isVisible());
        QVERIFY(timer->isActive());
        // A press ends the wait, and the move with the button held below does not start it: no
        // popup comes up during a stroke.
        QTest::mousePress(&grid, Qt::LeftButton, {}, middleOf("KK"));
        QVERIFY(!timer->isActive());
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, middleOf("KK"));
        moveWithButtons(grid, middleOf("QQ"), Qt::LeftButton);
        QVERIFY(!timer->isActive());

        QTest::mouseMove(&grid, middleOf("AKs"));
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QVERIFY(hover->isVisible());
        // Leaving the grid closes the popup and stops the timer, so it cannot open once the mouse
        // is elsewhere.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&grid, &leave);
        QVERIFY(!hover->isVisible());
        QVERIFY(!timer->isActive());
    }

    void hoverInGroupFormNamesTheGroups()
    {
        // AA belongs to Value alone. AKs is shared, with two combinations in Value and one in
        // Bluff, hence "Multiple" below.
        PlayerTree player("AA,AKs", {"AA,AhKh,AsKs", "AdKd"}, {"Value", "Bluff"});
        HandSelectionTable grid;
        grid.setNode(player.groups[0]);
        grid.setGroupMode(true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto* timer = grid.findChild<QTimer*>("hoverTimer");
        auto* hover = grid.findChild<SuitHover*>();
        auto* names = hover->findChild<QLabel*>("selectedGroups");

        QTest::mouseMove(&grid, middleOf("AKs"));
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        // isVisibleTo asks about the row itself as seen from the popup, so it tells a hidden row
        // from a hidden popup.
        QVERIFY(hover->findChild<QWidget*>("groupWidget")->isVisibleTo(hover));
        QCOMPARE(names->text(), QString("Multiple"));

        QTest::mouseMove(&grid, middleOf("AA"));
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(names->text(), QString("Value"));

        // No group holds KK, so the row has to go away again after two cells that showed it.
        QTest::mouseMove(&grid, middleOf("KK"));
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QVERIFY(!hover->findChild<QWidget*>("groupWidget")->isVisibleTo(hover));
    }
};

// Supplies main with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(HandSelectionTableTest)
#include "HandSelectionTableTest.moc"
