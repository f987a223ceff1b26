#include "app/MainWindowFixture.h"
#include "app/Velmarquint.h"
#include "input/grid/HandRangeHover.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "support/StoredSettings.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHoverEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <memory>
#include <utility>

// The main window's fields as the user meets them: what a typed text left out stays named, the preview shows the
// range the field holds now, and the scenario list looks like the other lists.
class MainWindowInputTest : public MainWindowFixture
{
    Q_OBJECT

public:
    MainWindowInputTest() : MainWindowFixture(true) {}

private:
    HandRangeHover* hoverOver(int player)
    {
        HandRangeLine* line = rangeLine(window.get(), player)->rangeLine();
        const QPoint inside = line->rect().center();
        QHoverEvent enter(QEvent::HoverEnter, inside, QPoint(-1, -1));
        QApplication::sendEvent(line, &enter);
        return line->findChild<HandRangeHover*>();
    }

private slots:
    // A drop-down made before the application's sheet draws its list as a menu, with a black highlight.
    void scenarioListIsDrawnAsAList()
    {
        const QComboBox other;
        QCOMPARE(part<QComboBox>(window.get(), "scenarios")->itemDelegate()->metaObject()->className(),
                 other.itemDelegate()->metaObject()->className());
    }

    void droppedTextStaysNamedUntilTheNextEdit_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addRow("player 1, parts left out") << 1 << "AKs,AKx, ZZ+,QQ" << "QQ,AKs";
        QTest::addRow("player 2, nothing readable") << 2 << "AKx, ZZ+" << "";
    }

    void droppedTextStaysNamedUntilTheNextEdit()
    {
        QFETCH(int, player);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        HandRangeLine* line = rangeLine(window.get(), player)->rangeLine();
        typeRange(window.get(), 1, "AhKd");
        typeRange(window.get(), player, typed);
        QTest::qWait(50);
        QCOMPARE(line->text(), kept);
        QVERIFY(line->property("inputProblem").toBool());
        QVERIFY2(line->toolTip().contains("ZZ+"), qPrintable(line->toolTip()));

        QTest::keyClick(line, Qt::Key_A);
        QTest::qWait(10);
        QVERIFY(!line->property("inputProblem").toBool());
    }

    // The mark on a field goes with the text it was about: undo and New set every field again, the same text or not.
    void marksGoWhenTheStateIsSetAgain_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addRow("undo") << "actionUndo";
        QTest::addRow("New") << "action_New";
    }

    void marksGoWhenTheStateIsSetAgain()
    {
        QFETCH(QString, command);
        auto* turn = part<QLineEdit>(window.get(), "turnCardText");
        auto* dead = part<QLineEdit>(window.get(), "deadCardsText");
        auto* flop = part<QLineEdit>(window.get(), "flopCardsText");
        for (const auto& [field, text] : {std::pair(flop, "Kh7d2c"), std::pair(dead, "As2s")}) {
            field->setText(text);
            QTest::keyClick(field, Qt::Key_Return);
        }
        turn->setText("As");
        QTest::keyClick(turn, Qt::Key_Return);
        HandRangeLine* range = rangeLine(window.get(), 1)->rangeLine();
        typeRange(window.get(), 1, "QQ,ZZ");
        QTest::qWait(20);
        QCOMPARE(turn->text(), QString());
        QVERIFY(turn->property("inputProblem").toBool());
        QVERIFY(turn->toolTip().contains("As is among the dead cards already."));
        QVERIFY(range->property("inputProblem").toBool());
        QVERIFY(range->findChild<QLabel*>("inputProblemNote")->isVisible());
        // The drop-down draws its line's frame: the mark's frame stands over the whole field.
        auto* frame = rangeLine(window.get(), 1)->findChild<QFrame*>("inputProblemFrame");
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(frame->geometry(), rangeLine(window.get(), 1)->rect());

        // Undo as far as the dead cards' change; New answers no question for an analysis that was never saved.
        Prompter::Script script;
        if (command == "action_New")
            script.answer(int(QMessageBox::No));
        for (int step = 0; step < (command == "actionUndo" ? 2 : 1); ++step)
            action(window.get(), qPrintable(command))->trigger();
        QTest::qWait(20);
        QCOMPARE(turn->text(), QString());
        for (QWidget* field : std::initializer_list<QWidget*>{turn, range}) {
            QVERIFY(!field->property("inputProblem").toBool());
            QVERIFY(!field->toolTip().contains("dead cards"));
        }
        QVERIFY(!range->findChild<QLabel*>("inputProblemNote")->isVisible());
        QVERIFY(!frame->isVisible());
        QVERIFY(script.allAnswered());
    }

    void previewShowsTheFieldsRangeNow()
    {
        typeRange(window.get(), 1, "AA");
        typeRange(window.get(), 2, "KK");
        QTest::qWait(50);
        for (int player : {1, 2}) {
            HandRangeHover* hover = hoverOver(player);
            QVERIFY(hover);
            QCOMPARE(hover->findChild<QLabel*>("combinations")->text(), QString("6"));
            QEvent leave(QEvent::HoverLeave);
            QApplication::sendEvent(rangeLine(window.get(), player)->rangeLine(), &leave);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }

        // A text typed but not yet taken: the preview shows it.
        HandRangeLine* line = rangeLine(window.get(), 2)->rangeLine();
        line->setText("QQ+");
        HandRangeHover* hover = hoverOver(2);
        QVERIFY(hover);
        QCOMPARE(hover->findChild<QLabel*>("combinations")->text(), QString("18"));
    }

    // A player's preview counts what can be dealt beside the board, the dead cards and the other player's range: an
    // open one follows the dead cards as they are confirmed.
    void previewCountsWhatCanBeDealt()
    {
        typeRange(window.get(), 1, "QQ+,AKs");
        typeRange(window.get(), 2, "99-JJ,AQs");
        auto* flop = part<QLineEdit>(window.get(), "flopCardsText");
        flop->setFocus();
        QTest::keyClicks(flop, "Jd8c3h");
        HandRangeHover* hover = hoverOver(2);
        QVERIFY(hover);
        QCOMPARE(hover->findChild<QLabel*>("discountedCombinations")->text(), QString("19"));

        auto* dead = part<QLineEdit>(window.get(), "deadCardsText");
        dead->setFocus();
        QTest::keyClicks(dead, "Ah");
        QTest::keyClick(dead, Qt::Key_Return);
        const auto figure = [this](const char* name) {
            const auto* shown = rangeLine(window.get(), 2)->rangeLine()->findChild<HandRangeHover*>();
            return shown ? shown->findChild<QLabel*>(name)->text() : QString("closed");
        };
        QTRY_COMPARE(figure("discountedCombinations"), QString("18"));
        QCOMPARE(figure("discountedRangePercentage"), QString("1.36 %"));
        QEvent leave(QEvent::HoverLeave);
        QApplication::sendEvent(rangeLine(window.get(), 2)->rangeLine(), &leave);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        hover = hoverOver(1);
        QVERIFY(hover);
        QCOMPARE(hover->findChild<QLabel*>("combinations")->text(), QString("22"));
        QCOMPARE(hover->findChild<QLabel*>("discountedCombinations")->text(), QString("18"));
    }
};

QTEST_MAIN(MainWindowInputTest)
#include "MainWindowInputTest.moc"
