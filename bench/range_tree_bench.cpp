// Reading range trees: a range holding many groups, each read as an overwrite group because the document has no
// "exclusive" attribute (documents written before there was one). Every group takes what it holds from the others.

#include "Range/tree/Tree.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const char* const groupTexts[] = {"AA,KK",   "QQ+,AKs",     "JJ-99,AQs+", "ATs+,KQs", "22-66",
                                  "AKo,AQo", "T9s,98s,87s", "KK,QQ,JJ",   "A2s-A5s",  "KJs+,QJs"};

std::string manyGroupsDocument(int groups)
{
    std::string document =
        "<VelmarquintTree version=\"1.20204997\">\n\t<range name=\"Full Range\" text=\"22+,A2s+,K2s+,"
        "Q2s+,J2s+,T2s+,92s+,82s+,72s+,62s+,52s+,42s+,32s,A2o+,K2o+,Q2o+,J2o+,T2o+,92o+,82o+,72o+,"
        "62o+,52o+,42o+,32o\" usesColor=\"false\" exclusive=\"false\">\n";
    for (int group = 0; group < groups; ++group) {
        document += "\t\t<range name=\"Group " + std::to_string(group) + "\" text=\"" +
                    groupTexts[group % static_cast<int>(std::size(groupTexts))] + "\" usesColor=\"false\"/>\n";
    }
    return document + "\t</range>\n</VelmarquintTree>\n";
}

void BM_ReadManyOverwriteGroups(benchmark::State& state)
{
    const std::string document = manyGroupsDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Range::Tree tree;
        tree.RestoreFromMemento(document, Range::wholeTreeId);
        benchmark::DoNotOptimize(tree.GetNodeCount());
    }
}
BENCHMARK(BM_ReadManyOverwriteGroups)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// The same groups pasted under an existing range through a node memento.
void BM_InsertManyOverwriteGroups(benchmark::State& state)
{
    const std::string document = manyGroupsDocument(static_cast<int>(state.range(0)));
    Range::Tree source;
    source.RestoreFromMemento(document, Range::wholeTreeId);
    const std::string memento = source.CreateMemento(0);
    for (auto _ : state) {
        Range::Tree tree;
        tree.AddRange(Range::topLevelParentId, "Full Range", false, RangeColor(), Range::appendPosition)
            ->GetRange()
            .Fill(true);
        tree.InsertFromMemento(memento, 0, Range::appendPosition);
        benchmark::DoNotOptimize(tree.GetNodeCount());
    }
}
BENCHMARK(BM_InsertManyOverwriteGroups)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
