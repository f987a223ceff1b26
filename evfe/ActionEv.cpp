// The EV of one reaction for both players, with its HTML explanation.
#include "evfe/LineAction.h"

#include "common/Formatting.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>

namespace {

// A rake together with the pot it was taken from. The base plays no part in the EV once the amount
// is known; it is kept for the rake line of the explanation.
struct Rake
{
    float base = 0.0f;
    float amount = 0.0f;
};

// What one player wins at showdown (gain) and what he puts in from here on (loss).
struct ShowdownStake
{
    // Already net of the rake, because the winner pays it out of the pot. The loss carries no
    // rake.
    float gain = 0.0f;
    float loss = 0.0f;
};

std::string pct(float fraction)
{
    return toPercentString(fraction).toStdString();
}

// The stake is won with the player's equity and lost with the rest. With an equity of 0.6, a gain
// of 18 and a loss of 6 the EV is 10.8 - 2.4 = 8.4.
float evAtShowdown(float equity, const ShowdownStake& stake)
{
    return equity * stake.gain - (1.0f - equity) * stake.loss;
}

// Reads the money, rake and equities of one action and writes EV_P1, EV_P2 and, if asked, the
// explanation back into it. It holds the action by reference, and its stream is never emptied, so
// one object serves one compute call.
class ActionEvCalculator
{
public:
    // Without `explain` only the numbers are computed: series of many points need no text per point.
    ActionEvCalculator(LineAction& action, bool explain) : a(action)
    {
        // The stream exists only when a text is wanted, and the writing methods test it before
        // they use it. The classic locale keeps a point as decimal separator whatever the
        // program's global locale is.
        if (explain) {
            stream.emplace();
            stream->imbue(std::locale::classic());
            *stream << std::fixed;
        }
    }

    void compute()
    {
        // Each case supplies only the amounts its line of play needs. The first argument of
        // showdownWithBets is the final pot, which is the rake's base; the second is the bet both
        // players end up with on the street.
        switch (a.action) {
        case ActionType::Call:
            showdownWithBets(2.0f * a.previousMoney + a.deadmoney - a.player1sLastInvestmentBeforeAction -
                                 a.player2sLastInvestmentBeforeAction,
                             a.previousMoney);
            break;
        case ActionType::BetCall:
            showdownWithBets(2.0f * a.size + a.deadmoney - a.player1sLastInvestmentBeforeAction -
                                 a.player2sLastInvestmentBeforeAction,
                             a.size);
            break;
        // The previous money cancels out in this sum, which leaves twice the size plus the dead
        // money less both last investments, as for a called bet.
        case ActionType::RaiseCall:
            showdownWithBets(a.deadmoney + a.previousMoney + a.size - a.player1sLastInvestmentBeforeAction -
                                 a.player2sLastInvestmentBeforeAction + a.size - a.previousMoney,
                             a.size);
            break;
        case ActionType::BetRaiseCall:
            showdownAfterCheckRaise();
            break;
        case ActionType::RaiseShipCall:
            showdownAllIn();
            break;
        case ActionType::CheckBehind:
            checkBehind();
            break;
        // The first actor bet and the other player folds. The bet nobody called is neither won nor
        // raked, so the pot is the dead money alone.
        case ActionType::Fold:
            foldWonBy(true, a.deadmoney, 0.0f);
            break;
        case ActionType::BetFold:
            foldWonBy(false, a.deadmoney, 0.0f);
            break;
        // The first actor checked, the other bet the size and now folds to a raise. The winner
        // takes that bet with the dead money, and the loser is down by it.
        case ActionType::BetRaiseFold:
            foldWonBy(true, a.size + a.deadmoney, -a.size);
            break;
        // The first actor folds his bet to a raise. What he had in before the bet is taken off on
        // both sides: with dead money 10, a bet of 6 and a last investment of 2 the pot is 14 and
        // the loser's EV is -4.
        case ActionType::RaiseFold: {
            const float firstActorsLast = firstActorsLastInvestment();
            foldWonBy(false, a.deadmoney + a.previousMoney - firstActorsLast, -(a.previousMoney - firstActorsLast));
            break;
        }
        // Here the raiser folds to the all-in, so his last investment is the one to take off. With
        // a size of 20, dead money 10 and a last investment of 5 the winner's pot is 25 and the
        // loser's EV is -15.
        case ActionType::RaiseShipFold: {
            const float othersLast = otherPlayersLastInvestment();
            foldWonBy(true, a.size + a.deadmoney - othersLast, -(a.size - othersLast));
            break;
        }
        default:
            // First actions carry no EV of their own; unknown codes are left alone too.
            return;
        }
        // Only reactions get here, as the default case returns before it. Without a stream the
        // action keeps the explanation it had.
        if (stream)
            a.explanation = stream->str();
    }

private:
    // A rake percentage that is not a number (a damaged file) would turn every EV into one; it takes no rake.
    Rake rakeFor(float base) const
    {
        // The cap works on the amount, not on the rate: a rate of 0.05 on a pot of 40 gives 2,
        // which a cap of 1.5 cuts to 1.5.
        const float rate = std::isfinite(a.rakePercentage) ? a.rakePercentage : 0.0f;
        Rake rake{base, rate * base};
        if (rake.amount > a.rakeCap)
            rake.amount = a.rakeCap;
        return rake;
    }

    float rakeRate() const { return std::isfinite(a.rakePercentage) ? a.rakePercentage : 0.0f; }

    // Decides about the text only. A rake at or below this limit is left out of the explanation
    // but still taken off the EV.
    static bool isRakeShown(const Rake& rake) { return rake.amount > 0.001f; }

    // Needs the stream to exist. It leaves the precision at three digits even when it writes no
    // line, so callers that want two set it afterwards.
    void writeRakeLine(const Rake& rake)
    {
        std::ostringstream& text = *stream;
        text << std::setprecision(3);
        if (isRakeShown(rake)) {
            text << "<b>Rake:</b> (" << rake.base << " [Final Pot] * " << rakeRate() << " [Rake%]) "
                 << "capped at " << a.rakeCap << " = " << rake.amount << "<br/><br/>";
        }
    }

    float firstActorsLastInvestment() const
    {
        return a.player1FirstToAct ? a.player1sLastInvestmentBeforeAction : a.player2sLastInvestmentBeforeAction;
    }

    float otherPlayersLastInvestment() const
    {
        return a.player1FirstToAct ? a.player2sLastInvestmentBeforeAction : a.player1sLastInvestmentBeforeAction;
    }

    // Both players put the same bet in, less what each had in front of him already.
    void showdownWithBets(float base, float bet)
    {
        // Each player gains the dead money plus what the other still adds. With dead money 10, a
        // bet of 8, last investments of 2 and 0 and no rake, Player1 gains 18 or loses 6, and
        // Player2 gains 16 or loses 8.
        const Rake rake = rakeFor(base);
        const float last1 = a.player1sLastInvestmentBeforeAction;
        const float last2 = a.player2sLastInvestmentBeforeAction;
        const ShowdownStake player1{a.deadmoney + (bet - last2) - rake.amount, bet - last1};
        const ShowdownStake player2{a.deadmoney + (bet - last1) - rake.amount, bet - last2};
        writeShowdown(rake, player1, player2);
    }

    // The raise goes to the size of the first action; the last investments do not count here.
    void showdownAfterCheckRaise()
    {
        const Rake rake = rakeFor(a.deadmoney + 2.0f * a.previousMoney);
        const ShowdownStake stake{a.deadmoney + a.previousMoney - rake.amount, a.previousMoney};
        writeShowdown(rake, stake, stake);
    }

    // The formula weighs a loss with one minus the player's own equity, while the text prints the
    // opponent's equity there. The two agree as long as the equities add up to one, and then both
    // EVs together make the dead money less the rake.
    void writeShowdown(const Rake& rake, const ShowdownStake& player1, const ShowdownStake& player2)
    {
        a.EV_P1 = evAtShowdown(a.equityP1, player1);
        a.EV_P2 = evAtShowdown(a.equityP2, player2);
        if (!stream)
            return;
        std::ostringstream& text = *stream;
        writeRakeLine(rake);
        text << std::setprecision(2);
        text << "<b>Player1 EV:</b> " << player1.gain << " [Gain Player1] * " << pct(a.equityP1)
             << " [Equity Player1] - " << player1.loss << " [Loss Player1] * " << pct(a.equityP2)
             << " [Equity Player2] = " << a.EV_P1 << "<br/><br/>"
             << "<b>Player2 EV:</b> " << player2.gain << " [Gain Player2] * " << pct(a.equityP2)
             << " [Equity Player2] - " << player2.loss << " [Loss Player2] * " << pct(a.equityP1)
             << " [Equity Player1] = " << a.EV_P2 << "<br/>";
    }

    // Both go all in: each ends with the smaller of the two totals on the street.
    void showdownAllIn()
    {
        const float stack1 = a.player1sEffectiveStackSizeBeforeAction;
        const float stack2 = a.player2sEffectiveStackSizeBeforeAction;
        const float last1 = a.player1sLastInvestmentBeforeAction;
        const float last2 = a.player2sLastInvestmentBeforeAction;
        float added1 = 0.0f;
        float added2 = 0.0f;
        // Stack plus last investment is a player's total for the street, and the smaller total
        // limits both. With stacks of 50 and 40 and last investments of 0 and 5 the totals are 50
        // and 45, so Player1 adds 45 and Player2 adds 40. At equal totals both branches give the
        // same amounts.
        if (a.player1FirstToAct) {
            if (stack1 <= stack2 + last2 - last1) {
                added1 = stack1;
                added2 = stack1 + last1 - last2;
            } else {
                added1 = stack2 + last2 - last1;
                added2 = stack2;
            }
        } else {
            if (stack2 <= stack1 + last1 - last2) {
                added2 = stack2;
                added1 = stack2 + last2 - last1;
            } else {
                added1 = stack1;
                added2 = stack1 + last1 - last2;
            }
        }
        const Rake rake = rakeFor(a.deadmoney + added1 + added2);
        const ShowdownStake player1{a.deadmoney + added2 - rake.amount, added1};
        const ShowdownStake player2{a.deadmoney + added1 - rake.amount, added2};
        a.EV_P1 = evAtShowdown(a.equityP1, player1);
        a.EV_P2 = evAtShowdown(a.equityP2, player2);
        if (!stream)
            return;
        std::ostringstream& text = *stream;
        writeRakeLine(rake);
        text << "<b>EV Player1:</b> " << player1.gain << " [Gain Player1] * " << pct(a.equityP1)
             << " [Equity Player 1] - " << added1 << " [Additional Investment] * " << pct(a.equityP2)
             << " [Equity Player 2] = " << a.EV_P1 << "<br/><br/>"
             << "<b>EV Player2:</b> " << player2.gain << " [Gain Player2] * " << pct(a.equityP2)
             << " [Equity Player 2] - " << added2 << " [Additional Investment] * " << pct(a.equityP1)
             << " [Equity Player 1] = " << a.EV_P2 << "<br/><br/>";
    }

    // No more money goes in, so neither player has a loss to weigh and each EV is his share of the
    // raked pot.
    void checkBehind()
    {
        const Rake rake = rakeFor(a.deadmoney);
        const float pot = a.deadmoney - rake.amount;
        a.EV_P1 = pot * a.equityP1;
        a.EV_P2 = a.equityP2 * pot;
        if (!stream)
            return;
        std::ostringstream& text = *stream;
        writeRakeLine(rake);
        text << std::setprecision(2);
        text << "<b>Player1 EV:</b> " << pot << " [Gain Player1] * " << pct(a.equityP1)
             << " [Equity Player1] = " << a.EV_P1 << "<br/><br/>"
             << "<b>Player2 EV:</b> " << pot << " [Gain Player2] * " << pct(a.equityP2)
             << " [Equity Player2] = " << a.EV_P2 << "<br/>";
    }

    // One player takes the pot without showdown; the other has lost what he put in during the line.
    void foldWonBy(bool firstActorWins, float pot, float losersEv)
    {
        const Rake rake = rakeFor(pot);
        const float winnersEv = pot - rake.amount;
        // True when both flags agree: either the first actor wins and is Player1, or the second
        // wins and Player1 is second.
        const bool player1Wins = firstActorWins == a.player1FirstToAct;
        a.EV_P1 = player1Wins ? winnersEv : losersEv;
        a.EV_P2 = player1Wins ? losersEv : winnersEv;
        if (!stream)
            return;
        std::ostringstream& text = *stream;
        writeRakeLine(rake);
        text << std::setprecision(2);
        text << "<b>Player1 EV:</b> ";
        if (player1Wins) {
            writeWinnersPart(rake, pot, winnersEv);
            text << "<br/><br/><b>Player2 EV:</b> ";
            writeLosersPart(losersEv, "Player2's Bet Size");
        } else {
            writeLosersPart(losersEv, "Player1's Bet Size");
            text << "<br/><br/><b>Player2 EV:</b> ";
            writeWinnersPart(rake, pot, winnersEv);
        }
    }

    void writeWinnersPart(const Rake& rake, float pot, float winnersEv)
    {
        std::ostringstream& text = *stream;
        const bool wonDeadMoney = a.action == ActionType::Fold || a.action == ActionType::BetFold;
        text << pot << (wonDeadMoney ? " [Deadmoney]" : " [Pot]");
        if (isRakeShown(rake))
            text << " - " << rake.amount << " [Rake] = " << winnersEv;
    }

    // The cases match the amounts compute passes in: a fold without money put in shows a plain 0,
    // a folded bet names the bettor, and the raise lines show the additional investment.
    void writeLosersPart(float losersEv, const char* betSizeLabel)
    {
        std::ostringstream& text = *stream;
        switch (a.action) {
        case ActionType::Fold:
        case ActionType::BetFold:
            text << "0";
            break;
        case ActionType::BetRaiseFold:
            text << losersEv << " [" << betSizeLabel << "] ";
            break;
        default:
            text << losersEv << " [Last Additional Investment] ";
            break;
        }
    }

    LineAction& a;
    std::optional<std::ostringstream> stream;
};

} // namespace

void LineAction::computeEV()
{
    ActionEvCalculator(*this, true).compute();
}

void LineAction::computeEVValues()
{
    ActionEvCalculator(*this, false).compute();
}
