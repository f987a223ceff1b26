// The first equity request of a fresh process, as a player pays it for every new set of dead cards: nothing
// built or cached before it, not even the list of all boards. Each case runs in 15 fresh processes (this
// program started again with the case's name); the counters give the median and the slowest first call. A
// repeat case times the same request again right after its first call, as a view asks again; another times it
// after a request with other side-2 ranges over the same dead cards, as a player widens a range, or after wider
// requests on the same flop and its turn, as a player narrows a range. An editing case
// plays a sequence of requests in each of 5 fresh processes, each a one-token change of one range from the one
// before (a class or a single combination added, removed or put in another's place), and gives the median and
// slowest of the edits after the first call, and the slowest step (by its median over the processes); a case may
// first set itself up (a range replaced whole) and change the board between its steps. On a shared
// machine the processor time of the call (all its threads) is given beside the wall-clock time; measure with
// `taskset -c 0,1`.

#include "bench_ranges.h"
#include "fresh_process.h"

#include <cstring>
#include <map>

namespace {

using bench::classesOf;
using bench::Editing;
using bench::joined;

struct Earlier
{
    std::string range1;
    std::string range2;
    std::string board;
};

struct Request
{
    std::string range1;
    std::string range2;
    std::string board;
    std::string dead;
    bool repeat = false;               // time the second call
    std::string earlierRange2 = "";    // if given, a request with this side 2 comes first
    bool boardForm = false;            // the board form, also with an empty board
    std::vector<Earlier> earlier = {}; // requests over the same dead cards that come first, in order
    bool byHand = false;               // the win evaluation by hand instead of the equity
};

// The wide range with two classes less.
const std::string kWideButTwo = bench::kWide.substr(0, bench::kWide.size() - std::string(",KQo,KJo").size());

// A few dozen tokens: single combinations and classes on both sides, many of the dead cards' ranks.
const std::string kHandsAndClasses = "AhKd,QsTh,9s9d,KQs,JJ,A5s,Ts9s,8c8d,KhQc,76s,AJo,5h4h";
const std::string kWideAndHands = bench::kWide + ",Kd9d,7h6h,QcJc,5s5c";

// Twenty classes, about the best fifth of the hands.
const std::string kTop20 = "AA,KK,QQ,JJ,TT,99,88,77,AKs,AQs,AJs,ATs,KQs,KJs,QJs,JTs,AKo,AQo,AJo,KQo";

// Twelve single hands and three classes against ten single hands and eighteen classes.
const std::string kTwelveHandsThreeClasses = "AhKd,QsTh,9s9d,KhQc,Ts9s,8c8d,5h4h,AcJd,7h6h,KsJs,Qd9d,3c3d,KQs,JJ,A5s";
const std::string kTenHandsEighteenClasses = "AsKs,QhJh,9h8h,7c7d,6s5s,Kc9c,TsTd,4s4d,Ad2d,JcTc,AA,KK,QQ,TT,99,88,77,"
                                             "AKo,AQs,AJs,KJs,QJs,JTs,T9s,98s,87s,76s,AQo";
const std::string kNineClasses = "AA,KK,QQ,JJ,TT,AKs,AKo,AQs,KQs";
const std::string kTwentyThreeClasses =
    "22,33,44,55,66,77,88,99,TT,JJ,A2s,A3s,A4s,A5s,KTs,QTs,JTs,T9s,98s,87s,AJo,KJo,QJo";

const std::map<std::string, Request>& requests()
{
    static const std::map<std::string, Request> all = {
        {"AA_vs_KK", {"AA", "KK", "", ""}},
        {"AA_vs_KK_dead_2c", {"AA", "KK", "", "2c"}},
        {"all_vs_all", {bench::allHands(), bench::allHands(), "", ""}},
        {"all_vs_wide", {bench::allHands(), bench::kWide, "", ""}},
        {"premium_vs_wide", {bench::kPremium, bench::kWide, "", ""}},
        {"premium_vs_wide_dead_2c", {bench::kPremium, bench::kWide, "", "2c"}},
        {"all_vs_wide_dead_2c", {bench::allHands(), bench::kWide, "", "2c"}},
        {"premium_vs_wide_dead_2c3d", {bench::kPremium, bench::kWide, "", "2c3d"}},
        {"premium_vs_wide_dead_2c3d_repeat", {bench::kPremium, bench::kWide, "", "2c3d", true}},
        {"premium_vs_wide_dead_2c3d_after_two_classes_less",
         {bench::kPremium, bench::kWide, "", "2c3d", false, kWideButTwo}},
        {"premium_vs_wide_dead_2c3d4h", {bench::kPremium, bench::kWide, "", "2c3d4h"}},
        {"flop_premium_vs_wide_Ks7d2c", {bench::kPremium, bench::kWide, "Ks7d2c", ""}},
        {"flop_premium_vs_wide_Ks7d2c_repeat", {bench::kPremium, bench::kWide, "Ks7d2c", "", true}},
        // A narrow request after wide ones on the same flop and its turn, and the same alone.
        {"flop_top20_vs_top20_Kd7c2h", {kTop20, kTop20, "Kd7c2h", ""}},
        {"flop_top20_vs_top20_Kd7c2h_after_all_vs_all_there_and_on_its_turn",
         {kTop20,
          kTop20,
          "Kd7c2h",
          "",
          false,
          "",
          true,
          {{bench::allHands(), bench::allHands(), "Kd7c2h"}, {bench::allHands(), bench::allHands(), "Kd7c2h5s"}}}},
        // Few hands on a board: one combination against a wide range, a hand against a hand, with dead cards.
        {"flop_AhKd_vs_wide_Ks7d2c", {"AhKd", bench::kWide, "Ks7d2c", ""}},
        {"flop_JcTc_vs_wide_Kh9h4h", {"JcTc", bench::kWide, "Kh9h4h", ""}},
        {"flop_AhKd_vs_wide_9c9d4s_dead_2h", {"AhKd", bench::kWide, "9c9d4s", "2h"}},
        {"turn_AhKd_vs_wide_Ks7d2c5h", {"AhKd", bench::kWide, "Ks7d2c5h", ""}},
        {"turn_JcTc_vs_wide_Kh9h4h2s_dead_Ac", {"JcTc", bench::kWide, "Kh9h4h2s", "Ac"}},
        {"river_AhKd_vs_wide_Ks7d2c5h9s", {"AhKd", bench::kWide, "Ks7d2c5h9s", ""}},
        {"flop_QsTh_vs_7h9c_Kd7c2h", {"QsTh", "7h9c", "Kd7c2h", ""}},
        {"flop_QsTh_vs_7h9c_Kh9h4h_dead_2c", {"QsTh", "7h9c", "Kh9h4h", "2c"}},
        {"flop_AhJh_vs_Tc9c_8h5h2c_dead_Qd", {"AhJh", "Tc9c", "8h5h2c", "Qd"}},
        {"turn_QsTh_vs_7h9c_Kd7c2h5s_dead_Ah", {"QsTh", "7h9c", "Kd7c2h5s", "Ah"}},
        {"river_QsTh_vs_7h9c_Kd7c2h5s8d", {"QsTh", "7h9c", "Kd7c2h5s8d", ""}},
        // All classes against a wide range on flops: the request the edits after it take their counts from.
        {"flop_all_vs_wide_Kh9h4h", {bench::allHands(), bench::kWide, "Kh9h4h", ""}},
        {"flop_all_vs_wide_Kd7c2h", {bench::allHands(), bench::kWide, "Kd7c2h", ""}},
        {"flop_all_vs_wide_9c9d4s", {bench::allHands(), bench::kWide, "9c9d4s", ""}},
        // All classes against a wide range on a river.
        {"river_all_vs_wide_Ks7d2c5h9s", {bench::allHands(), bench::kWide, "Ks7d2c5h9s", ""}},
        {"river_all_vs_wide_Kh9h4h2s7h", {bench::allHands(), bench::kWide, "Kh9h4h2s7h", ""}},
        // A player looking at one hand: single combinations, dead cards of their ranks or not.
        {"QsTh_vs_7h9c", {"QsTh", "7h9c", "", ""}},
        {"QsTh_vs_7h9c_dead_2c", {"QsTh", "7h9c", "", "2c"}},
        {"QsTh_vs_7h9c_dead_Qd", {"QsTh", "7h9c", "", "Qd"}},
        {"QsTh_vs_7h9c_dead_Qd9sTc", {"QsTh", "7h9c", "", "Qd9sTc"}},
        {"AhJh_vs_Tc9c_dead_JcTh2h", {"AhJh", "Tc9c", "", "JcTh2h"}},
        {"three_hands_vs_three", {"QsTh,AhKd,5c5d", "7h9c,JsJd,As2s", "", ""}},
        {"three_hands_vs_three_dead_Kc9d", {"QsTh,AhKd,5c5d", "7h9c,JsJd,As2s", "", "Kc9d"}},
        {"AsJc_vs_Q2o_AQs_dead_TdQs", {"AsJc", "Q2o,AQs", "", "TdQs"}},
        // The board form without a board, beside the preflop form; two hands sharing a card.
        {"board_form_empty_board_4cTc_vs_4d6c", {"4cTc", "4d6c", "", "", false, "", true}},
        {"preflop_form_4cTc_vs_4d6c", {"4cTc", "4d6c", "", ""}},
        {"board_form_empty_board_TdAd_vs_KsTd", {"TdAd", "KsTd", "", "", false, "", true}},
        // Dead cards of range 1's own ranks.
        {"premium_vs_wide_dead_AhKd", {bench::kPremium, bench::kWide, "", "AhKd"}},
        {"premium_vs_wide_dead_AhKd2s", {bench::kPremium, bench::kWide, "", "AhKd2s"}},
        {"hands_and_classes_vs_wide_dead_Kc9h5d", {kHandsAndClasses, kWideAndHands, "", "Kc9h5d"}},
        // Mixed ranges with three dead cards.
        {"twelve_hands_three_classes_vs_ten_hands_eighteen_classes_dead_QcTh5h",
         {kTwelveHandsThreeClasses, kTenHandsEighteenClasses, "", "QcTh5h"}},
        {"nine_classes_vs_twenty_three_dead_Ks9d4c", {kNineClasses, kTwentyThreeClasses, "", "Ks9d4c"}},
        {"JdTd_vs_9d8d_dead_Qd7d6d", {"JdTd", "9d8d", "", "Qd7d6d"}},
        {"AsKs_vs_QhQd_dead_Ah2c7d", {"AsKs", "QhQd", "", "Ah2c7d"}},
        // All against all with two to four dead cards: of different suits, of range 1's ranks, three of a suit.
        {"all_vs_all_dead_2c3d", {bench::allHands(), bench::allHands(), "", "2c3d"}},
        {"all_vs_all_dead_QcTh5h", {bench::allHands(), bench::allHands(), "", "QcTh5h"}},
        {"all_vs_all_dead_AhKd2s", {bench::allHands(), bench::allHands(), "", "AhKd2s"}},
        {"all_vs_all_dead_Kh9h4h", {bench::allHands(), bench::allHands(), "", "Kh9h4h"}},
        {"all_vs_all_dead_2c3d4h5s", {bench::allHands(), bench::allHands(), "", "2c3d4h5s"}},
        {"all_vs_all_dead_AhKd2s7c", {bench::allHands(), bench::allHands(), "", "AhKd2s7c"}},
        {"all_vs_all_dead_Kh9h4h2h", {bench::allHands(), bench::allHands(), "", "Kh9h4h2h"}},
        {"all_vs_all_dead_Kh9h4h2c", {bench::allHands(), bench::allHands(), "", "Kh9h4h2c"}},
        {"wide_vs_wide_dead_Kh9h4h2c7h", {bench::kWide, bench::kWide, "", "Kh9h4h2c7h"}},
        {"wide_vs_wide_dead_Kh9h4h2h7c", {bench::kWide, bench::kWide, "", "Kh9h4h2h7c"}},
        {"wide_vs_all_dead_QcTh5h", {bench::kWide, bench::allHands(), "", "QcTh5h"}},
        {"wide_vs_wide_dead_QcTh5h8d2s", {bench::kWide, bench::kWide, "", "QcTh5h8d2s"}},
        // The equity table's request: the win evaluation by hand, all against all.
        {"win_by_hand_all_vs_all_dead_2c", {bench::allHands(), bench::allHands(), "", "2c", false, "", false, {}, true}},
        {"win_by_hand_all_vs_all_dead_QcTh5h",
         {bench::allHands(), bench::allHands(), "", "QcTh5h", false, "", false, {}, true}},
        {"win_by_hand_all_vs_all_dead_AhKd2s7c",
         {bench::allHands(), bench::allHands(), "", "AhKd2s7c", false, "", false, {}, true}},
    };
    return all;
}

// Twenty requests: in turn a class added to one range and its oldest class removed.
std::vector<std::string> addedThenOldestRemoved(int range, const std::string& start, const std::string& added)
{
    std::vector<std::string> tokens = classesOf(start);
    const std::vector<std::string> adding = classesOf(added);
    std::vector<std::string> edits;
    for (std::size_t i = 0; i < 19; ++i) {
        if (i % 2 == 0) {
            tokens.push_back(adding[i / 2]);
            edits.push_back("+" + std::to_string(range) + " " + tokens.back());
        } else {
            edits.push_back("-" + std::to_string(range) + " " + tokens.front());
            tokens.erase(tokens.begin());
        }
    }
    return edits;
}

// Single combinations and classes added, removed and added again on both sides.
const std::vector<std::string> kHandEdits = {"+2 22",   "+1 AhKd", "-2 7h9c", "+1 AQs", "-1 QsTh",
                                             "+2 7h9c", "-2 22",   "+2 KK",   "-1 AQs", "+1 QsTh",
                                             "-1 AhKd", "+2 AsJc", "+1 T9s",  "-2 KK",  "+1 AhKd"};

// Around the premium range against the wide one.
const std::vector<std::string> kRangeEdits = {"-2 KJo",  "+1 AQo", "-2 A5s",  "+2 KJo",  "-1 AKo",
                                              "+1 AsJc", "-1 AQo", "+2 9h8h", "-2 AA",   "+1 AKo",
                                              "-1 AsJc", "+2 A5s", "+1 AQo",  "-2 9h8h", "+2 AA"};

// Forty classes a side on a flop or a turn.
// Range 1 edited against every hand, and classes of every hand taken out and put back.
const std::vector<std::string> kAgainstAllEdits = {"+1 TT", "+1 AQs", "+1 AQo", "-2 KJ", "+1 99",
                                                   "+2 KJ", "-1 AKo", "-2 T9", "+1 KQs", "+2 T9"};

// Classes of range 1's ranks where the dead cards are of those ranks.
const std::vector<std::string> kDeadRankEdits = {"+1 KQo", "+1 AQo", "+1 KQs", "-1 AKo", "+1 AQs", "-1 KQo",
                                                 "+1 AKo", "-1 AQo", "+1 KJs", "-1 KQs", "+1 QJo", "+1 KQo"};

const std::string kForty1 = bench::kWide + ",T9s,98s";
const std::string kForty2 = bench::kWide + ",QJo,JTo";
const std::vector<std::string> kBoardEdits = {"-1 AA",  "+2 T9s",  "-2 KK",  "+1 AA",  "-1 T9s", "+2 76s",
                                              "-2 QJo", "+1 AhQh", "-1 AKo", "+2 QJo", "-2 76s", "+1 AKo",
                                              "+2 KK",  "-1 AhQh", "-2 T9s", "+1 T9s", "-1 98s", "+2 98s"};

// One hand of range 1 against 38 classes on a flop: changed for another, again and again.
const std::vector<std::string> kOneHandEdits = {"=1 JcTc 9h8h", "=1 9h8h AhQh", "=1 AhQh JcTc",
                                                "=1 JcTc 7d6d", "=1 7d6d Ac9c", "=1 Ac9c 9h8h"};

// Thirty steps on a flop: classes and single combinations added and removed on both sides.
const std::vector<std::string> kFlopWalk = {
    "+1 Ac9c", "+2 QQ", "-1 AKo",  "+1 T9s", "-2 A5s", "+2 9h8h", "+1 QQ",  "-1 Ac9c", "+2 76s",  "-2 KK",
    "+1 KdQd", "-2 QQ", "+1 Ac9c", "-1 T9s", "+2 KK",  "-2 9h8h", "+1 AKo", "-1 QQ",   "+2 A5s",  "-1 KdQd",
    "+2 JTo",  "+1 88", "-2 76s",  "+1 QQ",  "-1 88",  "+2 QQ",   "-2 JTo", "+1 KdQd", "-1 Ac9c", "+2 9h8h"};

// All 169 classes in place of a narrow range against the wide one, then one class (KJ, both halves) taken out of
// the wide range and put back.
std::string without(const std::string& range, const std::vector<std::string>& out)
{
    std::vector<std::string> classes = classesOf(range);
    for (const std::string& c : out)
        classes.erase(std::find(classes.begin(), classes.end(), c));
    return joined(classes);
}
const std::vector<std::string> kAllThenKJOut = {"*1 " + bench::allHands(),
                                                "*2 " + without(bench::kWide, {"KJs", "KJo"}), "*2 " + bench::kWide};
// The same with KJ taken out of all classes.
const std::vector<std::string> kAllThenKJOutOfAll = {"*1 " + bench::allHands(), "-1 KJ", "+1 KJ"};

// Narrow ranges edited on flops and a turn, the board changed now and then (a board change is a first call on
// its board, not a step).
const std::vector<std::string> kNarrowBoardEdits = {
    "+1 A8s", "+2 65s", "-1 AKo",   "@ Ks7s2c", "+1 TT", "+2 A8s", "-2 QJs", "@ Kh9h4h",   "+1 65s", "-1 TT",
    "+2 T9s", "+1 TT",  "@ 9c9d4s", "+2 QJs",   "-1 TT", "+1 TT",  "-1 A8s", "@ Kh9h4h2s", "+1 A8s", "-2 65s"};

// All 169 classes against the wide range, then classes added to the wide range and taken out again.
const std::vector<std::string> kAllThenAddedToWide = {"*1 " + bench::allHands(), "+2 T9s", "+2 QJo", "-2 T9s",
                                                      "+2 76s", "-2 QJo", "-2 76s"};

// Wide requests on a river, then narrow ones (a range replaced whole sets each up), with single combinations.
const std::vector<std::string> kRiverWalk = {
    "*1 " + bench::allHands(), "-1 KJ",    "+2 T9s",  "-2 KK",   "+1 KJ",   "-2 A5s",  "+2 9h8h", "-1 AK",
    "+2 KK",                   "*1 AA,KK,QQ,JJ,AKs,AKo", "+1 Ac9c", "+2 QQ",  "-1 AKo", "+1 T9s", "-2 A4s",
    "+2 76s",                  "-1 Ac9c", "-2 KK",   "+1 AKo",  "*2 QsTh", "+2 7h9c", "-1 AA",   "+2 KK",
    "-2 QsTh",                 "+1 AhKd"};

// With KJ taken out of the wide range after all classes against it, on flops of every kind and a turn, and out of
// all classes on the one-suit flops; each after a narrow request on its board.
std::map<std::string, Editing> withClassTakenOut(std::map<std::string, Editing> cases)
{
    for (const std::string board : {"Kh9h4h", "8s5s2s", "Kd7c2h", "Ks7s2c", "9c9d4s", "Jh8s4d", "Kh9h4h2s"}) {
        const std::string street = board.size() == 6 ? "_flop_" : "_turn_";
        cases["edit_all_vs_wide_KJ_out_of_wide" + street + board] = {
            bench::kPremium, bench::kWide, board, "", kAllThenKJOut, 1};
    }
    for (const std::string board : {"Kh9h4h", "8s5s2s"})
        cases["edit_all_vs_wide_KJ_out_of_all_flop_" + board] = {
            bench::kPremium, bench::kWide, board, "", kAllThenKJOutOfAll, 1};
    for (const std::string board : {"Kh9h4h", "8s5s2s", "Kd7c2h", "9c9d4s"})
        cases["edit_all_vs_wide_added_to_wide_flop_" + board] = {
            bench::kPremium, bench::kWide, board, "", kAllThenAddedToWide, 1};
    return cases;
}

const std::map<std::string, Editing>& editings()
{
    static const std::map<std::string, Editing> all = withClassTakenOut({
        {"edit_range1_dead_AhKd2s",
         {bench::kPremium, bench::kWide, "", "AhKd2s",
          addedThenOldestRemoved(1, bench::kPremium, "TT,AQs,AQo,99,KQs,AJs,88,A5s,KJs,77")}},
        {"edit_range1_dead_Td4s",
         {bench::kPremium, bench::kWide, "", "Td4s",
          addedThenOldestRemoved(1, bench::kPremium, "TT,AQs,AQo,99,KQs,AJs,88,A5s,KJs,77")}},
        {"edit_one_hand_vs_38_classes_flop_Jh8s4d_dead_9c", {"JcTc", bench::kWide, "Jh8s4d", "9c", kOneHandEdits}},
        {"edit_walk_flop_Jh8s4d_dead_9c", {bench::kPremium, bench::kWide, "Jh8s4d", "9c", kFlopWalk}},
        {"edit_range1_dead_9c5h",
         {bench::kPremium, bench::kWide, "", "9c5h",
          addedThenOldestRemoved(1, bench::kPremium, "TT,AQs,AQo,99,KQs,AJs,88,A5s,KJs,77")}},
        {"edit_range2_dead_9c5h",
         {bench::kPremium, bench::kWide, "", "9c5h",
          addedThenOldestRemoved(2, bench::kWide, "A9o,KTo,QJo,Q9s,J9s,T9s,98s,87s,76s,65s")}},
        {"edit_hands", {"QsTh", "7h9c", "", "", kHandEdits}},
        {"edit_hands_dead_2c", {"QsTh", "7h9c", "", "2c", kHandEdits}},
        {"edit_hands_dead_Td9h", {"QsTh", "7h9c", "", "Td9h", kHandEdits}},
        {"edit_hands_dead_QdTc7s", {"QsTh", "7h9c", "", "QdTc7s", kHandEdits}},
        {"edit_premium_vs_wide", {bench::kPremium, bench::kWide, "", "", kRangeEdits}},
        {"edit_premium_vs_wide_dead_AhKd", {bench::kPremium, bench::kWide, "", "AhKd", kRangeEdits}},
        {"edit_premium_vs_wide_dead_AhKd2s", {bench::kPremium, bench::kWide, "", "AhKd2s", kRangeEdits}},
        {"edit_premium_vs_wide_dead_AdKcQh", {bench::kPremium, bench::kWide, "", "AdKcQh", kDeadRankEdits}},
        {"edit_premium_vs_wide_dead_AhKd2s_ranks", {bench::kPremium, bench::kWide, "", "AhKd2s", kDeadRankEdits}},
        {"edit_premium_vs_all_dead_QcTh5h", {bench::kPremium, bench::allHands(), "", "QcTh5h", kAgainstAllEdits}},
        {"edit_premium_vs_all_dead_AhKd2s7c", {bench::kPremium, bench::allHands(), "", "AhKd2s7c", kAgainstAllEdits}},
        {"edit_forty_classes_flop_Ks7d2c", {kForty1, kForty2, "Ks7d2c", "", kBoardEdits}},
        {"edit_forty_classes_flop_Ks7d2c_dead_Ah", {kForty1, kForty2, "Ks7d2c", "Ah", kBoardEdits}},
        {"edit_forty_classes_turn_Ks7d2c5h", {kForty1, kForty2, "Ks7d2c5h", "", kBoardEdits}},
        {"edit_river_walk_Ks7d2c5h9s", {bench::kPremium, bench::kWide, "Ks7d2c5h9s", "", kRiverWalk, 1}},
        {"edit_river_walk_Kh9h4h2s7h_dead_Ac", {bench::kPremium, bench::kWide, "Kh9h4h2s7h", "Ac", kRiverWalk, 1}},
        {"edit_forty_classes_river_Ks7d2c5h9s", {kForty1, kForty2, "Ks7d2c5h9s", "", kBoardEdits}},
        {"edit_hands_river_Kd7c2h5s8d", {"QsTh", "7h9c", "Kd7c2h5s8d", "", kHandEdits}},
        {"edit_hands_flop_Kh9h4h_dead_2c", {"QsTh", "7h9c", "Kh9h4h", "2c", kHandEdits}},
        {"edit_one_hand_vs_38_classes_turn_Kh9h4h2s", {"JcTc", bench::kWide, "Kh9h4h2s", "", kOneHandEdits}},
        {"edit_narrow_flops_and_turn", {bench::kPremium, kTop20, "Kd7c2h", "", kNarrowBoardEdits}},
        {"edit_narrow_flop_Kh9h4h", {bench::kPremium, kTop20, "Kh9h4h", "", kNarrowBoardEdits}},
    });
    return all;
}

// Run in the fresh process: the request once, its milliseconds on standard output.
int firstCall(const std::string& name)
{
    if (editings().count(name) != 0)
        return bench::editingCalls(editings().at(name));
    const Request& r = requests().at(name);
    auto call = [&r](const std::string& range1, const std::string& range2, const std::string& board) {
        volatile bool stop = false;
        if (r.byHand) {
            unsigned long long total = 0;
            for (const WinEvaluationByHand& record : getWinEvaluationByHand(range1, range2, r.dead, stop))
                total += record.total;
            return total;
        }
        return board.empty() && !r.boardForm ? getEquity(range1, range2, r.dead, stop).total
                                             : getEquity(range1, range2, board, r.dead, stop).total;
    };
    for (const Earlier& e : r.earlier)
        call(e.range1, e.range2, e.board);
    if (r.repeat)
        call(r.range1, r.range2, r.board);
    if (!r.earlierRange2.empty())
        call(r.range1, r.earlierRange2, r.board);
    bench::printTimed([&] { return call(r.range1, r.range2, r.board); });
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--first-call") == 0)
        return firstCall(argv[2]);
    for (const auto& [name, request] : requests())
        benchmark::RegisterBenchmark(name.c_str(), [key = name](benchmark::State& state) {
            bench::firstCallInFreshProcess(state, key);
        })->Iterations(1);
    for (const auto& [name, editing] : editings())
        benchmark::RegisterBenchmark(name.c_str(), [key = name](benchmark::State& state) {
            bench::editingInFreshProcess(state, key, editings().at(key));
        })->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
