/*
 * Builds pictures of the EV/FE dialogs, of a graph with two curves and of the calculations tab
 * with results. The poker data behind the graph and the tab sits in function-local statics,
 * because the widgets are handed references and pointers to it and outlive the function that built
 * them. The two tab scenes share one builder and differ in the stored settings, which have to be
 * in place before the tab is constructed.
 */
#include "screenshots/Scene.h"
#include "screenshots/TabPage.h"

#include "evfe/LineTemplates.h"
#include "Range/tree/Tree.h"
#include "Range/tree/TreeRangeNode.h"
#include "calculation/ThreadPool.h"
#include "evfe/LineCommands.h"
#include "evfe/widgets/EV_FE_CalculationsColorCodingDialog.h"
#include "evfe/widgets/EV_FE_CalculationsTab.h"
#include "evfe/widgets/GraphData.h"
#include "evfe/widgets/GraphForm.h"
#include "evfe/widgets/PlotInputDialog.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

namespace {

// A flop bet of 6 into 10 with 100 behind; Player2 calls at 40 % or folds, equal parts.
LineVariant& betVariant(const char* name, float equityP1)
{
    // Each call adds a variant that lives until the program ends. The vector holds pointers, so a
    // reference returned earlier stays valid when a later call makes the vector grow.
    static std::vector<std::unique_ptr<LineVariant>> variants;
    variants.push_back(std::make_unique<LineVariant>(makeBaseLineVariant(ActionSequence::BetCall, "Player1", name)));
    LineVariant& variant = *variants.back();
    variant.deadmoney = 10.0f;
    variant.player1sEffectiveStackSize = variant.player2sEffectiveStackSize = 100.0f;
    // Every action is first filled in as an answer to the bet of 6; the opening bet is corrected
    // after the loop. Equities add up to one, so 0.4 for Player1 leaves 0.6 for Player2. Calls and
    // folds get 50 combinations each, which makes them equally frequent, and other actions get
    // none.
    for (LineAction& action : variant.LineActions) {
        action.deadmoney = 10.0f;
        action.previousMoney = 6.0f;
        action.player1sEffectiveStackSizeBeforeAction = action.player2sEffectiveStackSizeBeforeAction = 100.0f;
        action.equityP1 = equityP1;
        action.equityP2 = 1.0f - equityP1;
        action.effectiveCombinations =
            action.action == ActionType::Call || action.action == ActionType::Fold ? 50.0f : 0.0f;
        if (action.needsOwnSize)
            action.size = 18.0f;
    }
    // This must follow the loop, which gave the first action 6 as money before it and, if it needs
    // its own size, 18. The opening bet is 6 with nothing bet before it.
    variant.LineActions[0].size = 6.0f;
    variant.LineActions[0].previousMoney = 0.0f;
    return variant;
}

VQ_SCENE(evfe_color_coding_dialog)
{
    auto* dialog = new EV_FE_CalculationsColorCodingDialog;
    // A click also emits clicked(), which setChecked() would not, so the dialog reacts as it does
    // to a user.
    dialog->findChild<QRadioButton*>("enableFourBorders")->click();
    return dialog;
}

VQ_SCENE(evfe_plot_input_dialog)
{
    auto* dialog = new PlotInputDialog(nullptr, true);
    dialog->setXAxisVariables(
        {"Deadmoney", "Effective Stacksize Player1", "Effective Stacksize Player2", "Player1 bets: Size"});
    dialog->setYAxisVariables({"Player1 bets:EV Player 1", "Player1 bets:EV Player 2", "Player2 calls:EV Player 1",
                               "Player2 calls:EV Player 2", "Overall EV Player1", "Overall EV Player2"});
    dialog->setVariants({"All Variants", "Main Variant", "Smaller Bet"});
    dialog->setIterateTo(10.0f);
    return dialog;
}

VQ_SCENE(evfe_graph_two_curves)
{
    auto* form = new GraphForm;
    form->setXAxisLabel("Deadmoney");
    form->setYAxisLabel("Overall EV Player1");
    // Both curves get the same numbers and differ only in Player1's equity, 0.4 against 0.6. The
    // titles below follow the order in which the curves are added.
    form->addGraphData(new GraphData(betVariant("Main Variant", 0.4f), 0, 10, 0.0f, 30.0f, 1.0f));
    form->addGraphData(new GraphData(betVariant("Stronger Range", 0.6f), 0, 10, 0.0f, 30.0f, 1.0f));
    form->setVariantTitle({"Main Variant", "Stronger Range"});
    return form;
}

// A flop "Bet/Call" line of Player1: a value-heavy range bets 6 into 10, Player2 folds the weak part, calls with
// pairs and draws and raises sets; the rows calculate their equities on the thread pool before the picture.
QWidget* calculationsTab()
{
    static ThreadPool pool;
    // Keeps both trees and the lines of one tab together. The tab receives pointers into them, so
    // each scenario is allocated separately and kept, and building another tab does not move it.
    struct Scenario
    {
        Range::Tree player1Tree, player2Tree;
        std::list<Line> lines;
    };
    static std::vector<std::unique_ptr<Scenario>> scenarios;
    scenarios.push_back(std::make_unique<Scenario>());
    Range::Tree& player1Tree = scenarios.back()->player1Tree;
    Range::Tree& player2Tree = scenarios.back()->player2Tree;
    std::list<Line>& lines = scenarios.back()->lines;
    const char* const player1Range = "AA,KK,QQ,AK,AQs,KQs,JTs,T9s,98s";
    const char* const player2Range = "TT-22,AJ,KJs,QJs,JTs";
    Range::TreeRangeNode* player1 = player1Tree.AddRange(0xFFFFFFFF, "Full Range", false, RangeColor{}, 0);
    Range::TreeRangeNode* player2 = player2Tree.AddRange(0xFFFFFFFF, "Full Range", false, RangeColor{}, 0);
    player1->GetRange().FromString(player1Range);
    player2->GetRange().FromString(player2Range);

    Line& line = addLineVariant(lines, "Bet/Call", Street::Flop, "Player1");
    LineVariant& variant = line.LineVariants.front();
    variant.deadmoney = 10.0f;
    variant.player1sEffectiveStackSize = variant.player2sEffectiveStackSize = 100.0f;
    variant.getTopRange(true).FromString(player1Range);
    variant.getTopRange(false).FromString(player2Range);
    // Indexed like the line's actions. The last three entries divide player2Range without gap or
    // overlap: TT-22, for example, becomes TT, 99-33 and 22. Keep that split when changing either
    // range.
    const char* const actionRanges[] = {player1Range, "99-33,QJs", "TT,AJ,KJs,JTs", "22"};
    // The bound of 4 is the length of actionRanges, and the other one covers a line with fewer
    // actions. Where an own size is needed, the first action gets 6 and later ones 20.
    for (std::size_t i = 0; i < variant.LineActions.size() && i < 4; ++i) {
        variant.LineActions[i].range->GetRange().FromString(actionRanges[i]);
        if (variant.LineActions[i].needsOwnSize)
            variant.LineActions[i].size = i == 0 ? 6.0f : 20.0f;
    }

    auto* tab = new EV_FE_CalculationsTab;
    // The pool, ranges and lines are handed over before the refresh, so the tab has its inputs
    // when the board arrives.
    tab->setThreadPool(&pool);
    tab->setPlayer1Range(player1);
    tab->setPlayer2Range(player2);
    tab->setLines(&lines);
    tab->refreshForBoard("Ah7d2c", "");
    tab->findChild<QPushButton*>("analyzeFlop")->click();
    tab->findChild<QDoubleSpinBox*>("rakePercentage")->setValue(5);
    tab->findChild<QDoubleSpinBox*>("rakeCap")->setValue(3);
    sizeAsTabPage(*tab);
    tab->show();
    // Waiting this way keeps processing events, so results from the worker threads can reach the
    // labels. A filled EV_P1 label counts as finished. After 5 s the tab is returned anyway, with
    // a warning in the log.
    if (!QTest::qWaitFor([tab] { return !tab->findChild<QLabel*>("EV_P1")->text().isEmpty(); }, 5000))
        qWarning("The EV/FE tab showed no results within 5 s");
    return tab;
}

} // namespace

VQ_SCENE(evfe_calculations_tab)
{
    // Removing the group key drops every colour setting below it, so values left by an earlier run
    // cannot change this picture.
    QSettings("Morvath", "Velmarquint").remove("EV_Colors");
    return calculationsTab();
}

// The same with the colour coding off and the single reactions' EVs on show: every figure on its plain field.
VQ_SCENE(evfe_calculations_tab_coding_off)
{
    QSettings settings("Morvath", "Velmarquint");
    settings.setValue("EV_Colors/colorCoding", false);
    settings.setValue("optionmenu/EV_FE_ShowEVOfSingleReactions", true);
    settings.sync();
    QWidget* tab = calculationsTab();
    // The keys go only after the tab is built and its wait is over, so that later scenes do not
    // inherit them.
    settings.remove("EV_Colors");
    settings.remove("optionmenu/EV_FE_ShowEVOfSingleReactions");
    return tab;
}
