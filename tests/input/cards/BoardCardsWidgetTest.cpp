/*
 * Drives a board and dead-card strip with key presses, clicks, focus changes and scripted dialogs,
 * then checks that its card lists, text fields and change announcements agree. A small helper
 * builds the widget in an active window, finds its parts by object name and spies on the change
 * signal, so a test can count announcements exactly. Tests usually load cards silently first, act
 * on one group, then compare the lists and run a shared consistency check. Dialog tests must fill
 * their script before the click that opens a dialog, as the results are read straight after that
 * click.
 */
#include "foundation/dialogs/Prompter.h"
#include "foundation/Random.h"
#include "input/cards/BoardCardsWidget.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardRangeText.h"
#include "input/cards/CardSelectionDialog.h"
#include "input/cards/CardSelectionTable.h"

#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {
// One row per card group, and in each row the object names of the text field, the list, then the
// select, shuffle and clear buttons. The lookups below depend on this column order: button number
// 0, 1 or 2 is read from column 2, 3 or 4.
const char* const groupNames[4][5] = {
    {"flopCardsText", "flopCards", "selectFlopCardsButton", "shuffleFlopCardsButton", "clearFlopCardsButton"},
    {"turnCardText", "turnCard", "selectTurnCardButton", "shuffleTurnCardButton", "clearTurnCardButton"},
    {"riverCardText", "riverCard", "selectRiverCardButton", "shuffleRiverCardButton", "clearRiverCardButton"},
    {"deadCardsText", "deadCards", "selectDeadCardsButton", "shuffleDeadCardsButton", "clearDeadCardsButton"}};

// The values double as row numbers in the name table and as loop bounds from Flop to Dead, so
// their order must match the rows.
enum { Flop, Turn, River, Dead };

// Cards are two characters each, so both texts are walked in steps of two and compared pair by
// pair. The comparison minds the case: "Ah" and "ah" count as different cards. An empty text
// shares nothing.
bool sharesCard(const QString& a, const QString& b)
{
    // Testing i + 1 against the size keeps a trailing single character out: for "AhK" the loop
    // stops after "Ah".
    for (int i = 0; i + 1 < a.size(); i += 2)
        for (int j = 0; j + 1 < b.size(); j += 2)
            if (a.midRef(i, 2) == b.midRef(j, 2))
                return true;
    return false;
}

// Holds each card against the text behind it, which is enough to meet every pair once. For
// "AhKdAh" the first step compares "Ah" with "KdAh" and finds the repeat; an empty text counts as
// distinct.
bool distinctCards(const QString& cards)
{
    for (int i = 0; i + 1 < cards.size(); i += 2)
        if (sharesCard(cards.mid(i, 2), cards.mid(i + 2)))
            return false;
    return true;
}

// The widget shown in an active window, so focus moves are real.
struct Strip
{
    // The widget must be declared before the spy: members are built in this order, and the spy's
    // initializer already needs the widget's address.
    std::unique_ptr<BoardCardsWidget> widget = std::make_unique<BoardCardsWidget>(nullptr);
    // Counts announcements from the moment the strip is built. Loading cards with setCards adds
    // none, so tests compare this count directly without resetting it after their setup.
    QSignalSpy changes{widget.get(), &BoardCardsWidget::changeOccured};

    Strip()
    {
        widget->resize(900, 60);
        widget->show();
        QApplication::setActiveWindow(widget.get());
        QVERIFY(QTest::qWaitForWindowActive(widget.get()));
    }

    // findChild gives null when no child has both this name and this type. The lookups pass that
    // on unchecked, and formAsBuilt is the test that asks for null explicitly.
    CardRangeText* text(int group) const { return widget->findChild<CardRangeText*>(groupNames[group][0]); }
    CardRange* list(int group) const { return widget->findChild<CardRange*>(groupNames[group][1]); }
    QPushButton* button(int group, int which) const
    {
        return widget->findChild<QPushButton*>(groupNames[group][2 + which]);
    }

    // The cards of the four lists, flop to dead, with a bar between groups.
    QString allCards() const
    {
        // The bars keep the groups apart, so a card that moved from one group to another changes
        // the text too. A full flop with one dead card and no turn or river reads "9d8c3h|||5h".
        return list(Flop)->getText() + "|" + list(Turn)->getText() + "|" + list(River)->getText() + "|" +
               list(Dead)->getText();
    }

    // Every rule that holds after any operation once the typing is confirmed. A field that names a card it left out
    // shows what it kept of the refused text, not its list.
    void checkConsistent() const
    {
        // Gathers the cards of all four lists, so that the check for repeats below also catches a
        // card held by two different groups.
        QString all;
        for (int group = Flop; group <= Dead; ++group) {
            // A field marked with inputProblem is passed over here, while its list still goes
            // through the other checks.
            if (!text(group)->property("inputProblem").toBool())
                QCOMPARE(text(group)->text(), list(group)->getText());
            QVERIFY(unsigned(list(group)->count()) <= list(group)->maxCards());
            all += list(group)->getText();
        }
        QVERIFY(distinctCards(all));
        // A turn needs a complete flop and a river needs a turn, so the two lines together also
        // rule out a river on a short flop.
        QVERIFY(list(Turn)->count() == 0 || list(Flop)->count() == 3);
        QVERIFY(list(River)->count() == 0 || list(Turn)->count() == 1);
        // The getters are held against the lists and not against the fields, since a field may
        // hold text that was never taken over as cards.
        QCOMPARE(widget->getBoardText(), list(Flop)->getText() + list(Turn)->getText() + list(River)->getText());
        QCOMPARE(widget->getDeadCardsText(), list(Dead)->getText());
    }
};
} // namespace

// The board and dead-card strip.
class BoardCardsWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    // Checks the strip as it stands before any input: names, limits, tool tips, button sizes and
    // which groups are open. With an empty board, turn and river must be closed in all their parts
    // except the clear button, which is not checked here.
    void formAsBuilt()
    {
        Strip strip;
        // A field takes two characters per card of its list's limit: 3 flop cards make 6
        // characters, 21 dead cards make 42. Changing a limit means changing both rows.
        const int lengths[] = {6, 2, 2, 42};
        const unsigned limits[] = {3, 1, 1, 21};
        for (int group = Flop; group <= Dead; ++group) {
            QVERIFY(strip.text(group) && strip.list(group));
            QCOMPARE(strip.text(group)->maxLength(), lengths[group]);
            QCOMPARE(strip.list(group)->maxCards(), limits[group]);
            QCOMPARE(strip.list(group)->toolTip(), QString("Doubleclick for card selection."));
            for (int which = 0; which < 3; ++which) {
                QPushButton* button = strip.button(group, which);
                QVERIFY(button && !button->icon().isNull() && button->text().isEmpty());
                QVERIFY(button->maximumWidth() <= 21 && button->maximumHeight() <= 21);
            }
            QCOMPARE(strip.button(group, 2)->toolTip(), QString("Clear Range"));
        }
        QCOMPARE(strip.button(Flop, 1)->toolTip(), QString("Random Shuffle Flop Cards"));
        QCOMPARE(strip.button(Turn, 1)->toolTip(), QString("Random Shuffle Flop + Turn Cards"));
        QCOMPARE(strip.button(River, 1)->toolTip(), QString("Random Shuffle Flop - River Cards"));
        QCOMPARE(strip.button(Dead, 1)->toolTip(), QString("Random Shuffle Dead Cards"));
        QCOMPARE(strip.button(Turn, 0)->toolTip(), QString("Select Card"));
        QCOMPARE(strip.widget->findChild<QLabel*>("deadCardsLabel")->text(), QString("Dead:"));
        for (int group : {Turn, River})
            QVERIFY(!strip.button(group, 0)->isEnabled() && !strip.button(group, 1)->isEnabled() &&
                    !strip.text(group)->isEnabled() && !strip.list(group)->isEnabled());
        // Each list sits under its field (the form's widths leave a pixel to spare).
        for (int group : {Flop, Turn, River, Dead})
            QVERIFY(qAbs(strip.list(group)->x() - strip.text(group)->x()) <= 1);
    }

    // Where the style draws icons larger (high dpi), the buttons grow around them and push nothing onto the fields;
    // the lists stay under their fields.
    void largeIconsKeepTheirRoom()
    {
        // Without a base style given, QProxyStyle passes calls on to the platform's default style,
        // so the button icon size is the one metric that differs from it.
        struct LargeIcons : QProxyStyle
        {
            int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
            {
                return metric == PM_ButtonIconSize ? 32 : QProxyStyle::pixelMetric(metric, option, widget);
            }
        };
        // The application owns its style and drops it for the next: the one before comes back by name.
        const QString before = QApplication::style()->objectName();
        // The style has to be in place before the strip is built, so that the buttons are laid out
        // for the large icons from the start.
        QApplication::setStyle(new LargeIcons);
        // The guard also runs when a failed check returns early, so later tests don't inherit the
        // large icons. It is declared before the strip and therefore runs after the strip is
        // destroyed.
        const auto restore = qScopeGuard([&before] { QApplication::setStyle(QStyleFactory::create(before)); });
        Strip strip;
        for (int group = Flop; group <= Dead; ++group) {
            QVERIFY(strip.list(group)->x() == strip.text(group)->x());
            // Walks along the row from the field through the three buttons, comparing each with
            // its left neighbour.
            QWidget* left = strip.text(group);
            for (int which = 0; which < 3; ++which) {
                QPushButton* button = strip.button(group, which);
                // 37 pixels are the 32 of the icon and at least 5 more for the button around it.
                QVERIFY(button->width() >= 37 && button->height() >= 37);
                // QRect::right() is the last pixel inside the rectangle: a neighbour at x 10 with
                // width 50 gives 59, so a button starting at 59 or later passes.
                QVERIFY(button->x() >= left->geometry().right());
                left = button;
            }
        }
    }

    // Filling a field to its last card confirms it without Enter: the text is put into standard
    // case, the next street opens and gets the focus. That focus change also means leaving the
    // field, which must not announce the same cards a second time.
    void typingACompleteFlopMovesOnAndAnnouncesOnce()
    {
        Strip strip;
        strip.text(Flop)->setFocus();
        QTest::keyClicks(strip.text(Flop), "ahkd7C");
        QCOMPARE(strip.list(Flop)->getText(), QString("AhKd7c"));
        QCOMPARE(strip.text(Flop)->text(), QString("AhKd7c"));
        QVERIFY(strip.text(Turn)->isEnabled());
        QVERIFY(strip.text(Turn)->hasFocus());
        QCOMPARE(strip.changes.count(), 1);
        QTest::keyClicks(strip.text(Turn), "2s");
        QVERIFY(strip.text(River)->hasFocus());
        QTest::keyClicks(strip.text(River), "3s");
        QVERIFY(strip.text(Dead)->hasFocus());
        // One announcement for each of the three streets; the focus reaching the dead cards adds
        // none.
        QCOMPARE(strip.changes.count(), 3);
        QCOMPARE(strip.widget->getBoardText(), QString("AhKd7c2s3s"));
        strip.checkConsistent();
    }

    // A completed line with a card left out takes nothing: the field shows what it kept, marked, and Enter or leaving
    // it takes nothing either, until the user edits it.
    void aLineWithACardLeftOutWaitsForAnEdit()
    {
        Strip strip;
        strip.widget->setCards("9d8c3h", "5h");
        strip.text(Flop)->setFocus();
        // The loaded flop already fills the field's six characters, so without the selection the
        // new keys would find no room. With it, the first key replaces the old text.
        strip.text(Flop)->selectAll();
        // The sixth character completes the line and triggers the confirmation. The second "Ah" is
        // left out, so "Ah7c" remains in the field, the focus stays, and the list keeps 9d8c3h.
        QTest::keyClicks(strip.text(Flop), "AhAh7c");
        QCOMPARE(strip.text(Flop)->text(), QString("Ah7c"));
        QVERIFY(strip.text(Flop)->property("inputProblem").toBool());
        QVERIFY(strip.text(Flop)->hasFocus());
        QTest::keyClick(strip.text(Flop), Qt::Key_Return);
        strip.text(Dead)->setFocus();
        QCOMPARE(strip.changes.count(), 0);
        QCOMPARE(strip.allCards(), QString("9d8c3h|||5h"));
        strip.checkConsistent();

        // An edit takes the mark away; what is confirmed then is the user's entry.
        strip.text(Flop)->setFocus();
        // Puts the cursor behind "Ah7c" without selecting anything, so the two backspaces remove
        // "7c" and leave "Ah".
        strip.text(Flop)->end(false);
        QTest::keyClick(strip.text(Flop), Qt::Key_Backspace);
        QTest::keyClick(strip.text(Flop), Qt::Key_Backspace);
        QVERIFY(!strip.text(Flop)->property("inputProblem").toBool());
        QTest::keyClick(strip.text(Flop), Qt::Key_Return);
        // The first announcement of the whole test: the refused line, Enter on it and leaving it
        // counted nothing, while the edited "Ah" is taken as a flop of one card.
        QCOMPARE(strip.changes.count(), 1);
        QCOMPARE(strip.allCards(), QString("Ah|||5h"));
        strip.checkConsistent();
    }

    // Enter and leaving a field refresh the streets and announce a change of the cards, once.
    void confirmingAnnouncesOnce_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        // The number of announcements over the whole row, counted after the field has been
        // confirmed, left, and a second field confirmed as well.
        QTest::addColumn<int>("announced");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("dead");
        QTest::addRow("dead cards by Enter") << int(Dead) << "9h8h" << true << 1 << "AhKd7c2s3s"
                                             << "9h8h";
        QTest::addRow("dead cards by leaving") << int(Dead) << "9h8h" << false << 1 << "AhKd7c2s3s"
                                               << "9h8h";
        // Confirming an empty field over an empty list changes no cards, so nothing is announced.
        QTest::addRow("unchanged dead cards") << int(Dead) << "" << true << 0 << "AhKd7c2s3s"
                                              << "";
        // Two flop cards are accepted as they are, but turn and river can't stand behind them.
        // Dropping both belongs to the same change, so the count is 1 and not 3.
        QTest::addRow("a short flop drops turn and river") << int(Flop) << "AhKd" << true << 1 << "AhKd"
                                                           << "";
        QTest::addRow("a short flop by leaving") << int(Flop) << "AhKd" << false << 1 << "AhKd"
                                                 << "";
        // The ace is on the flop, so it is left out and the dead cards stay empty; with no card
        // changed there is no announcement.
        QTest::addRow("a board card as dead card") << int(Dead) << "Ah" << true << 0 << "AhKd7c2s3s"
                                                   << "";
        QTest::addRow("invalid text") << int(Dead) << "zz" << true << 0 << "AhKd7c2s3s"
                                      << "";
    }

    void confirmingAnnouncesOnce()
    {
        QFETCH(int, group);
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(int, announced);
        QFETCH(QString, board);
        QFETCH(QString, dead);
        Strip strip;
        strip.widget->setCards("AhKd7c2s3s", "");
        strip.text(group)->setFocus();
        strip.text(group)->clear();
        QTest::keyClicks(strip.text(group), typed);
        if (byEnter)
            QTest::keyClick(strip.text(group), Qt::Key_Return);
        // Leaves for a field that is open in either case: turn and river may be closed by a short
        // flop, while flop and dead cards stay open. In the rows with Enter this confirms the same
        // entry again, and Enter in the second field confirms unchanged cards; neither may add to
        // the count.
        strip.text(group == Dead ? Flop : Dead)->setFocus();
        QTest::keyClick(strip.text(group == Dead ? Flop : Dead), Qt::Key_Return);
        QCOMPARE(strip.changes.count(), announced);
        QCOMPARE(strip.widget->getBoardText(), board);
        QCOMPARE(strip.widget->getDeadCardsText(), dead);
        // Six characters are a complete flop. With "AhKd" the size is 4 and the turn must be
        // closed.
        QCOMPARE(strip.text(Turn)->isEnabled(), board.size() >= 6);
        strip.checkConsistent();
    }

    // A field names what it left out of the typed cards, and why, until its text changes again.
    void leftOutCardsAreNamed_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("leftOut");
        QTest::addRow("a turn on the flop") << int(Turn) << "Kh"
                                            << ""
                                            << "Kh is on the flop already.";
        // Typed in lower case on purpose: the message names the card in standard case.
        QTest::addRow("a river among the dead cards") << int(River) << "qs"
                                                      << ""
                                                      << "Qs is among the dead cards already.";
        QTest::addRow("a flop card twice") << int(Flop) << "AhAh7c"
                                           << "Ah7c"
                                           << "Ah is typed twice.";
        QTest::addRow("no card") << int(Dead) << "Kx2d"
                                 << "2d"
                                 << "\"Kx\" is no card.";
        // The odd last character is reported by itself, as typed, while the pair before it is kept
        // in the field.
        QTest::addRow("half a card") << int(Dead) << "2d9"
                                     << "2d"
                                     << "\"9\" is no card.";
        QTest::addRow("the turn as dead card") << int(Dead) << "2s"
                                               << ""
                                               << "2s is the turn card already.";
    }

    void leftOutCardsAreNamed()
    {
        QFETCH(int, group);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, leftOut);
        Strip strip;
        // The river row starts without a river card, but with a turn, so its field is open. The
        // other rows start from a full board; Qs is dead in all of them.
        strip.widget->setCards(group == River ? "AhKh7c2s" : "AhKh7c2s3s", "Qs");
        const QString cards = strip.allCards();
        CardRangeText* field = strip.text(group);
        field->setFocus();
        field->clear();
        // The flop, turn and river rows fill their field, so it is confirmed before Enter, and
        // Enter then confirms the kept text once more without losing the mark. The dead-card rows
        // stay far below 42 characters and depend on Enter.
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), kept);
        QCOMPARE(field->toolTip(), "Left out:\n" + leftOut);
        QVERIFY(field->property("inputProblem").toBool());
        // The cards stay as they were.
        QCOMPARE(strip.allCards(), cards);
        QCOMPARE(strip.changes.count(), 0);
        strip.checkConsistent();

        // Leaving the field confirms the same text again: the mark stays. The next key takes it away.
        strip.text(group == Dead ? Flop : Dead)->setFocus();
        QVERIFY(field->property("inputProblem").toBool());
        field->setFocus();
        field->end(false);
        // A single key is enough to end the refusal: mark and tool tip both go, although the new
        // text has not been confirmed yet.
        QTest::keyClicks(field, "J");
        QVERIFY(!field->property("inputProblem").toBool());
        QVERIFY(field->toolTip().isEmpty());
    }

    // Cards half typed, or left with half a card, are no cards of the board or the dead ones.
    void boardTextComesFromTheCardsNotFromHalfTypedText()
    {
        Strip strip;
        strip.widget->setCards("AhKd7c", "8h");
        strip.text(Dead)->setFocus();
        strip.text(Dead)->selectAll();
        QTest::keyClicks(strip.text(Dead), "Qs9");
        // Moving the focus confirms "Qs9" by leaving. The lone "9" is left out, so the list keeps
        // 8h while the field shows "Qs" and its mark.
        strip.text(Flop)->setFocus();
        strip.text(Flop)->setText("AhK");
        QCOMPARE(strip.widget->getBoardText(), QString("AhKd7c"));
        QCOMPARE(strip.widget->getDeadCardsText(), QString("8h"));
        QCOMPARE(strip.text(Dead)->text(), QString("Qs"));
        QVERIFY(strip.text(Dead)->property("inputProblem").toBool());
        // The shared consistency check is not run here: it wants an unmarked field to match its
        // list, and the flop field still holds the unconfirmed "AhK".
        QCOMPARE(strip.changes.count(), 0);
    }

    void setCardsLoadsSilently_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("dead");
        QTest::addColumn<QString>("flop");
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("river");
        QTest::addColumn<QString>("deadKept");
        QTest::addRow("full board") << "AhKd7c2s3s"
                                    << "9h"
                                    << "AhKd7c"
                                    << "2s"
                                    << "3s"
                                    << "9h";
        QTest::addRow("flop and turn") << "AhKd7c2s"
                                       << ""
                                       << "AhKd7c"
                                       << "2s"
                                       << ""
                                       << "";
        // The fourth pair repeats the flop's ace and is dropped. The river behind it is valid in
        // itself but goes as well, because it would stand without a turn.
        QTest::addRow("turn repeats the flop") << "AhKd7cAh3s"
                                               << ""
                                               << "AhKd7c"
                                               << ""
                                               << ""
                                               << "";
        // The pairs go to the streets by position: "Xx" uses up the third flop place, so 3s is the
        // turn and falls away behind a flop of two cards.
        QTest::addRow("short flop keeps no turn") << "AhKdXx3s"
                                                  << ""
                                                  << "AhKd"
                                                  << ""
                                                  << ""
                                                  << "";
        QTest::addRow("lower case") << "ahkd7c"
                                    << "9H"
                                    << "AhKd7c"
                                    << ""
                                    << ""
                                    << "9h";
        // On a conflict the board wins: Ah stays on the flop and is dropped from the dead cards.
        QTest::addRow("dead card on the board") << "AhKd7c"
                                                << "Ah9h"
                                                << "AhKd7c"
                                                << ""
                                                << ""
                                                << "9h";
        // The flop is the first three pairs, Ah, Xx and Kd. Removing the invalid one does not pull
        // 7c forward, so two cards remain.
        QTest::addRow("invalid pairs dropped") << "AhXxKd7c"
                                               << "zz9h"
                                               << "AhKd"
                                               << ""
                                               << ""
                                               << "9h";
        // 24 cards are given, 13 clubs and 11 diamonds. The first 21 are kept, up to 9d, and Td,
        // Jd and Qd are dropped.
        QTest::addRow("at most 21 dead cards") << ""
                                               << "2c3c4c5c6c7c8c9cTcJcQcKcAc2d3d4d5d6d7d8d9dTdJdQd"
                                               << ""
                                               << ""
                                               << ""
                                               << "2c3c4c5c6c7c8c9cTcJcQcKcAc2d3d4d5d6d7d8d9d";
        QTest::addRow("empty") << ""
                               << ""
                               << ""
                               << ""
                               << ""
                               << "";
    }

    void setCardsLoadsSilently()
    {
        QFETCH(QString, board);
        QFETCH(QString, dead);
        QFETCH(QString, flop);
        QFETCH(QString, turn);
        QFETCH(QString, river);
        QFETCH(QString, deadKept);
        Strip strip;
        // Fills every group with other cards first, so a group the second load fails to empty
        // shows up as a difference.
        strip.widget->setCards("2c2d2h2s3c", "4c");
        strip.widget->setCards(board, dead);
        QCOMPARE(strip.list(Flop)->getText(), flop);
        QCOMPARE(strip.list(Turn)->getText(), turn);
        QCOMPARE(strip.list(River)->getText(), river);
        QCOMPARE(strip.list(Dead)->getText(), deadKept);
        QCOMPARE(strip.changes.count(), 0);
        strip.checkConsistent();
    }

    void clearingTheFlopClearsTheStreetsBehindIt()
    {
        Strip strip;
        strip.widget->setCards("AhKd7c2s3s", "9h");
        strip.button(Flop, 2)->click();
        QCOMPARE(strip.widget->getBoardText(), QString());
        QCOMPARE(strip.widget->getDeadCardsText(), QString("9h"));
        // The flop, turn and river go with one click and one announcement.
        QCOMPARE(strip.changes.count(), 1);
        for (int group : {Turn, River})
            QVERIFY(!strip.button(group, 0)->isEnabled() && !strip.button(group, 1)->isEnabled() &&
                    !strip.text(group)->isEnabled() && !strip.list(group)->isEnabled());
        strip.widget->setCards("AhKd7c2s", "9h");
        strip.widget->clearFlopAndDeadCards();
        // The load in between is silent, so clearing flop and dead cards together accounts for two
        // announcements on top of the first.
        QCOMPARE(strip.changes.count(), 3);
        QCOMPARE(strip.widget->getBoardText() + strip.widget->getDeadCardsText(), QString());
    }

    void randomCardsAvoidTheExcludedOnes()
    {
        // All diamonds, hearts and spades and the clubs from 2 to T: 3 times 13 plus 9 are 48
        // cards, which leaves Jc, Qc, Kc and Ac.
        const QString excluded = "2d3d4d5d6d7d8d9dTdJdQdKdAd2h3h4h5h6h7h8h9hThJhQhKhAh"
                                 "2s3s4s5s6s7s8s9sTsJsQsKsAs2c3c4c5c6c7c8c9cTc";
        for (quint32 seed = 0; seed < 50; ++seed) {
            // A fixed seed per round makes a failing draw repeatable.
            Utils::Random::reseed(seed);
            const QString drawn = BoardCardsWidget::randomCards(excluded, 5);
            QVERIFY(drawn == "JcQcKcAc" || (drawn.size() == 8 && distinctCards(drawn) && !sharesCard(drawn, excluded)));
            // Five cards are asked for but four are left, so the draw ends short with 4 cards, or
            // 8 characters, instead of repeating one.
            QCOMPARE(drawn.size(), 8);
        }
        QCOMPARE(BoardCardsWidget::randomCards("", 0), QString());
    }

    void shufflesNeverDealACardTwice()
    {
        Strip strip;
        for (quint32 seed = 0; seed < 300; ++seed) {
            Utils::Random::reseed(seed);
            // Every round starts from the same cards, so what the earlier shuffles dealt doesn't
            // carry over and the literal card texts below stay valid.
            strip.widget->setCards("AhKd7c2s3s", "9h8h");
            strip.button(Turn, 1)->click();
            QCOMPARE(strip.list(Turn)->count(), 1);
            // The new turn must avoid the river card too, although the river comes later on the
            // board.
            QVERIFY(!sharesCard(strip.list(Turn)->getText(), "AhKd7c3s9h8h"));
            strip.button(River, 1)->click();
            QCOMPARE(strip.list(River)->count(), 1);
            // The river is drawn after the turn was replaced, so the excluded cards are built from
            // the turn now in the list and not from the 2s loaded above.
            QVERIFY(!sharesCard(strip.list(River)->getText(), "AhKd7c" + strip.list(Turn)->getText() + "9h8h"));
            strip.button(Dead, 1)->click();
            QCOMPARE(strip.list(Dead)->count(), 21);
            QVERIFY(!sharesCard(strip.widget->getDeadCardsText(), strip.widget->getBoardText()));
            strip.button(Flop, 1)->click();
            QCOMPARE(strip.list(Flop)->count(), 3);
            // A new flop drops the streets behind it, while the 21 dead cards just dealt stay and
            // must be avoided.
            QCOMPARE(strip.list(Turn)->count() + strip.list(River)->count(), 0);
            QVERIFY(!sharesCard(strip.list(Flop)->getText(), strip.widget->getDeadCardsText()));
            strip.checkConsistent();
        }
        // Four clicks per round announce once each, 1200 in all; the 300 loads add nothing.
        QCOMPARE(strip.changes.count(), 4 * 300);
    }

    void nestedPickingAnnouncesTheFlopAfterTheTurn()
    {
        Strip strip;
        strip.widget->setCards("", "9h");
        QStringList announcedBoards;
        // Records what the flop and turn fields show at the moment of each announcement, which
        // makes the order visible where a plain count could not.
        connect(strip.widget.get(), &BoardCardsWidget::changeOccured, strip.widget.get(),
                [&] { announcedBoards.append(strip.text(Flop)->text() + "|" + strip.text(Turn)->text()); });
        QStringList blockedInTurnPicker;
        // Starting at -1 keeps a second step that never ran apart from one that saw 0
        // announcements.
        int announcementsWhileTurnPicked = -1;
        Prompter::Script script;
        // The steps answer the dialogs in the order they open: the first picks the flop and goes
        // on with the next button, the second handles the turn picker which that button opens.
        script.act([](QDialog* dialog) {
            auto* picker = static_cast<CardSelectionDialog*>(dialog);
            for (const char* card : {"Ah", "Kd", "7c"})
                picker->selectCard(card);
            dialog->findChild<QPushButton*>("nextRangeButton")->click();
            return QVariant();
        });
        script.act([&](QDialog* dialog) {
            announcementsWhileTurnPicked = strip.changes.count();
            for (const PlayingCard& card : dialog->findChild<CardSelectionTable*>("label")->getBlockedCards())
                blockedInTurnPicker.append(QString::fromStdString(card.GetText()));
            static_cast<CardSelectionDialog*>(dialog)->selectCard("2s");
            dialog->accept();
            return QVariant();
        });
        strip.button(Flop, 0)->click();
        QVERIFY(script.allAnswered());
        QCOMPARE(script.asked.at(0).title, QString("Select Flop Cards"));
        QCOMPARE(script.asked.at(1).title, QString("Select Turn Cards"));
        // The turn picker blocks the three flop cards picked a moment ago, although they have not
        // been announced yet, and the dead 9h. The expected list runs from the ace down.
        QCOMPARE(blockedInTurnPicker, QStringList({"Ah", "Kd", "9h", "7c"}));
        QCOMPARE(announcementsWhileTurnPicked, 0);
        // The turn is announced first (the flop field not yet rewritten), then the flop.
        QCOMPARE(announcedBoards, QStringList({"|2s", "AhKd7c|2s"}));
        strip.checkConsistent();
    }

    // Each group's select button opens the picker with the group's title, limit and button states.
    void pickerOpensPerGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("preselected");
        // Three digits, 1 for enabled, in the order OK, next, previous. The flop has no street
        // before it, the river none after it, and the dead cards neither.
        QTest::addColumn<QString>("okNextBack");
        QTest::addRow("flop") << int(Flop) << "Select Flop Cards"
                              << "AhKd7c"
                              << "110";
        QTest::addRow("turn") << int(Turn) << "Select Turn Cards"
                              << "2s"
                              << "111";
        // The river is still empty, yet OK is enabled: confirming needs no selected card.
        QTest::addRow("river") << int(River) << "Select River Cards"
                               << ""
                               << "101";
        QTest::addRow("dead") << int(Dead) << "Select Dead Cards"
                              << "9h"
                              << "100";
    }

    void pickerOpensPerGroup()
    {
        QFETCH(int, group);
        QFETCH(QString, title);
        QFETCH(QString, preselected);
        QFETCH(QString, okNextBack);
        Strip strip;
        strip.widget->setCards("AhKd7c2s", "9h");
        QString selected, states;
        int blocked = 0;
        Prompter::Script script;
        script.act([&](QDialog* dialog) {
            for (const PlayingCard& card : static_cast<CardSelectionDialog*>(dialog)->selectedCards())
                selected += QString::fromStdString(card.GetText());
            blocked = int(dialog->findChild<CardSelectionTable*>("label")->getBlockedCards().size());
            for (const char* name : {"okButton", "nextRangeButton", "previousRangeButton"})
                states += dialog->findChild<QPushButton*>(name)->isEnabled() ? "1" : "0";
            // Rejecting must leave the cards alone, which the count of 0 announcements confirms at
            // the end.
            dialog->reject();
            return QVariant();
        });
        strip.button(group, 0)->click();
        QCOMPARE(script.asked.at(0).title, title);
        QCOMPARE(selected, preselected);
        // Five cards are loaded, and those of the other groups are blocked. For the flop that is 5
        // - 6 / 2 = 2, namely 2s and 9h; for the empty river it is all 5.
        QCOMPARE(blocked, 5 - preselected.size() / 2);
        QCOMPARE(states, okNextBack);
        QCOMPARE(strip.changes.count(), 0);
    }

    void doubleClickOpensThePicker()
    {
        Strip strip;
        Prompter::Script script;
        script.answer(int(QDialog::Rejected));
        script.answer(int(QDialog::Rejected));
        QTest::mouseDClick(strip.text(Dead), Qt::LeftButton, {}, QPoint(5, 5));
        // The list is a scroll area, whose mouse events arrive at its viewport, so the double
        // click is sent there and not to the list itself.
        QTest::mouseDClick(strip.list(Flop)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(int(script.asked.size()), 2);
        QCOMPARE(script.asked[0].title, QString("Select Dead Cards"));
        QCOMPARE(script.asked[1].title, QString("Select Flop Cards"));
        QCOMPARE(strip.changes.count(), 0);
    }

    void hiddenDeadCardsAreUnreachable()
    {
        Strip strip;
        strip.widget->setCards("AhKd7c", "9h");
        strip.widget->setDeadCardsShown(false);
        Prompter::Script script;
        // Uses simulated mouse clicks: they go through normal event delivery, where a disabled or
        // hidden button doesn't react.
        for (int which = 0; which < 3; ++which)
            QTest::mouseClick(strip.button(Dead, which), Qt::LeftButton);
        QVERIFY(script.asked.empty());
        QCOMPARE(strip.changes.count(), 0);
        // Hiding takes the dead cards out of reach but does not remove them.
        QCOMPARE(strip.widget->getDeadCardsText(), QString("9h"));
        QVERIFY(!strip.text(Dead)->isEnabled() && !strip.list(Dead)->isEnabled());
        // Not drawn: the dead-card part shows only the strip's own background.
        const QImage shot = strip.widget->grab().toImage();
        // One pixel near the left edge, level with the lists, serves as the background colour for
        // the comparison below.
        const QRgb background = shot.pixel(5, strip.list(Flop)->y() + 5);
        // Grows from the label to the rectangle around the label, field, list and three buttons,
        // so the gaps between them are checked too.
        QRect deadPart = strip.widget->findChild<QLabel*>("deadCardsLabel")->geometry();
        for (QWidget* part : std::initializer_list<QWidget*>{strip.text(Dead), strip.list(Dead), strip.button(Dead, 0),
                                                             strip.button(Dead, 1), strip.button(Dead, 2)})
            deadPart |= part->geometry();
        int drawn = 0;
        for (int y = deadPart.top(); y <= deadPart.bottom(); ++y)
            for (int x = deadPart.left(); x <= deadPart.right(); ++x)
                drawn += shot.pixel(x, y) != background;
        QCOMPARE(drawn, 0);

        strip.widget->setDeadCardsShown(true);
        QVERIFY(strip.text(Dead)->isEnabled() && strip.list(Dead)->isEnabled());
        QTest::mouseClick(strip.button(Dead, 2), Qt::LeftButton);
        QCOMPARE(strip.changes.count(), 1);
        QCOMPARE(strip.widget->getDeadCardsText(), QString());
    }

    void stateCallbackRunsAfterTheOwnRules()
    {
        Strip strip;
        int calls = 0;
        // Setting the callback does not run it: the count is 1 only after the cards are loaded. It
        // gets the widget's own parts, which it may change directly.
        strip.widget->setStateCallback([&](QPushButton* flopSelect, QPushButton* turnSelect, QPushButton* riverSelect,
                                           CardRange* flop, CardRange* turn, CardRange* river, CardRangeText* flopText,
                                           CardRangeText* turnText, CardRangeText* riverText) {
            ++calls;
            QCOMPARE(flopSelect, strip.button(Flop, 0));
            QCOMPARE(riverSelect, strip.button(River, 0));
            QCOMPARE(flop, strip.list(Flop));
            QCOMPARE(turn, strip.list(Turn));
            QCOMPARE(river, strip.list(River));
            QCOMPARE(flopText, strip.text(Flop));
            QCOMPARE(riverText, strip.text(River));
            // The callback has the last word, e.g. the training keeps the turn closed.
            turnSelect->setEnabled(false);
            turnText->setEnabled(false);
        });
        strip.widget->setCards("AhKd7c", "");
        QCOMPARE(calls, 1);
        // A complete flop would open the turn, so these parts being closed shows that the callback
        // ran after the strip set its own states.
        QVERIFY(!strip.button(Turn, 0)->isEnabled() && !strip.text(Turn)->isEnabled());
        strip.button(Flop, 2)->click();
        QCOMPARE(calls, 2);
    }

    // Random text typed into every field and handed to setCards never breaks the strip's rules.
    // The strip closed while a field holds an edit: the field confirms it as the focus leaves, after the strip's own
    // members are gone, so its list cuts the cards from a sheet of its own (the sanitizer build catches a card cut
    // from a freed one).
    void closingWithAnEditPendingCutsNoCardFromAFreedSheet()
    {
        Strip strip;
        CardRangeText* field = strip.text(Flop);
        field->setFocus();
        QTest::keyClicks(field, "AhKd7c");
        // A QPointer turns null when its object is destroyed, which shows after the reset that the
        // list went together with the widget.
        const QPointer<CardRange> list = strip.list(Flop);
        strip.widget.reset();
        QVERIFY(list.isNull());
    }

    void randomInputKeepsListsAndFieldsAgreeing()
    {
        Strip strip;
        // The fixed seed gives the same texts on each run, so a failure can be repeated.
        QRandomGenerator random(15);
        // Mostly cards, in either case, with stray characters among them: near misses are what users type.
        const QString values = "AKQJT98765432akqjt";
        const QString suits = "dhscDHSC";
        const QString stray = "xX1 ,+Zé";
        auto randomText = [&] {
            QString text;
            // Between 0 and 11 pieces, about seven in ten of them cards. That gives empty texts as
            // well as up to 22 characters, far more than the flop, turn or river fields hold.
            const int pieces = int(random.bounded(12));
            for (int i = 0; i < pieces; ++i) {
                if (random.bounded(10) < 7)
                    text +=
                        QString(values[int(random.bounded(values.size()))]) + suits[int(random.bounded(suits.size()))];
                else
                    text += stray[int(random.bounded(stray.size()))];
            }
            return text;
        };
        for (int round = 0; round < 1000; ++round) {
            for (int group = Flop; group <= Dead; ++group) {
                CardRangeText* field = strip.text(group);
                // The earlier fields of the same round decide this: after a short flop the turn
                // and river are closed and are passed over.
                if (!field->isEnabled())
                    continue;
                const QString before = strip.allCards();
                field->setFocus();
                field->selectAll();
                // Key by key with the text attached, so characters beyond ASCII arrive as typed.
                for (const QChar character : randomText())
                    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
                QTest::keyClick(field, Qt::Key_Return);
                strip.checkConsistent();
                // A text with a card left out takes nothing: every list holds what it held.
                if (field->property("inputProblem").toBool())
                    QCOMPARE(strip.allCards(), before);
                // A failed check returns from checkConsistent alone, not from this test, so the
                // loop has to ask and stop; otherwise it would run on through the remaining
                // rounds.
                if (QTest::currentTestFailed())
                    return;
            }
            // Three texts joined can hold up to 33 cards, so the limit of 21 dead cards is put to
            // the test as well.
            strip.widget->setCards(randomText(), randomText() + randomText() + randomText());
            strip.checkConsistent();
            if (QTest::currentTestFailed())
                return;
        }
    }
};

// Provides main with the QApplication that widgets need. The include below it brings in the
// generated meta-object code, required here because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(BoardCardsWidgetTest)
#include "BoardCardsWidgetTest.moc"
