/*
 * Pins down how streets, action sequences and action types convert to short texts and back,
 * including what happens with unknown input. A table holds one conversion per row, and a
 * parameterized test runs each row and compares either the returned text or the error message. A
 * separate test sends the valid codes to text and back. The three enums treat bad input
 * differently: streets and action types throw, whereas an unknown sequence gives an empty text or
 * code 0.
 */
#include "evfe/LineCodes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// One conversion with its input and either its result or the exact message of its error.
struct Conversion
{
    // A label for failure output. It need not be unique: "b" stands for both a sequence and an
    // action type.
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    std::string (*convert)();
    const char* result;
    // A row sets either result or error and leaves the other null. The test takes the error branch
    // when this is set.
    const char* error;
};

// Returns the enum's number as text, so that reading and writing conversions fit the same function
// type and table.
std::string sequence(const char* text)
{
    return std::to_string(static_cast<int>(actionSequenceFromText(text)));
}

std::string actionType(const char* text)
{
    return std::to_string(static_cast<int>(actionTypeFromText(text)));
}

std::string street(const char* text)
{
    return std::to_string(static_cast<int>(streetFromText(text)));
}

// Codes just outside the enums, such as 4 and -1 for streets, test the limits. Texts must match in
// case and without extra blanks for streets. Sequences are looser: "bcxyz" still reads as 4, while
// "br" falls back to 0, the same code as "xf". Action types accept some shorter texts: "rs" gives
// 12 just as "rsc" does.
const Conversion conversions[] = {
    {"street 0", [] { return streetToText(Street::Preflop); }, "Preflop", nullptr},
    {"street 3", [] { return streetToText(Street::River); }, "River", nullptr},
    {"street 4", [] { return streetToText(static_cast<Street>(4)); }, nullptr, "Unknown Street 4"},
    {"street -1", [] { return streetToText(static_cast<Street>(-1)); }, nullptr, "Unknown Street -1"},
    {"Flop", [] { return street("Flop"); }, "1", nullptr},
    {"Turn", [] { return street("Turn"); }, "2", nullptr},
    {"river", [] { return street("river"); }, nullptr, "Unknown Street: river"},
    {"Flop ", [] { return street("Flop "); }, nullptr, "Unknown Street: Flop "},
    {"empty street", [] { return street(""); }, nullptr, "Unknown Street: "},
    {"sequence 2", [] { return actionSequenceToText(ActionSequence::CheckRaise); }, "xr", nullptr},
    {"sequence 5", [] { return actionSequenceToText(ActionSequence::BetShip); }, "bs", nullptr},
    {"sequence 6", [] { return actionSequenceToText(static_cast<ActionSequence>(6)); }, "", nullptr},
    {"sequence -1", [] { return actionSequenceToText(static_cast<ActionSequence>(-1)); }, "", nullptr},
    {"xf", [] { return sequence("xf"); }, "0", nullptr},
    {"xc", [] { return sequence("xc"); }, "1", nullptr},
    {"xr", [] { return sequence("xr"); }, "2", nullptr},
    {"bf", [] { return sequence("bf"); }, "3", nullptr},
    {"bs", [] { return sequence("bs"); }, "5", nullptr},
    {"bcxyz", [] { return sequence("bcxyz"); }, "4", nullptr},
    {"br", [] { return sequence("br"); }, "0", nullptr},
    {"b", [] { return sequence("b"); }, "0", nullptr},
    {"empty sequence", [] { return sequence(""); }, "0", nullptr},
    {"XC", [] { return sequence("XC"); }, "0", nullptr},
    {"action 0", [] { return actionTypeToText(ActionType::Check); }, "x", nullptr},
    {"action 7", [] { return actionTypeToText(ActionType::BetRaiseFold); }, "xbrf", nullptr},
    {"action 12", [] { return actionTypeToText(ActionType::RaiseShipCall); }, "rsc", nullptr},
    {"action 13", [] { return actionTypeToText(static_cast<ActionType>(13)); }, nullptr, "Unknown Action w/number: 13"},
    {"action -1", [] { return actionTypeToText(static_cast<ActionType>(-1)); }, nullptr, "Unknown Action w/number: -1"},
    {"b", [] { return actionType("b"); }, "1", nullptr},
    {"xx", [] { return actionType("xx"); }, "4", nullptr},
    {"xbr", [] { return actionType("xbr"); }, "7", nullptr},
    {"xbrc", [] { return actionType("xbrc"); }, "8", nullptr},
    {"rs", [] { return actionType("rs"); }, "12", nullptr},
    {"rsf", [] { return actionType("rsf"); }, "11", nullptr},
    {"XX", [] { return actionType("XX"); }, nullptr, "Unknown Action XX"},
    {"empty action", [] { return actionType(""); }, nullptr, "Unknown Action "},
    {"xb", [] { return actionType("xb"); }, nullptr, "Unknown Action xb"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Conversion.
void PrintTo(const Conversion& conversion, std::ostream* out)
{
    *out << '"' << conversion.what << '"';
}

class LineCodeConversionTest : public testing::TestWithParam<Conversion>
{
};

TEST_P(LineCodeConversionTest, GivesTheTableValueOrItsError)
{
    const Conversion& conversion = GetParam();
    if (conversion.error) {
        try {
            conversion.convert();
            // Reached only when the conversion returned normally; without it a missing error would
            // let the row pass.
            FAIL() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), conversion.error);
        }
    } else {
        EXPECT_EQ(conversion.convert(), conversion.result);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LineCodeConversionTest, testing::ValuesIn(conversions),
                         [](const testing::TestParamInfo<Conversion>& info) {
                             // Names come from the index because the labels contain blanks and
                             // repeat, and GoogleTest wants unique names of letters and digits.
                             return "case" + std::to_string(info.index);
                         });

TEST(LineCodesTest, EveryCodeReadsBackFromItsText)
{
    // Goes from code to text to code, since the other direction is not one to one: "rs" reads as
    // 12, but 12 is written as "rsc".
    for (int value = 0; value <= 12; ++value)
        EXPECT_EQ(static_cast<int>(actionTypeFromText(actionTypeToText(static_cast<ActionType>(value)))), value);
    for (int value = 0; value <= 5; ++value) {
        const auto text = actionSequenceToText(static_cast<ActionSequence>(value));
        EXPECT_EQ(static_cast<int>(actionSequenceFromText(text)), value);
    }
    for (int value = 0; value <= 3; ++value)
        EXPECT_EQ(static_cast<int>(streetFromText(streetToText(static_cast<Street>(value)))), value);
}

} // namespace
