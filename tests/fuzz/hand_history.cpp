// A hand history pasted from the clipboard: its first hand parsed and turned into a scenario with its lines.

#include "FuzzInput.h"

#include "app/model/HandHistoryScenario.h"
#include "handhistory/HandHistoryImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const HandHistoryImport::PastedHands pasted = HandHistoryImport::splitPastedHands(textOf(data, size));
    HandHistoryImport::isCutShort(pasted.firstHand);
    scenarioFromHandHistoryText(pasted.firstHand, "Fuzz");
    return 0;
}
