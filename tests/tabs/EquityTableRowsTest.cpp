/*
 * Checks the plain functions that turn evaluation counts into table texts, order hands for
 * sorting, and produce the CSV and range texts, all without a widget. Percentages are formatted
 * once for the table with a space before the sign; percentCellValue() reads such a cell back as a
 * number, and equityTableCsv() writes numbers without the space. The expected figures are worked
 * out by hand from small counts, so a change in rounding or in the equity formula shows up here.
 */
#include "EquityTableRecords.h"

#include "tabs/equitytable/model/EquityTableExport.h"
#include "tabs/equitytable/model/EquityTableOrdering.h"
#include "tabs/equitytable/model/EquityTableRows.h"

#include <gtest/gtest.h>

#include <ostream>

// Stands in the global namespace because QString does, and GoogleTest finds the overload by the
// argument's namespace.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace {

TEST(EquityTableRows, classTextsPutTheHigherRankFirst)
{
    EXPECT_EQ(classHandText(handClassOf("AKs")), "AKs");
    EXPECT_EQ(classHandText(handClassOf("AKo")), "AKo");
    EXPECT_EQ(classHandText(handClassOf("AA")), "AA");
    // Two clubs make a suited class, and the seven moves ahead of the two.
    EXPECT_EQ(classHandText(handClassOf("2c7c")), "72s");
    EXPECT_EQ(combinationHandText("KdAs"), "AsKd");
    EXPECT_EQ(combinationHandText("AsKd"), "AsKd");
    // With equal ranks there is nothing to swap, so the given order of the suits stays.
    EXPECT_EQ(combinationHandText("7c7d"), "7c7d");
}

TEST(EquityTableRows, classRowSharesItsShowdownsAndItsCombinations)
{
    // The counts are wins, ties, losses and combinations. Of 20000 showdowns, 9046 wins give 45.23
    // %; a tie counts half, so the equity is (9046 + 210) / 20000 = 46.28 %. The share of the
    // range is 3 of 12 combinations.
    const EquityTableRow row = classRow(handClassOf("AKs"), {9046, 420, 10534, 3}, 12);
    EXPECT_EQ(row.hand, "AKs");
    EXPECT_EQ(row.wins, "45.23 %");
    EXPECT_EQ(row.splits, "2.10 %");
    EXPECT_EQ(row.losses, "52.67 %");
    EXPECT_EQ(row.equity, "46.28 %");
    EXPECT_EQ(row.combinations, 3u);
    EXPECT_EQ(row.shareOfRange, "25.00 %");
}

TEST(EquityTableRows, combinationRowIsOneCombinationOfAll)
{
    // One of 1326 combinations is 0.075 %, shown as 0.08 %. The equity is 30 % and half of 10 %.
    const EquityTableRow row = combinationRow(record("KcAd", 3000, 1000, 6000), 1326);
    EXPECT_EQ(row.hand, "AdKc");
    EXPECT_EQ(row.wins, "30.00 %");
    EXPECT_EQ(row.splits, "10.00 %");
    EXPECT_EQ(row.losses, "60.00 %");
    EXPECT_EQ(row.equity, "35.00 %");
    EXPECT_EQ(row.combinations, 1u);
    EXPECT_EQ(row.shareOfRange, "0.08 %");
    // A total of zero combinations must give a share of zero, not a division by it.
    EXPECT_EQ(combinationRow(record("AsKs", 1, 0, 1), 0).shareOfRange, "0.00 %");
}

struct OrderCase
{
    const char* a;
    const char* b;
    bool less;
};

class HandTextLess : public testing::TestWithParam<OrderCase>
{
};

TEST_P(HandTextLess, ordersByRanksThenSuits)
{
    EXPECT_EQ(handTextLess(GetParam().a, GetParam().b), GetParam().less) << GetParam().a << " < " << GetParam().b;
}

// Both ranks decide before any suit, so AdKc is not less than AsQs. Suits rise as d, h, s, c, and
// offsuit comes before suited. Texts of different forms, such as "AKs" and "AsKs", are not less
// either way round, and neither are empty, short or unknown ones against "AA".
INSTANTIATE_TEST_SUITE_P(
    Texts, HandTextLess,
    testing::Values(OrderCase{"22", "AA", true}, OrderCase{"AA", "22", false}, OrderCase{"AA", "AA", false},
                    OrderCase{"AKo", "AKs", true}, OrderCase{"AKs", "AKo", false}, OrderCase{"AKs", "AKs", false},
                    OrderCase{"AQs", "AKo", true}, OrderCase{"KQs", "A2o", true}, OrderCase{"AKs", "AA", true},
                    OrderCase{"AhKd", "AsKd", true}, OrderCase{"AsKd", "AhKd", false}, OrderCase{"AsKd", "AsKh", true},
                    OrderCase{"AsKs", "AcKc", true}, OrderCase{"AcKc", "AsKs", false}, OrderCase{"AsKc", "AsKc", false},
                    OrderCase{"QsQh", "AdKc", true}, OrderCase{"AdKc", "AsQs", false}, OrderCase{"AKs", "AsKs", false},
                    OrderCase{"AsKs", "AKs", false}, OrderCase{"", "AA", false}, OrderCase{"A", "AA", false},
                    OrderCase{"AA", "", false}, OrderCase{"Zz", "AA", false}));

TEST(PercentCellValue, readsTheNumberBeforeThePercentSign)
{
    EXPECT_FLOAT_EQ(percentCellValue("45.23 %"), 45.23f);
    EXPECT_FLOAT_EQ(percentCellValue("100.00 %"), 100.0f);
    // Text without a leading number reads as 0, so it sorts with the zero cells.
    EXPECT_FLOAT_EQ(percentCellValue("n/a %"), 0.0f);
    EXPECT_FLOAT_EQ(percentCellValue(""), 0.0f);
}

TEST(EquityTableCsv, writesTheHeaderAndOneLinePerRow)
{
    EXPECT_EQ(equityTableCsv({}), QByteArray("Hand;Win%;Split%;Loss%;Equity P1;EquityP2\n"));
    // The second player's equity is not part of the row; it is derived as 100 - 46.28 = 53.72.
    EXPECT_EQ(equityTableCsv({{"AKs", 45.23f, 2.10f, 52.67f, 46.28f}}),
              QByteArray("Hand;Win%;Split%;Loss%;Equity P1;EquityP2\nAKs;45.23%;2.10%;52.67%;46.28%;53.72%\n"));
}

struct CsvEquityCase
{
    // Hand, wins, splits, losses and equity, the last four in percent as the table shows them.
    EquityTableExportRow row;
    const char* line;
};

// The equities are the table's "Equity" figure and its rest to 100 %, never a sum of rounded cells: wins 85.8049 %
// and splits 0.0249 % show as 85.80 % and 0.02 %, whose sum 85.81 % misses the equity 85.81735 % shown as 85.82 %.
TEST(EquityTableCsv, equitiesAreTheFiguresTheTableShows)
{
    // In the 72o case half of the 0.01 % splits would be 0.005 %, yet the line must repeat the
    // given 0.01 % and put 99.99 % against it.
    const CsvEquityCase cases[] = {
        {{"AKs", 85.80f, 0.02f, 14.17f, 85.82f}, "AKs;85.80%;0.02%;14.17%;85.82%;14.18%\n"},
        {{"QQ", 100, 0, 0, 100}, "QQ;100.00%;0.00%;0.00%;100.00%;0.00%\n"},
        {{"72o", 0, 0.01f, 99.99f, 0.01f}, "72o;0.00%;0.01%;99.99%;0.01%;99.99%\n"},
        {{"AsKd", 33.33f, 33.34f, 33.33f, 50}, "AsKd;33.33%;33.34%;33.33%;50.00%;50.00%\n"},
    };
    for (const CsvEquityCase& c : cases)
        EXPECT_EQ(equityTableCsv({c.row}), QByteArray("Hand;Win%;Split%;Loss%;Equity P1;EquityP2\n") + c.line)
            << c.line;
}

TEST(RangeTextOfRecords, compressesTheHandsAndIsEmptyWithoutThem)
{
    EXPECT_EQ(rangeTextOfRecords({}), "");
    // All four suited combinations together make up the class, whichever card is written first.
    EXPECT_EQ(rangeTextOfRecords(
                  {record("AsKs", 1, 0, 0), record("KhAh", 1, 0, 0), record("AdKd", 1, 0, 0), record("AcKc", 1, 0, 0)}),
              "AKs");
    // The three pairs run without a gap up to aces, so they shorten to the open form.
    EXPECT_EQ(rangeTextOfRecords({record("QQ", 1, 0, 0), record("KK", 1, 0, 0), record("AA", 1, 0, 0)}), "QQ+");
}

} // namespace
