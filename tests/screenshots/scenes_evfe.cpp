/*
 * Shows the colour coding dialog, the plot input dialog and a graph with two curves. The dialogs
 * are filled with fixed choices and names, while the graph draws on line variants that betVariant
 * builds. The two variants differ only in name and in the equity of Player1, which sets the curves
 * apart.
 */
#include "Scene.h"

#include "evfe/LineTemplates.h"
#include "evfe/widgets/EV_FE_CalculationsColorCodingDialog.h"
#include "evfe/widgets/GraphData.h"
#include "evfe/widgets/GraphForm.h"
#include "evfe/widgets/PlotInputDialog.h"

#include <QRadioButton>

namespace {

// A flop bet of 6 into 10 with 100 behind; Player2 calls at 40 % or folds, equal parts.
LineVariant& betVariant(const char* name, float equityP1)
{
    // Keeps each variant until the program ends, since the graph data is built from a reference to
    // it. The unique_ptr matters: when the vector grows only the pointers move, so references
    // handed out earlier stay valid.
    static std::vector<std::unique_ptr<LineVariant>> variants;
    variants.push_back(std::make_unique<LineVariant>(makeBaseLineVariant(ActionSequence::BetCall, "Player1", name)));
    LineVariant& variant = *variants.back();
    variant.deadmoney = 10.0f;
    variant.player1sEffectiveStackSize = variant.player2sEffectiveStackSize = 100.0f;
    // Gives every action the state after the bet; the first action, the bet itself, is put right
    // after the loop.
    for (LineAction& action : variant.LineActions) {
        action.deadmoney = 10.0f;
        action.previousMoney = 6.0f;
        action.player1sEffectiveStackSizeBeforeAction = action.player2sEffectiveStackSizeBeforeAction = 100.0f;
        action.equityP1 = equityP1;
        // The equities add up to 1: 0.4 for Player1 leaves 0.6 for Player2.
        action.equityP2 = 1.0f - equityP1;
        // Call and fold get 50 combinations each, hence the equal parts; other actions get 0.
        action.rangeCombinations = action.action == ActionType::Call || action.action == ActionType::Fold ? 50 : 0;
        if (action.needsOwnSize)
            action.size = 18.0f;
    }
    // Must follow the loop, which has set previousMoney to 6 here as well and may have set the
    // size to 18. Nothing has been bet before the first action, so it starts from 0.
    variant.LineActions[0].size = 6.0f;
    variant.LineActions[0].previousMoney = 0.0f;
    return variant;
}

} // namespace

VQ_SCENE(evfe_color_coding_dialog)
{
    auto* dialog = new EV_FE_CalculationsColorCodingDialog;
    // click() emits `clicked` as a user's press does, whereas setChecked would not.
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
    form->addGraphData(new GraphData(betVariant("Main Variant", 0.4f), 0, 10, 0.0f, 30.0f, 1.0f));
    form->addGraphData(new GraphData(betVariant("Stronger Range", 0.6f), 0, 10, 0.0f, 30.0f, 1.0f));
    // The titles stand in the order in which the curves were added.
    form->setVariantTitle({"Main Variant", "Stronger Range"});
    return form;
}
