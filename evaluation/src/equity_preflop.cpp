// Preflop equity, class by class.
//
// All boards, no dead cards: a pair of class tokens is one lookup in the class-pair table. A single
// combination against a class needs no boards either: renaming suits maps a class onto itself and any of its
// combinations onto any other, so each combination of class a holds exactly 1/|a| of the table entry. Only
// combination against combination is enumerated, over all boards.
//
// Dead cards: the boards without them are all boards less the boards holding one, and a class token's hands
// without them are the class less its hands holding one. So each class token counts as the whole class with
// those hands taken away as combinations of weight -1, the all-board part is computed as above, and only the
// boards holding a dead card are left: 249,900 for one dead card against 2,349,060 without it. For one dead
// card, those come from tables too: class against class from the dead-card table, a single combination against a
// class from the dead-suit table; only combinations against each other are played. For two or three, the boards
// holding any are those holding each one (the same, a class's hand holding another dead card counting as a
// combination taken away), less those holding each two, plus those holding all three (played: 19,600 and 1,176
// boards). Each class's count against the side-2 classes is kept for the requests after it with the same dead
// cards (class_tallies.h), so only classes and opponents no earlier request counted are played; once a second
// request counts against the same opponents, the boards holding several dead cards are played for every hand and
// kept. Pairs of single combinations are played every time. With many dead cards, where the boards without
// them are the fewer, those are enumerated directly instead.
// Enumerations play one board per suit-renaming class that the hands and dead cards allow.

#include "boards.h"
#include "cancel.h"
#include "cards_internal.h"
#include "class_pair_shares.h"
#include "class_tallies.h"
#include "equity_internal.h"
#include "equity_memo.h"
#include "hand_class.h"
#include "range_text.h"
#include "showdown_enumeration.h"
#include "suit_symmetry.h"

#include <algorithm>
#include <bitset>
#include <iterator>

namespace tallyforge {

namespace {

struct PreflopToken
{
    enum class Kind { Nothing, Class, Combination } kind = Kind::Nothing;
    int handClass = -1;
    int hand = -1; // Combination only
};

// Class tokens are checked here as the table needs them; a combination holding a dead card is no hand.
PreflopToken readToken(const std::string& token, BoardType dead)
{
    if (token.size() == 2 || token.size() == 3)
        return {PreflopToken::Kind::Class, classIndexOfToken(token), -1};
    if (token.size() != 4)
        return {}; // skipped, as in the range expansion
    std::vector<BoardType> hands;
    expandRangeToken(token, dead, hands);
    if (hands.empty())
        return {};
    const int hand = handNumberOfMask(hands.front());
    return {PreflopToken::Kind::Combination, handClassOfHand(hand), hand};
}

std::vector<PreflopToken> readTokens(const std::vector<std::string>& tokens, BoardType dead)
{
    std::vector<PreflopToken> read;
    read.reserve(tokens.size());
    for (const std::string& token : tokens)
        read.push_back(readToken(token, dead));
    return read;
}

ShowdownTally divided(ShowdownTally tally, std::uint64_t divisor)
{
    tally.total /= divisor;
    tally.wins1 /= divisor;
    tally.wins2 /= divisor;
    tally.ties /= divisor;
    return tally;
}

// Unsigned counts: intermediate differences wrap, the final sums are exact.
ShowdownTally& subtract(ShowdownTally& from, const ShowdownTally& tally)
{
    from.total -= tally.total;
    from.wins1 -= tally.wins1;
    from.wins2 -= tally.wins2;
    from.ties -= tally.ties;
    return from;
}

ShowdownTally toTally(const HandTally& hand)
{
    ShowdownTally tally;
    tally.total = hand.total();
    tally.wins1 = hand.wins;
    tally.wins2 = hand.losses;
    tally.ties = hand.ties;
    return tally;
}

int comboCountOfClass(int handClass)
{
    return classComboCount(handClassAt(handClass));
}

// The hands of a token that hold no dead card.
std::vector<std::uint16_t> handsOfToken(const PreflopToken& token, BoardType dead)
{
    if (token.kind == PreflopToken::Kind::Combination)
        return {static_cast<std::uint16_t>(token.hand)};
    std::vector<std::uint16_t> hands;
    if (token.kind == PreflopToken::Kind::Class)
        for (std::uint16_t h : handsOfClass(token.handClass))
            if ((handCards(h).mask & dead) == 0)
                hands.push_back(h);
    return hands;
}

ShowdownTally& addSigned(ShowdownTally& to, const ShowdownTally& tally, int sign)
{
    return sign > 0 ? to += tally : subtract(to, tally);
}

// Where a calculation's counts go: one result per side-1 token, or everything in one.
class TokenResults
{
public:
    TokenResults(std::size_t tokens, bool splitByToken) : split_(splitByToken), results_(splitByToken ? tokens : 1) {}

    bool split() const { return split_; }
    ShowdownTally& of(std::size_t token) { return results_[split_ ? token : 0]; }
    std::vector<ShowdownTally> take() { return std::move(results_); }

private:
    bool split_;
    std::vector<ShowdownTally> results_;
};

// The boards of `enumeration` between all hands of the tokens of both sides that hold no dead card; each
// side-1 token's share is added or, with sign -1, taken away.
void addEnumeratedTokens(const std::vector<PreflopToken>& tokens1, const std::vector<PreflopToken>& tokens2,
                         ShowdownEnumeration enumeration, BoardType dead, int sign, TokenResults& results,
                         volatile bool& stop)
{
    std::vector<std::uint16_t> fixedHands;
    for (const PreflopToken& t : tokens1) {
        for (std::uint16_t h : handsOfToken(t, dead))
            ++enumeration.weights.weight1[h];
        if (t.kind == PreflopToken::Kind::Combination)
            fixedHands.push_back(static_cast<std::uint16_t>(t.hand));
    }
    for (const PreflopToken& t : tokens2)
        for (std::uint16_t h : handsOfToken(t, dead))
            ++enumeration.weights.weight2[h];
    auto none = [](const std::array<std::int32_t, kHandCount>& w) {
        return std::all_of(w.begin(), w.end(), [](std::int32_t x) { return x == 0; });
    };
    if (none(enumeration.weights.weight1) || none(enumeration.weights.weight2))
        return; // no pair of hands, nothing to play
    // Per-token results need every token's hands mapped onto themselves by the renamings.
    enumeration.symmetries = findSuitSymmetries(enumeration.weights, {dead, enumeration.requireCard},
                                                results.split() ? fixedHands : std::vector<std::uint16_t>{});
    enumeration.countPerHand = results.split();
    // Boards holding a dead card are made directly rather than filtered out of all boards.
    const ShowdownEnumerationResult played = enumeration.requireCard != 0
                                                 ? enumerateShowdownsHoldingAny(enumeration, stop)
                                                 : enumerateShowdowns(enumeration, allBoardsList(), stop);
    if (!results.split()) {
        addSigned(results.of(0), played.tally, sign);
        return;
    }
    for (std::size_t i = 0; i < tokens1.size(); ++i)
        for (std::uint16_t h : handsOfToken(tokens1[i], dead))
            addSigned(results.of(i), toTally(played.perHand[h]), sign);
}

// The tokens of one kind, the others left as nothing so that token positions stay.
std::vector<PreflopToken> onlyOfKind(std::vector<PreflopToken> tokens, PreflopToken::Kind kind)
{
    for (PreflopToken& t : tokens)
        if (t.kind != kind)
            t = PreflopToken{};
    return tokens;
}

// Class against class over the boards holding `deadCard`, from the dead-card table, added with `sign`.
void addDeadCardClassPairs(const std::vector<PreflopToken>& tokens1, const std::vector<PreflopToken>& tokens2,
                           int deadCard, int sign, TokenResults& results)
{
    for (std::size_t i = 0; i < tokens1.size(); ++i) {
        if (tokens1[i].kind != PreflopToken::Kind::Class)
            continue;
        for (const PreflopToken& t2 : tokens2)
            if (t2.kind == PreflopToken::Kind::Class)
                addSigned(results.of(i), deadCardClassPairTally(tokens1[i].handClass, t2.handClass, deadCard), sign);
    }
}

// A part of a token in the all-board count: a whole class, or one combination added (sign 1) or taken away.
struct Atom
{
    std::size_t token;
    int handClass;
    int hand; // -1 for a whole class
    int sign;
};

std::vector<Atom> atomsOf(const std::vector<PreflopToken>& tokens, BoardType dead)
{
    std::vector<Atom> atoms;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const PreflopToken& t = tokens[i];
        if (t.kind == PreflopToken::Kind::Combination)
            atoms.push_back({i, t.handClass, t.hand, 1});
        if (t.kind != PreflopToken::Kind::Class)
            continue;
        atoms.push_back({i, t.handClass, -1, 1});
        for (std::uint16_t h : handsOfClass(t.handClass))
            if (handCards(h).mask & dead)
                atoms.push_back({i, t.handClass, h, -1});
    }
    return atoms;
}

bool anyCombinationPairWithoutCommonCard(const std::vector<Atom>& atoms1, const std::vector<Atom>& atoms2)
{
    for (const Atom& a1 : atoms1)
        for (const Atom& a2 : atoms2)
            if (a1.hand >= 0 && a2.hand >= 0 && (handCards(a1.hand).mask & handCards(a2.hand).mask) == 0)
                return true;
    return false;
}

// Every pair of atoms over all boards: from the table, and combination against combination enumerated.
void addAllBoards(const std::vector<Atom>& atoms1, const std::vector<Atom>& atoms2, BoardType dead,
                  TokenResults& results, volatile bool& stop)
{
    for (const Atom& a1 : atoms1) {
        for (const Atom& a2 : atoms2) {
            const ShowdownTally entry = classPairTally(a1.handClass, a2.handClass);
            if (a1.hand < 0 && a2.hand < 0)
                results.of(a1.token) += entry;
            else if (a1.hand < 0)
                addSigned(results.of(a1.token), divided(entry, comboCountOfClass(a2.handClass)), a2.sign);
            else if (a2.hand < 0)
                addSigned(results.of(a1.token), divided(entry, comboCountOfClass(a1.handClass)), a1.sign);
        }
    }
    if (!anyCombinationPairWithoutCommonCard(atoms1, atoms2))
        return;

    ShowdownEnumeration enumeration;
    std::vector<std::uint16_t> fixedHands;
    for (const Atom& a : atoms1) {
        if (a.hand >= 0) {
            enumeration.weights.weight1[a.hand] += a.sign;
            if (a.sign > 0)
                fixedHands.push_back(static_cast<std::uint16_t>(a.hand));
        }
    }
    for (const Atom& a : atoms2)
        if (a.hand >= 0)
            enumeration.weights.weight2[a.hand] += a.sign;
    enumeration.symmetries =
        findSuitSymmetries(enumeration.weights, {dead}, results.split() ? fixedHands : std::vector<std::uint16_t>{});
    enumeration.countPerHand = results.split();
    const ShowdownEnumerationResult played = enumerateShowdowns(enumeration, allBoardsList(), stop);
    if (!results.split()) {
        results.of(0) += played.tally;
        return;
    }
    for (const Atom& a : atoms1)
        if (a.hand >= 0)
            addSigned(results.of(a.token), toTally(played.perHand[a.hand]), a.sign);
}

// All boards less the boards holding a dead card, those played.
void addAllLessBoardsWithDead(const std::vector<PreflopToken>& tokens1, const std::vector<PreflopToken>& tokens2,
                              BoardType dead, TokenResults& results, volatile bool& stop)
{
    addAllBoards(atomsOf(tokens1, dead), atomsOf(tokens2, dead), dead, results, stop);
    ShowdownEnumeration boardsWithDead;
    boardsWithDead.requireCard = dead;
    addEnumeratedTokens(tokens1, tokens2, boardsWithDead, dead, -1, results, stop);
}

// A board's fixed cost in playing, in hand evaluations.
constexpr std::uint64_t kBoardCost = 24;

// One hand of a side, counted for a side-1 token with a sign.
struct SignedHand
{
    std::size_t token;
    std::uint16_t hand;
    int sign;
    bool combination = false; // of a combination token
};

using SignedHands = std::vector<SignedHand>;

// The parts of a side's hands without a dead card: whole classes, less their hands holding one, and the
// single combinations.
struct SideParts
{
    SignedHands classes;   // every hand of each class token
    SignedHands lessDead;  // the hands of class tokens holding a dead card, -1
    SignedHands combos;    // the hands of combination tokens
    SignedHands withoutDead() const
    {
        SignedHands all = classes;
        all.insert(all.end(), lessDead.begin(), lessDead.end());
        all.insert(all.end(), combos.begin(), combos.end());
        return all;
    }
    SignedHands notWholeClasses() const
    {
        SignedHands rest = lessDead;
        rest.insert(rest.end(), combos.begin(), combos.end());
        return rest;
    }
};

SideParts partsOf(const std::vector<PreflopToken>& tokens, BoardType dead)
{
    SideParts parts;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const PreflopToken& t = tokens[i];
        if (t.kind == PreflopToken::Kind::Combination)
            parts.combos.push_back({i, static_cast<std::uint16_t>(t.hand), 1, true});
        if (t.kind != PreflopToken::Kind::Class)
            continue;
        for (std::uint16_t h : handsOfClass(t.handClass)) {
            parts.classes.push_back({i, h, 1});
            if (handCards(h).mask & dead)
                parts.lessDead.push_back({i, h, -1});
        }
    }
    return parts;
}

// Every pair of a side-1 and a side-2 hand, each weighed by its sign, over `boards` (or, when null, the boards
// holding `holding`), added to side 1's tokens with `sign`. The renamings keep `fixed` and the dead cards.
void addPlayedPairs(const SignedHands& side1, const SignedHands& side2, BoardList boards, BoardType holding,
                    BoardType fixed, BoardType dead, int sign, TokenResults& results, volatile bool& stop)
{
    if (side1.empty() || side2.empty())
        return;
    ShowdownEnumeration enumeration;
    std::vector<std::uint16_t> fixedHands;
    for (const SignedHand& h : side1)
        enumeration.weights.weight1[h.hand] += h.sign;
    for (const SignedHand& h : side2)
        enumeration.weights.weight2[h.hand] += h.sign;
    // A combination token's hand stays itself; a class token's hands may be renamed into each other.
    for (const SignedHand& h : side1)
        if (h.combination)
            fixedHands.push_back(h.hand);
    enumeration.requireCard = holding;
    enumeration.symmetries = findSuitSymmetries(enumeration.weights, {dead, fixed},
                                                results.split() ? fixedHands : std::vector<std::uint16_t>{});
    enumeration.countPerHand = results.split();
    const ShowdownEnumerationResult played = boards ? enumerateShowdowns(enumeration, std::move(boards), stop)
                                                    : enumerateShowdownsHoldingAny(enumeration, stop);
    if (!results.split()) {
        addSigned(results.of(0), played.tally, sign);
        return;
    }
    for (const SignedHand& h : side1)
        addSigned(results.of(h.token), toTally(played.perHand[h.hand]), sign * h.sign);
}

// The boards holding every card of `cards`, the rest of the five from the other cards.
BoardList boardsHoldingAll(BoardType cards)
{
    auto boards = std::make_shared<std::vector<BoardType>>();
    const int missing = 5 - cardCount(cards);
    auto fill = [&](auto& self, BoardType board, int first, int left) -> void {
        if (left == 0) {
            boards->push_back(board);
            return;
        }
        for (int card = first; card <= kDeckSize - left; ++card)
            if ((cards & (BoardType{1} << card)) == 0)
                self(self, board | (BoardType{1} << card), card + 1, left - 1);
    };
    fill(fill, cards, 0, missing);
    return boards;
}

// The boards holding one dead card, `deadCard`, added with `sign`: class against whole class from the dead-card
// table, a single combination against a whole class from the dead-suit table (the hands of a class holding another
// dead card are such combinations, taken away), and only those combinations against each other played.
void addBoardsHoldingCard(const std::vector<PreflopToken>& tokens1, const std::vector<PreflopToken>& tokens2,
                          const SideParts& parts1, const SideParts& parts2, BoardType dead, BoardType deadCard,
                          int sign, TokenResults& results, volatile bool& stop)
{
    const int card = cardIndexOfMask(deadCard);
    addDeadCardClassPairs(tokens1, tokens2, card, sign, results);
    // A hand holding the card is never dealt beside these boards.
    auto dealt = [deadCard](SignedHands hands) {
        hands.erase(std::remove_if(hands.begin(), hands.end(),
                                   [deadCard](const SignedHand& h) { return handCards(h.hand).mask & deadCard; }),
                    hands.end());
        return hands;
    };
    const SignedHands rest1 = dealt(parts1.notWholeClasses());
    const SignedHands rest2 = dealt(parts2.notWholeClasses());
    for (std::size_t i = 0; i < tokens1.size(); ++i)
        if (tokens1[i].kind == PreflopToken::Kind::Class)
            for (const SignedHand& h : rest2)
                addSigned(results.of(i), deadCardClassAgainstHand(tokens1[i].handClass, h.hand, card), sign * h.sign);
    for (const SignedHand& h : rest1)
        for (const PreflopToken& t2 : tokens2)
            if (t2.kind == PreflopToken::Kind::Class)
                addSigned(results.of(h.token), deadCardHandAgainstClass(h.hand, t2.handClass, card), sign * h.sign);
    addPlayedPairs(rest1, rest2, nullptr, deadCard, deadCard, dead, sign, results, stop);
}

// Each dead card of `dead`, alone.
std::vector<BoardType> cardsOf(BoardType dead)
{
    std::vector<BoardType> cards;
    for (BoardType rest = dead; rest != 0; rest &= rest - 1)
        cards.push_back(rest & (~rest + 1));
    return cards;
}

// The sets of two or more dead cards, each with its sign in the inclusion and exclusion: those of two added,
// that of three taken away.
std::vector<std::pair<BoardType, int>> severalDeadCards(BoardType dead)
{
    const std::vector<BoardType> cards = cardsOf(dead);
    std::vector<std::pair<BoardType, int>> sets;
    for (unsigned subset = 1; subset < (1u << cards.size()); ++subset) {
        BoardType held = 0;
        for (std::size_t k = 0; k < cards.size(); ++k)
            if (subset & (1u << k))
                held |= cards[k];
        if (cardCount(held) >= 2)
            sets.emplace_back(held, cardCount(held) % 2 == 1 ? -1 : 1);
    }
    return sets;
}

// All boards less the boards holding a dead card, for one to three dead cards. The boards holding any of them
// are, by inclusion and exclusion, those holding each one, less those holding each two, plus those holding all
// three: the first from the tables with little played, the others few (19,600 boards hold two given cards, 1,176
// three). The boards holding several are left out where the caller has them kept.
void addAllLessBoardsWithDeadByParts(const std::vector<PreflopToken>& tokens1,
                                     const std::vector<PreflopToken>& tokens2, BoardType dead, TokenResults& results,
                                     volatile bool& stop, bool withSeveral = true)
{
    addAllBoards(atomsOf(tokens1, dead), atomsOf(tokens2, dead), dead, results, stop);
    const SideParts parts1 = partsOf(tokens1, dead);
    const SideParts parts2 = partsOf(tokens2, dead);
    for (BoardType card : cardsOf(dead))
        addBoardsHoldingCard(tokens1, tokens2, parts1, parts2, dead, card, -1, results, stop);
    if (!withSeveral)
        return;
    const SignedHands all1 = parts1.withoutDead();
    const SignedHands all2 = parts2.withoutDead();
    for (const auto& [held, sign] : severalDeadCards(dead))
        addPlayedPairs(all1, all2, boardsHoldingAll(held), 0, held, dead, sign, results, stop);
}

// The counts of every hand without a dead card against the classes `opponents` over the boards holding several
// dead cards, played once for all classes (see class_tallies.h).
std::shared_ptr<const HandTallies> severalDeadCardsByHand(const std::vector<PreflopToken>& opponents,
                                                          BoardType dead, volatile bool& stop)
{
    // Each hand is its own token; none is a combination token, since only sums over a class are read, so the
    // renamings may move a class's hands into each other.
    SignedHands everyHand;
    for (int hand = 0; hand < kHandCount; ++hand)
        if ((handCards(hand).mask & dead) == 0)
            everyHand.push_back({static_cast<std::size_t>(hand), static_cast<std::uint16_t>(hand), 1});
    const SignedHands all2 = partsOf(opponents, dead).withoutDead();
    TokenResults results(kHandCount, true);
    for (const auto& [held, sign] : severalDeadCards(dead))
        addPlayedPairs(everyHand, all2, boardsHoldingAll(held), 0, held, dead, sign, results, stop);
    return std::make_shared<const HandTallies>(results.take());
}

// Up to three dead cards are counted by parts; more, by playing the boards holding any.
void addAllLessBoardsWithDeadCheapest(const std::vector<PreflopToken>& tokens1,
                                      const std::vector<PreflopToken>& tokens2, BoardType dead,
                                      TokenResults& results, volatile bool& stop)
{
    if (cardCount(dead) <= 3)
        addAllLessBoardsWithDeadByParts(tokens1, tokens2, dead, results, stop);
    else
        addAllLessBoardsWithDead(tokens1, tokens2, dead, results, stop);
}

using ClassList = std::vector<std::uint8_t>; // class indices, ascending, repeated as often as listed

// The classes of `from` beyond those of `less`, repeats counted.
ClassList classesBeyond(const ClassList& from, const ClassList& less)
{
    ClassList beyond;
    std::set_difference(from.begin(), from.end(), less.begin(), less.end(), std::back_inserter(beyond));
    return beyond;
}

std::vector<PreflopToken> classTokens(const std::bitset<kHandClassCount>& classes)
{
    std::vector<PreflopToken> tokens;
    for (int c = 0; c < kHandClassCount; ++c)
        if (classes[c])
            tokens.push_back({PreflopToken::Kind::Class, c, -1});
    return tokens;
}

// The entry kept under exactly `opponents`, or none.
const KeptClassTallies* keptUnder(const std::vector<KeptClassTallies>& kept, BoardType dead, const ClassList& opponents)
{
    for (const KeptClassTallies& entry : kept)
        if (entry.key.dead == dead && entry.key.opponents == opponents)
            return &entry;
    return nullptr;
}

// Work of counting classes against classes where no entry holds them yet, in hands plus a board's cost.
std::uint64_t countCost(const std::vector<KeptClassTallies>& kept, BoardType dead,
                        const std::vector<PreflopToken>& classes1, const ClassList& classes2)
{
    const KeptClassTallies* entry = keptUnder(kept, dead, classes2);
    std::uint64_t side1 = 0;
    for (const PreflopToken& t : classes1)
        if (entry == nullptr || !entry->tallies.known[t.handClass])
            side1 += static_cast<std::uint64_t>(comboCountOfClass(t.handClass));
    if (classes2.empty() || side1 == 0)
        return 0;
    std::uint64_t side2 = 0;
    for (std::uint8_t c : classes2)
        side2 += static_cast<std::uint64_t>(comboCountOfClass(c));
    return kBoardCost + side1 + side2;
}

// Each of `classes1` against `classes2`: read from the entry kept under those opponents, or counted and kept
// there for the requests after it.
std::vector<ShowdownTally> countClassTallies(const std::vector<KeptClassTallies>& kept, BoardType dead,
                                             const std::vector<PreflopToken>& classes1, const ClassList& classes2,
                                             volatile bool& stop)
{
    std::vector<ShowdownTally> tallies(classes1.size());
    if (classes2.empty())
        return tallies;
    const KeptClassTallies* entry = keptUnder(kept, dead, classes2);
    std::vector<PreflopToken> missing;
    std::vector<std::size_t> positions;
    for (std::size_t k = 0; k < classes1.size(); ++k) {
        if (entry != nullptr && entry->tallies.known[classes1[k].handClass]) {
            tallies[k] = entry->tallies.tally[classes1[k].handClass];
        } else {
            missing.push_back(classes1[k]);
            positions.push_back(k);
        }
    }
    if (missing.empty())
        return tallies;
    std::vector<PreflopToken> tokens2;
    for (std::uint8_t c : classes2)
        tokens2.push_back({PreflopToken::Kind::Class, c, -1});
    TokenResults counted(missing.size(), true);
    // A second request against the same opponents plays the boards holding several dead cards for every hand and
    // keeps that; the first plays them for its classes only.
    const ClassTallyKey key{dead, classes2};
    std::shared_ptr<const HandTallies> several;
    if (cardCount(dead) <= 3) {
        several = findHandTallies(key);
        if (several == nullptr && entry != nullptr) {
            several = severalDeadCardsByHand(tokens2, dead, stop);
            keepHandTallies(key, several);
        }
    }
    if (several == nullptr) {
        addAllLessBoardsWithDeadCheapest(missing, tokens2, dead, counted, stop);
    } else {
        addAllLessBoardsWithDeadByParts(missing, tokens2, dead, counted, stop, false);
        for (std::size_t k = 0; k < missing.size(); ++k)
            for (std::uint16_t h : handsOfToken(missing[k], dead))
                counted.of(k) += (*several)[h];
    }
    ClassTallies found;
    for (std::size_t k = 0; k < missing.size(); ++k) {
        tallies[positions[k]] = counted.of(k);
        found.tally[missing[k].handClass] = counted.of(k);
        found.known[missing[k].handClass] = true;
    }
    keepClassTallies(key, found);
    return tallies;
}

// Class against class: each side-1 class's tally against the side-2 classes, kept from earlier requests with
// the same dead cards. One kept against other side-2 classes is mended by the classes it lacks (added) and
// those it has beyond (taken away), when that plays fewer hands than counting afresh; the classes left are
// counted now, one result each, and kept.
void addKeptClassTallies(const std::vector<PreflopToken>& tokens1, const std::vector<PreflopToken>& tokens2,
                         BoardType dead, TokenResults& results, volatile bool& stop)
{
    using Kind = PreflopToken::Kind;
    ClassTallyKey key{dead, {}};
    for (const PreflopToken& t : tokens2)
        if (t.kind == Kind::Class)
            key.opponents.push_back(static_cast<std::uint8_t>(t.handClass));
    if (key.opponents.empty())
        return; // nothing to count against
    std::sort(key.opponents.begin(), key.opponents.end());
    std::bitset<kHandClassCount> wanted;
    for (const PreflopToken& t : tokens1)
        if (t.kind == Kind::Class)
            wanted[t.handClass] = true;

    const std::vector<KeptClassTallies> kept = findClassTallies(dead);
    ClassTallies tallies;
    if (const KeptClassTallies* entry = keptUnder(kept, dead, key.opponents))
        tallies = entry->tallies;
    std::bitset<kHandClassCount> missing = wanted & ~tallies.known;
    const std::bitset<kHandClassCount> found = tallies.known;

    // The entry that knows the most missing classes, the cheapest to mend on a tie.
    const KeptClassTallies* base = nullptr;
    std::size_t baseCovers = 0;
    std::uint64_t baseCost = 0;
    for (const KeptClassTallies& entry : kept) {
        const std::bitset<kHandClassCount> covered = missing & entry.tallies.known;
        if (entry.key == key || covered.none())
            continue;
        const std::vector<PreflopToken> coveredTokens = classTokens(covered);
        const std::uint64_t cost =
            countCost(kept, dead, coveredTokens, classesBeyond(key.opponents, entry.key.opponents)) +
            countCost(kept, dead, coveredTokens, classesBeyond(entry.key.opponents, key.opponents));
        if (cost >= countCost(kept, dead, coveredTokens, key.opponents))
            continue;
        if (covered.count() > baseCovers || (covered.count() == baseCovers && cost < baseCost)) {
            base = &entry;
            baseCovers = covered.count();
            baseCost = cost;
        }
    }
    if (base != nullptr) {
        const std::vector<PreflopToken> covered = classTokens(missing & base->tallies.known);
        const std::vector<ShowdownTally> added =
            countClassTallies(kept, dead, covered, classesBeyond(key.opponents, base->key.opponents), stop);
        const std::vector<ShowdownTally> takenAway =
            countClassTallies(kept, dead, covered, classesBeyond(base->key.opponents, key.opponents), stop);
        for (std::size_t k = 0; k < covered.size(); ++k) {
            const int c = covered[k].handClass;
            // Unsigned counts: the difference wraps on the way and comes out exact.
            tallies.tally[c] = base->tallies.tally[c];
            subtract(tallies.tally[c] += added[k], takenAway[k]);
            tallies.known[c] = true;
            missing[c] = false;
        }
    }
    if (missing.any()) {
        const std::vector<PreflopToken> counted = classTokens(missing);
        const std::vector<ShowdownTally> tally = countClassTallies(kept, dead, counted, key.opponents, stop);
        for (std::size_t k = 0; k < counted.size(); ++k) {
            tallies.tally[counted[k].handClass] = tally[k];
            tallies.known[counted[k].handClass] = true;
        }
    }
    if (tallies.known != found)
        keepClassTallies(key, tallies);
    for (std::size_t i = 0; i < tokens1.size(); ++i)
        if (tokens1[i].kind == Kind::Class)
            results.of(i) += tallies.tally[tokens1[i].handClass];
}

std::uint64_t fiveCardBoards(int cards)
{
    if (cards < 5)
        return 0;
    std::uint64_t n = 1;
    for (int i = 0; i < 5; ++i)
        n = n * static_cast<std::uint64_t>(cards - i) / static_cast<std::uint64_t>(i + 1);
    return n;
}

bool pairsHandsOneByOne(const std::vector<PreflopToken>& tokens1, const std::vector<PreflopToken>& tokens2,
                        BoardType dead)
{
    for (const PreflopToken& t1 : tokens1) {
        for (const PreflopToken& t2 : tokens2) {
            const bool oneByOne =
                dead != 0 || t1.kind == PreflopToken::Kind::Combination || t2.kind == PreflopToken::Kind::Combination;
            if (oneByOne && !handsOfToken(t1, dead).empty() && !handsOfToken(t2, dead).empty())
                return true;
        }
    }
    return false;
}

// Token by token, or everything summed into one result.
std::vector<ShowdownTally> preflopShowdowns(const std::vector<std::string>& classes1,
                                            const std::vector<std::string>& classes2, BoardType dead, bool splitByToken,
                                            PreflopMethod method, volatile bool& stop)
{
    const std::vector<PreflopToken> tokens1 = readTokens(classes1, dead);
    const std::vector<PreflopToken> tokens2 = readTokens(classes2, dead);
    // A request that pairs hands one by one (dead cards or single combinations) answers a set stop flag,
    // however few boards are left to play after the table; pure class pairs never look at it.
    if (isStopRequested(stop) && pairsHandsOneByOne(tokens1, tokens2, dead))
        throw TerminationOccured();
    TokenResults results(tokens1.size(), splitByToken);
    const std::vector<Atom> atoms1 = atomsOf(tokens1, dead);
    const std::vector<Atom> atoms2 = atomsOf(tokens2, dead);

    // Work in hand evaluations (plus a board's fixed cost) of both ways.
    std::uint64_t hands = kBoardCost;
    for (const auto* tokens : {&tokens1, &tokens2})
        for (const PreflopToken& t : *tokens)
            hands += handsOfToken(t, dead).size();
    std::uint64_t combinations = kBoardCost;
    if (anyCombinationPairWithoutCommonCard(atoms1, atoms2))
        for (const auto* atoms : {&atoms1, &atoms2})
            for (const Atom& a : *atoms)
                combinations += a.hand >= 0;
    const std::uint64_t boardsWithout = fiveCardBoards(kDeckSize - cardCount(dead));
    const std::uint64_t boardsWith = kAllBoardsCount - boardsWithout;
    const std::uint64_t directCost = boardsWithout * hands;
    const std::uint64_t splitCost =
        boardsWith * hands + (combinations > kBoardCost ? kAllBoardsCount : 0) * combinations;

    const bool direct =
        method == PreflopMethod::Cheapest ? directCost < splitCost : method == PreflopMethod::BoardsWithoutDead;
    if (dead != 0 && direct) {
        ShowdownEnumeration boardsWithoutDead;
        boardsWithoutDead.avoidCards = dead;
        addEnumeratedTokens(tokens1, tokens2, boardsWithoutDead, dead, 1, results, stop);
        return results.take();
    }
    using Kind = PreflopToken::Kind;
    if (cardCount(dead) >= 2 && method == PreflopMethod::Cheapest) {
        addKeptClassTallies(tokens1, tokens2, dead, results, stop);
        addAllLessBoardsWithDeadCheapest(onlyOfKind(tokens1, Kind::Combination), tokens2, dead, results, stop);
        addAllLessBoardsWithDeadCheapest(onlyOfKind(tokens1, Kind::Class), onlyOfKind(tokens2, Kind::Combination),
                                         dead, results, stop);
    } else if (dead != 0 && method == PreflopMethod::Cheapest) {
        addAllLessBoardsWithDeadByParts(tokens1, tokens2, dead, results, stop);
    } else if (dead != 0) {
        addAllLessBoardsWithDead(tokens1, tokens2, dead, results, stop);
    } else {
        addAllBoards(atoms1, atoms2, dead, results, stop);
    }
    return results.take();
}

} // namespace

std::vector<ShowdownTally> preflopShowdownsByToken(const std::vector<std::string>& classes1,
                                                   const std::vector<std::string>& classes2, BoardType dead,
                                                   volatile bool& stop, PreflopMethod method)
{
    return preflopShowdowns(classes1, classes2, dead, true, method, stop);
}

} // namespace tallyforge

using namespace tallyforge;

EquityEvaluation<unsigned long long> getEquity(const std::string& range1, const std::string& range2,
                                               const std::string& deadCards, volatile bool& stop)
{
    const BoardType dead = parseDeadCards(deadCards);
    const EquityRequest request = equityRequest(splitRangeTokens(range1), splitRangeTokens(range2), 0, dead, true);
    return toEvaluation(keptOrCounted(request, stop, [&] {
        return preflopShowdowns(splitRangeClasses(range1), splitRangeClasses(range2), dead, false,
                                PreflopMethod::Cheapest, stop)[0];
    }));
}
