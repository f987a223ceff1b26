// The equity requests that have cost the most against what they ask, each as a sequence of requests in fresh
// processes (fresh_process.h): the first call and the slowest step of the edits after it. Preflop with four or five
// dead cards of one suit (beside the same cards with one of another suit), narrow and mixed ranges and all classes
// against all less one class (also asked first); edits on rivers; one combination against a wide range on a board; a
// hand against a hand (first calls alone); many single combinations preflop with two to five dead cards; classes added
// to a wide range on flops, and one taken from all classes, after all classes against it. Measure with `taskset -c
// 0,1`; on a shared machine read the processor times beside the wall-clock ones.

#include "bench_ranges.h"
#include "fresh_process.h"

#include <cstring>
#include <map>

namespace {

using bench::Editing;

const std::string kNarrow = bench::kPremium + ",KQs";
const std::string kTop20 = "AA,KK,QQ,JJ,TT,99,88,77,AKs,AQs,AJs,ATs,KQs,KJs,QJs,JTs,AKo,AQo,AJo,KQo";
const std::string kMixed1 = "AhKd,QsTh,9s9d,KQs,JJ,A5s,Ts9s,8c8d,KhQc,76s,AJo,5h4h";
const std::string kMixed2 = bench::kWide + ",Kd9d,7h6h,QcJc,5s5c";
const std::string kForty1 = bench::kWide + ",T9s,98s";
const std::string kForty2 = bench::kWide + ",QJo,JTo";

// Forty single combinations.
const std::string kFortyHands = "AhKd,AsKc,AdKh,AcKs,AhQh,AsQs,KdQd,KcQc,JhTh,JsTs,Td9d,Tc9c,9h8h,9s8s,8d7d,8c7c,AhAd,"
                                "AsAc,KhKd,KsKc,QhQd,QsQc,JhJd,JsJc,ThTd,TsTc,9h9d,9s9c,AhJd,AsJc,KhJd,KsJc,QhJd,QsJc,"
                                "Ah5h,As5s,Ad4d,Ac4c,7h6h,7s6s";

// KQs taken out of either narrow range and put back.
const std::vector<std::string> kKQsOut = {"-1 KQs", "+1 KQs", "-2 KQs", "+2 KQs"};
// Single combinations and classes of mixed ranges changed on both sides.
const std::vector<std::string> kMixedEdits = {"-1 KQs", "+2 98s", "-2 Kd9d", "+1 AhQd", "-1 AhKd", "+1 KQs", "-2 98s"};
// All classes but KQ (both halves), asked first.
const std::string kAllButKQ = [] {
    std::vector<std::string> classes = bench::classesOf(bench::allHands());
    classes.erase(std::find(classes.begin(), classes.end(), "KQ"));
    return bench::joined(classes);
}();
// One class taken out of all classes on either side and put back.
const std::vector<std::string> kOneOutOfAll = {"-2 KQ", "+2 KQ", "-1 A5", "+1 A5"};
// Forty classes a side.
const std::vector<std::string> kFortyEdits = {"-1 AA",  "+2 T9s",  "-2 KK",  "+1 AA",  "-1 T9s", "+2 76s",
                                              "-2 QJo", "+1 AhQh", "-1 AKo", "+2 QJo", "-2 76s", "+1 AKo"};
// A narrow range against the twenty best classes.
const std::vector<std::string> kNarrowEdits = {"+1 A8s", "+2 65s", "-1 AKo", "+1 TT",  "+2 A8s",
                                               "-2 QJs", "+1 65s", "-1 TT",  "+2 QJs", "-1 A8s"};
// All classes against the wide range.
const std::vector<std::string> kAllVsWideEdits = {"+2 T9s", "-2 KJo", "+2 KJo", "-1 72", "+1 72", "-2 T9s"};
// One hand of range 1 changed for another, again and again.
const std::vector<std::string> kOneHandEdits = {"=1 JcTc 9h8h", "=1 9h8h AhQh", "=1 AhQh JcTc",
                                                "=1 JcTc 7d6d", "=1 7d6d Ac9c", "=1 Ac9c 9h8h"};
// Forty single combinations changed, and a class of the wide range.
const std::vector<std::string> kFortyHandEdits = {"-1 AhKd", "+1 AhKd", "+1 6d5d", "-1 9h8h", "+2 A9o", "-2 A9o"};
// All classes against the wide range, then classes added to it and taken out, and one taken from all classes.
const std::vector<std::string> kAfterAllVsWide = {
    "*1 " + bench::allHands(), "+2 T9s", "+2 98s", "-2 T9s", "-1 KQ", "+1 KQ"};

std::map<std::string, Editing> allEditings()
{
    std::map<std::string, Editing> cases;
    // Four or five dead cards of one suit, and the same with one card of another suit.
    for (const std::string dead : {"Jc6c2c9c", "Jh6h2h9h", "Ac8c5c3c", "Jc6c2c9cAc", "Jc6c2c9d"}) {
        cases["preflop_narrow_KQs_out_dead_" + dead] = {kNarrow, kTop20, "", dead, kKQsOut};
        cases["preflop_mixed_dead_" + dead] = {kMixed1, kMixed2, "", dead, kMixedEdits};
    }
    for (const std::string dead : {"Jc6c2c9c", "Jc6c2c9cAc", "Jc6c2c9d"}) {
        cases["preflop_all_vs_all_one_class_out_dead_" + dead] = {bench::allHands(), bench::allHands(), "", dead,
                                                                  kOneOutOfAll};
        cases["preflop_all_vs_all_but_KQ_dead_" + dead] = {bench::allHands(), kAllButKQ, "", dead, {}};
    }
    // Rivers: dry, paired, three of a suit, four of a suit.
    for (const std::string river : {"Ks7d2c5h9s", "9c9d4s2hJd", "Kh9h4h2s7c", "8s5s2sKsQd"}) {
        cases["river_forty_classes_" + river] = {kForty1, kForty2, river, "", kFortyEdits};
        cases["river_narrow_" + river] = {bench::kPremium, kTop20, river, "", kNarrowEdits};
    }
    cases["river_all_vs_wide_Ks7d2c5h9s"] = {bench::allHands(), bench::kWide, "Ks7d2c5h9s", "", kAllVsWideEdits};
    cases["river_all_vs_wide_8s5s2sKsQd"] = {bench::allHands(), bench::kWide, "8s5s2sKsQd", "", kAllVsWideEdits};
    // One combination against a wide range on a flop, a turn and a river.
    for (const std::string board : {"Jh8s4d", "Kh9h4h", "Jh8s4d2c", "Jh8s4d2c5s", "Kh9h4h2h5c"})
        cases["one_hand_vs_wide_" + board] = {"JcTc", bench::kWide, board, "", kOneHandEdits};
    // A hand against a hand: first calls alone.
    for (const std::string board : {"Js7h2c", "Kh9h4h", "Js7h2c5d", "Js7h2c5d8s", "Kh9h4h2h"}) {
        cases["AhKd_vs_QsQc_" + board] = {"AhKd", "QsQc", board, "", {}};
        cases["Tc9c_vs_AsJd_" + board] = {"Tc9c", "AsJd", board, "", {}};
    }
    // Many single combinations preflop with dead cards.
    for (const std::string dead : {"2c3d", "Kc9h5d", "Kh9h4h"})
        cases["preflop_forty_hands_vs_wide_dead_" + dead] = {kFortyHands, bench::kWide, "", dead, kFortyHandEdits};
    cases["preflop_mixed_dead_QcTh5h8d2s"] = {kMixed1, kMixed2, "", "QcTh5h8d2s", kMixedEdits};
    cases["preflop_wide_vs_all_dead_QcTh5h"] = {bench::kWide, bench::allHands(), "", "QcTh5h", {"-2 KQ", "+2 KQ"}};
    // Flop edits after all classes against the wide range.
    for (const std::string flop : {"Kd7c2h", "Kh9h4h", "9c9d4s", "Jh8s4d", "8s5s2s"})
        cases["flop_after_all_vs_wide_" + flop] = {bench::kPremium, bench::kWide, flop, "", kAfterAllVsWide, 1};
    return cases;
}

const std::map<std::string, Editing>& editings()
{
    static const std::map<std::string, Editing> all = allEditings();
    return all;
}

void run(benchmark::State& state, const std::string& name)
{
    const Editing& editing = editings().at(name);
    bench::editingInFreshProcess(state, name, editing, editing.edits.empty() ? 15 : 5);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--first-call") == 0)
        return bench::editingCalls(editings().at(argv[2]));
    for (const auto& [name, editing] : editings())
        benchmark::RegisterBenchmark(name.c_str(), run, name)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
