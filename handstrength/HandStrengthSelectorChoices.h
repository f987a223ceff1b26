#pragma once

#include <tallyforge/Tallyforge.h>

#include <cstdint>
#include <string>
#include <vector>

// The choice vocabulary of the hand-strength selector. Every value is a small unsigned number, 0 meaning
// "no constraint"; "Or Better" widens a choice to every larger value of its enumeration, "Or Worse" to every
// smaller one down to 1.

enum class Comparator : std::uint32_t { Exactly = 0, OrBetter = 1, OrWorse = 2 };

enum class HandValue : std::uint32_t {
    Any, Highcards, Pair, Twopair, ThreeOfAKind, Straight, Flush, FullHouse, FourOfAKind, StraightFlush };
enum class HighcardValue : std::uint32_t {
    Any, OtherHighcards, OneOvercardWithoutAce, OneOvercardWithAce, OvercardsWithoutAce, OvercardsWithAce };
enum class PairValue : std::uint32_t {
    None, BoardPairOnly, OtherNonPocketPair, OtherPocketPair, ThirdPair, BelowSecondPair, SecondPair, BelowTopPair,
    TopPair, Overpair };
enum class KickerValue : std::uint32_t { None, WeakerKicker, ThirdKicker, SecondKicker, TopKicker };
enum class TwopairValue : std::uint32_t { None, BoardTwopairOnly, WithOneHoleCard, WithTwoHoleCards, WithPocketPair };
enum class PocketPairTwopairValue : std::uint32_t { None, WithUnderpair, WithMiddlePair, WithOverpair };
enum class TwoCardTwopairValue : std::uint32_t { None, OtherOne, ThirdTopOne, SecondTopOne, TopOne };
enum class OneCardTwopairValue : std::uint32_t { None, ThirdTopOne, SecondTopOne, TopOne };
enum class TripsValue : std::uint32_t { None, Trips, Set };
enum class TripsTripsValue : std::uint32_t { None, OtherKicker, ThirdKicker, SecondKicker, TopKicker };
enum class FlushValue : std::uint32_t {
    None, WeakerFlush, FifthNutflush, FourthNutflush, ThirdNutflush, SecondNutflush, Nutflush };
enum class FlushDrawValue : std::uint32_t { None, BackdoorFlushdraw, Flushdraw };
enum class FlushDrawStrength : std::uint32_t { Any, Weaker, ToFifthNuts, ToFourthNuts, ToThirdNuts, ToSecondNuts, ToNuts };
enum class FlushDrawCardNumberValue : std::uint32_t { Any, WithOneHoleCard, WithTwoHoleCards };
enum class StraightDrawValue : std::uint32_t {
    None, BackdoorTwoGutshots, BackdoorFourGutshots, BackdoorOneOesdTwoGutshots, BackdoorTwoOesdTwoGutshots, Gutshot,
    Oesd };
enum class StraightDrawCardNumberValue : std::uint32_t { Any, WithOneHoleCard, WithTwoHoleCards };

// The selector's fields, one per combo box.
enum class SelectorField {
    HandValue, Highcard, Pair, PairKicker, Twopair, TripsKicker, PocketPairTwopair, TwoCardTwopair, OneCardTwopair,
    Trips, Flush, FlushDrawCardNumber, StraightDrawCardNumber, FlushDraw, FlushDrawStrength, StraightDraw };

struct SelectorOption
{
    std::uint32_t value;
    std::string text;
    HandStrengthKey key;
};

// A field's options in combo-box order, and the key a value stands for (no constraint for 0 or an unknown value).
const std::vector<SelectorOption>& selectorOptions(SelectorField field);
HandStrengthKey selectorKey(SelectorField field, std::uint32_t value);
std::uint32_t selectorMaximum(SelectorField field);

// The values a choice stands for under its comparator, in order.
std::vector<std::uint32_t> selectorValueSequence(SelectorField field, std::uint32_t value, Comparator comparator);

// One complete set of choices of the selector.
struct HandStrengthSelectorChoices
{
    std::vector<std::uint64_t> hands;
    std::uint64_t board = 0;
    HandValue handValue = HandValue::Any;
    Comparator handValueComparator = Comparator::Exactly;
    HighcardValue highcard = HighcardValue::Any;
    Comparator highcardComparator = Comparator::Exactly;
    PairValue pair = PairValue::None;
    Comparator pairComparator = Comparator::Exactly;
    KickerValue pairKicker = KickerValue::None;
    Comparator pairKickerComparator = Comparator::Exactly;
    TwopairValue twopair = TwopairValue::None;
    Comparator twopairComparator = Comparator::Exactly;
    TripsTripsValue tripsKicker = TripsTripsValue::None;
    Comparator tripsKickerComparator = Comparator::Exactly;
    PocketPairTwopairValue pocketPairTwopair = PocketPairTwopairValue::None;
    Comparator pocketPairTwopairComparator = Comparator::Exactly;
    TwoCardTwopairValue twoCardTwopair = TwoCardTwopairValue::None;
    Comparator twoCardTwopairComparator = Comparator::Exactly;
    OneCardTwopairValue oneCardTwopair = OneCardTwopairValue::None;
    Comparator oneCardTwopairComparator = Comparator::Exactly;
    TripsValue trips = TripsValue::None;
    Comparator tripsComparator = Comparator::Exactly;
    FlushValue flush = FlushValue::None;
    Comparator flushComparator = Comparator::Exactly;
    FlushDrawCardNumberValue flushDrawCardNumber = FlushDrawCardNumberValue::Any;
    Comparator flushDrawCardNumberComparator = Comparator::Exactly;
    StraightDrawCardNumberValue straightDrawCardNumber = StraightDrawCardNumberValue::Any;
    Comparator straightDrawCardNumberComparator = Comparator::Exactly;
    FlushDrawValue flushDraw = FlushDrawValue::None;
    Comparator flushDrawComparator = Comparator::Exactly;
    FlushDrawStrength flushDrawStrength = FlushDrawStrength::Any;
    Comparator flushDrawStrengthComparator = Comparator::Exactly;
    StraightDrawValue straightDraw = StraightDrawValue::None;
    Comparator straightDrawComparator = Comparator::Exactly;
};

// The keys whose union the choices stand for, most specific first (see the selector's category builder).
std::vector<HandStrengthKey> buildSelectorCategories(const HandStrengthSelectorChoices& choices);
