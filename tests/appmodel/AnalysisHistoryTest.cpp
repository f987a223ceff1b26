// The undo history as the window drives it: records, undo and redo with the texts of their actions.

#include "app/model/AnalysisHistory.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
    EXPECT_EQ(history.getEntries().front().getXml(), "opened");
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

} // namespace
