/*
 * Drives the single-line and the multi-line field that edit a hand range as text, and the preview
 * that hovering opens over the single line. A test binds a range to a field, puts text in and
 * confirms it by Return or loss of focus; the field then stores what it can read, shows the
 * compressed spelling, names what it dropped and may emit RangeChanged. The preview tests send
 * hover events straight to the line and look for a HandRangeHover among its children. Closing and
 * refreshing are polled with the QTRY macros, since they may need a turn of the event loop.
 */
#include "input/grid/HandRangeHover.h"
#include "input/lines/HandRangeLine.h"
#include "input/lines/HandRangeMultiLine.h"
#include "input/PlayerTree.h"
#include "foundation/layout/WindowGeometry.h"

#include "Range/text/RangeText.h"

#include <QApplication>
#include <QHoverEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <random>

namespace {

// Reads the range itself rather than the field, so comparing the two catches a field that shows
// one thing and stores another.
QString compressed(const Range::HandRange& range)
{
    return QString::fromStdString(HandRangeStringReader(&range).ToSortedString());
}

// Sends the event straight to the widget, which therefore needs neither to be shown nor to hold
// the focus. sendEvent returns after the event was handled, so results can be checked on the next
// line.
void focusOut(QWidget& widget)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&widget, &out);
}

void hover(QWidget& widget, QEvent::Type type, QPoint at)
{
    // An entering pointer has no earlier place inside the widget, so the old position is (-1, -1),
    // outside of it. For moving and leaving, the old position simply equals the new one.
    QHoverEvent event(type, at, type == QEvent::HoverEnter ? QPoint(-1, -1) : at);
    QApplication::sendEvent(&widget, &event);
}

// A line in an active window, as the preview needs one.
struct ShownLine
{
    // The window is a member and exists before this body runs. As Qt parent it deletes the line,
    // which is why the line is a plain pointer.
    ShownLine()
    {
        auto* layout = new QVBoxLayout(&window);
        line = new HandRangeLine(&window);
        layout->addWidget(line);
        window.resize(300, 60);
        window.show();
        // This only requests activation; the window system grants it later. Tests wait with
        // qWaitForWindowActive before they hover.
        window.activateWindow();
    }

    QWidget window;
    HandRangeLine* line = nullptr;
};

// Calls back with every widget the application shows, while it lives.
class ShowWatch : public QObject
{
public:
    // A filter on the application sees an event before the widget it is meant for. Qt drops the
    // filter when this object is destroyed, so it needs no removal. Inside the initialiser's
    // parentheses, shown is the parameter, not the member.
    explicit ShowWatch(std::function<void(QWidget*)> shown) : shown(std::move(shown)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            shown(static_cast<QWidget*>(watched));
        // Returning true would swallow the event, and the widget would never learn that it is
        // shown.
        return false;
    }

private:
    std::function<void(QWidget*)> shown;
};

} // namespace

// Qt Test runs the private slots in turn; a slot ending in _data first fills the table whose rows
// its namesake runs through. The tests share no fields or ranges, so none relies on another having
// run. A failing QCOMPARE or QVERIFY returns from the slot, which also ends a loop around it.
class HandRangeLineTest : public QObject
{
    Q_OBJECT

private slots:
    void confirmingText_data();
    void confirmingText();
    void leftOutTokensStayNamedUntilTheNextEdit();
    void returnAgainKeepsTheSelection();
    void clearAnnouncesEvenAnEmptyRange();
    void lineWithoutRangeIgnoresText();
    void doubleClickAsksForTheEditor();
    void nodeNameAtTheRightEndInGroupMode();

    void multiLineKeys_data();
    void multiLineKeys();

    void hoverPosition_data();
    void hoverPosition();
    void previewOpensMovesAndCloses();
    void previewStaysClosed_data();
    void previewStaysClosed();
    void previewOfUnreadableBoardCountsNoBoard();
    void previewShowsTheTextNow();
    void previewPassesClicksOn();

    void randomTypedTextNeverBreaksEitherLine();
};

void HandRangeLineTest::confirmingText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("announcements");
    QTest::addColumn<QString>("leftOut"); // the tooltip, empty when nothing was left out

    const QString header = "Left out of the range:\n";
    // Case does not matter, and neighbours merge: aa and kk become KK+. The range was empty
    // before, hence one announcement.
    QTest::addRow("lower case, new range") << ""
                                           << "aa,kk,aks"
                                           << "KK+,AKs" << 1 << "";
    // The dropped token does not keep its neighbours apart: QQ and JJ still join to JJ-QQ.
    QTest::addRow("unreadable tokens dropped")
        << ""
        << "QQ,zz,JJ"
        << "JJ-QQ" << 1 << header + "\"zz\" holds a character that is no card value or suit.";
    QTest::addRow("compressed text again") << "KK+,AKs"
                                           << "KK+,AKs"
                                           << "KK+,AKs" << 0 << "";
    // Differs from the shown text only in case and spaces, so it comes out the same and nothing is
    // announced.
    QTest::addRow("corrects to the previous text") << "KK+,AKs"
                                                   << " kk+ ,aks"
                                                   << "KK+,AKs" << 0 << "";
    // AA,KK and KK+ are the same 12 combinations and the field ends with the text it had, yet this
    // is announced, unlike the row above. RangeChanged therefore does not prove that the hands
    // differ.
    QTest::addRow("same range spelt otherwise") << "KK+"
                                                << "AA,KK"
                                                << "KK+" << 1 << "";
    QTest::addRow("nothing readable on empty")
        << ""
        << "Group"
        << "" << 0 << header + "\"Group\" holds a character that is no card value or suit.";
    QTest::addRow("emptied") << "QQ"
                             << ""
                             << "" << 1 << "";
    // With its only token dropped the text counts as empty: the old QQ is not kept, and going from
    // 6 combinations to none is announced.
    QTest::addRow("one unreadable class empties")
        << "QQ"
        << "AKx"
        << "" << 1 << header + "\"AKx\" is no hand class, span or combination.";
    // The reasons follow in the order typed, one to a line. The QQ that remains is what the range
    // held before, so nothing is announced.
    QTest::addRow("each left out with its reason")
        << "QQ"
        << "AKx,QQ,ZZ+,A2s-A5o"
        << "QQ" << 0
        << header +
               "\"AKx\" is no hand class, span or combination.\n\"ZZ+\" holds a character that is no card value or "
               "suit.\n\"A2s-A5o\" is no span: its two ends do not form a run.";
    // A9+ does not say suited or offsuit and so covers both, shown as A9s+ and A9o+; A2-A4 splits
    // the same way. Nothing counts as left out.
    QTest::addRow("split forms lose nothing") << ""
                                              << "A9+,A2-A4"
                                              << "A9s+,A2s-A4s,A9o+,A2o-A4o" << 1 << "";
}

// Return and the loss of focus confirm alike.
void HandRangeLineTest::confirmingText()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, announcements);
    QFETCH(QString, leftOut);

    // Each way of confirming gets a fresh range and field, as the second would otherwise start
    // from the first one's result.
    for (const bool byReturn : {true, false}) {
        Range::HandRange range;
        setRangeText(range, before.toStdString());
        HandRangeLine line;
        line.setRange(&range);
        // The field shows the range's own spelling, so the "before" column must already be
        // compressed: "AA,KK" there would fail here, "KK+" passes.
        QCOMPARE(line.text(), before);
        // Created after setRange, so that it counts only what the typed text and its confirmation
        // announce.
        QSignalSpy changed(&line, &HandRangeLine::RangeChanged);
        line.setText(typed);
        if (byReturn)
            QTest::keyClick(&line, Qt::Key_Return);
        else
            focusOut(line);
        QCOMPARE(line.text(), shown);
        QCOMPARE(compressed(range), shown);
        QCOMPARE(changed.count(), announcements);
        QCOMPARE(line.toolTip(), leftOut);
        QCOMPARE(line.property("inputProblem").toBool(), !leftOut.isEmpty());
    }
}

// The mark outlives confirming the corrected text again and goes with the next change of the text.
void HandRangeLineTest::leftOutTokensStayNamedUntilTheNextEdit()
{
    Range::HandRange range;
    HandRangeLine line;
    // Set to see that the list of dropped tokens replaces the field's own tooltip for a time and
    // then gives it back.
    line.setToolTip("own tip");
    line.setRange(&range);
    const auto marked = [&line] { return line.property("inputProblem").toBool(); };

    line.resize(300, line.sizeHint().height());
    // The field has to be shown, because isVisible() is false for a label inside a hidden parent.
    line.show();
    QTest::keyClicks(&line, "QQ,AKx");
    QTest::keyClick(&line, Qt::Key_Return);
    QCOMPARE(line.text(), QString("QQ"));
    QVERIFY(marked());
    QVERIFY(line.toolTip().contains("\"AKx\""));
    QVERIFY(line.styleSheet().contains("border"));
    // Named on the field itself, right of the text, which keeps its own room.
    const auto* note = line.findChild<QLabel*>("inputProblemNote");
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), QString("AKx: not range text"));
    QVERIFY(line.textMargins().right() >= note->width());
    QVERIFY(note->geometry().right() < line.width() && note->x() > line.width() / 3);
    // The text is now just QQ, with nothing left to drop, and it is confirmed twice more. Neither
    // confirmation may wipe the mark, or the user could lose the notice by merely leaving the
    // field.
    focusOut(line);
    QTest::keyClick(&line, Qt::Key_Return);
    QVERIFY(marked());

    // Continues behind the corrected text, giving QQ,JJ. Tooltip, style, note and margin must all
    // be back without a turn of the event loop, as the checks below do not wait. The label is
    // hidden rather than deleted, since the pointer to it is read again.
    QTest::keyClicks(&line, ",JJ");
    QVERIFY(!marked());
    QCOMPARE(line.toolTip(), QString("own tip"));
    QVERIFY(line.styleSheet().isEmpty());
    QVERIFY(!note->isVisible());
    QCOMPARE(line.textMargins().right(), 0);
    QTest::keyClick(&line, Qt::Key_Return);
    QCOMPARE(line.text(), QString("JJ-QQ"));
    QVERIFY(!marked());

    // A range set by the program replaces the text, and the mark with it.
    line.setText("zz");
    QTest::keyClick(&line, Qt::Key_Return);
    QVERIFY(marked());
    Range::HandRange other;
    setRangeText(other, "AA");
    line.setRange(&other);
    QTRY_VERIFY(!marked());

    // The range editor's multi-line twin names them alike.
    Range::HandRange multiRange;
    HandRangeMultiLine multi;
    multi.setRange(&multiRange);
    multi.resize(300, 100);
    multi.show();
    multi.setPlainText("QQ,\nAKx,ZZ");
    QTest::keyClick(&multi, Qt::Key_Return);
    QCOMPARE(multi.toPlainText(), QString("QQ"));
    QCOMPARE(multi.toolTip(), QString("Left out of the range:\n\"AKx\" is no hand class, span or combination.\n"
                                      "\"ZZ\" holds a character that is no card value or suit."));
    QCoreApplication::processEvents();
    QVERIFY(multi.property("inputProblem").toBool());
    const auto* multiNote = multi.findChild<QLabel*>("inputProblemNote");
    QVERIFY(multiNote && multiNote->isVisible());
    // The note on the field lists just the tokens; the reason for each is in the tooltip.
    QCOMPARE(multiNote->text(), QString("AKx, ZZ: not range text"));
    QTest::keyClicks(&multi, "J");
    QTRY_VERIFY(!multi.property("inputProblem").toBool());
}

void HandRangeLineTest::returnAgainKeepsTheSelection()
{
    Range::HandRange range;
    HandRangeLine line;
    line.setRange(&range);
    QSignalSpy changed(&line, &HandRangeLine::RangeChanged);
    QTest::keyClicks(&line, "qq+,a2s-a5s");
    QTest::keyClick(&line, Qt::Key_Return);
    QCOMPARE(line.text(), QString("QQ+,A2s-A5s"));
    QCOMPARE(changed.count(), 1);

    // Selects the seven characters after "QQ+,". Setting a line edit's text anew drops the
    // selection, so the second Return must leave text that is already correct untouched.
    line.setSelection(4, 7);
    QTest::keyClick(&line, Qt::Key_Return);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(line.selectionStart(), 4);
    QCOMPARE(line.selectedText(), QString("A2s-A5s"));
    // QQ+ is three pairs of 6 combinations each, 18; A2s-A5s is four suited hands of 4 each, 16.
    QCOMPARE(range.GetComboCount(), 18u + 16u);
}

void HandRangeLineTest::clearAnnouncesEvenAnEmptyRange()
{
    for (const char* before : {"AA,KK", ""}) {
        Range::HandRange range;
        setRangeText(range, before);
        HandRangeLine line;
        line.setRange(&range);
        // Leaves unconfirmed text in the field, "KK+junk" or just "junk". clear() must discard it,
        // empty the range and announce once, even in the second turn, where the range was empty
        // all along.
        line.setText(line.text() + "junk");
        QSignalSpy changed(&line, &HandRangeLine::RangeChanged);
        line.clear();
        QCOMPARE(line.text(), QString());
        QVERIFY(range.IsEmpty());
        QCOMPARE(changed.count(), 1);
    }
}

void HandRangeLineTest::lineWithoutRangeIgnoresText()
{
    HandRangeLine line;
    QSignalSpy changed(&line, &HandRangeLine::RangeChanged);
    line.setText("aa");
    // With no range bound there is nothing to store into, so neither way of confirming may correct
    // the text or announce anything: "aa" stays in lower case.
    QTest::keyClick(&line, Qt::Key_Return);
    focusOut(line);
    QCOMPARE(line.text(), QString("aa"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(line.getRangeText(), QString());
    QCOMPARE(line.getPlainRangeText(), QString());
}

void HandRangeLineTest::doubleClickAsksForTheEditor()
{
    Range::HandRange range;
    setRangeText(range, "AKs,KQs");
    HandRangeLine line;
    line.setRange(&range);
    QCOMPARE(line.getPlainRangeText(), QString("KQs,AKs"));
    QSignalSpy doubleClicked(&line, &HandRangeLine::doubleClicked);
    QTest::mouseDClick(&line, Qt::LeftButton, {}, QPoint(8, line.height() / 2));
    QCOMPARE(doubleClicked.count(), 1);
    // A QLineEdit selects the word under a double click; here the click only asks for the editor
    // and must leave no selection.
    QCOMPARE(line.selectedText(), QString());
}

void HandRangeLineTest::nodeNameAtTheRightEndInGroupMode()
{
    PlayerTree player("22+,AKs", {"QQ+"}, {"Value"});
    // Inside the frame: the field paints opaquely, so the frame's rounded corners hold whatever lay below.
    const auto rightEnd = [](HandRangeLine& line) {
        // At this size and a pixel ratio of 1, the strip cut out below covers x 240 to 295 and y 3
        // to 22.
        line.resize(300, 26);
        const QImage image = line.grab().toImage();
        return image.copy(image.width() - 60, 3, 56, image.height() - 6);
    };
    HandRangeLine plain;
    plain.setNode(player.groups[0]);
    HandRangeLine named;
    named.setNode(player.groups[0]);
    named.setGroupMode(true);
    // Both fields have the same node, size and text, so only the name drawn in group mode can make
    // the strips differ. The text itself must stay QQ+, as it is what gets parsed.
    QVERIFY(rightEnd(named) != rightEnd(plain));
    QCOMPARE(named.text(), QString("QQ+"));

    // A bare range has no name to show.
    Range::HandRange range;
    setRangeText(range, "QQ+");
    HandRangeLine bare;
    bare.setRange(&range);
    bare.setGroupMode(true);
    QCOMPARE(rightEnd(bare), rightEnd(plain));
}

void HandRangeLineTest::multiLineKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("announcements");
    QTest::addColumn<QString>("rangeText");

    QTest::addRow("Return confirms") << int(Qt::Key_Return) << int(Qt::NoModifier) << "KK+" << 1 << "KK+";
    // The line break is plain editing: the text keeps its lower case and the range stays empty
    // until the field is confirmed.
    QTest::addRow("keypad Enter breaks the line") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "kk,aa\n"
                                                  << 0 << "";
}

void HandRangeLineTest::multiLineKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, announcements);
    QFETCH(QString, rangeText);

    Range::HandRange range;
    HandRangeMultiLine edit;
    edit.setRange(&range);
    QSignalSpy changed(&edit, &HandRangeMultiLine::RangeChanged);
    edit.setPlainText("kk,aa");
    QTextCursor cursor = edit.textCursor();
    // Puts the cursor between kk and the comma, so a Return that wrongly broke the line would show
    // as "kk\n,aa". The keypad row moves on to the end, where its break belongs.
    cursor.setPosition(2);
    edit.setTextCursor(cursor);
    if (key == Qt::Key_Enter)
        edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit.toPlainText(), text);
    QCOMPARE(changed.count(), announcements);
    QCOMPARE(compressed(range), rangeText);
    if (key == Qt::Key_Return)
        QCOMPARE(edit.textCursor().position(), text.size());

    // Leaving the field confirms what the keypad's Enter left.
    focusOut(edit);
    QCOMPARE(compressed(range), QString("KK+"));
    QCOMPARE(edit.toPlainText(), QString("KK+"));
}

void HandRangeLineTest::hoverPosition_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");

    // Field 24 high, preview 431 × 482.
    const QRect screen(0, 0, 1600, 1000);
    // Ten pixels right of the pointer, and above it by the field's height and ten more: 100 + 10 =
    // 110 and 400 - 24 - 10 = 366.
    QTest::addRow("right of and above the pointer") << QPoint(100, 400) << screen << QPoint(110, 366);
    // On the right it would reach 1310 + 431 = 1741, past 1600, so it goes to the left: 1300 - 10
    // - 431 = 859.
    QTest::addRow("left of the pointer at the right edge") << QPoint(1300, 300) << screen << QPoint(859, 266);
    // 1169 + 431 is exactly 1600; touching the edge still counts as fitting.
    QTest::addRow("just fits on the right") << QPoint(1159, 300) << screen << QPoint(1169, 266);
    // From 566 it would reach down to 1048, past 1000. Moving up by half its height, 241, gives
    // 325 and a lower edge of 807.
    QTest::addRow("halfway up near the bottom") << QPoint(100, 600) << screen << QPoint(110, 566 - 241);
    // From 766 the first move gives 525 with a lower edge of 1007, still too low, so a second one
    // follows, to 284.
    QTest::addRow("twice halfway up at the bottom") << QPoint(100, 800) << screen << QPoint(110, 766 - 241 - 241);
    // The lower edge goes from 948 to 707 and then 466, while the top ends at -16. The rule itself
    // may thus leave the screen; previewOpensMovesAndCloses expects positionWithin to bring the
    // preview back.
    QTest::addRow("twice at most") << QPoint(100, 500) << QRect(0, 0, 1600, 600) << QPoint(110, 466 - 241 - 241);
    // The top is already above the screen at 20 - 34 = -14, so the preview is not moved up
    // although its lower edge, 468, is past 300.
    QTest::addRow("not moved up from the top") << QPoint(100, 20) << QRect(0, 0, 1600, 300) << QPoint(110, -14);
    // The edge that counts is this screen's own, at 3200: 3110 + 431 = 3541 is past it, so x
    // becomes 3100 - 10 - 431.
    QTest::addRow("a screen right of the first")
        << QPoint(3100, 300) << QRect(1600, 0, 1600, 1000) << QPoint(2659, 266);
}

void HandRangeLineTest::hoverPosition()
{
    QFETCH(QPoint, pointer);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(HandRangeLine::hoverPosition(pointer, 24, QSize(431, 482), screen), expected);
}

void HandRangeLineTest::previewOpensMovesAndCloses()
{
    PlayerTree player("22+,AKs", {"QQ+"}, {"Value"});
    ShownLine shown;
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    HandRangeLine& line = *shown.line;
    line.setNode(player.groups[0]);
    const QRect available = line.screen()->availableGeometry();
    // At the screen's left edge, so the preview opens right of the pointer, away from the screen's corner.
    shown.window.move(available.left(), available.center().y());

    // Where and how large the preview is when it shows: a screen without compositing shows it there at once.
    QRect shownAt;
    ShowWatch watch([&shownAt](QWidget* window) {
        if (qobject_cast<HandRangeHover*>(window) && shownAt.isNull())
            shownAt = window->geometry();
    });
    hover(line, QEvent::HoverEnter, QPoint(10, 5));
    const QList<HandRangeHover*> opened = line.findChildren<HandRangeHover*>();
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0]->isVisible());
    // The geometry at the moment of showing must already be the final one, so the preview has to
    // be sized and placed before it is shown.
    QCOMPARE(shownAt, opened[0]->geometry());
    // The 18 combinations of the group's QQ+, not the count of the full range 22+,AKs.
    QCOMPARE(opened[0]->findChild<QLabel*>("combinations")->text(), QString("18"));

    // It follows the pointer where the rule puts it, kept whole on the screen.
    for (const QPoint pointer : {QPoint(40, 5), QPoint(200, 12)}) {
        hover(line, QEvent::HoverMove, pointer);
        // The same widget has to move along; closing and reopening it for each move would give a
        // different list.
        QCOMPARE(line.findChildren<HandRangeHover*>(), opened);
        const QPoint wanted =
            HandRangeLine::hoverPosition(line.mapToGlobal(pointer), line.height(), opened[0]->size(), available);
        QCOMPARE(opened[0]->pos(), positionWithin(QRect(wanted, opened[0]->size()), available));
        QVERIFY(available.contains(opened[0]->frameGeometry()));
    }

    hover(line, QEvent::HoverLeave, QPoint(-1, -1));
    QTRY_VERIFY(line.findChildren<HandRangeHover*>().isEmpty());
}

void HandRangeLineTest::previewStaysClosed_data()
{
    QTest::addColumn<bool>("hoverEnabled");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("bound");

    // Each row takes away one condition and leaves the other two, so each is shown to keep the
    // preview closed on its own.
    QTest::addRow("hover switched off") << false << true << true;
    QTest::addRow("field disabled") << true << false << true;
    QTest::addRow("no range yet") << true << true << false;
}

void HandRangeLineTest::previewStaysClosed()
{
    QFETCH(bool, hoverEnabled);
    QFETCH(bool, enabled);
    QFETCH(bool, bound);

    Range::HandRange range;
    setRangeText(range, "AA");
    ShownLine shown;
    // Waiting for activation rules out an inactive window as the reason for a missing preview.
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    if (bound)
        shown.line->setRange(&range);
    shown.line->setHoverEnabled(hoverEnabled);
    shown.line->setEnabled(enabled);
    hover(*shown.line, QEvent::HoverEnter, QPoint(10, 5));
    hover(*shown.line, QEvent::HoverMove, QPoint(12, 5));
    QVERIFY(shown.line->findChildren<HandRangeHover*>().isEmpty());
}

void HandRangeLineTest::previewOfUnreadableBoardCountsNoBoard()
{
    Range::HandRange range;
    setRangeText(range, "AA,KK");
    Range::HandRange other;
    setRangeText(other, "KsQs");
    // AA,KK has 12 combinations. The opposing Ks takes 3 of the 6 kings, leaving 9; a board that
    // counts Ah takes 3 of the aces too, leaving 6. "Ah7" still gives 9, so one readable card in a
    // malformed board is not used.
    for (const char* board : {"zz", "Ah7", "AhAh", "XxXx"}) {
        ShownLine shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        shown.line->setRange(&range);
        shown.line->setOtherRange(&other);
        shown.line->setBoard(board);
        hover(*shown.line, QEvent::HoverEnter, QPoint(10, 5));
        const auto* preview = shown.line->findChild<HandRangeHover*>();
        QVERIFY(preview);
        // Only the opposing range's Ks and Qs are taken out when the board is not cards; a readable board that
        // repeats a card discounts that card once.
        const QString expected = QString(board) == "AhAh" ? "6" : "9";
        QCOMPARE(preview->findChild<QLabel*>("discountedCombinations")->text(), expected);
    }
}

// Whatever sets the field's text or what the preview discounts, the open preview shows it at once.
void HandRangeLineTest::previewShowsTheTextNow()
{
    Range::HandRange range;
    ShownLine shown;
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    HandRangeLine& line = *shown.line;
    line.setRange(&range);
    // Looks the preview up anew at each call, because QTRY_COMPARE evaluates this repeatedly and
    // the preview may close in between.
    const auto figure = [&line](const char* name) {
        const auto* preview = line.findChild<HandRangeHover*>();
        return preview && preview->isVisible() ? preview->findChild<QLabel*>(name)->text() : QString("closed");
    };
    hover(line, QEvent::HoverEnter, QPoint(10, 5));
    QCOMPARE(figure("combinations"), QString("0"));

    // Not confirmed yet: the preview has to follow the text as it stands in the field, not just
    // the stored range.
    line.setText("77");
    QTRY_COMPARE(figure("combinations"), QString("6"));
    line.setFocus();
    QTest::keyClick(&line, Qt::Key_Tab);
    focusOut(line);
    QTRY_COMPARE(figure("combinations"), QString("6"));
    line.setText("77,88");
    QTest::keyClick(&line, Qt::Key_Return);
    QTRY_COMPARE(figure("combinations"), QString("12"));
    QCOMPARE(line.findChildren<HandRangeHover*>().size(), 1);

    // Other fields change the board and the dead cards.
    line.setBoard("7h8d");
    // 7h takes 3 of the 6 sevens and 8d 3 of the 6 eights, leaving 6. The dead 7s below then
    // leaves 7d7c as the only pair of sevens, so 1 + 3 = 4.
    QTRY_COMPARE(figure("discountedCombinations"), QString("6"));
    line.setDeadCards("7s");
    QTRY_COMPARE(figure("discountedCombinations"), QString("4"));
    hover(line, QEvent::HoverLeave, QPoint(-1, -1));
    QTRY_COMPARE(figure("combinations"), QString("closed"));
}

// A preview over another control is no target: the click reaches the control and the preview goes.
void HandRangeLineTest::previewPassesClicksOn()
{
    Range::HandRange range;
    setRangeText(range, "AA");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabBar(&window);
    tabs->addTab("First");
    tabs->addTab("Equity Graphs");
    layout->addWidget(tabs);
    auto* line = new HandRangeLine(&window);
    layout->addWidget(line);
    line->setRange(&range);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    hover(*line, QEvent::HoverEnter, QPoint(10, 5));
    auto* preview = line->findChild<HandRangeHover*>();
    QVERIFY(preview);
    QVERIFY(preview->windowFlags().testFlag(Qt::WindowTransparentForInput));
    const QPoint tab = tabs->mapToGlobal(tabs->tabRect(1).center());
    // Where the window system still hands it the pointer: laid over the tab bar, as near a screen's edge.
    preview->move(tab - QPoint(20, 20));
    const QPoint onPreview = preview->mapFromGlobal(tab);
    // Sent to the preview itself, as if the window system had ignored its transparency for input.
    // The preview must hand the click to the tab bar below, which then changes its tab.
    QTest::mousePress(preview, Qt::LeftButton, {}, onPreview);
    QTest::mouseRelease(preview, Qt::LeftButton, {}, onPreview);
    QCOMPARE(tabs->currentIndex(), 1);
    QTRY_VERIFY(line->findChildren<HandRangeHover*>().isEmpty());

    // The pointer over the preview but off its field closes it.
    hover(*line, QEvent::HoverEnter, QPoint(10, 5));
    // The earlier preview is gone and the old pointer with it, so it has to be looked up again.
    preview = line->findChild<HandRangeHover*>();
    QVERIFY(preview);
    preview->move(tab - QPoint(20, 20));
    QMouseEvent move(QEvent::MouseMove, preview->mapFromGlobal(tab), tab, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(preview, &move);
    QTRY_VERIFY(line->findChildren<HandRangeHover*>().isEmpty());
}

void HandRangeLineTest::randomTypedTextNeverBreaksEitherLine()
{
    // Mixes card values, suits, signs and separators with letters that fit nowhere. The digits 2
    // to 9 occur twice and are therefore drawn twice as often.
    const std::string alphabet = "AKQJT98765432akqjtxXsdhcoS+-, \t\n23456789";
    // The fixed seed makes a failing round come back on the next run. Both distributions include
    // their upper bound, hence the size less one for the index.
    std::mt19937 generator(19);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    // Kept across the rounds, so each text is confirmed over the previous round's range and not
    // just over an empty one.
    Range::HandRange lineRange;
    Range::HandRange editRange;
    HandRangeLine line;
    line.setRange(&lineRange);
    HandRangeMultiLine edit;
    edit.setRange(&editRange);
    for (int round = 0; round < 400; ++round) {
        std::string typed;
        for (std::size_t n = length(generator); n > 0; --n)
            typed += alphabet[pick(generator)];
        line.setText(QString::fromStdString(typed));
        QTest::keyClick(&line, Qt::Key_Return);
        edit.setPlainText(QString::fromStdString(typed));
        QTest::keyClick(&edit, Qt::Key_Return);

        // What is shown is the range, and showing it again changes nothing.
        QCOMPARE(line.text(), compressed(lineRange));
        QCOMPARE(edit.toPlainText(), compressed(editRange));
        QCOMPARE(compressed(lineRange), compressed(editRange));
        // The spies start after the first Return and so count only the second, which confirms text
        // that is already compressed.
        QSignalSpy lineChanged(&line, &HandRangeLine::RangeChanged);
        QSignalSpy editChanged(&edit, &HandRangeMultiLine::RangeChanged);
        QTest::keyClick(&line, Qt::Key_Return);
        QTest::keyClick(&edit, Qt::Key_Return);
        QVERIFY2(lineChanged.isEmpty() && editChanged.isEmpty(), typed.c_str());
    }
}

// Supplies main() with a QApplication and runs the slots. As the class with Q_OBJECT stands in a
// .cpp, its moc code has to be included below it.
QTEST_MAIN(HandRangeLineTest)
#include "HandRangeLineTest.moc"
