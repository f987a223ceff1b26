/*
 * Reads token text into classes or single combinations and lists, counts or signs the hands they
 * stand for. Excluded cards are applied to a combination while it is read, but to a class only
 * when its hands are asked for, so the later calls need the excluded cards again.
 */
#include "text/range_tokens.h"

#include "text/range_text.h"

namespace tallyforge {

namespace {

RangeToken readToken(const std::string& token, BoardType excluded)
{
    // "AK" is read here as offsuit only, 12 hands and not 16; splitRangeClasses must have cut it
    // into "AKo" and "AKs" first.
    if (token.size() == 2 || token.size() == 3)
        return {RangeToken::Kind::Class, classIndexOfToken(token), -1};
    if (token.size() != 4)
        return {};
    std::vector<BoardType> hands;
    expandRangeToken(token, excluded, hands);
    if (hands.empty())
        return {};
    const int hand = handNumberOfMask(hands.front());
    return {RangeToken::Kind::Combination, handClassOfHand(hand), hand};
}

} // namespace

std::vector<RangeToken> readRangeTokens(const std::vector<std::string>& tokens, BoardType excluded)
{
    std::vector<RangeToken> read;
    read.reserve(tokens.size());
    // Skipped tokens stay in the list as Nothing, so a result keeps the position of its token.
    for (const std::string& token : tokens)
        read.push_back(readToken(token, excluded));
    return read;
}

std::vector<std::uint16_t> handsOfToken(const RangeToken& token, BoardType excluded)
{
    // Not tested against the excluded cards again: readToken gives no combination that holds one
    // it was told of.
    if (token.kind == RangeToken::Kind::Combination)
        return {static_cast<std::uint16_t>(token.hand)};
    std::vector<std::uint16_t> hands;
    if (token.kind == RangeToken::Kind::Class)
        for (std::uint16_t h : handsOfClass(token.handClass))
            if ((handCards(h).mask & excluded) == 0)
                hands.push_back(h);
    return hands;
}

std::size_t handCountOfToken(const RangeToken& token, BoardType excluded)
{
    if (token.kind == RangeToken::Kind::Combination)
        return 1;
    std::size_t count = 0;
    if (token.kind == RangeToken::Kind::Class)
        for (std::uint16_t h : handsOfClass(token.handClass))
            count += (handCards(h).mask & excluded) == 0 ? 1 : 0;
    return count;
}

// For AA with one dead ace this gives three hands of sign -1, and the class's 6 less these leaves
// the 3 that can be dealt.
std::vector<SignedHand> signedHandsOf(const RangeToken& token, BoardType dead)
{
    if (token.kind == RangeToken::Kind::Combination)
        return {{static_cast<std::uint16_t>(token.hand), 1}};
    std::vector<SignedHand> hands;
    if (token.kind == RangeToken::Kind::Class)
        for (std::uint16_t h : handsOfClass(token.handClass))
            if (handCards(h).mask & dead)
                hands.push_back({h, -1});
    return hands;
}

std::uint64_t pairsSharingNoCard(const std::vector<std::uint16_t>& hands1, const std::vector<std::uint16_t>& hands2)
{
    std::uint64_t pairs = 0;
    for (std::uint16_t h1 : hands1)
        for (std::uint16_t h2 : hands2)
            pairs += (handCards(h1).mask & handCards(h2).mask) == 0;
    return pairs;
}

} // namespace tallyforge
