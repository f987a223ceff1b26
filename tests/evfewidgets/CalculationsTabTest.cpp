/*
 * Drives the calculations tab the way a player does, through its buttons, boxes and fields, and
 * checks the lines, the shown figures and the signals that come out. A fixture binds a tab to two
 * range trees, a thread pool and a list of lines; dialogs are answered by a script that has to be
 * filled before the click that opens them. Some tests write ranges or sizes straight into the
 * variants and then have the tab refresh or rebuild its rows. Equities are calculated in the
 * background, so tests that read figures mostly wait until the busy animation has left the label.
 */
#include "evfe/EvFeTabState.h"
#include "evfe/LineCommands.h"
#include "evfe/widgets/EV_FE_CalculationsTab.h"
#include "evfe/widgets/GraphForm.h"
#include "evfe/widgets/LineActionWidget.h"
#include "foundation/Options.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/look/TextContrast.h"

#include "Range/tree/Tree.h"
#include "Range/tree/TreeRangeNode.h"
#include "calculation/ThreadPool.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QSettings>
#include <QtTest>

#include "support/WindowFit.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// A tab bound to a scenario's lines and both players' top ranges, on a flop.
struct TabFixture
{
    // Binds the tab in the order the tests rely on: thread pool and ranges, then the lines, then
    // the board. The flop button comes last because it is disabled while the board has no flop.
    TabFixture()
    {
        player1 = player1Tree.AddRange(0xFFFFFFFF, "Full Range", false, RangeColor{}, 0);
        player2 = player2Tree.AddRange(0xFFFFFFFF, "Full Range", false, RangeColor{}, 0);
        tab.setThreadPool(&pool);
        tab.setPlayer1Range(player1);
        tab.setPlayer2Range(player2);
        tab.setLines(&lines);
        tab.refreshForBoard("AhKd2c", "");
        button("analyzeFlop")->click();
    }

    // Looks a widget up by its object name and ends the whole run if there is none, so callers can
    // use the result without a null check.
    template <typename T = QWidget> T* child(const char* name) const
    {
        T* found = tab.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QComboBox* box(const char* name) const { return child<QComboBox>(name); }
    // The texts of a combo box from top to bottom, to compare its order and contents in one go.
    QStringList entries(const char* name) const
    {
        QStringList texts;
        for (int i = 0; i < box(name)->count(); ++i)
            texts << box(name)->itemText(i);
        return texts;
    }

    // The answer is queued before the click, since the dialog opens and closes within click(). The
    // script lives just for this call, so a test can set up its own afterwards.
    void addLine(const QString& name)
    {
        Prompter::Script script;
        script.answer(name);
        button("addLineButton")->click();
    }

    // Takes a name that will be accepted. A refused name brings up a message that needs a second
    // answer, so the tests of refusals script the dialogs themselves.
    void createVariant(const QString& name)
    {
        Prompter::Script script;
        script.answer(name);
        button("addVariantButton")->click();
    }

    // The tab is declared last and therefore destroyed first, while the pool, the range nodes and
    // the lines it was given still exist. Keep this order when adding members.
    ThreadPool pool;
    Range::Tree player1Tree;
    Range::Tree player2Tree;
    Range::TreeRangeNode* player1 = nullptr;
    Range::TreeRangeNode* player2 = nullptr;
    std::list<Line> lines;
    EV_FE_CalculationsTab tab;
};

// A flop "Bet/Fold" line of Player1 into a pot of 10 whose figures are on show, EVs of single reactions included.
void showBetFoldFigures(TabFixture& f)
{
    // Needed for the reactions' own EV labels, which evFigures collects. init() switches the flag
    // off again before the next test.
    Options::setFlag("EV_FE_ShowEVOfSingleReactions", true);
    f.player1->GetRange().FromString("AA,KK");
    f.player2->GetRange().FromString("QQ,JJ,TT");
    f.addLine("Bet/Fold");
    LineVariant& variant = f.lines.front().LineVariants.front();
    // The bet, the fold and the call. The fourth action, the raise the bettor folds to, gets no
    // range here.
    const char* const ranges[] = {"AA,KK", "TT", "QQ,JJ"};
    for (std::size_t i = 0; i < 3; ++i)
        variant.LineActions[i].range->GetRange().FromString(ranges[i]);
    f.tab.resize(1100, 600);
    // The tab has to be on show: evFigures counts visible labels, and the contrast is measured on
    // what the window paints.
    f.tab.show();
    f.child<QDoubleSpinBox>("deadMoney")->setValue(10);
    // The ranges were written past the widgets, so the tab has to be told to count and calculate
    // again. The calculation may still run on return; callers wait for figuresShown.
    f.tab.refreshForBoard("AhKd2c", "");
}

// A label plays a movie while its figure is being calculated and shows "-" when there is no
// result, so both have to be ruled out.
bool figuresShown(const TabFixture& f)
{
    return f.child<QLabel>("EV_P1")->movie() == nullptr && f.child<QLabel>("EV_P1")->text() != "-";
}

// The EV figures on show: the overall ones and each reaction's.
QList<QLabel*> evFigures(const TabFixture& f)
{
    QList<QLabel*> figures{f.child<QLabel>("EV_P1"), f.child<QLabel>("EV_P2")};
    // The reactions' rows use the same two object names, so all labels are searched and filtered
    // by name. Hidden ones are left out, as they paint nothing that could be measured.
    for (QLabel* label : f.tab.findChildren<QLabel*>())
        if ((label->objectName() == "evP1Label" || label->objectName() == "evP2Label") && label->isVisible())
            figures << label;
    return figures;
}

// How far the most distinct pixel inside the label stands out from its background, as the tab paints it: a text
// that cannot be read stays below the least contrast text needs.
double shownContrast(QWidget& window, const QLabel* label)
{
    // Grabs the label's area from the window and not from the label, so the picture holds whatever
    // lies behind a label with a transparent background.
    const QImage image = window.grab(QRect(label->mapTo(&window, QPoint(0, 0)), label->size())).toImage();
    // Leaves out a border of two pixels, so that a frame round the label is not taken for its
    // text.
    const QRect inside = image.rect().adjusted(2, 2, -2, -2);
    // Takes the first pixel inside the border as the background, which holds as long as no letter
    // reaches that corner.
    const QColor background = image.pixelColor(inside.topLeft());
    // 1 is the contrast of a colour with itself, so a label without visible text returns 1.
    double most = 1.0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            most = std::max(most, contrastRatio(image.pixelColor(x, y), background));
    return most;
}

// Reads the same corner, two pixels in, that shownContrast takes for the background.
QColor shownBackground(QWidget& window, const QLabel* label)
{
    return window.grab(QRect(label->mapTo(&window, QPoint(2, 2)), QSize(1, 1))).toImage().pixelColor(0, 0);
}

// Writes the settings without telling the tab. The new colours show after a change that repaints
// the figures, such as a new pot, or after refreshEvColors.
void setEvColors(bool coding, const QColor& bands)
{
    QSettings settings("Morvath", "Velmarquint");
    settings.setValue("EV_Colors/colorCoding", coding);
    // All seven bands get one colour, so the expected background does not depend on the band an EV
    // falls into.
    for (int k = 1; k <= 7; ++k)
        settings.setValue(QString("EV_Colors/color%1").arg(k), bands);
}

// The first argument of each recorded signal, in the order of emission. These are the names under
// which the changes can be undone.
QStringList undoLabels(const QSignalSpy& spy)
{
    QStringList labels;
    for (const QList<QVariant>& call : spy)
        labels << QString::fromStdString(call.at(0).value<std::string>());
    return labels;
}

} // namespace

// Lets a QVariant hold a std::string, the argument type that the signal spies record and
// undoLabels reads back.
Q_DECLARE_METATYPE(std::string)

class CalculationsTabTest : public QObject
{
    Q_OBJECT

private slots:
    // A signal spy looks argument types up by name at run time, so the type has to be registered
    // before the first spy is made.
    void initTestCase() { qRegisterMetaType<std::string>("std::string"); }
    // Qt Test calls init before every test function and every data row, so colours and flags set
    // by one test do not reach the next.
    void init()
    {
        QFile::remove(QSettings("Morvath", "Velmarquint").fileName());
        Options::setFlag("EV_FE_ShowEVOfSingleReactions", false);
    }

    // An empty QVariant stands for a cancelled dialog: the question is recorded with its options,
    // but no line may be added.
    void addLineOffersTheStreetsNames()
    {
        TabFixture f;
        // The fixture starts on the flop, so the preflop names are asked for first and the flop
        // names after switching back.
        f.button("analyzePreflop")->click();
        Prompter::Script script;
        script.answer(QVariant());
        f.button("addLineButton")->click();
        script.answer(QVariant());
        f.button("analyzeFlop")->click();
        f.button("addLineButton")->click();
        QCOMPARE(script.asked.at(0).options.size(), 18);
        QCOMPARE(script.asked.at(1).options.size(), 24);
        QCOMPARE(script.asked.at(1).text, QString("Which line would you like to add?"));
        QVERIFY(f.lines.empty());
    }

    // A street can be analysed only when its cards are on the board. When the board shrinks below
    // the chosen street, the tab falls back to the last street still dealt: from the river to the
    // flop, then to preflop.
    void streetsFollowTheBoard()
    {
        TabFixture f;
        f.tab.refreshForBoard("AhKd2c7s9h", "");
        f.button("analyzeRiver")->click();
        f.tab.refreshForBoard("AhKd2c", "");
        QVERIFY(f.button("analyzeFlop")->isChecked());
        QVERIFY(!f.button("analyzeRiver")->isEnabled());
        QVERIFY(!f.button("analyzeTurn")->isEnabled());
        f.tab.refreshForBoard("", "");
        QVERIFY(f.button("analyzePreflop")->isChecked());
        QVERIFY(!f.button("analyzeFlop")->isEnabled());
    }

    void linesListInTheStreetsOrder()
    {
        TabFixture f;
        QSignalSpy labels(&f.tab, &EV_FE_CalculationsTab::SomeThingMementoRelevantChanged);
        // Added in mixed order, so that a box listing the lines in the order of their creation
        // would fail.
        for (const char* name : {"Raise/Ship", "Bet/Fold", "Check/Call", "3-Bet/Fold", "Bet/Call"})
            f.addLine(name);
        QCOMPARE(f.entries("selectedLine"),
                 QStringList({"Check/Call", "Bet/Fold", "Bet/Call", "Raise/Ship", "3-Bet/Fold"}));
        // The line added last is the selected one, although the sorting puts it third of five.
        QCOMPARE(f.box("selectedLine")->currentText(), QString("Bet/Call"));
        QCOMPARE(f.entries("selectedVariant"), QStringList{"Main Variant"});
        QCOMPARE(undoLabels(labels), QStringList({"New Line Created", "New Line Created", "New Line Created",
                                                  "New Line Created", "New Line Created"}));
    }

    // Both players' variants of one line name share a single Line. Deleting the line for one
    // player must therefore remove that player's variants and keep the Line for the other.
    void deletingATwoPlayerLineKeepsTheOtherPlayers()
    {
        TabFixture f;
        f.addLine("Bet/Call");
        // Index 1 is Player2. The line box lists lines that have a variant of the chosen player,
        // so it is empty until Player2 gets one.
        f.box("firstActionBy")->setCurrentIndex(1);
        QVERIFY(f.entries("selectedLine").isEmpty());
        f.addLine("Bet/Call");
        QCOMPARE(f.lines.size(), std::size_t(1));
        QCOMPARE(f.lines.front().LineVariants.size(), std::size_t(2));
        // The Line holds two variants, but just one of Player2, and a player's last variant cannot
        // be deleted by itself.
        QVERIFY(!f.button("deleteVariantButton")->isEnabled());

        QSignalSpy labels(&f.tab, &EV_FE_CalculationsTab::SomeThingMementoRelevantChanged);
        {
            Prompter::Script script;
            // The first click is answered No and must change nothing. The second is confirmed, so
            // its question is the one at index 1.
            script.answer(QMessageBox::No);
            f.button("deleteLineButton")->click();
            script.answer(QMessageBox::Yes);
            f.button("deleteLineButton")->click();
            QCOMPARE(script.asked.at(1).title, QString("Delete Line?"));
        }
        QVERIFY(f.entries("selectedLine").isEmpty());
        QCOMPARE(f.lines.front().LineVariants.front().forPlayer, std::string("Player1"));
        // One label for two clicks: a declined question leaves no step to undo.
        QCOMPARE(undoLabels(labels), QStringList{"Line Deleted"});
        // Back at Player1, the line is still there to be selected.
        f.box("firstActionBy")->setCurrentIndex(0);
        QCOMPARE(f.entries("selectedLine"), QStringList{"Bet/Call"});
    }

    void variantNamesAreRefusedWhenEmptyOrTaken()
    {
        TabFixture f;
        f.addLine("Bet/Call");
        f.child<QDoubleSpinBox>("deadMoney")->setValue(7.5);
        // Created after the line and the pot are set, so it records the variant commands alone.
        QSignalSpy labels(&f.tab, &EV_FE_CalculationsTab::SomeThingMementoRelevantChanged);
        {
            Prompter::Script script;
            // A refused name takes two answers, the name and the Ok to the message after it. The
            // messages therefore stand at the odd places 1 and 3 of the questions asked.
            script.answer(QString());
            script.answer(QMessageBox::Ok);
            f.button("addVariantButton")->click();
            script.answer(QString("Main Variant"));
            script.answer(QMessageBox::Ok);
            f.button("addVariantButton")->click();
            QCOMPARE(script.asked.at(1).title, QString("No name given"));
            QCOMPARE(script.asked.at(3).title, QString("Already existing"));
        }
        f.createVariant("Bigger Pot");
        QCOMPARE(f.entries("selectedVariant"), QStringList({"Main Variant", "Bigger Pot"}));
        QCOMPARE(f.box("selectedVariant")->currentText(), QString("Bigger Pot"));
        // A new variant starts with the pot in the field, not with 0.
        QCOMPARE(f.lines.front().LineVariants.back().deadmoney, 7.5f);
        // With a second variant of the player there is one to spare, so deleting is offered.
        QVERIFY(f.button("deleteVariantButton")->isEnabled());

        {
            Prompter::Script script;
            script.answer(QString("Bigger Pot")); // unchanged: no label
            f.button("editVariantButton")->click();
            script.answer(QString("Main Variant"));
            script.answer(QMessageBox::Ok);
            f.button("editVariantButton")->click();
            script.answer(QString("Large Pot"));
            f.button("editVariantButton")->click();
            // The dialog offers the present name for editing. The unchanged name brought no
            // message, so the questions run: name, name, message, name.
            QCOMPARE(script.asked.at(0).options, QStringList{"Bigger Pot"});
            QCOMPARE(script.asked.at(2).title, QString("Already existing"));
        }
        QCOMPARE(f.entries("selectedVariant"), QStringList({"Main Variant", "Large Pot"}));
        // A renamed variant keeps its place in the box and stays selected.
        QCOMPARE(f.box("selectedVariant")->currentIndex(), 1);

        {
            Prompter::Script script;
            script.answer(QMessageBox::No);
            f.button("deleteVariantButton")->click();
            script.answer(QMessageBox::Yes);
            f.button("deleteVariantButton")->click();
        }
        QCOMPARE(f.entries("selectedVariant"), QStringList{"Main Variant"});
        // Three labels for all the clicks above: refused names, the unchanged name and the
        // declined deletion leave none.
        QCOMPARE(undoLabels(labels), QStringList({"New Variant Created", "Variant Name Edited", "Variant Deleted"}));
    }

    // The commands that need a variant ask nothing without one (an unexpected question would end the test).
    void noVariantNoCommandAndNoResults()
    {
        TabFixture f;
        f.addLine("Bet/Call");
        std::list<Line> empty;
        // Exchanging the list takes away the line on show, so the tab is left without a variant
        // while its buttons and fields can still be used.
        f.tab.setLines(&empty);
        QSignalSpy changed(&f.tab, &EV_FE_CalculationsTab::SomeThingChanged);
        Prompter::Script script;
        for (const char* name :
             {"addVariantButton", "editVariantButton", "deleteVariantButton", "deleteLineButton", "plotButton"})
            f.button(name)->click();
        // These fields write into the selected variant. With none there is nothing to write to,
        // and no change may be reported.
        f.child<QDoubleSpinBox>("rakePercentage")->setValue(5);
        f.child<QDoubleSpinBox>("rakeCap")->setValue(3);
        f.child<QDoubleSpinBox>("deadMoney")->setValue(4);
        QVERIFY(script.asked.empty());
        QCOMPARE(changed.count(), 0);
        QVERIFY(f.tab.findChildren<LineActionWidget*>().isEmpty());
    }

    // Saves a tab, reads the XML back value by value, then restores it into a second tab and
    // expects that tab to save the same XML.
    void stateRoundTrip()
    {
        TabFixture f;
        for (const char* name : {"Check/Call", "Bet/Fold", "Bet/Call"})
            f.addLine(name);
        // The second player, the third line and rakes other than 0 make it visible if a value were
        // lost on the way and replaced by a first entry or a zero.
        f.box("firstActionBy")->setCurrentIndex(1);
        for (const char* name : {"Check/Call", "Bet/Fold", "Bet/Call"})
            f.addLine(name);
        f.box("selectedLine")->setCurrentIndex(2);
        f.child<QDoubleSpinBox>("rakePercentage")->setValue(5);
        f.child<QDoubleSpinBox>("rakeCap")->setValue(3);

        const EV_FE_TabState state = f.tab.saveState();
        const EvFeTabValues saved = readEvFeTabXml(state.getXml());
        QCOMPARE(*saved.rakePercentage, 5.0f);
        QCOMPARE(*saved.rakeCap, 3.0f);
        QVERIFY(*saved.selectedStreet == Street::Flop);
        QCOMPARE(*saved.selectedPlayer, 1);
        QCOMPARE(*saved.selectedLine, 2);
        QCOMPARE(*saved.selectedVariant, 0);

        // Works on the same ranges, pool and lines as the first tab. The lines and the board are
        // set before restoring, since the stored line is an index into a box that has to be filled
        // by then.
        EV_FE_CalculationsTab other;
        other.setPlayer1Range(f.player1);
        other.setPlayer2Range(f.player2);
        other.setThreadPool(&f.pool);
        other.setLines(&f.lines);
        other.refreshForBoard("AhKd2c", "");
        other.restoreState(state);
        QCOMPARE(other.saveState().getXml(), state.getXml());
        QCOMPARE(other.findChild<QComboBox*>("selectedLine")->currentText(), QString("Bet/Call"));
        // Equal XML alone could come from the boxes, so the rows of the restored variant have to
        // be there as well.
        QVERIFY(!other.findChildren<LineActionWidget*>().isEmpty());
    }

    void badStatesLeaveTheTabUnchanged_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::newRow("empty") << "";
        QTest::newRow("malformed") << "<EV_FE_Tab><rakeCap>3</EV_FE_Tab>";
        // A valid rakeCap stands ahead of the bad element here and in the next row, so the whole
        // state has to be read before its first value is applied.
        QTest::newRow("unknown street") << "<EV_FE_Tab><rakeCap>1</rakeCap><selectedStreet>Showdown</selectedStreet>"
                                           "</EV_FE_Tab>";
        QTest::newRow("not a number") << "<EV_FE_Tab><rakeCap>1</rakeCap><selectedLine>two</selectedLine></EV_FE_Tab>";
    }
    void badStatesLeaveTheTabUnchanged()
    {
        QFETCH(QString, xml);
        TabFixture f;
        f.addLine("Bet/Fold");
        f.addLine("Bet/Call");
        // The saved XML serves as a picture of the tab, to compare after the refusal.
        const std::string before = f.tab.saveState().getXml();
        QVERIFY_EXCEPTION_THROWN(f.tab.restoreState(EV_FE_TabState(xml.toStdString())), std::exception);
        QCOMPARE(f.tab.saveState().getXml(), before);
    }

    // Each row names the elements in the state and the figures expected after it. A value whose
    // element is missing keeps what the test set before: rake 2, cap 1 and the second line.
    void restoredValuesAreKeptInRange_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<double>("rake");
        QTest::addColumn<double>("cap");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("variant");
        // There are two lines, so index 7 selects none. Without a line there is no variant and
        // there are no rows.
        QTest::newRow("line beyond the box") << "<selectedLine>7</selectedLine>" << 2.0 << 1.0 << -1 << -1;
        // 99.9899979 is 99.99 as a single-precision number prints it. The field rounds it to its
        // two decimals, so the upper bound survives saving and restoring.
        QTest::newRow("the fields' bounds")
            << "<rakePercentage>0</rakePercentage><rakeCap>99.9899979</rakeCap>" << 0.0 << 99.99 << 1 << 0;
        // Minus one is what an empty box reports as its index. Restoring it leaves the present
        // selection alone instead of clearing it.
        QTest::newRow("minus one keeps the line") << "<selectedLine>-1</selectedLine>" << 2.0 << 1.0 << 1 << 0;
    }
    void restoredValuesAreKeptInRange()
    {
        QFETCH(QString, children);
        TabFixture f;
        f.addLine("Bet/Fold");
        f.addLine("Bet/Call");
        f.child<QDoubleSpinBox>("rakePercentage")->setValue(2);
        f.child<QDoubleSpinBox>("rakeCap")->setValue(1);
        f.tab.restoreState(EV_FE_TabState(("<EV_FE_Tab>" + children + "</EV_FE_Tab>").toStdString()));
        // QTEST compares with the column of the given name in the current data row.
        QTEST(f.child<QDoubleSpinBox>("rakePercentage")->value(), "rake");
        QTEST(f.child<QDoubleSpinBox>("rakeCap")->value(), "cap");
        QTEST(f.box("selectedLine")->currentIndex(), "line");
        QTEST(f.box("selectedVariant")->currentIndex(), "variant");
        QFETCH(int, variant);
        // Rows exist exactly when a variant is selected.
        QCOMPARE(f.tab.findChildren<LineActionWidget*>().isEmpty(), variant < 0);
    }

    // A rake the fields cannot hold is refused with its place, not clamped into them, and changes nothing.
    void rakesOutsideTheFieldsAreRefused_data()
    {
        QTest::addColumn<QString>("children");
        QTest::newRow("nan") << "<rakePercentage>nan</rakePercentage>";
        QTest::newRow("infinity") << "<rakeCap>infinity</rakeCap>";
        QTest::newRow("negative infinity") << "<rakePercentage>-INFINITY</rakePercentage>";
        QTest::newRow("negative") << "<rakePercentage>-5</rakePercentage>";
        // Just above the largest value the field takes, 99.99.
        QTest::newRow("above the field") << "<rakeCap>100</rakeCap>";
    }
    void rakesOutsideTheFieldsAreRefused()
    {
        QFETCH(QString, children);
        TabFixture f;
        f.addLine("Bet/Fold");
        f.child<QDoubleSpinBox>("rakePercentage")->setValue(2);
        f.child<QDoubleSpinBox>("rakeCap")->setValue(1);
        try {
            f.tab.restoreState(EV_FE_TabState(("<EV_FE_Tab>" + children + "</EV_FE_Tab>").toStdString()));
            QFAIL("state restored");
        } catch (const std::runtime_error& error) {
            // The opening tag <EV_FE_Tab> takes columns 1 to 11 and the child's bracket column 12,
            // so the child's name begins at column 13.
            QVERIFY2(QString(error.what()).contains("at line 1, column 13"), error.what());
        }
        // The values set before the attempt are still there, so the refusal came before any change
        // to the fields.
        QCOMPARE(f.child<QDoubleSpinBox>("rakePercentage")->value(), 2.0);
        QCOMPARE(f.child<QDoubleSpinBox>("rakeCap")->value(), 1.0);
    }

    // Actions read from a file carry other last investments than the fields: every new row gets the fields'.
    void newRowsTakeTheLastInvestments()
    {
        TabFixture f;
        // Adds the variant straight to the list, without the tab, as lines read from a file
        // arrive.
        addLineVariant(f.lines, "Raise/Call", Street::Flop, "Player2");
        LineVariant& variant = f.lines.front().LineVariants.front();
        variant.player1sLastInvestment = 2.0f;
        variant.player2sLastInvestment = 6.0f;
        // Old values that differ from both of the variant's, so an action the tab did not update
        // is found.
        for (LineAction& action : variant.LineActions)
            action.player1sLastInvestmentBeforeAction = action.player2sLastInvestmentBeforeAction = 99.0f;
        // The line belongs to Player2, so choosing that player makes the tab show it and build its
        // rows.
        f.box("firstActionBy")->setCurrentIndex(1);
        QCOMPARE(f.tab.findChildren<LineActionWidget*>().size(), int(variant.LineActions.size()));
        for (const LineAction& action : variant.LineActions) {
            QCOMPARE(action.player1sLastInvestmentBeforeAction, 2.0f);
            QCOMPARE(action.player2sLastInvestmentBeforeAction, 6.0f);
        }
    }

    // The captions name what each player put in before the first action of the line, counting back
    // from it: before Player2's 4-bet stand Player1's 3-bet and Player2's raise. An empty caption
    // means that the field is hidden.
    void investmentCaptionsFollowTheFirstAction_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("player");
        QTest::addColumn<bool>("preflop");
        QTest::addColumn<QString>("player1Caption"); // empty: hidden
        QTest::addColumn<QString>("player2Caption");
        // After the flop a raise answers a bet, so the raiser has nothing in yet and just the
        // other player's bet is asked for.
        QTest::newRow("flop raise") << "Raise/Fold" << 0 << false << ""
                                    << "P2's Bet Size:";
        // The same line before the flop: both players may have posted, so both fields show.
        QTest::newRow("preflop raise") << "Raise/Fold" << 0 << true << "P1's Post Size:"
                                       << "P2's Post Size:";
        QTest::newRow("4-bet of Player2") << "4-Bet/Call" << 1 << false << "P1's 3-Bet Size:"
                                          << "P2's Raise Size:";
        QTest::newRow("6-bet of Player1") << "6-Bet/Ship" << 0 << true << "P1's 4-Bet Size:"
                                          << "P2's 5-Bet Size:";
        // A bet opens the betting, so there are no earlier investments to enter.
        QTest::newRow("bet") << "Bet/Fold" << 0 << false << ""
                             << "";
    }
    void investmentCaptionsFollowTheFirstAction()
    {
        QFETCH(QString, line);
        QFETCH(int, player);
        QFETCH(bool, preflop);
        TabFixture f;
        // isVisible is true only for widgets whose window is on show, so without this call every
        // caption would come back empty.
        f.tab.show();
        // The street is chosen before the line is added, because the new line belongs to the
        // street on show.
        if (preflop)
            f.button("analyzePreflop")->click();
        f.box("firstActionBy")->setCurrentIndex(player);
        f.addLine(line);
        const auto caption = [&f](const char* label, const char* field) {
            return f.child<QWidget>(field)->isVisible() ? f.child<QLabel>(label)->text() : QString();
        };
        QTEST(caption("player1sLastInvestmentLabel", "player1sLastInvestment"), "player1Caption");
        QTEST(caption("player2sLastInvestmentLabel", "player2sLastInvestment"), "player2Caption");
    }

    // Follows the smallest and the largest sizes through changes of investments and stacks.
    void sizesKeepTheirBounds()
    {
        TabFixture f;
        f.addLine("Raise/Ship");
        const auto field = [&f](const char* name) { return f.child<QDoubleSpinBox>(name); };
        field("effectiveStackSizeOfPlayer1Left")->setValue(100);
        field("effectiveStackSizeOfPlayer2Left")->setValue(100);
        field("player1sLastInvestment")->setValue(2);
        field("player2sLastInvestment")->setValue(6);
        // The pot holds at least what both players have put in: 2 + 6.
        QCOMPARE(field("deadMoney")->minimum(), 8.0);

        const QList<LineActionWidget*> rows = f.tab.findChildren<LineActionWidget*>();
        QDoubleSpinBox* first = rows.front()->getSizeBox();
        // The smallest raise repeats the last increase: 6 over 2 is 4 more, so 6 + 4 = 10.
        QCOMPARE(rows.front()->getSizeBounds().minimum, 10.0);
        first->setValue(20);
        LineActionWidget* reraise = nullptr;
        // Picks the other player's row with a size, the re-raise. Rows of a fold or a call have no
        // size box.
        for (LineActionWidget* row : rows)
            if (row != rows.front() && row->getSizeBox() && !row->getAction()->firstToAct)
                reraise = row;
        QVERIFY(reraise);
        // The raise to 20 went 14 over the 6, so the re-raise has to reach at least 20 + 14 = 34.
        QCOMPARE(reraise->getSizeBounds().minimum, 34.0);

        field("player1sLastInvestment")->setValue(0);
        field("player2sLastInvestment")->setValue(2);
        // Player2 now has 40 behind and 2 in, less than Player1's 100, and so limits the sizes of
        // both players.
        field("effectiveStackSizeOfPlayer2Left")->setValue(40);
        // Both sizes must leave chips behind (for the 3-bet, and for the shove the 3-bettor folds to): a cent below
        // the 42 player 2 has in all.
        for (LineActionWidget* row : rows)
            if (row->getSizeBox())
                QCOMPARE(float(row->getSizeBounds().effectiveMaximum()), 41.99f);
        // The re-raise the new line started with (0) is below its minimum: kept and marked until the user enters one.
        QCOMPARE(reraise->getSizeBox()->value(), 0.0);
        QVERIFY(reraise->isSizeOutOfBounds());
    }

    // A size that leaves a row of the line impossible is marked like any size outside the bounds: a bet nobody
    // could raise, a re-raise leaving no shove to fold to, a bet the first actor could not check-raise. An all-in
    // re-raise can still be called. The size is set while both stacks are 100, then they drop to 20.
    void sizesThatLeaveARowImpossibleAreMarked_data()
    {
        // Each row gives a line, the action whose size is set, the size, and whether it is marked
        // once the stacks are 20. With nothing invested before, 20 is exactly all in and 19.99
        // leaves a cent.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("code"); // of the action whose size is set
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<float>("largest"); // the size the box offers at most
        QTest::addRow("bet all in") << "Bet/Fold" << int(ActionType::Bet) << 20.0 << true << 19.99f;
        QTest::addRow("bet a cent below") << "Bet/Ship" << int(ActionType::Bet) << 19.99 << false << 19.99f;
        QTest::addRow("re-raise all in, shove folded to")
            << "Bet/Ship" << int(ActionType::RaiseShipFold) << 20.0 << true << 19.99f;
        QTest::addRow("re-raise a cent below")
            << "Bet/Ship" << int(ActionType::RaiseShipFold) << 19.99 << false << 19.99f;
        // No later action follows a called re-raise, so the whole stack is allowed and the box
        // offers all of 20.
        QTest::addRow("all-in re-raise called") << "Bet/Call" << int(ActionType::RaiseCall) << 20.0 << false << 20.0f;
        QTest::addRow("bet all in, check-raised")
            << "Check/Raise" << int(ActionType::BetRaiseFold) << 20.0 << true << 19.99f;
    }

    void sizesThatLeaveARowImpossibleAreMarked()
    {
        QFETCH(QString, line);
        QFETCH(int, code);
        QFETCH(double, size);
        QFETCH(bool, marked);
        QFETCH(float, largest);
        TabFixture f;
        f.addLine(line);
        LineActionWidget* row = nullptr;
        // Finds the row by its action code, since the position of an action differs from line to
        // line.
        for (LineActionWidget* candidate : f.tab.findChildren<LineActionWidget*>())
            if (int(candidate->getAction()->action) == code)
                row = candidate;
        QVERIFY(row && row->getSizeBox());
        row->getSizeBox()->setValue(size);
        // With stacks of 100 the size is fine, so a mark found later comes from the change of
        // stacks and not from entering the size.
        QVERIFY(!row->isSizeOutOfBounds());
        f.child<QDoubleSpinBox>("effectiveStackSizeOfPlayer1Left")->setValue(20);
        f.child<QDoubleSpinBox>("effectiveStackSizeOfPlayer2Left")->setValue(20);
        QCOMPARE(row->isSizeOutOfBounds(), marked);
        // The box carries the mark as a property of its own, which has to follow the row's state.
        QCOMPARE(row->getSizeBox()->property("outOfBounds").toBool(), marked);
        QCOMPARE(row->getSizeBox()->value(), size); // marked, not moved
        QCOMPARE(float(row->getSizeBounds().effectiveMaximum()), largest);
    }

    // Lines saved before keep every row and size: a Ship variant whose 3-bet puts the 3-bettor (12 behind, 0.5 in)
    // all in opens with its fold to the shove, sized as stored and marked.
    void aSavedRowThatCannotHappenOpensAsItWas()
    {
        TabFixture f;
        // Built without the tab, like a line read from a file. The tab first sees it when Player2
        // is chosen below.
        addLineVariant(f.lines, "Raise/Ship", Street::Flop, "Player2");
        LineVariant& variant = f.lines.front().LineVariants.front();
        variant.deadmoney = 1.5f;
        // 12 behind and 0.5 in make 12.5, exactly the size of the 3-bet at index 3: Player1 is all
        // in and has nothing left to fold to a shove.
        variant.player1sEffectiveStackSize = 12.0f;
        variant.player1sLastInvestment = 0.5f;
        variant.player2sEffectiveStackSize = 150.0f;
        variant.LineActions[0].size = 3.0f;
        variant.LineActions[3].size = 12.5f;
        f.box("firstActionBy")->setCurrentIndex(1);

        LineActionWidget* foldsToShove = nullptr;
        for (LineActionWidget* row : f.tab.findChildren<LineActionWidget*>()) {
            // A row works on the variant's own action, so the addresses can be compared. Of all
            // rows just the impossible one may be marked.
            QCOMPARE(row->isSizeOutOfBounds(), row->getAction() == &variant.LineActions[3]);
            if (row->getAction() == &variant.LineActions[3])
                foldsToShove = row;
        }
        // The raise and its four reactions: the impossible row is neither dropped nor replaced.
        QCOMPARE(f.tab.findChildren<LineActionWidget*>().size(), 5);
        QVERIFY(foldsToShove);
        QCOMPARE(foldsToShove->getSizeBox()->value(), 12.5);
        // Opening the line must not write corrected sizes back into the variant.
        QCOMPARE(variant.LineActions[3].size, 12.5f);
        QCOMPARE(variant.LineActions[0].size, 3.0f);
    }

    // The pot reaches the rows before the tab sums their EVs up, also for a variant shown after another one.
    void overallResultsFollowAChangeOnALaterVariant()
    {
        TabFixture f;
        f.player1->GetRange().FromString("AA,KK");
        f.player2->GetRange().FromString("QQ,JJ");
        // A full board, so the line can be analysed on the river, where no card is left to come.
        f.tab.refreshForBoard("AhKd2c7s9h", "");
        f.button("analyzeRiver")->click();
        f.addLine("Bet/Call");
        LineVariant& main = f.lines.front().LineVariants.front();
        main.LineActions[0].range->GetRange().FromString("AA,KK");
        main.LineActions[1].range->GetRange().FromString("JJ");
        main.LineActions[2].range->GetRange().FromString("QQ");
        // The new variant becomes the selected one, so the pot below is changed on a variant shown
        // after another.
        f.createVariant("Second");
        QTRY_COMPARE(f.child<QLabel>("EV_P1")->movie(), static_cast<QMovie*>(nullptr));

        f.child<QDoubleSpinBox>("deadMoney")->setValue(12);
        // Read right after setValue without waiting: a new pot needs no new equities, so the sum
        // has to be up to date by then.
        const QString shown = f.child<QLabel>("EV_P1")->text();
        QVERIFY(shown != "-");
        // Leaving the variant and coming back builds its rows again. A sum made from rows with the
        // old pot would differ from this fresh one.
        f.box("selectedVariant")->setCurrentIndex(0);
        f.box("selectedVariant")->setCurrentIndex(1); // rebuilt from the variant: everything computed afresh
        QTRY_COMPARE(f.child<QLabel>("EV_P1")->movie(), static_cast<QMovie*>(nullptr));
        QCOMPARE(f.child<QLabel>("EV_P1")->text(), shown);
    }

    // Player1 bets QQ+,AKs into 10 with 6; Player2 folds 99-TT and calls JJ,AQs. The fold equity is the share of
    // the pairs of hands that meet in which Player2 folds: 264 of 390 on Jd8c3h; 162 of 306 on 9d8c3h with the ace
    // of hearts dead, a turn card that the flop line leaves out beside it.
    void foldEquityIsTheShareOfThePairsThatFold_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("dead");
        QTest::addColumn<QString>("foldEquity");
        QTest::addColumn<QString>("ev");
        QTest::addRow("flop") << "Jd8c3h"
                              << ""
                              << "67.69 %"
                              << "7.98";
        // No EV is given for this board, and the empty text skips that check.
        QTest::addRow("dead card and a turn") << "9d8c3hKs"
                                              << "Ah"
                                              << "52.94 %" << QString();
    }

    void foldEquityIsTheShareOfThePairsThatFold()
    {
        QFETCH(QString, board);
        QFETCH(QString, dead);
        QFETCH(QString, foldEquity);
        QFETCH(QString, ev);
        TabFixture f;
        f.player1->GetRange().FromString("QQ+,AKs");
        f.player2->GetRange().FromString("99-JJ,AQs");
        f.tab.refreshForBoard(board.toStdString(), dead.toStdString());
        // Picks the flop even when a turn card lies on the board, so the line has to be counted on
        // the first three cards.
        f.button("analyzeFlop")->click();
        f.addLine("Bet/Call");
        LineVariant& variant = f.lines.front().LineVariants.front();
        // Player2's range is split into the hands that fold and those that call; the raise gets
        // none, and its row has no weight.
        const char* const ranges[] = {"QQ+,AKs", "99-TT", "JJ,AQs"};
        for (std::size_t i = 0; i < 3; ++i)
            variant.LineActions[i].range->GetRange().FromString(ranges[i]);
        f.child<QDoubleSpinBox>("deadMoney")->setValue(10);
        // The bet's row is found by the address of its action, so the order in which findChildren
        // lists the rows does not matter.
        for (LineActionWidget* row : f.tab.findChildren<LineActionWidget*>())
            if (row->getAction() == &variant.LineActions[0])
                row->getSizeBox()->setValue(6);
        // The ranges were set behind the tab's back, so the same board is handed over again to
        // have every row counted with them.
        f.tab.refreshForBoard(board.toStdString(), dead.toStdString());
        QTRY_VERIFY(figuresShown(f));
        QCOMPARE(f.child<QLabel>("FE_P1")->text(), foldEquity);
        QCOMPARE(f.child<QLabel>("FE_P2")->text(), QString("0.00 %"));
        if (!ev.isEmpty())
            QCOMPARE(f.child<QLabel>("EV_P1")->text(), ev);
    }

    // The rows are counted one after another as they are built and handed the board: a row whose calculation ends
    // at once (an empty call) must not sum the variant up while the raise after it still holds the count it had.
    void aVariantIsSummedUpOnlyOnceEveryRowIsCounted()
    {
        TabFixture f;
        f.player1->GetRange().FromString("AA,KK");
        f.player2->GetRange().FromString("QQ,JJ");
        f.addLine("Bet/Call");
        // Lets the calculations of the new line end first, so that none of them can sum the
        // variant up in the middle of the test.
        QTRY_VERIFY(f.child<QLabel>("FE_P1")->movie() == nullptr);
        LineVariant& variant = f.lines.front().LineVariants.front();
        // Bet, fold, call and raise. The empty call has nothing to calculate and is done at once,
        // while the raise after it still has to be counted.
        const char* const ranges[] = {"AA,KK", "QQ", "", "JJ"};
        for (std::size_t i = 0; i < 4; ++i) {
            variant.LineActions[i].range->GetRange().FromString(ranges[i]);
            // As read from a file, which keeps no weights.
            variant.LineActions[i].effectiveCombinations = 0;
        }
        // A marker that no correct sum gives here. As long as it stands, the variant has not been
        // summed up.
        variant.FE_P1 = 0.25f;

        f.tab.UpdateUI();
        // Still the marker right after the rows are rebuilt. A sum made too early would have
        // replaced it, by 1 if the fold alone had weight.
        QCOMPARE(variant.FE_P1, 0.25f);
        // On this flop QQ and JJ have six combinations each and share no card with the six of AA
        // and KK: 36 of the 72 pairs fold.
        QTRY_COMPARE(f.child<QLabel>("FE_P1")->text(), QString("50.00 %"));
        QCOMPARE(variant.FE_P1, 0.5f);
    }

    // While equities are calculated the results show the busy animation, and a change of the pot
    // in between must not bring up figures too early.
    void resultsWaitForTheRowsCalculations()
    {
        TabFixture f;
        f.player1->GetRange().FromString("AA,KK");
        f.player2->GetRange().FromString("QQ,JJ");
        f.addLine("Bet/Call");
        LineVariant& variant = f.lines.front().LineVariants.front();
        variant.LineActions[0].range->GetRange().FromString("AA,KK");
        variant.LineActions[2].range->GetRange().FromString("QQ,JJ");
        int equityChanges = 0;
        // Connected before the refresh that starts the calculation, so that its end is not missed.
        QObject::connect(&f.tab, &EV_FE_CalculationsTab::EquityChanged, [&equityChanges] { ++equityChanges; });
        f.tab.refreshForBoard("AhKd2c", "");
        QVERIFY(f.child<QLabel>("FE_P1")->movie() != nullptr);
        // The pot changes while the calculation still runs, so the EV has to go on waiting.
        f.child<QDoubleSpinBox>("deadMoney")->setValue(5);
        QVERIFY(f.child<QLabel>("EV_P1")->movie() != nullptr);
        // One signal is awaited. By the time it arrives the animation has to be gone and the
        // figure in place, which the next lines check without waiting.
        QTRY_COMPARE(equityChanges, 1);
        QCOMPARE(f.child<QLabel>("EV_P1")->movie(), static_cast<QMovie*>(nullptr));
        QVERIFY(f.child<QLabel>("EV_P1")->text() != "-");
    }

    // Every EV figure reads on its field whatever the colour coding; the pot changes with the coding already set,
    // as a player changes it after the coding dialog.
    void evFiguresReadWithAnyColourCoding_data()
    {
        QTest::addColumn<bool>("coding");
        QTest::addColumn<QColor>("bands");
        // With coding off the bands' green must have no effect on the figures.
        QTest::addRow("coding off") << false << QColor(0, 128, 0);
        // Black with an alpha of 0 paints nothing. Choosing the text colour by its red, green and
        // blue values alone would take it for a dark background.
        QTest::addRow("bands without colour") << true << QColor(0, 0, 0, 0);
        QTest::addRow("dark bands") << true << QColor(40, 0, 40);
        QTest::addRow("light bands") << true << QColor(255, 255, 160);
    }
    void evFiguresReadWithAnyColourCoding()
    {
        QFETCH(bool, coding);
        QFETCH(QColor, bands);
        TabFixture f;
        // The figures are on show before the coding is set, so the labels already have a look that
        // the new pot has to change.
        showBetFoldFigures(f);
        QTRY_VERIFY(figuresShown(f));
        setEvColors(coding, bands);
        f.child<QDoubleSpinBox>("deadMoney")->setValue(20);
        // Waits again, since the new pot may bring back the animation, and a label with a movie
        // has no text to measure.
        QTRY_VERIFY(figuresShown(f));
        const QList<QLabel*> figures = evFigures(f);
        QCOMPARE(figures.size(), 8); // two overall, two of each reaction
        for (const QLabel* figure : figures) {
            QVERIFY2(!figure->text().isEmpty(), qPrintable(figure->objectName()));
            // Measured on the painted window, so it holds for whatever sets the colours: style
            // sheet, palette or rich text.
            const double contrast = shownContrast(f.tab, figure);
            QVERIFY2(contrast >= leastTextContrast,
                     qPrintable(QString("%1 \"%2\": %3").arg(figure->objectName(), figure->text()).arg(contrast)));
        }
    }

    // Colour coding switched back on shows the bands' colours at once, not at the next change.
    void codingSwitchedOnColoursTheFiguresAtOnce()
    {
        TabFixture f;
        // Off before the figures are first shown, with the blue bands already stored, so the white
        // field below proves that they are ignored.
        setEvColors(false, QColor(0, 0, 255));
        showBetFoldFigures(f);
        QTRY_VERIFY(figuresShown(f));
        QCOMPARE(shownBackground(f.tab, f.child<QLabel>("EV_P1")), QColor(Qt::white));
        setEvColors(true, QColor(0, 0, 255));
        // The one call between the new setting and the check. Neither the pot nor a range changes,
        // so the colours have to come from here.
        f.tab.refreshEvColors();
        for (const QLabel* figure : evFigures(f)) {
            QCOMPARE(shownBackground(f.tab, figure), QColor(0, 0, 255));
            QVERIFY(shownContrast(f.tab, figure) >= leastTextContrast);
        }
    }

    // The line and variant boxes show every name whole, also a name that comes once the tab is on the screen, and
    // nothing of the tab is squeezed below its font, at a small and a large font.
    void lineAndVariantNamesShowWhole_data() { addFontRows(); }
    void lineAndVariantNamesShowWhole()
    {
        QFETCH(int, points);
        // Set before the tab is built, so that its widgets get their first sizes from the font
        // under test.
        const ApplicationFont font(points);
        TabFixture f;
        for (const char* name : {"Check/Raise", "Raise/Fold", "7-Bet/Ship"})
            f.addLine(name);
        f.tab.resize(1000, 600);
        f.tab.show();
        // The window has to be on the screen before the next name arrives, as a box may size
        // itself differently once it is shown.
        QVERIFY(QTest::qWaitForWindowExposed(&f.tab));
        // Longer than the names before it, so the variant box has to grow while it is visible.
        f.createVariant("Hero Raise/Fold, thin value");
        // Once the row has laid out the new name: under a loaded sanitizer build that took more passes of the events
        // than 50 ms held, and the buttons still stood where they were.
        QStringList misfits;
        // The condition is evaluated again on each try and stores its result, so a failure reports
        // the misfits of the last try.
        QTRY_VERIFY2((misfits = textMisfits(f.tab)).isEmpty(), qPrintable(misfits.join('\n')));
        for (const char* name : {"selectedLine", "selectedVariant"}) {
            QComboBox* names = f.box(name);
            for (int i = 0; i < names->count(); ++i) {
                // A box of its own with this one name, beside the box, measures what the name needs.
                QComboBox probe(names->parentWidget());
                probe.addItem(names->itemText(i));
                // The box must be at least as wide as a box made for this one name would like to
                // be, which includes the arrow and the frame.
                QVERIFY2(names->width() >= probe.sizeHint().width(), qPrintable(QString("%1: %2 < %3")
                                                                                    .arg(names->itemText(i))
                                                                                    .arg(names->width())
                                                                                    .arg(probe.sizeHint().width())));
            }
        }
    }

    void plotWindowsCloseWithTheirVariants()
    {
        TabFixture f;
        f.addLine("Bet/Call");
        f.createVariant("Second");
        // Opens a plot window for a row of the dialog's list: row 0 stands for all variants, and
        // the variants follow in their order. The script acts inside the dialog, as it has to
        // select a row before accepting.
        const auto plot = [&f](int variantRow) {
            Prompter::Script script;
            script.act([variantRow](QDialog* dialog) {
                auto* variants = dialog->findChild<QListWidget*>("variantList");
                variants->setCurrentRow(variantRow);
                dialog->accept();
                return QVariant();
            });
            f.button("plotButton")->click();
        };
        plot(0); // "All Variants"
        QCOMPARE(f.tab.plotWindows().size(), 1);
        // The window of all variants draws one series for each of the two.
        QCOMPARE(f.tab.plotWindows().front()->series().size(), 2);
        plot(1); // "Main Variant"
        plot(2); // "Second"
        QCOMPARE(f.tab.plotWindows().size(), 3);

        // Deleting "Second" closes the windows that plot it and leaves the one of "Main Variant" alone.
        {
            Prompter::Script script;
            script.answer(QMessageBox::Yes);
            // Creating "Second" selected it, so it is the one deleted. The window of all variants
            // goes too, since it plots "Second" as well.
            f.button("deleteVariantButton")->click();
        }
        QCOMPARE(f.tab.plotWindows().size(), 1);
        // The window left is the one of "Main Variant", with its single series.
        QCOMPARE(f.tab.plotWindows().front()->series().size(), 1);

        std::list<Line> other;
        // With another list none of the plotted variants belongs to the tab any more, so the last
        // window has to close as well.
        f.tab.setLines(&other);
        QVERIFY(f.tab.plotWindows().isEmpty());
    }
};

// Supplies main() with an application object, which widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(CalculationsTabTest)
#include "CalculationsTabTest.moc"
