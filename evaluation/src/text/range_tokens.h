#pragma once
// The tokens of a range as the counting by pairs of tokens reads them (splitRangeClasses): a whole hand class or one
// combination. A class's hands that hold an excluded card (a dead or board card) are no hands, and a combination
// holding one is no token.

#include "text/hand_class.h"
#include "boards/hands.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tallyforge {

struct RangeToken
{
    enum class Kind { Nothing, Class, Combination } kind = Kind::Nothing;
    int handClass = -1;
    int hand = -1; // Combination only

    bool operator==(const RangeToken& other) const
    {
        return kind == other.kind && handClass == other.handClass && hand == other.hand;
    }
};

// Class tokens are checked as the tables need them ("Invalid card."); tokens of other lengths are nothing, as in
// the range expansion.
std::vector<RangeToken> readRangeTokens(const std::vector<std::string>& tokens, BoardType excluded);

// The hands of a token that hold no excluded card.
std::vector<std::uint16_t> handsOfToken(const RangeToken& token, BoardType excluded);

// Their number, without making the list.
std::size_t handCountOfToken(const RangeToken& token, BoardType excluded);

// A token's hands besides its whole class, each with its sign: a class's hands that hold a dead card, taken away
// (-1), or a combination's hand (+1). With the class they make the hands that hold no dead card.
struct SignedHand
{
    std::uint16_t hand;
    int sign;
};

std::vector<SignedHand> signedHandsOf(const RangeToken& token, BoardType dead);

// The pairs of a hand of `hands1` and a hand of `hands2` that share no card.
std::uint64_t pairsSharingNoCard(const std::vector<std::uint16_t>& hands1, const std::vector<std::uint16_t>& hands2);

// A token's number among classes (0 .. 168) and combinations (169 + hand number).
constexpr int kTokenNumbers = kHandClassCount + kHandCount;

inline int tokenNumber(const RangeToken& token)
{
    return token.kind == RangeToken::Kind::Class ? token.handClass : kHandClassCount + token.hand;
}

} // namespace tallyforge
