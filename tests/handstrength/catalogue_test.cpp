/*
 * Pins down what the catalogue of hand strengths holds and what text a key gets. The catalogue
 * tests walk the container and check its size, its number of distinct labels and the order of its
 * keys; the parameterized test passes one key at a time to getHandStrengthLabel. Keys are built
 * from bit numbers through flagBits, the required mask first and the excluded mask second.
 */
#include "handstrength/HandStrengthBits.h"
#include "handstrength/HandStrengthCatalogue.h"

#include <gtest/gtest.h>

#include <set>

using handstrength::flagBits;

TEST(Catalogue, HoldsEveryDistinctKeyOnce)
{
    const auto& catalogue = handStrengthCatalogue();
    EXPECT_EQ(catalogue.size(), 179u);
    std::set<std::string> labels;
    for (const auto& entry : catalogue)
        labels.insert(entry.second);
    // 179 keys share 94 texts, so a label alone does not identify a key.
    EXPECT_EQ(labels.size(), 94u);
}

TEST(Catalogue, IteratesInCatalogueOrder)
{
    const auto& catalogue = handStrengthCatalogue();
    auto first = catalogue.begin();
    EXPECT_EQ(first->first, HandStrengthKey(flagBits({30, 39, 56}), handstrength::kMadeWithHoleCards));
    EXPECT_EQ(first->second, "2 Gutshotdraw");
    EXPECT_EQ(std::next(first)->first, HandStrengthKey(flagBits({30, 38, 56}), handstrength::kMadeWithHoleCards));

    std::vector<HandStrengthKey> lastSix;
    for (auto it = std::prev(catalogue.end(), 6); it != catalogue.end(); ++it)
        lastSix.push_back(it->first);
    // The last six entries must be the single-bit keys 5 down to 0: lastSix[0] holds bit 5 and
    // lastSix[5] holds bit 0.
    for (int bit = 5; bit >= 0; --bit)
        EXPECT_EQ(lastSix[static_cast<std::size_t>(5 - bit)], HandStrengthKey(flagBits({bit}), 0));

    int pocketPair = -1;
    int oneHoleCard = -1;
    int position = 0;
    for (const auto& entry : catalogue) {
        if (entry.first == HandStrengthKey(flagBits({6, 22}), 0))
            pocketPair = position;
        if (entry.first == HandStrengthKey(flagBits({6, 17}), 0))
            oneHoleCard = position;
        ++position;
    }
    EXPECT_LT(pocketPair, oneHoleCard);
}

struct LabelCase
{
    HandStrengthKey key;
    std::string label;
};

class Label : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P(Label, OfKey) { EXPECT_EQ(getHandStrengthLabel(GetParam().key), GetParam().label); }

// The excluded mask takes part in the lookup: {7, 9} reads "Top Pair", but the same bits with 18
// excluded read "Other". A name carried by the key wins over the catalogue text, and a key with
// both masks zero gives an empty label.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Label,
    ::testing::Values(LabelCase{HandStrengthKey(flagBits({7, 9}), 0), "Top Pair"},
                      LabelCase{HandStrengthKey(flagBits({7, 9}), flagBits({18})), "Other"},
                      LabelCase{HandStrengthKey(flagBits({7, 18}), 0), "Pair + Top Kicker"},
                      LabelCase{HandStrengthKey(flagBits({7, 48}), 0), "Pair + Unknown"},
                      LabelCase{HandStrengthKey(flagBits({7, 9}), 0, "My pairs"), "My pairs"},
                      LabelCase{HandStrengthKey(flagBits({46}), handstrength::kMadeWithHoleCards), "Overcards"},
                      LabelCase{HandStrengthKey(flagBits({46}), 0), "Overcards"},
                      LabelCase{HandStrengthKey(flagBits({3, 11}), 0), "3nd Nutflush"},
                      LabelCase{HandStrengthKey(flagBits({50}), 0), "Custom Sum"},
                      LabelCase{HandStrengthKey(0, 0), ""}));
