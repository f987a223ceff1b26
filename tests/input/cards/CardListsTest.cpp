/*
 * Checks the round trip between typed card text, the field that shows it and the list that holds
 * the cards as icons cut from one sprite sheet. The sheet is loaded once and handed to each list
 * under test. Typing followed by Enter drives the field, which hands its text to the linked list;
 * the tests then read both sides, because a refused text changes the field but not the list. Other
 * tests call the list directly to pin what it does without the field's checks.
 */
#include "input/cards/Card.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardRangeText.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

// Card items, card lists and their text fields.
class CardListsTest : public QObject
{
    Q_OBJECT

    QPixmap sheet;

    // A list with its field, as the board widget pairs them.
    struct Pair
    {
        // Declared before the two widgets because members initialise in declaration order and both
        // take its pointer.
        std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
        CardRange* list = new CardRange(window.get());
        CardRangeText* text = new CardRangeText(window.get());

        explicit Pair(const QPixmap& sheet)
        {
            list->setCardSheet(sheet);
            text->setCardRange(list);
        }

        void type(const QString& typed)
        {
            // Without this the keys would be added to the text left by an earlier call.
            text->clear();
            QTest::keyClicks(text, typed);
            QTest::keyClick(text, Qt::Key_Return);
        }
    };

private slots:
    void initTestCase() { sheet = Card::loadCardSheet(); }

    void spriteRowsFollowTheSheet_data()
    {
        QTest::addColumn<int>("suit");
        QTest::addColumn<int>("row");
        // The sheet has rows 0 to 3, so row 4 cuts from outside the picture and gives an empty
        // icon.
        QTest::addRow("any suit lies below the sheet") << 0 << 4;
        QTest::addRow("diamonds") << 1 << 3;
        QTest::addRow("hearts") << 2 << 0;
        QTest::addRow("spades") << 3 << 1;
        QTest::addRow("clubs") << 4 << 2;
    }

    void spriteRowsFollowTheSheet()
    {
        QFETCH(int, suit);
        QFETCH(int, row);
        QCOMPARE(Card::spriteRow(suit), row);
    }

    void marksAndOtherIndicesAreNoSuit()
    {
        // Suit indices 0 to 4 are accepted, so these are the neighbours on both sides of that
        // range.
        for (int suit : {-1, 5, 6, 7}) {
            try {
                Card::spriteRow(suit);
                QFAIL("no exception");
            } catch (const std::runtime_error& error) {
                QCOMPARE(QString(error.what()), QString("Unknown suit."));
            }
        }
    }

    void cardShowsItsFaceFromTheSheet()
    {
        // King is column 1 and diamonds row 3, so the face starts at x = 18, y = 75 on the sheet.
        std::unique_ptr<Card> kingOfDiamonds(Card::createFromText(sheet, "Kd"));
        QCOMPARE(kingOfDiamonds->getCardText(), QString("Kd"));
        QVERIFY(kingOfDiamonds->text().isEmpty());
        const QImage face = kingOfDiamonds->icon().pixmap(18, 25).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(face, sheet.copy(18, 3 * 25, 18, 25).toImage().convertToFormat(QImage::Format_ARGB32));

        std::unique_ptr<Card> anySuit(Card::create(sheet, PlayingCard(0, 0)));
        const QImage empty = anySuit->icon().pixmap(18, 25).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < empty.height(); ++y)
            for (int x = 0; x < empty.width(); ++x)
                QCOMPARE(qAlpha(empty.pixel(x, y)), 0);
    }

    // Typing and confirming with Enter: a text the list takes whole refills it, shown normalised; a text with a part
    // left out leaves the list as it was, and the field shows the cards it kept.
    void typedTextFillsTheList_data()
    {
        // "kept" is what the field shows after Enter; "whole" tells whether the list took it too.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("whole");
        QTest::addRow("mixed case") << "ahkD"
                                    << "AhKd" << true;
        QTest::addRow("all of a suit") << "AcKcQcJcTc9c8c7c6c5c4c3c2c"
                                       << "AcKcQcJcTc9c8c7c6c5c4c3c2c" << true;
        QTest::addRow("no such value") << "Zh"
                                       << "" << false;
        QTest::addRow("half a card") << "A"
                                     << "" << false;
        QTest::addRow("no such suit") << "Ax"
                                      << "" << false;
        QTest::addRow("ten as 1") << "1c"
                                  << "" << false;
        QTest::addRow("repeat dropped") << "AhAh7c"
                                        << "Ah7c" << false;
        // The text is cut into pairs from the left: "xA" and "hK", neither of which is a card,
        // although "Ah" stands in the middle.
        QTest::addRow("pairs, not characters") << "xAhK"
                                               << "" << false;
        QTest::addRow("odd tail dropped") << "tc9S2"
                                          << "Tc9s" << false;
        // The space takes part in the pairing: "ah", " k" and a lone "d".
        QTest::addRow("separators break pairs") << "ah kd"
                                                << "Ah" << false;
    }

    void typedTextFillsTheList()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, whole);
        Pair pair(sheet);
        // A known card goes in first, so a refused text can be told from one that emptied the
        // list.
        pair.type("Qs");
        pair.type(typed);
        QCOMPARE(pair.text->text(), kept);
        QCOMPARE(pair.list->getText(), whole ? kept : QString("Qs"));
        QCOMPARE(pair.text->property("inputProblem").toBool(), !whole);
    }

    void cardsOfSiblingListsAreRefused()
    {
        Pair flop(sheet);
        Pair turn(sheet);
        // The link is set on the flop side only, and the turn must hold its card before the flop
        // text is confirmed.
        flop.list->setTurnList(turn.list);
        turn.type("Kd");
        flop.type("AhKd7c");
        QCOMPARE(flop.text->text(), QString("Ah7c"));
        QVERIFY(cardInList("Kd", turn.list));
        // Ah and 7c are free, yet the list takes neither, since a text that loses a card is
        // refused as a whole.
        QCOMPARE(flop.list->count(), 0);
    }

    void listWithoutSheetTakesNoCards()
    {
        // Braces are needed here: with parentheses the line would declare a function.
        Pair pair{QPixmap()};
        pair.type("AhKd");
        QCOMPARE(pair.list->count(), 0);
        QCOMPARE(pair.text->text(), QString());
    }

    void setCardsFromTextAppendsWithoutCheckingTheList()
    {
        Pair pair(sheet);
        pair.list->setCardsFromText("Ah");
        pair.list->setCardsFromText("kdah");
        // The list's own cards are not compared: the caller clears first when it wants a replacement.
        QCOMPARE(pair.list->getText(), QString("AhKdAh"));
        QCOMPARE(pair.list->item(1)->textAlignment(), int(Qt::AlignHCenter));
    }

    void cardInListComparesWholeCards()
    {
        Pair pair(sheet);
        QCOMPARE(pair.list->getText(), QString());
        QVERIFY(!cardInList("Ah", nullptr));
        pair.list->setCardsFromText("AhKd");
        QVERIFY(cardInList("Kd", pair.list));
        // "hK" occurs in "AhKd" across the border of two cards, so a plain substring search would
        // find it.
        QVERIFY(!cardInList("hK", pair.list));
    }

    void doubleClickEmitsOnceAndSelectsNothing()
    {
        Pair pair(sheet);
        pair.window->show();
        pair.text->setText("AhKd");
        pair.list->setCardsFromText("AhKd");
        QSignalSpy textClicks(pair.text, &CardRangeText::doubleClicked);
        QSignalSpy listClicks(pair.list, &CardRange::doubleClicked);
        QTest::mouseDClick(pair.text, Qt::LeftButton, {}, QPoint(5, 5));
        // Item views get their mouse events through the viewport, not through the list widget
        // itself.
        QTest::mouseDClick(pair.list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(textClicks.count(), 1);
        QCOMPARE(listClicks.count(), 1);
        // A line edit normally selects the word under a double click.
        QVERIFY(!pair.text->hasSelectedText());
        QCOMPARE(pair.list->selectedItems().size(), 0);
        QCOMPARE(pair.list->focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(CardListsTest)
#include "CardListsTest.moc"
