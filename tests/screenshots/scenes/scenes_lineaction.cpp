/*
 * Shows the action rows of one betting line with finished equities. A shared helper fills a line
 * variant with ranges and bet sizes, creates one row widget per action, feeds the rows their
 * inputs and runs the event loop until the calculations they started have ended or time runs out.
 * The scenes differ in the option for single reactions and in the text typed into the rows
 * afterwards. Ranges, variants and the thread pool are static, since the returned widgets go on
 * using them.
 */
#include "screenshots/Scene.h"
#include "screenshots/TabPage.h"

#include "calculation/ThreadPool.h"
#include "evfe/LineTemplates.h"
#include "evfe/widgets/LineActionWidget.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/Options.h"

#include "Range/text/RangeTextManipulator.h"
#include "Range/tree/Tree.h"
#include "Range/tree/TreeRangeNode.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

const std::string flop = "Kd7c2h";

void setRange(Range::HandRange& range, const std::string& text)
{
    HandRangeStringManipulator(&range).SetChecked(text);
}

// The rows of a flop "Bet/Call" line: Player1 bets 6 into 10, Player2 folds, calls or raises to 18. The rows' equities
// come from a real pool; the scene waits for them.
QWidget* betCallRows(bool showEvs)
{
    // A program-wide option that outlasts the scene, so every call sets it anew and no scene
    // depends on which one ran before.
    Options::setFlag("EV_FE_ShowEVOfSingleReactions", showEvs);
    static ThreadPool pool;
    // The rows hold pointers to actions inside a variant. Keeping each variant behind a unique_ptr
    // leaves its address unchanged when a later scene makes this vector grow.
    static std::vector<std::unique_ptr<LineVariant>> variants;
    static Range::Tree player1Ranges;
    static Range::Tree player2Ranges;
    // The trees are static too, so they are filled on the first call only; a second scene would
    // otherwise add the same ranges again.
    if (player1Ranges.GetNodeCount() == 0) {
        setRange(player1Ranges.AddRange(0xFFFFFFFF, "Full Range", false, RangeColor(), 0)->GetRange(),
                 "22+,A2s+,KTs+,QTs+,JTs,T9s,98s,ATo+,KJo+");
        setRange(player1Ranges.AddRange(0, "Value", false, RangeColor(230, 60, 60, 150, 20, 20), 0)->GetRange(),
                 "KK,77,22,AK,KQ,KJs");
        setRange(player2Ranges.AddRange(0xFFFFFFFF, "Full Range", false, RangeColor(), 0)->GetRange(),
                 "22+,A2s+,K9s+,Q9s+,J9s+,T8s+,98s,87s,ATo+,KTo+,QJo");
    }
    variants.push_back(
        std::make_unique<LineVariant>(makeBaseLineVariant(ActionSequence::BetCall, "Player1", "Main Variant")));
    LineVariant& variant = *variants.back();
    variant.getTopRange(true) = player1Ranges.GetRange(0);
    variant.getTopRange(false) = player2Ranges.GetRange(0);
    auto& actions = variant.LineActions;
    // The actions come in the order bet, fold, call, raise, and the indexes 0 to 3 here rely on
    // it.
    actions[0].range->GetRange() = player1Ranges.GetRange(0);
    actions[0].size = 6.0f;
    setRange(actions[1].range->GetRange(), "22-66,A2s-A9s,QTs,JTs,T9s,98s,87s,Q9s,J9s,T8s");
    setRange(actions[2].range->GetRange(), "88-QQ,AT+,KTo+,K9s+,QJo");
    setRange(actions[3].range->GetRange(), "KK,77,22");
    actions[3].size = 18.0f;

    auto* window = new QWidget;
    // As wide as the tab that holds the rows.
    window->resize(tabPageSize().width(), 260);
    auto* layout = new QVBoxLayout(window);
    std::vector<LineActionWidget*> rows;
    // Counts calculations started but not yet finished. The lambdas below capture this local by
    // reference, so they must be disconnected before the function returns.
    int pending = 0;
    for (LineAction& action : actions) {
        auto* row = new LineActionWidget(action.firstToAct ? "Player1" : "Player2",
                                         action.firstToAct ? player1Ranges.GetNode(0) : player2Ranges.GetNode(0), 10.0f,
                                         100.0f, 100.0f, 5.0f, 3.0f, &action, &pool, true, window);
        // Connected before the rows receive any input, so that no start or finish goes uncounted.
        QObject::connect(row, &LineActionWidget::EquityCalculationStarted, window, [&pending] { ++pending; });
        QObject::connect(row, &LineActionWidget::EquityCalculationFinished, window, [&pending] { --pending; });
        layout->addWidget(row);
        rows.push_back(row);
    }
    layout->addStretch(1);
    // Starts at 1 because the bet itself answers nothing. The 6.0 repeats the size set on
    // actions[0], and the two must change together.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        rows[i]->UpdatePreviousMoney(6.0);
        rows[i]->UpdateOtherRange(actions[0].range->GetRange());
    }
    for (LineActionWidget* row : rows)
        row->UpdateBoardConstraints(flop, "");
    window->show();
    for (LineActionWidget* row : rows)
        if (row->hasResultPanel())
            row->updateShowEVOfSingleReactions();
    // Signals from the pool's work can only be handled here while events are processed, so a plain
    // sleep would not do. After 20 seconds the window is returned as it stands, even with
    // calculations pending.
    const QDeadlineTimer deadline(20000);
    while (pending > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Drops the connections that refer to pending, which stops existing on return while the rows
    // live on.
    for (LineActionWidget* row : rows)
        QObject::disconnect(row, nullptr, window, nullptr);
    return window;
}

} // namespace

VQ_SCENE(evfe_action_rows)
{
    return betCallRows(true);
}

VQ_SCENE(evfe_action_rows_equities_only)
{
    return betCallRows(false);
}

// Hands typed into the fold that Player2 cannot hold on this line, and a hand the call cannot take: each field names
// on itself what it left out.
VQ_SCENE(evfe_action_rows_left_out)
{
    QWidget* window = betCallRows(false);
    // Qt lists direct children in the order they were added, so these indexes match those of the
    // actions.
    const auto rows = window->findChildren<LineActionWidget*>();
    // A null entry leaves its row as it was: the bet and the raise keep their ranges, while the
    // fold and the call get new text.
    const char* typed[] = {nullptr, "AA,QQ,77,ZZ", "KK,99", nullptr};
    for (int i = 0; i < rows.size() && i < 4; ++i) {
        if (!typed[i])
            continue;
        rows[i]->getRangeLine()->setText(typed[i]);
        rows[i]->getRangeLine()->validateRange();
    }
    return window;
}
