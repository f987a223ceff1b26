// Importing a hand history from the clipboard: the parse and the EV/FE lines of a typical hand, and what a 5 MB
// paste costs (junk, many hands, or one hand whose betting runs on for megabytes).

#include "handhistory/HandHistoryImport.h"
#include "handhistory/HandHistoryParser.h"

#include "evfe/Line.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr std::size_t kPasteBytes = 5u << 20;

std::string fixture(const std::string& name)
{
    std::ifstream file(std::string(VQ_TEST_DATA) + "/handhistory/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// A raise, a 3-bet, a flop bet, a turn check and a river bet.
const std::string& typicalHand()
{
    static const std::string text = fixture("canonical_cash_usd.txt");
    return text;
}

std::string repeatedUpTo(const std::string& piece, std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

// Printable junk with line feeds, and now and then a word the parser looks for.
std::string junkPaste()
{
    static const char* const words[] = {"Seat ", "posts ", "*** ", ": raises $", "Dealt to ", "[", "]", "\n"};
    std::mt19937 random(28u);
    std::string text;
    text.reserve(kPasteBytes + 16);
    while (text.size() < kPasteBytes) {
        if (random() % 16 == 0)
            text += words[random() % 8];
        else
            text += static_cast<char>(' ' + random() % 95);
    }
    return text;
}

// One hand whose flop betting is a megabytes-long run of raises and calls.
std::string endlessFlopPaste()
{
    const std::string& hand = typicalHand();
    const std::size_t flop = hand.find("*** FLOP ***");
    const std::size_t turn = hand.find("*** TURN ***");
    const std::string betting = "brindlefox: raises $1 to $2\nMirelle: calls $1\n";
    return hand.substr(0, hand.find('\n', flop) + 1) + repeatedUpTo(betting, kPasteBytes) + hand.substr(turn);
}

void importHand(benchmark::State& state, const std::string& text)
{
    std::size_t lines = 0;
    for (auto _ : state) {
        // As the import command: the first hand of the paste alone, and nothing longer than a hand can be.
        const HandHistoryImport::PastedHands pasted = HandHistoryImport::splitPastedHands(text);
        if (pasted.firstHand.size() > HandHistoryImport::largestHandBytes) {
            lines = 0;
            continue;
        }
        try {
            HandHistory hand = HandHistoryParser().parse(pasted.firstHand);
            const std::optional<std::list<Line>> built = HandHistoryImport::linesOfHand(hand);
            lines = built ? built->size() : 0;
        } catch (const HandHistoryParser::ParseError&) {
            lines = 0;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseTypicalHand(benchmark::State& state)
{
    for (auto _ : state) {
        HandHistory hand = HandHistoryParser().parse(typicalHand());
        benchmark::DoNotOptimize(hand.bigBlind);
    }
}
BENCHMARK(BM_ParseTypicalHand)->Unit(benchmark::kMicrosecond);

void BM_LinesOfTypicalHand(benchmark::State& state)
{
    const HandHistory parsed = HandHistoryParser().parse(typicalHand());
    for (auto _ : state) {
        HandHistory hand = parsed;
        const std::optional<std::list<Line>> lines = HandHistoryImport::linesOfHand(hand);
        benchmark::DoNotOptimize(lines->size());
    }
}
BENCHMARK(BM_LinesOfTypicalHand)->Unit(benchmark::kMicrosecond);

void BM_ImportTypicalHand(benchmark::State& state)
{
    importHand(state, typicalHand());
}
BENCHMARK(BM_ImportTypicalHand)->Unit(benchmark::kMicrosecond);

// Refused as too long for one hand.
void BM_ImportJunkPaste5MB(benchmark::State& state)
{
    const std::string text = junkPaste();
    importHand(state, text);
}
BENCHMARK(BM_ImportJunkPaste5MB)->Unit(benchmark::kMillisecond);

// The first hand is imported; the rest of the paste is skipped.
void BM_ImportManyHandsPaste5MB(benchmark::State& state)
{
    const std::string text = repeatedUpTo(typicalHand() + "\n\n", kPasteBytes);
    importHand(state, text);
}
BENCHMARK(BM_ImportManyHandsPaste5MB)->Unit(benchmark::kMillisecond);

// Refused as too long for one hand.
void BM_ImportEndlessFlopPaste5MB(benchmark::State& state)
{
    const std::string text = endlessFlopPaste();
    importHand(state, text);
}
BENCHMARK(BM_ImportEndlessFlopPaste5MB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
