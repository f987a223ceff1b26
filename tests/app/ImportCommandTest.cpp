/*
 * Drives the hand history import of a real main window from the clipboard and checks the dialogs,
 * the scenarios and the undo history that follow. Each test puts its answers into a
 * Prompter::Script, calls import(), and then reads what was asked from the script and what changed
 * from the window. The answers must be queued before import(), because the questions come up while
 * the action runs. A new window for each test or data row means that the first import always lands
 * beside the one scenario present at the start.
 */
#include "app/Velmarquint.h"

#include "evfe/Line.h"

#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/BoardCardsWidget.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// A file that cannot be opened gives an empty string, the same as an empty clipboard, so a missing
// fixture shows up as a failed import and not as a file error.
QString fixture(const char* name)
{
    QFile file(QStringLiteral(VQ_TEST_DATA "/handhistory/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Only the beginning of the warning, compared with startsWith(): details may follow it without
// breaking the rows below.
const char* const parseErrorStart = "Hand History could not be parsed.<br/><br/>";
const char* const noHeroText = "No hero could be found or determined by preflop actions (no raise preflop?).";

} // namespace

// "Import From HEM/PT Hand History in Clipboard" with the offscreen clipboard: what it asks, what it warns about,
// and the scenario it appends and selects as an undo step of its own.
class ImportCommandTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Velmarquint> window;

    // Sets the clipboard before triggering, since the action takes its text from there. The
    // callers read script.asked right after this returns, so the import has to be finished by
    // then.
    void import(const QString& clipboard)
    {
        QGuiApplication::clipboard()->setText(clipboard, QClipboard::Clipboard);
        window->findChild<QAction*>("actionImportHandHistory")->trigger();
    }

private slots:
    void init() { window = std::make_unique<Velmarquint>(); }
    void cleanup() { window.reset(); }

    // Each case: clipboard text and the name answered (invalid: the dialog is cancelled; no entry at all: no name
    // dialog expected); the warning expected (empty for none) and the scenario rows afterwards.
    void problemsChangeNothing_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QVariantList>("names");
        QTest::addColumn<QString>("warningTitle");
        QTest::addColumn<QString>("warningStart");

        const QString hand = fixture("lines_raise_3bet_flop_bet.txt");
        QTest::addRow("empty clipboard") << QString() << QVariantList() << "Parse Error" << parseErrorStart;
        QTest::addRow("cancelled name") << hand << QVariantList{QVariant()} << ""
                                        << "";
        // A valid variant holding an empty string, unlike the invalid one in the row above:
        // accepting the dialog without a name brings a warning, cancelling it brings none.
        QTest::addRow("empty name") << hand << QVariantList{QString()} << "No Label given"
                                    << "A label for the scenario has to be entered. No lines have been imported.";
        // This problem is reported only after the name was asked, so the row needs an answer as
        // well as a warning. The other parse errors come before any question.
        QTest::addRow("no hero") << fixture("lines_no_bet_no_hero.txt") << QVariantList{QString("x")} << "Parse Error"
                                 << noHeroText;
        QTest::addRow("no hand") << "Hello, this is no hand." << QVariantList() << "Parse Error" << parseErrorStart;
        // indexOf() gives the start of the marker, so 5 more characters keep "*** H" and the text
        // ends in the middle of the heading.
        QTest::addRow("cut hand") << hand.left(hand.indexOf("*** HOLE CARDS ***") + 5) << QVariantList()
                                  << "Parse Error" << parseErrorStart;
        // Half a hand reads, but its lines would face players yet to act: refused before the name is asked.
        QTest::addRow("hand cut in its betting") << hand.left(hand.indexOf("*** FLOP ***")) << QVariantList()
                                                 << "Incomplete Hand History" << "The hand history is incomplete";
        QTest::addRow("hand cut before its summary") << hand.left(hand.indexOf("*** SUMMARY ***")) << QVariantList()
                                                     << "Incomplete Hand History"
                                                     << "The hand history is incomplete";
        // The fixed seed 7 gives the same bytes in every run, so a failure can be repeated.
        // fillRange() counts in 32-bit words: 4096 / 4 = 1024 of them fill the array exactly.
        QByteArray noise(4096, '\0');
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        QTest::addRow("random bytes") << QString::fromLatin1(noise) << QVariantList() << "Parse Error"
                                      << parseErrorStart;
        // 5 * 1024 * 1024 = 5242880 characters of one byte each, which the warning gives as 5.0
        // MB.
        QTest::addRow("5 MB paste") << QString(5 * 1024 * 1024, QLatin1Char('x')) << QVariantList()
                                    << "Hand History Too Long" << "The text in the clipboard is 5.0 MB long,";
        // One hand cannot be this long, whatever follows it.
        QTest::addRow("hand of 300 KB") << hand + QString(300 * 1024, QLatin1Char(' ')) + "\n\n" + hand
                                        << QVariantList() << "Hand History Too Long"
                                        << "The text in the clipboard is 301 KB long,";
    }

    void problemsChangeNothing()
    {
        QFETCH(QString, clipboard);
        QFETCH(QVariantList, names);
        QFETCH(QString, warningTitle);
        QFETCH(QString, warningStart);
        // The whole analysis as XML, compared again at the end, so a change to any serialized part
        // shows and not just an added scenario.
        const std::string before = window->serializeAnalysis("").getXml();

        Prompter::Script script;
        for (const QVariant& name : names)
            script.answer(name);
        // Answers are used in the order they are queued: the name comes first, the warning's Ok
        // last.
        if (!warningTitle.isEmpty())
            script.answer(QMessageBox::Ok);
        import(clipboard);

        QVERIFY(script.allAnswered());
        // One question for each name plus one for a warning: "no hero" makes 1 + 1 = 2, "cancelled
        // name" 1 + 0 = 1, "empty clipboard" 0 + 1 = 1.
        QCOMPARE(int(script.asked.size()), int(names.size()) + (warningTitle.isEmpty() ? 0 : 1));
        if (!names.isEmpty()) {
            QCOMPARE(script.asked[0].title, QString("Name of Scenario"));
            QCOMPARE(script.asked[0].text, QString("How should the new scenario be named?"));
        }
        if (!warningTitle.isEmpty()) {
            QCOMPARE(script.asked.back().title, warningTitle);
            QVERIFY2(script.asked.back().text.startsWith(warningStart), qPrintable(script.asked.back().text));
            QCOMPARE(script.asked.back().options, QStringList{"Ok"});
        }
        QCOMPARE(window->serializeAnalysis("").getXml(), before);
    }

    void theParseErrorLinksTheSupportAddress()
    {
        Prompter::Script script;
        // An empty clipboard is enough to bring up the parse error, whose text holds the link.
        script.answer(QMessageBox::Ok);
        import(QString());
        const QString text = script.asked[0].text;
        QVERIFY(text.contains("<a href=\"mailto:"));
        QVERIFY(text.contains("subject=HandHistory%20Import%20Error"));
        // Spaces are percent-encoded in the link while the line breaks stand as they are; the
        // check holds the import to exactly this form.
        QVERIFY(text.contains("Hallo,\n\nplease%20find%20attached%20my%20non-working%20hand%20history:\n\n"));
        QVERIFY(text.contains(", so that the issue will be fixed for one of the next updates."));
    }

    // A paste of many hands imports the first, as if it had been copied alone, and says how many it left out.
    void aPasteOfSeveralHandsImportsTheFirst_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("message");
        QTest::addRow("one") << 1 << "";
        QTest::addRow("two") << 2
                             << "The clipboard held 2 hands. The first one has been imported; the other one was left out.";
        // The message counts copies - 1 as left out: 5885 - 1 = 5884. At more than 53 characters a
        // hand, this paste is longer than the padded hand refused in problemsChangeNothing_data(),
        // so the length of the whole paste alone must not lead to a refusal.
        QTest::addRow("an evening") << 5885
                                    << "The clipboard held 5885 hands. The first one has been imported; the other 5884 "
                                       "were left out.";
    }

    void aPasteOfSeveralHandsImportsTheFirst()
    {
        QFETCH(int, copies);
        QFETCH(QString, message);
        const QString hand = fixture("lines_raise_3bet_flop_bet.txt");
        QStringList hands;
        for (int i = 0; i < copies; ++i)
            hands << hand;
        Prompter::Script script;
        script.answer(QString("first"));
        if (!message.isEmpty())
            script.answer(QMessageBox::Ok);
        import(hands.join("\n\n\n"));

        QVERIFY(script.allAnswered());
        QCOMPARE(int(script.asked.size()), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty()) {
            QCOMPARE(script.asked.back().title, QString("One Hand Imported"));
            QCOMPARE(script.asked.back().text, message);
        }
        // The scenario present at the start plus one import makes 2, however many copies were
        // pasted.
        QCOMPARE(window->getScenarios().size(), std::size_t(2));
        QCOMPARE(window->getScenarios().back().lines.size(), std::size_t(7));
        QCOMPARE(window->findChild<BoardCardsWidget*>("boardCardsWidget")->getBoardText(), QString("Ts6h3c8d2s"));
    }

    // Looking at every imported line in the EV/FE tab changes no size, records nothing and marks nothing, also
    // where a size lies outside the tab's bounds (the 3-bet's 4-bet of 0 in the Call variant).
    void openingImportedLinesChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addRow("call then re-raise") << "lines_call_then_reraise.txt";
        QTest::addRow("all in with two callers") << "lines_two_callers.txt";
        QTest::addRow("silent opponent") << "lines_silent_opponent_flop.txt";
    }

    void openingImportedLinesChangesNothing()
    {
        QFETCH(QString, file);
        Prompter::Script script;
        script.answer(QString("hand"));
        // The hand as copied, with its end; the text of the line tests stops where the opponent falls silent.
        QString hand = fixture(qPrintable(file));
        // Without this marker the import would refuse the hand as incomplete, and there would be
        // no imported lines to look at.
        if (!hand.contains("*** SUMMARY ***"))
            hand += "*** SUMMARY ***\n";
        import(hand);
        QVERIFY(script.allAnswered());
        // Flattens each action of the last scenario, which is the imported one, into a text of
        // variant, verb, size and previous money. Comparing the lists also catches an action that
        // was added, removed or moved.
        const auto sizes = [this] {
            QStringList texts;
            for (const Line& line : window->getScenarios().back().lines)
                for (const LineVariant& variant : line.LineVariants)
                    for (const LineAction& action : variant.LineActions)
                        texts << QString("%1 %2 %3 %4")
                                     .arg(QString::fromStdString(variant.name))
                                     .arg(QString::fromStdString(action.verb))
                                     .arg(action.size)
                                     .arg(action.previousMoney);
            return texts;
        };
        // Taken after the import, which itself adds a history entry and marks the title, so that
        // only the effect of looking at the lines is measured.
        const QStringList before = sizes();
        const std::size_t history = window->getHistory().getEntries().size();
        const QString title = window->windowTitle();

        auto* selectedLine = window->findChild<QComboBox*>("selectedLine");
        auto* firstActor = window->findChild<QComboBox*>("firstActionBy");
        int shown = 0;
        for (int actor = 0; actor < firstActor->count(); ++actor) {
            firstActor->setCurrentIndex(actor);
            for (const char* street : {"analyzePreflop", "analyzeFlop", "analyzeTurn", "analyzeRiver"}) {
                auto* button = window->findChild<QPushButton*>(street);
                // click() does nothing on a disabled button. The line selector would then still
                // hold the lines of the street before, and they would be counted again in `shown`.
                if (!button->isEnabled())
                    continue;
                // The click comes before the loop because the entries of selectedLine depend on
                // the street chosen.
                button->click();
                for (int i = 0; i < selectedLine->count(); ++i, ++shown)
                    selectedLine->setCurrentIndex(i);
            }
        }
        // Keeps the test from passing without having looked at anything. The count may exceed the
        // number of lines, since the streets are gone through once for each entry of
        // firstActionBy.
        QVERIFY(shown >= int(window->getScenarios().back().lines.size()));
        QCOMPARE(sizes(), before);
        QCOMPARE(window->getHistory().getEntries().size(), history);
        QCOMPARE(window->windowTitle(), title);
    }

    void anImportedHandBecomesTheSelectedScenario()
    {
        const QString hand = fixture("lines_raise_3bet_flop_bet.txt");
        Prompter::Script script;
        // Two spaces count as a name: only an empty one is refused, and the selector shows the
        // spaces untrimmed.
        script.answer(QString("  "));
        import(hand);
        // The hand has been read by the time the name is asked, as the question already carries
        // its board.
        QCOMPARE(script.asked[0].options, QStringList{"Board: Ts6h3c8d2s"});

        auto* selector = window->findChild<QComboBox*>("scenarios");
        QCOMPARE(selector->count(), 2);
        // Index 0 is the scenario from the start; the import is appended at 1 and selected.
        QCOMPARE(selector->currentIndex(), 1);
        QCOMPARE(selector->currentText(), QString("  "));
        QCOMPARE(window->findChild<BoardCardsWidget*>("boardCardsWidget")->getBoardText(), QString("Ts6h3c8d2s"));
        QCOMPARE(window->findChild<ManagedHandRangeLine*>("player1Range")->rangeLine()->text(), QString("JdJh"));
        // Only player 1's range is filled from the hand; player 2's stays empty.
        QVERIFY(window->findChild<ManagedHandRangeLine*>("player2Range")->rangeLine()->text().isEmpty());
        // Raise and 3-bet: three lines each; the flop bet, which leaves Loma only a call: one.
        QCOMPARE(window->getScenarios().back().lines.size(), std::size_t(7));

        // The same hand again is a second scenario. Each import is a step and marks the analysis modified; its undo
        // takes back that scenario alone.
        script.answer(QString("again"));
        import(hand);
        QCOMPARE(selector->count(), 3);
        QCOMPARE(selector->currentIndex(), 2);
        // The entry present at the start and one for each of the two imports: 1 + 2 = 3.
        QCOMPARE(window->getHistory().getEntries().size(), std::size_t(3));
        QCOMPARE(window->windowTitle(), QString("*untitled.vqa - Velmarquint "));
        auto* undo = window->findChild<QAction*>("actionUndo");
        QCOMPARE(undo->text(), QString("Undo Import Hand History"));
        undo->trigger();
        QCOMPARE(selector->count(), 2);
        // The remaining name shows that undo removed "again" and left the first import in place.
        QCOMPARE(selector->itemText(1), QString("  "));
    }
};

// Supplies a main() that creates the application object, which has to exist before init() can
// build a window.
QTEST_MAIN(ImportCommandTest)
#include "ImportCommandTest.moc"
