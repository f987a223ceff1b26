// Preflop requests with dead cards as a player edits them: four or five dead cards of one suit (and the same with
// one card of another suit beside them), many single combinations with two to five dead cards, a wide range against
// all 169 classes. Each case is a sequence of requests, the first a first call of a fresh process, each after it one
// token added or removed; it runs in 5 fresh processes (this program started again
// with the case's name) and gives the median first call and the slowest step (each step's median over the
// processes, the largest of them), processor and wall-clock time. Targets: first calls within 25 ms, steps within 5 ms,
// and all classes against all but one never dearer than against all. Measure with `taskset -c 0,1`.

#include "bench_ranges.h"
#include "fresh_process.h"

#include "tallyforge/Tallyforge.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kTop20 = "AA,KK,QQ,JJ,TT,99,88,77,AKs,AQs,AJs,ATs,KQs,KJs,QJs,JTs,AKo,AQo,AJo,KQo";
const std::string kHandsAndClasses = "AhKd,QsTh,9s9d,KQs,JJ,A5s,Ts9s,8c8d,KhQc,76s,AJo,5h4h";
const std::string kWideAndHands = bench::kWide + ",Kd9d,7h6h,QcJc,5s5c";
// Forty single combinations: whole classes spelt out hand by hand, and hands of a class left alone.
const std::string kFortyHands = "AsAh,AsAd,AsAc,AhAd,AhAc,AdAc,AsKs,AhKh,AdKd,AcKc,QsQh,QsQd,QhQd,QcQs,QcQh,QcQd,"
                                "JsTs,JhTh,JdTd,JcTc,AsKh,AsKd,AhKs,AdKc,Ts9s,9h8h,8d7d,7c6c,6s5s,5h4h,"
                                "KsQs,KhQh,KdJd,Ac5c,Ad4d,Ah3h,TsTh,9s9d,8h8c,7d7s";

const std::vector<std::string> kNarrowEdits = {"-2 KQs", "+2 KQs", "+1 AQs", "-1 AKo", "+1 AKo", "-2 JJ"};
const std::vector<std::string> kMixedEdits = {"-2 KQs", "+1 AQo", "+2 9h8h", "-1 AhKd", "+1 AhKd", "+2 KQs"};
const std::vector<std::string> kHandEdits = {"-1 AsKs", "+1 AsKs", "+1 AhQd", "-2 KQs", "+2 KQs", "-1 QsQh"};

// The 169 classes one by one, suited and offsuit apart.
std::string every169()
{
    const std::string ranks = "AKQJT98765432";
    std::string text;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        for (std::size_t j = i; j < ranks.size(); ++j) {
            const std::string pair{ranks[i], ranks[j]};
            text += (text.empty() ? "" : ",") + (i == j ? pair : pair + "s," + pair + "o");
        }
    }
    return text;
}

std::string without(const std::string& range, const std::string& out)
{
    std::string text = "," + range + ",";
    text.erase(text.find("," + out + ",") + 1, out.size() + 1);
    return text.substr(1, text.size() - 2);
}

const std::map<std::string, bench::Editing>& sequences()
{
    static const std::map<std::string, bench::Editing> all = [] {
        std::map<std::string, bench::Editing> cases;
        const std::string allHands = every169();
        for (const std::string dead : {"Jc6c2c9c", "Jh6h2h9h", "Ac8c5c3c", "Jc6c2c9cAc", "Jc6c2c9h"}) {
            cases["narrow_dead_" + dead] = {bench::kPremium, kTop20, "", dead, kNarrowEdits};
            cases["mixed_dead_" + dead] = {kHandsAndClasses, kWideAndHands, "", dead, kMixedEdits};
            cases["all_vs_all_then_KQs_out_dead_" + dead] = {allHands, allHands, "", dead, {"-2 KQs", "+2 KQs"}};
            cases["all_vs_all_but_KQs_dead_" + dead] = {allHands, without(allHands, "KQs"), "", dead, {}};
        }
        for (const std::string dead : {"", "2c3d", "Kc9h", "Kc9h5d", "AhKd2s"})
            cases["forty_hands_vs_wide_dead_" + dead] = {kFortyHands, bench::kWide, "", dead, kHandEdits};
        for (const std::string dead : {"Kc9h5d2s7c", "QcTh5h8d2s", "Kh9h4h", "Kh9h4h2c"})
            cases["mixed_dead_" + dead] = {kHandsAndClasses, kWideAndHands, "", dead, kMixedEdits};
        cases["wide_vs_all_dead_QcTh5h"] = {bench::kWide, allHands, "", "QcTh5h", {"+1 T9s", "-1 AKo", "-2 KQs"}};
        cases["wide_vs_all_dead_Kc9h5d"] = {bench::kWide, allHands, "", "Kc9h5d", {"+1 T9s", "-1 AKo", "-2 KQs"}};
        return cases;
    }();
    return all;
}

void sequenceInFreshProcesses(benchmark::State& state, const std::string& name)
{
    bench::editingInFreshProcess(state, name, sequences().at(name));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--first-call") == 0)
        return bench::editingCalls(sequences().at(argv[2]));
    for (const auto& [name, sequence] : sequences())
        benchmark::RegisterBenchmark(name.c_str(), sequenceInFreshProcesses, name)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
