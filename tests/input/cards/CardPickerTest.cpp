/*
 * Drives the card picker from its deck picture up to the functions that open it. Synthetic mouse
 * strokes and direct calls change the table's set of selected cards, the table reports the new
 * count, and the dialog enables OK, Next and Back from that count and the linked board lists. The
 * opener tests queue scripted replies before the call, because the opener returns only after its
 * dialog is closed; they then compare the edited list or hand range with the reported result.
 * Stored settings are removed before each test.
 */
#include "Range/HandRange.h"
#include "Range/text/RangeTextManipulator.h"
#include "input/DialogOpeners.h"
#include "input/cards/CardRangeSelection.h"
#include "foundation/Options.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/Card.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardSelectionDialog.h"
#include "input/cards/CardSelectionTable.h"

#include "support/WindowFit.h"
#include "support/StoredSettings.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {
// Cards come out in the set's order, not in the order of selection: with Kh selected before Ah the
// text still begins with Ah. Expected strings must be written in that order.
QString texts(const std::set<PlayingCard>& cards)
{
    QString joined;
    for (const PlayingCard& card : cards)
        joined += QString::fromStdString(card.GetText());
    return joined;
}

// The middle of a card's cell on the deck picture.
QPoint cellOf(const QString& card)
{
    // Cells are 22 by 29 pixels, and 11 and 14 lead to the middle. Kd is column 1, row 3, which
    // gives (33, 101).
    const PlayingCard playing(card.toStdString());
    return {playing.GetValueIndex() * 22 + 11, CardSelectionTable::suitToRow(playing.GetSuitIndex()) * 29 + 14};
}

// A mouse stroke: press on the first card, moves over the others with the button held, release.
void stroke(QWidget* table, Qt::MouseButton button, const QStringList& cards)
{
    // sendEvent delivers at once, so the event can live on the stack and its effect is there when
    // the call returns.
    auto send = [table, button](QEvent::Type type, const QString& card, Qt::MouseButtons held) {
        QMouseEvent event(type, cellOf(card), button, held, Qt::NoModifier);
        QApplication::sendEvent(table, &event);
    };
    // The list must not be empty, as its first and last cards are read without a check. One card
    // gives a press and a release on the same cell.
    send(QEvent::MouseButtonPress, cards.first(), button);
    for (const QString& card : cards.mid(1)) {
        // A move has no button of its own; the one held down is passed in the set of pressed
        // buttons, as Qt does for a drag.
        QMouseEvent move(QEvent::MouseMove, cellOf(card), Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(table, &move);
    }
    // The pressed buttons of a release no longer include the one let go, hence none.
    send(QEvent::MouseButtonRelease, cards.last(), Qt::NoButton);
}

// The four lists of a board, linked like the board widget links them.
struct Board
{
    QPixmap sheet = Card::loadCardSheet();
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    CardRange* lists[4];

    Board()
    {
        // Flop, turn, river and dead cards, in the order used for the index everywhere in this
        // class.
        const unsigned limits[] = {3, 1, 1, 21};
        for (int i = 0; i < 4; ++i) {
            lists[i] = new CardRange(window.get());
            lists[i]->setCardSheet(sheet);
            lists[i]->setMaxCards(limits[i]);
        }
        // Linking needs a second loop, since every list must exist before another can point to it.
        // Each list gets null in its own slot, so it never counts its own cards as taken by a
        // sibling.
        for (int i = 0; i < 4; ++i) {
            lists[i]->setFlopList(i == 0 ? nullptr : lists[0]);
            lists[i]->setTurnList(i == 1 ? nullptr : lists[1]);
            lists[i]->setRiverList(i == 2 ? nullptr : lists[2]);
            lists[i]->setDeadList(i == 3 ? nullptr : lists[3]);
        }
    }

    // The picker as the board widget opens it for group i.
    std::unique_ptr<CardSelectionDialog> pickerFor(int i)
    {
        // The dialog is not given the edited list itself: that slot is null. A picker made here
        // therefore starts without the list's cards, and tests have to select them by hand.
        const auto linked = lists[i]->linkedLists();
        return std::make_unique<CardSelectionDialog>(lists[i]->maxCards(), linked[0], linked[1], linked[2], linked[3]);
    }
};

// The search covers all descendants, so a test needs only the type and object name and does not
// depend on the layout.
template <typename T> T* child(QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(name);
    Q_ASSERT(found);
    return found;
}
} // namespace

// The deck picture, the picker dialog and its openers.
class CardPickerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. Without it the option stored
    // by checkBoxWritesTheOptionAtOnce could reach the tests after it.
    void init() { removeNativeSettingsFile(); }

    void cardAtFoldsPositionsIntoTheGrid_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("card");
        QTest::addRow("border pixel at 0, 0") << 0 << 0 << "Ah";
        QTest::addRow("first face pixel") << 1 << 1 << "Ah";
        // Pixel 0 is the border, so the ace column runs from x = 1 to 22 and the first row from y
        // = 1 to 29. One pixel further in both directions is already the king of spades.
        QTest::addRow("last pixel of the ace column") << 22 << 29 << "Ah";
        QTest::addRow("first pixel of the king column") << 23 << 30 << "Ks";
        // (100 - 1) / 22 is 4, the fifth column, and (40 - 1) / 29 is 1, the spades row.
        QTest::addRow("ten of spades") << 100 << 40 << "Ts";
        QTest::addRow("deuce of diamonds") << 286 << 116 << "2d";
        // The grid is 13 * 22 + 1 = 287 wide and 4 * 29 + 1 = 117 high. This is the first point
        // outside it, and both coordinates wrap round to column 0 and row 0.
        QTest::addRow("beyond the grid") << 287 << 117 << "Ah";
        QTest::addRow("clubs row") << 280 << 60 << "2c";
    }

    void cardAtFoldsPositionsIntoTheGrid()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, card);
        QCOMPARE(QString::fromStdString(CardSelectionTable::cardAt(x, y).GetText()), card);
    }

    void gridRowsAreSuitsOnly()
    {
        // Going from row to suit and back must give the same row, or clicks and drawing would
        // disagree about a card's place.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(CardSelectionTable::suitToRow(CardSelectionTable::rowToSuit(row)), row);
        // Returns the exception's text, or an empty string when nothing was thrown, so a call that
        // wrongly succeeds fails the comparison.
        auto message = [](auto call) {
            try {
                call();
            } catch (const std::runtime_error& error) {
                return QString(error.what());
            }
            return QString();
        };
        // Suit 0 is refused here, unlike in Card::spriteRow, because the grid has no row for a
        // card of any suit.
        QCOMPARE(message([] { CardSelectionTable::suitToRow(0); }), QString("Non-suitable suit."));
        QCOMPARE(message([] { CardSelectionTable::suitToRow(5); }), QString("Non-suitable suit."));
        QCOMPARE(message([] { CardSelectionTable::rowToSuit(4); }), QString("Invalid row number in Card Table."));
    }

    void selectionStopsAtTheLimitAndSkipsBlockedCards()
    {
        CardSelectionTable table(nullptr);
        table.setSelectionLimit(3);
        table.blockCard("Qs");
        QSignalSpy changes(&table, &CardSelectionTable::SelectionChanged);
        // Five calls: Ah, Kd and 7c bring the count to 3, Qs is blocked, and 2h comes when the
        // limit is reached.
        for (const char* card : {"Ah", "Kd", "Qs", "7c", "2h"})
            table.selectCardByText(card);
        QCOMPARE(texts(table.getSelectedCards()), QString("AhKd7c"));
        // A blocked card is refused silently; a card beyond the limit still reports the unchanged count.
        QCOMPARE(changes.count(), 4);
        QCOMPARE(changes.last().at(0).toUInt(), 3u);
        // The second call finds nothing to remove but still reports, which takes the signals from
        // 4 to 6 with the count at 2.
        table.unselectCard(PlayingCard("Kd"));
        table.unselectCard(PlayingCard("Kd"));
        QCOMPARE(changes.count(), 6);
        QCOMPARE(changes.last().at(0).toUInt(), 2u);
    }

    void strokesWithTheRightButtonOptionOff()
    {
        CardSelectionTable table(nullptr);
        // The full size of the grid, so all points given by cellOf lie inside the widget.
        table.resize(287, 117);
        table.setUnselectWithRightButton(false);
        table.selectCardByText("Kh");

        // The first card decides: unselected, so the stroke selects everything it crosses.
        stroke(&table, Qt::LeftButton, {"Ah", "Kh", "Qh"});
        // Kh was selected before and stays so: the stroke applies one action to all its cards and
        // does not toggle each.
        QCOMPARE(texts(table.getSelectedCards()), QString("AhKhQh"));
        // Starting on a selected card unselects.
        stroke(&table, Qt::LeftButton, {"Kh", "Jh", "Qh"});
        // Jh was not selected and is left alone, while Kh and Qh are removed.
        QCOMPARE(texts(table.getSelectedCards()), QString("Ah"));
        // The right button does nothing.
        stroke(&table, Qt::RightButton, {"Ah", "2c"});
        QCOMPARE(texts(table.getSelectedCards()), QString("Ah"));
        // A click toggles, and a full selection refuses another card.
        table.setSelectionLimit(2);
        QTest::mouseClick(&table, Qt::LeftButton, {}, cellOf("2c"));
        // Ah and 2c already fill the limit of 2, so this click has no effect.
        QTest::mouseClick(&table, Qt::LeftButton, {}, cellOf("3c"));
        QCOMPARE(texts(table.getSelectedCards()), QString("Ah2c"));
        QTest::mouseClick(&table, Qt::LeftButton, {}, cellOf("Ah"));
        QCOMPARE(texts(table.getSelectedCards()), QString("2c"));
    }

    void strokesWithTheRightButtonOptionOn()
    {
        CardSelectionTable table(nullptr);
        table.resize(287, 117);
        // The option is not set here, so the test also fixes that a new table starts with it on.
        table.selectCardByText("Kh");
        // The same start on a selected card would unselect with the option off; now the left
        // button only selects.
        stroke(&table, Qt::LeftButton, {"Kh", "Qh", "Jh"});
        QCOMPARE(texts(table.getSelectedCards()), QString("KhQhJh"));
        // Ah is not selected, yet the stroke still removes Qh and Jh: the button decides, not the
        // first card.
        stroke(&table, Qt::RightButton, {"Ah", "Qh", "Jh"});
        QCOMPARE(texts(table.getSelectedCards()), QString("Kh"));
    }

    void looksOfNormalSelectedAndBlockedCards()
    {
        CardSelectionTable table(nullptr);
        table.selectCardByText("Kd");
        table.blockCard("Qd");
        // The argument picks the QLabel overload that returns the pixmap by value. Both pictures
        // are brought to one format so that their pixels can be compared.
        const QImage canvas = table.pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage sheet = Card::loadCardSheet().toImage().convertToFormat(QImage::Format_ARGB32);
        // A point inside the face, on its coloured ground: column c, diamonds row 3.
        auto onCanvas = [&](int column) { return canvas.pixel(column * 22 + 1 + 2, 3 * 29 + 1 + 22); };
        // The same point of the face as on the canvas, (2, 22), but sheet cells are 18 by 25
        // without a border. For the king that is (20, 97) here and (25, 110) there.
        auto onSheet = [&](int column) { return sheet.pixel(column * 18 + 2, 3 * 25 + 22); };
        QCOMPARE(onCanvas(0), onSheet(0));
        // A selected card is darkened to 162/255 of its colour; the tolerance of 1 absorbs
        // rounding.
        QVERIFY(qAbs(qBlue(onCanvas(1)) - qBlue(onSheet(1)) * 162 / 255) <= 1);
        // A blocked card is drawn at about 40 % opacity, 102 of 255.
        QVERIFY(qAbs(qAlpha(onCanvas(2)) - 102) <= 2);
        // Off the faces the picture is transparent.
        QCOMPARE(qAlpha(canvas.pixel(20, 10)), 0);
    }

    void randomCardsFillTheLimitAroundBlockedCards_data()
    {
        QTest::addColumn<unsigned>("limit");
        QTest::addColumn<int>("expected");
        QTest::addRow("dead-card limit") << 21u << 21;
        // Five cards are blocked, which leaves 52 - 5 = 47. The call has to end there although the
        // limit is not reached.
        QTest::addRow("the whole free deck") << 52u << 47;
    }

    void randomCardsFillTheLimitAroundBlockedCards()
    {
        QFETCH(unsigned, limit);
        QFETCH(int, expected);
        CardSelectionTable table(nullptr);
        table.setSelectionLimit(limit);
        for (const char* card : {"Ah", "Kd", "7c", "2s", "Th"})
            table.blockCard(card);
        // One card is selected beforehand, so the row with limit 21 also shows that the total
        // stops at 21 and not at 22.
        table.selectCardByText("9d");
        table.SelectRandomCards();
        QCOMPARE(int(table.getSelectedCards().size()), expected);
        for (const PlayingCard& card : table.getSelectedCards())
            QVERIFY(!table.getBlockedCards().count(card));
    }

    void dialogForm()
    {
        // Four null lists mean there is no board, the form used for picking two hole cards.
        CardSelectionDialog dialog(2, nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(dialog.objectName(), QString("CardSelectionDialog"));
        QCOMPARE(dialog.windowTitle(), QString("Dialog"));
        QVERIFY(dialog.minimumWidth() >= 364 && dialog.minimumHeight() >= 234);
        QVERIFY(dialog.maximumWidth() >= 588 && dialog.maximumHeight() >= 234);
        QVERIFY(!dialog.windowIcon().isNull());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        // Being the default button, it is the one Enter presses in the dialog.
        QVERIFY(child<QPushButton>(&dialog, "okButton")->isDefault());
        QCOMPARE(child<CardSelectionTable>(&dialog, "label")->size(), QSize(287, 117));
        QCOMPARE(child<QPushButton>(&dialog, "randomButton")->toolTip(), QString("Select Random Cards"));
    }

    void dialogTextsFit_data() { addFontRows(); }

    void dialogTextsFit()
    {
        QFETCH(int, points);
        // Created before the dialog and kept until the end, so the texts are laid out and measured
        // with this font size.
        const ApplicationFont font(points);
        CardSelectionDialog dialog(2, nullptr, nullptr, nullptr, nullptr);
        const QStringList misfits = shownMisfits(dialog);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("; ")));
    }

    // Back and Next by the edited group of the board (0 flop, 1 turn, 2 river, 3 dead).
    void backAndNext_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("backEnabled");
        QTest::addColumn<int>("afterNext");
        QTest::addColumn<int>("afterBack");
        // An index of -1 stands for no list. The flop has nothing before it, the river nothing
        // after it, and the dead cards are outside the chain.
        QTest::addRow("flop") << 0 << false << 1 << -1;
        QTest::addRow("turn") << 1 << true << 2 << 0;
        QTest::addRow("river") << 2 << true << -1 << 1;
        QTest::addRow("dead") << 3 << false << -1 << -1;
    }

    void backAndNext()
    {
        QFETCH(int, group);
        QFETCH(bool, backEnabled);
        QFETCH(int, afterNext);
        QFETCH(int, afterBack);
        Board board;
        auto listIndex = [&](CardRange* list) {
            for (int i = 0; i < 4; ++i)
                if (board.lists[i] == list)
                    return i;
            return -1;
        };
        auto picker = board.pickerFor(group);
        QCOMPARE(child<QPushButton>(picker.get(), "previousRangeButton")->isEnabled(), backEnabled);
        // No card is selected yet, so Next is off for all four groups.
        QVERIFY(!child<QPushButton>(picker.get(), "nextRangeButton")->isEnabled());
        QCOMPARE(picker->getNextList(), nullptr);
        // Called directly because the button is disabled. It accepts the dialog even when there is
        // no following list, as for river and dead cards.
        picker->goToNextRange();
        QCOMPARE(picker->result(), int(QDialog::Accepted));
        QCOMPARE(listIndex(picker->getNextList()), afterNext);
        // The first picker is already closed with its target set, so Back needs a fresh one.
        picker = board.pickerFor(group);
        picker->goToPreviousRange();
        QCOMPARE(listIndex(picker->getNextList()), afterBack);
    }

    void okNextAndBackFollowTheStreets()
    {
        Board board;
        board.lists[0]->setCardsFromText("AhKd7c");
        board.lists[1]->setCardsFromText("2s");
        {
            // Editing the flop with a turn card present: OK needs three flop cards.
            auto picker = board.pickerFor(0);
            auto* ok = child<QPushButton>(picker.get(), "okButton");
            auto* next = child<QPushButton>(picker.get(), "nextRangeButton");
            picker->selectCard("Ah");
            picker->selectCard("Kd");
            QVERIFY(!ok->isEnabled() && !next->isEnabled());
            picker->selectCard("7c");
            QVERIFY(ok->isEnabled() && next->isEnabled());
            // A disabled turn list closes the way forward but does not keep the flop from being
            // accepted.
            board.lists[1]->setProperty("stronglyDisabled", true);
            // Setting a property on the list changes no selection, so the buttons are refreshed by
            // hand with the current count.
            picker->reactToSelectionChange(3);
            QVERIFY(ok->isEnabled() && !next->isEnabled());
            // An invalid QVariant removes the dynamic property, which leaves the list as it was
            // for the second part.
            board.lists[1]->setProperty("stronglyDisabled", QVariant());
        }
        board.lists[2]->setCardsFromText("3s");
        {
            auto picker = board.pickerFor(1);
            auto* ok = child<QPushButton>(picker.get(), "okButton");
            auto* next = child<QPushButton>(picker.get(), "nextRangeButton");
            auto* back = child<QPushButton>(picker.get(), "previousRangeButton");
            picker->selectCard("9h");
            QVERIFY(ok->isEnabled() && next->isEnabled() && back->isEnabled());
            // No turn while the river holds a card: nothing may close the picker.
            picker->reactToSelectionChange(0);
            QVERIFY(!ok->isEnabled() && !next->isEnabled() && !back->isEnabled());
            // With the river empty a missing turn is allowed again, so OK and Back return. Next
            // stays off because a river cannot follow without a turn card.
            board.lists[2]->clear();
            picker->reactToSelectionChange(0);
            QVERIFY(ok->isEnabled() && !next->isEnabled() && back->isEnabled());
        }
    }

    void twoCardPickerNeedsExactlyTwoCards()
    {
        CardSelectionDialog picker(2, nullptr, nullptr, nullptr, nullptr);
        auto* ok = child<QPushButton>(&picker, "okButton");
        QVERIFY(!ok->isEnabled());
        picker.selectCard("Ah");
        QVERIFY(!ok->isEnabled());
        picker.selectCard("Kd");
        QVERIFY(ok->isEnabled());
        // The limit of 2 refuses this card, so the count stays at 2 and OK stays enabled.
        picker.selectCard("Qs");
        QVERIFY(ok->isEnabled());
        QCOMPARE(texts(picker.selectedCards()), QString("AhKd"));
        // Removing the card on the table itself shows that the dialog listens to the table and not
        // only to its own selectCard.
        child<CardSelectionTable>(&picker, "label")->unselectCard(PlayingCard("Ah"));
        QVERIFY(!ok->isEnabled());
    }

    void checkBoxWritesTheOptionAtOnce()
    {
        // Makes sure that the test starts from the default, otherwise unchecking the box would
        // prove nothing.
        QVERIFY(Options::flag("unselectCardWithRightButton", true));
        CardSelectionDialog picker(2, nullptr, nullptr, nullptr, nullptr);
        auto* box = child<QCheckBox>(&picker, "unselectCardsWithRightMouseButton");
        QVERIFY(box->isChecked());
        box->setChecked(false);
        // Cancelling must not bring the option back: it was stored when the box changed, not on
        // OK.
        picker.reject();
        QCOMPARE(QSettings("Morvath", "Velmarquint").value("optionmenu/unselectCardWithRightButton").toBool(), false);
        CardSelectionDialog again(2, nullptr, nullptr, nullptr, nullptr);
        QVERIFY(!child<QCheckBox>(&again, "unselectCardsWithRightMouseButton")->isChecked());
    }

    void pickingReplacesOneBoardCardQuietly()
    {
        Board board;
        board.lists[0]->setCardsFromText("AhKd7c");
        board.lists[3]->setCardsFromText("2s");
        // The spies are created after the lists are filled, so they count only what the picker
        // causes.
        QSignalSpy rows(board.lists[0], &QListWidget::currentRowChanged);
        QSignalSpy items(board.lists[0], &QListWidget::itemChanged);
        Prompter::Script script;
        // The callback runs in place of the user once the opener shows its dialog. It either
        // closes the dialog itself and returns an empty value, or returns the result code to close
        // with.
        script.act([](QDialog* dialog) {
            auto* picker = static_cast<CardSelectionDialog*>(dialog);
            // The list's cards come preselected, the dead card blocked.
            if (texts(picker->selectedCards()) != "AhKd7c")
                return QVariant(int(QDialog::Rejected));
            auto* table = child<CardSelectionTable>(picker, "label");
            // A dead card is blocked, so this call must leave no trace in the final AhKdQh.
            table->selectCardByText("2s");
            // The flop is full with three cards; Qh would be refused if 7c were not removed first.
            table->unselectCard(PlayingCard("7c"));
            table->selectCardByText("Qh");
            dialog->accept();
            return QVariant();
        });
        const CardSelectionResult result = Utils::UI::selectCardRange(board.lists[0], "Select Flop Cards");
        QCOMPARE(script.asked.at(0).title, QString("Select Flop Cards"));
        QVERIFY(result.changed);
        QCOMPARE(result.nextCardRange, nullptr);
        QCOMPARE(board.lists[0]->getText(), QString("AhKdQh"));
        // The cards are replaced without these list signals, so code connected to them does not
        // run in the middle of the change.
        QCOMPARE(rows.count() + items.count(), 0);
    }

    void acceptingOrCancellingWithoutChangeChangesNothing()
    {
        Board board;
        board.lists[0]->setCardsFromText("AhKd7c");
        Prompter::Script script;
        // Replies are used in the order they are queued: the first opener call is accepted
        // untouched, the second gets the callback below.
        script.answer(int(QDialog::Accepted));
        script.act([](QDialog* dialog) {
            // The selection does change here, but only inside the picker; rejecting drops it
            // before it reaches the list.
            child<CardSelectionTable>(dialog, "label")->unselectCard(PlayingCard("Ah"));
            dialog->reject();
            return QVariant();
        });
        const CardSelectionResult accepted = Utils::UI::selectCardRange(board.lists[0], "Select Flop Cards");
        QVERIFY(!accepted.changed);
        const CardSelectionResult cancelled = Utils::UI::selectCardRange(board.lists[0], "Select Flop Cards");
        QVERIFY(!cancelled.changed);
        QCOMPARE(cancelled.nextCardRange, nullptr);
        QCOMPARE(board.lists[0]->getText(), QString("AhKd7c"));
    }

    void nextNamesTheTurnList()
    {
        Board board;
        Prompter::Script script;
        script.act([](QDialog* dialog) {
            auto* picker = static_cast<CardSelectionDialog*>(dialog);
            for (const char* card : {"Ah", "Kd", "7c"})
                picker->selectCard(card);
            // click() does nothing on a disabled button, so this also proves that three cards
            // enable Next.
            child<QPushButton>(dialog, "nextRangeButton")->click();
            return QVariant();
        });
        const CardSelectionResult result = Utils::UI::selectCardRange(board.lists[0], "Select Flop Cards");
        QVERIFY(result.changed);
        // The opener only names the list to edit next; opening a picker for it is left to the
        // caller.
        QCOMPARE(result.nextCardRange, board.lists[1]);
        QCOMPARE(board.lists[0]->getText(), QString("AhKd7c"));
    }

    void holeCardsPreselectOneCombinationOnly_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("preselected");
        QTest::addRow("one combination") << "AsKd"
                                         << "AsKd";
        // Four combinations, one per suit. The picker holds only two cards and cannot show them,
        // so it starts empty.
        QTest::addRow("a whole class") << "AKs"
                                       << "";
        QTest::addRow("a class and up") << "QQ+"
                                        << "";
        QTest::addRow("empty") << ""
                               << "";
    }

    void holeCardsPreselectOneCombinationOnly()
    {
        QFETCH(QString, range);
        QFETCH(QString, preselected);
        Range::HandRange hand;
        HandRangeStringManipulator(&hand).SetChecked(range.toStdString());
        const std::string before = HandRangeStringReader(&hand).ToString();
        QString seen;
        // Starts as true so that the rows expecting a disabled button fail if the callback never
        // runs.
        bool okEnabled = true;
        Prompter::Script script;
        script.act([&](QDialog* dialog) {
            seen = texts(static_cast<CardSelectionDialog*>(dialog)->selectedCards());
            okEnabled = child<QPushButton>(dialog, "okButton")->isEnabled();
            dialog->reject();
            return QVariant();
        });
        QVERIFY(!Utils::UI::selectHoleCards("Select Hero Cards", &hand));
        QCOMPARE(seen, preselected);
        // Two preselected cards already meet the condition of exactly two, so OK is enabled
        // without a click.
        QCOMPARE(okEnabled, !preselected.isEmpty());
        QCOMPARE(HandRangeStringReader(&hand).ToString(), before);
    }

    void holeCardsBecomeTheRange()
    {
        Range::HandRange hand;
        // QQ+ has 18 combinations and AKs has 4. All 22 must be gone afterwards, not joined by the
        // picked hand.
        HandRangeStringManipulator(&hand).SetChecked("QQ+,AKs");
        Prompter::Script script;
        script.act([](QDialog* dialog) {
            auto* picker = static_cast<CardSelectionDialog*>(dialog);
            // Picked lower card first, while the range text still reads AsKd.
            picker->selectCard("Kd");
            picker->selectCard("As");
            dialog->accept();
            return QVariant();
        });
        QVERIFY(Utils::UI::selectHoleCards("Select Hero Cards", &hand));
        QCOMPARE(QString::fromStdString(HandRangeStringReader(&hand).ToString()), QString("AsKd"));
        QCOMPARE(hand.GetComboCount(), 1u);
    }
};

QTEST_MAIN(CardPickerTest)
#include "CardPickerTest.moc"
