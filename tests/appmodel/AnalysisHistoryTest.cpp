// The undo history as the window drives it: records, undo and redo with the texts of their actions, steps amended
// in place, and the memory budget.

#include "app/model/AnalysisHistory.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

namespace {

const char* const rangeChanged = "Player1's Range Changed";

// A history as the window has it after start and two range changes; the xml of each entry names the state.
AnalysisHistory startedHistory()
{
    AnalysisHistory history;
    history.reset(AnalysisSnapshot("", "start"));
    history.record(AnalysisSnapshot(rangeChanged, "first"));
    history.record(AnalysisSnapshot(rangeChanged, "second"));
    return history;
}

// Restores into restored, the window's stand-in.
AnalysisHistory::Restore restoreInto(std::string& restored)
{
    return [&restored](const AnalysisSnapshot& snapshot) {
        restored = snapshot.getXml();
        return true;
    };
}

TEST(AnalysisHistory, ANewHistoryOffersNeitherStep)
{
    AnalysisHistory history;
    history.reset(AnalysisSnapshot("", "start"));
    EXPECT_EQ(history.getEntries().size(), 1u);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoText(), "Undo ");
    EXPECT_EQ(history.redoText(), "Redo ");
}

TEST(AnalysisHistory, UndoAndRedoWalkTheRecordedStatesWithTheirLabels)
{
    AnalysisHistory history = startedHistory();
    EXPECT_EQ(history.getEntries().size(), 3u);
    EXPECT_EQ(history.getIndex(), 2u);
    EXPECT_EQ(history.undoText(), "Undo Player1's Range Changed");
    EXPECT_FALSE(history.canRedo());

    std::string restored;
    ASSERT_TRUE(history.undo(restoreInto(restored)));
    EXPECT_EQ(restored, "first");
    EXPECT_EQ(history.redoText(), "Redo Player1's Range Changed");
    ASSERT_TRUE(history.undo(restoreInto(restored)));
    EXPECT_EQ(restored, "start");
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undoText(), "Undo ");

    ASSERT_TRUE(history.redo(restoreInto(restored)));
    ASSERT_TRUE(history.redo(restoreInto(restored)));
    EXPECT_EQ(restored, "second");
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.getEntries().size(), 3u);
}

TEST(AnalysisHistory, AChangeAfterAnUndoDropsTheRedoSteps)
{
    AnalysisHistory history = startedHistory();
    std::string restored;
    history.undo(restoreInto(restored));
    history.undo(restoreInto(restored));
    history.record(AnalysisSnapshot("Board Cards Changed", "board"));
    EXPECT_EQ(history.getEntries().size(), 2u);
    EXPECT_EQ(history.getIndex(), 1u);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoText(), "Undo Board Cards Changed");
}

TEST(AnalysisHistory, ChangesReportedWhileRestoringAreNotRecorded)
{
    AnalysisHistory history = startedHistory();
    bool restoringSeen = false;
    history.undo([&history, &restoringSeen](const AnalysisSnapshot&) {
        restoringSeen = history.isRestoring();
        history.record(AnalysisSnapshot("Action Line Changed", "echo"));
        return true;
    });
    EXPECT_TRUE(restoringSeen);
    EXPECT_FALSE(history.isRestoring());
    EXPECT_EQ(history.getEntries().size(), 3u);
    EXPECT_EQ(history.getIndex(), 1u);
}

TEST(AnalysisHistory, AFailedRestoreStaysWhereItWas)
{
    AnalysisHistory history = startedHistory();
    EXPECT_FALSE(history.undo([](const AnalysisSnapshot&) { return false; }));
    EXPECT_EQ(history.getIndex(), 2u);
    EXPECT_THROW(history.undo([](const AnalysisSnapshot&) -> bool { throw std::runtime_error("unreadable"); }),
                 std::runtime_error);
    EXPECT_EQ(history.getIndex(), 2u);
    EXPECT_FALSE(history.isRestoring());
    history.record(AnalysisSnapshot(rangeChanged, "third"));
    EXPECT_EQ(history.getEntries().size(), 4u);
}

TEST(AnalysisHistory, OpeningStartsAgainFromTheOpenedAnalysis)
{
    // Undo after Open must not bring back an analysis from before the file while the title names the file.
    AnalysisHistory history = startedHistory();
    history.reset(AnalysisSnapshot("", "opened"));
    EXPECT_EQ(history.getEntries().size(), 1u);
    EXPECT_EQ(history.snapshot(0).getXml(), "opened");
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

TEST(AnalysisHistory, AnAmendedStepComesBackAsAmendedUnderItsOwnLabel)
{
    AnalysisHistory history = startedHistory();
    history.amend("second, figures worked out again", AnalysisHistory::Amendment::Figures);
    std::string restored;
    history.undo(restoreInto(restored));
    EXPECT_EQ(restored, "first");
    ASSERT_TRUE(history.redo(restoreInto(restored)));
    EXPECT_EQ(restored, "second, figures worked out again");
    EXPECT_EQ(history.snapshot(2).getLabel(), rangeChanged);
    EXPECT_EQ(history.getEntries().size(), 3u);

    // Amends reported while restoring are the restore's own echo.
    history.undo([&history](const AnalysisSnapshot&) {
        history.amend("echo", AnalysisHistory::Amendment::Edit);
        return true;
    });
    EXPECT_EQ(history.snapshot(1).getXml(), "first");
}

// Each step keeps the view it was made in: amending it with what comes later (figures, money inputs) leaves its view,
// and undo and redo hand back the view of the step they reach.
TEST(AnalysisHistory, EachStepKeepsTheViewItWasMadeIn)
{
    const auto view = [](int scenario, Street street, int player) {
        AnalysisView made;
        made.scenario = scenario;
        made.tab = EvFeTabView{street, player, 0, 0};
        return made;
    };
    const auto isView = [](const AnalysisView& shown, const AnalysisView& expected) {
        return shown.scenario == expected.scenario && shown.tab.street == expected.tab.street &&
               shown.tab.player == expected.tab.player && shown.tab.line == expected.tab.line &&
               shown.tab.variant == expected.tab.variant;
    };
    AnalysisHistory history;
    history.reset(AnalysisSnapshot("", "start"), view(0, Street::Preflop, 0));
    history.record(AnalysisSnapshot("Action Line Added", "player 2's line"), view(0, Street::Preflop, 1));
    history.amend("player 2's line, figures in", AnalysisHistory::Amendment::Figures);
    history.amend("player 2's line, more dead money", AnalysisHistory::Amendment::Edit);
    EXPECT_TRUE(isView(history.recordedView(), view(0, Street::Preflop, 1)));
    history.record(AnalysisSnapshot("Action Line Added", "flop line"), view(1, Street::Flop, 0));
    EXPECT_TRUE(isView(history.recordedView(), view(1, Street::Flop, 0)));

    std::string restored;
    history.undo(restoreInto(restored));
    EXPECT_EQ(restored, "player 2's line, more dead money");
    EXPECT_TRUE(isView(history.recordedView(), view(0, Street::Preflop, 1)));
    EXPECT_EQ(history.snapshot(1).getLabel(), "Action Line Added");
    history.undo(restoreInto(restored));
    EXPECT_TRUE(isView(history.recordedView(), view(0, Street::Preflop, 0)));
    history.redo(restoreInto(restored));
    history.redo(restoreInto(restored));
    EXPECT_TRUE(isView(history.recordedView(), view(1, Street::Flop, 0)));

    // A step recorded after an undo takes the view it is made in.
    history.undo(restoreInto(restored));
    history.record(AnalysisSnapshot("Board Cards Changed", "board"), view(0, Street::Turn, 1));
    EXPECT_TRUE(isView(history.recordedView(), view(0, Street::Turn, 1)));
}

// Text the size of a large analysis, with its repetitions: one range element after another.
std::string analysisLikeText(int elements)
{
    std::string text = "<VelmarquintAnalysis version=\"1.20204997\">\n";
    for (int element = 0; element < elements; ++element)
        text += "\t\t\t<LineAction action=\"b\">\n\t\t\t\t<equityP1>0.4" + std::to_string(element % 97) +
                "</equityP1>\n\t\t\t\t<range>QQ-99,AKs,AQs-ATs,KQs</range>\n\t\t\t</LineAction>\n";
    return text + "</VelmarquintAnalysis>\n";
}

TEST(AnalysisHistory, StepsAreKeptCompressedAndComeBackByteForByte)
{
    const std::string large = analysisLikeText(10000);
    ASSERT_GT(large.size(), 1000000u);
    AnalysisHistory history;
    history.reset(AnalysisSnapshot("", large));
    EXPECT_LT(history.storedBytes(), large.size() / 10);
    EXPECT_EQ(history.snapshot(0).getXml(), large);
}

// Text that does not compress, so each step costs what it holds.
std::string incompressible(int step)
{
    std::mt19937 generator(static_cast<unsigned>(step));
    std::string text(1000, '\0');
    for (char& byte : text)
        byte = static_cast<char>(generator());
    return text;
}

TEST(AnalysisHistory, TheSavedEntryIsWhereUndoAndRedoMustReturnToBeSaved)
{
    AnalysisHistory history = startedHistory();
    EXPECT_FALSE(history.isAtSavedEntry());
    std::string restored;
    history.undo(restoreInto(restored));
    history.undo(restoreInto(restored));
    EXPECT_TRUE(history.isAtSavedEntry()) << "the first entry is the new or opened analysis";

    history.redo(restoreInto(restored));
    history.markSaved();
    history.redo(restoreInto(restored));
    EXPECT_FALSE(history.isAtSavedEntry());
    history.undo(restoreInto(restored));
    EXPECT_TRUE(history.isAtSavedEntry());

    // Figures worked out again are no edit; a money input is, and the file no longer holds that entry.
    history.amend("first, figures worked out again", AnalysisHistory::Amendment::Figures);
    EXPECT_TRUE(history.isAtSavedEntry());
    history.amend("first, more dead money", AnalysisHistory::Amendment::Edit);
    EXPECT_FALSE(history.isAtSavedEntry());
    history.undo(restoreInto(restored));
    history.redo(restoreInto(restored));
    EXPECT_FALSE(history.isAtSavedEntry());
}

TEST(AnalysisHistory, ASavedEntryThatIsDroppedLeavesTheAnalysisUnsaved)
{
    // Saved at the last step, undone, then changed: the saved step was a redo step and is gone.
    AnalysisHistory history = startedHistory();
    history.markSaved();
    std::string restored;
    history.undo(restoreInto(restored));
    history.record(AnalysisSnapshot(rangeChanged, "other second"));
    history.undo(restoreInto(restored));
    EXPECT_FALSE(history.isAtSavedEntry());
    history.redo(restoreInto(restored));
    EXPECT_FALSE(history.isAtSavedEntry());

    // Saved at the first step, which the budget forgets; a later saved step moves down with the entries.
    AnalysisHistory small(3500);
    small.reset(AnalysisSnapshot("", incompressible(0)));
    small.record(AnalysisSnapshot("Step 1", incompressible(1)));
    small.record(AnalysisSnapshot("Step 2", incompressible(2)));
    small.markSaved();
    for (int step = 3; step <= 4; ++step)
        small.record(AnalysisSnapshot("Step " + std::to_string(step), incompressible(step)));
    ASSERT_EQ(small.snapshot(0).getXml(), incompressible(2));
    small.undo(restoreInto(restored));
    EXPECT_FALSE(small.isAtSavedEntry());
    small.undo(restoreInto(restored));
    EXPECT_TRUE(small.isAtSavedEntry());
    EXPECT_FALSE(small.canUndo());
    small.record(AnalysisSnapshot("Step 5", incompressible(5)));
    small.record(AnalysisSnapshot("Step 6", incompressible(6)));
    small.record(AnalysisSnapshot("Step 7", incompressible(7)));
    for (int step = 0; step < 2; ++step)
        small.undo(restoreInto(restored));
    EXPECT_FALSE(small.canUndo());
    EXPECT_FALSE(small.isAtSavedEntry());
}

TEST(AnalysisHistory, OverItsBudgetTheOldestStepsAreForgotten)
{
    // Room for four steps of a kilobyte, not for five.
    AnalysisHistory history(5000);
    history.reset(AnalysisSnapshot("", incompressible(0)));
    for (int step = 1; step <= 20; ++step)
        history.record(AnalysisSnapshot("Step " + std::to_string(step), incompressible(step)));
    EXPECT_EQ(history.getEntries().size(), 4u);
    EXPECT_EQ(history.getIndex(), 3u);
    EXPECT_LE(history.storedBytes(), 5000u);
    EXPECT_EQ(history.snapshot(0).getXml(), incompressible(17));
    EXPECT_EQ(history.undoText(), "Undo Step 20");

    // Undo goes back as far as the budget kept, and redo returns to the newest step.
    std::string restored;
    for (int step = 0; step < 3; ++step)
        history.undo(restoreInto(restored));
    EXPECT_EQ(restored, incompressible(17));
    EXPECT_FALSE(history.canUndo());
    for (int step = 0; step < 3; ++step)
        history.redo(restoreInto(restored));
    EXPECT_EQ(restored, incompressible(20));
}

TEST(AnalysisHistory, AStepLargerThanTheBudgetCanStillBeUndone)
{
    AnalysisHistory history(10);
    history.reset(AnalysisSnapshot("", incompressible(0)));
    history.record(AnalysisSnapshot("Step 1", incompressible(1)));
    history.record(AnalysisSnapshot("Step 2", incompressible(2)));
    EXPECT_EQ(history.getEntries().size(), 2u);
    std::string restored;
    ASSERT_TRUE(history.undo(restoreInto(restored)));
    EXPECT_EQ(restored, incompressible(1));
}

} // namespace
