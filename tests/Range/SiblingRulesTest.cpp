// Documents with many sibling ranges (groups without "exclusive", block and overwrite groups, plain sub-ranges and
// folders, nested): read, inserted and restored by the tree, against the same rules applied one range at a time.

#include "LiteralTreeRules.h"

#include <iterator>
#include <random>

using namespace Range;
using namespace TreeTest;

namespace {

const char* const rangeTokens[] = {"AA",  "KK",  "QQ",   "JJ",   "AKs", "AKo",  "AQs",   "KQs",
                                   "72o", "T9s", "AhKd", "KsQs", "QQ+", "ATs+", "22-55", "A2s-A5s"};

class RandomDocument
{
public:
    explicit RandomDocument(unsigned seed) : m_random(seed) {}

    // A document with count elements at its top, each with up to depth levels below it.
    std::string document(int count, int depth)
    {
        std::string text = "<VelmarquintTree version=\"1.20204997\">";
        for (int i = 0; i < count; ++i) {
            text += element(depth, i % 5 == 4);
        }
        return text + "</VelmarquintTree>";
    }

    std::string rangeText()
    {
        std::string text;
        for (int token = pick(0, 3); token >= 0; --token) {
            text += (text.empty() ? "" : ",") +
                    std::string(rangeTokens[pick(0, static_cast<int>(std::size(rangeTokens)) - 1)]);
        }
        return text;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // An element and its descendants; a range below a range holds only what its parent range's text holds, as the
    // reader requires.
    std::string element(int depth, bool folder, const std::vector<unsigned>* parentSelections = nullptr)
    {
        std::string text;
        const std::string name = "n" + std::to_string(m_names++);
        std::vector<unsigned> selections;
        if (folder) {
            text = "<folder name=\"" + name + "\"";
        } else {
            HandRange range;
            setText(range, rangeText());
            selections = range.GetSelections();
            if (parentSelections) {
                for (std::size_t k = 0; k < selections.size(); ++k) {
                    selections[k] &= (*parentSelections)[k];
                }
                range.SetSelections(selections);
            }
            text = "<range name=\"" + name + "\" text=\"" + range.ToString() + "\"";
            switch (pick(0, 4)) {
            case 0:
            case 1: // no "exclusive": a group under a range, a plain range under a folder
                break;
            case 2:
                text += " exclusive=\"false\"";
                break;
            default:
                text += std::string(" exclusive=\"true\" insertMode=\"") + (pick(0, 1) ? "block" : "overwrite") + "\"";
                break;
            }
        }
        const int children = depth > 0 ? (pick(0, 5) == 0 ? 12 : pick(0, 4)) : 0;
        if (children == 0) {
            return text + "/>";
        }
        text += ">";
        for (int i = 0; i < children; ++i) {
            text += element(depth - 1, pick(0, 7) == 0, folder ? nullptr : &selections);
        }
        return text + (folder ? "</folder>" : "</range>");
    }

private:
    std::mt19937 m_random;
    int m_names = 0;
};

// A tree read through the tree's own reader, and its twin bound to the literal rules.
struct Twins
{
    Tree fast;
    Tree literal;

    explicit Twins(const std::string& document)
    {
        fast.RestoreFromMemento(document, wholeTreeId);
        literal.RestoreInternalMemento(fast.CreateInternalMemento(wholeTreeId), wholeTreeId);
        bindAllLiterally(literal);
    }
};

class SiblingRules : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(SiblingRules, ReadingATreeFollowsTheRulesRangeByRange)
{
    RandomDocument random(GetParam());
    for (int round = 0; round < 12; ++round) {
        const std::string document = random.document(random.pick(1, 3), 3);
        Tree fast;
        fast.RestoreFromMemento(document, wholeTreeId);
        Tree literal;
        insertLiterally(document, literal, topLevelParentId, appendPosition);
        ASSERT_EQ(describeById(fast), describeById(literal)) << document;
        ASSERT_NO_FATAL_FAILURE(expectTreeInvariants(fast));
    }
}

TEST_P(SiblingRules, InsertingAmongSiblingsFollowsTheRulesRangeByRange)
{
    RandomDocument random(GetParam());
    for (int round = 0; round < 25; ++round) {
        Twins trees(random.document(2, 2));
        const std::uint32_t parentId = static_cast<std::uint32_t>(random.pick(0, int(trees.fast.GetNodeCount()) - 1));
        const int children = static_cast<int>(trees.fast.GetNode(parentId)->GetChildIds().size());
        const std::uint32_t position =
            random.pick(0, 3) == 0 ? appendPosition : static_cast<std::uint32_t>(random.pick(0, children + 1));
        const std::string inserted = random.document(random.pick(1, 8), 2);
        trees.fast.InsertFromMemento(inserted, parentId, position);
        insertLiterally(inserted, trees.literal, parentId, position);
        ASSERT_EQ(describeById(trees.fast), describeById(trees.literal)) << inserted;
    }
}

TEST_P(SiblingRules, RestoringANodeFollowsTheRulesRangeByRange)
{
    RandomDocument random(GetParam());
    for (int round = 0; round < 25; ++round) {
        Twins trees(random.document(2, 2));
        const std::uint32_t id = static_cast<std::uint32_t>(random.pick(0, int(trees.fast.GetNodeCount()) - 1));
        const std::string restored = "<T>" + random.element(2, trees.fast.GetNode(id)->IsFolder()) + "</T>";
        trees.fast.RestoreFromMemento(restored, id);
        restoreNodeLiterally(restored, trees.literal, id);
        ASSERT_EQ(describeById(trees.fast), describeById(trees.literal)) << restored;
    }
}

TEST_P(SiblingRules, EditingRangesFollowsTheRulesRangeByRange)
{
    RandomDocument random(GetParam());
    for (int round = 0; round < 10; ++round) {
        Twins trees(random.document(2, 2));
        for (int edit = 0; edit < 15; ++edit) {
            const std::uint32_t id = static_cast<std::uint32_t>(random.pick(0, int(trees.fast.GetNodeCount()) - 1));
            const std::uint32_t other = static_cast<std::uint32_t>(random.pick(0, int(trees.fast.GetNodeCount()) - 1));
            const int choice = random.pick(0, 3);
            const std::string text = random.rangeText();
            if (choice == 3) {
                // A move, when it keeps the tree a tree.
                bool inSubtree = false;
                for (const auto& entry : trees.fast.GetSubtreeWithDepths(trees.fast.GetNode(id))) {
                    inSubtree = inSubtree || entry.first == other;
                }
                if (inSubtree || trees.fast.GetNode(id)->GetParentId() == topLevelParentId) {
                    continue;
                }
                const std::uint32_t position = static_cast<std::uint32_t>(random.pick(0, 3));
                trees.fast.MoveNode(id, other, position);
                trees.literal.MoveNode(id, other, position);
            } else if (trees.fast.GetNode(id)->IsRange()) {
                for (Tree* tree : {&trees.fast, &trees.literal}) {
                    HandRange& range = tree->GetRange(id);
                    HandRange given;
                    setText(given, text);
                    if (choice == 0) {
                        setText(range, text);
                    } else if (choice == 1) {
                        range.Add(given);
                    } else {
                        range.Remove(given);
                    }
                }
            }
            ASSERT_EQ(describeById(trees.fast), describeById(trees.literal)) << "round " << round << " edit " << edit;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RangeTree, SiblingRules, ::testing::Values(1u, 2u, 3u, 4u));

// Snapshots are taken as they stand, so one may hold ranges that overlap their siblings or lie outside their parent.
// The next change among the siblings sorts them out as the rules say.
TEST(SiblingRules, InconsistentSnapshotsAreSortedOutByTheNextChange)
{
    Tree source;
    source.AddRange(topLevelParentId, "Full", false, RangeColor(), appendPosition);
    source.AddExclusiveRange(0, "block", insertModeBlock, false, RangeColor(), appendPosition);
    source.AddRange(0, "plain", false, RangeColor(), appendPosition);
    source.AddExclusiveRange(0, "overwrite", insertModeOverwrite, false, RangeColor(), appendPosition);
    std::vector<TreeNodeRecord> records = source.CreateInternalMemento(wholeTreeId);
    const auto selectionsOf = [](const std::string& text) {
        HandRange range;
        setText(range, text);
        return range.GetSelections();
    };
    records[0].selections = selectionsOf("AA,KK,QQ");
    records[1].selections = selectionsOf("AA,KK,JJ,99");
    records[2].selections = selectionsOf("KK,QQ,JJ");
    records[3].selections = selectionsOf("QQ,TT");

    for (const char* change : {"take", "parent"}) {
        Tree fast;
        fast.RestoreInternalMemento(records, wholeTreeId);
        Tree literal;
        literal.RestoreInternalMemento(records, wholeTreeId);
        bindAllLiterally(literal);
        for (Tree* tree : {&fast, &literal}) {
            if (std::string(change) == "take") {
                setText(tree->GetRange(3), "QQ,99");
            } else {
                setText(tree->GetRange(0), "AA,KK,QQ,TT");
            }
        }
        EXPECT_EQ(describeById(fast), describeById(literal)) << change;
    }
}

// 400 groups under one range, each a range holding a few classes. Worked out by hand from the rules: overwrite groups
// read in turn each take what they hold from the earlier ones, so a combination ends in the last group that asked
// for it; block groups refuse what earlier ones hold, so it ends in the first.
TEST(SiblingRules, FourHundredGroupsEndWhereTheRulesPutThem)
{
    RandomDocument random(400u);
    std::vector<std::string> texts;
    for (int group = 0; group < 400; ++group) {
        texts.push_back(random.rangeText());
    }
    const std::string fullText = "QQ+,AKs,AKo,AQs,KQs,T9s,ATs+,22-55,A2s-A5s";
    HandRange full;
    setText(full, fullText);
    const std::vector<unsigned> fullSelections = full.GetSelections();
    std::vector<std::vector<unsigned>> asked;
    for (const std::string& text : texts) {
        HandRange range;
        setText(range, text);
        std::vector<unsigned> selections = range.GetSelections();
        for (std::size_t k = 0; k < selections.size(); ++k) {
            selections[k] &= fullSelections[k];
        }
        asked.push_back(selections);
    }

    for (const std::string attributes : {"", " exclusive=\"true\" insertMode=\"block\""}) {
        const bool lastWins = attributes.empty();
        std::string document = "<T><range name=\"Full Range\" text=\"" + fullText + "\" exclusive=\"false\">";
        for (std::size_t group = 0; group < texts.size(); ++group) {
            // A group holds nothing the whole range lacks, or the document is refused.
            HandRange within;
            within.SetSelections(asked[group]);
            document +=
                "<range name=\"g" + std::to_string(group) + "\" text=\"" + within.ToString() + "\"" + attributes + "/>";
        }
        Tree tree;
        tree.RestoreFromMemento(document + "</range></T>", wholeTreeId);
        ASSERT_EQ(tree.GetNodeCount(), 401u);

        std::vector<unsigned> claimed(handClassCount, 0);
        for (std::size_t step = 0; step < texts.size(); ++step) {
            const std::size_t group = lastWins ? texts.size() - 1 - step : step;
            const std::vector<unsigned> held = tree.GetRange(static_cast<std::uint32_t>(group + 1)).GetSelections();
            for (std::size_t k = 0; k < handClassCount; ++k) {
                ASSERT_EQ(held[k], asked[group][k] & ~claimed[k]) << "group " << group << " class " << k;
                claimed[k] |= held[k];
            }
        }
    }
}

} // namespace
