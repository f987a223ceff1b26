// An analysis file in either form: whatever reads is written, and that reads back to the same text.

#include "FuzzInput.h"

#include "app/model/AnalysisFile.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream stream(textOf(data, size));
    AnalysisData analysis;
    std::string error;
    if (readAnalysisFile(stream, analysis, error) != AnalysisFileRead::Analysis)
        return 0;
    // The state is optional. A default one stands in for a missing state here and after the second
    // read, so both writes get a full set of arguments.
    const EV_FE_TabState tabState = analysis.tabState ? *analysis.tabState : EV_FE_TabState();
    const std::string written = analysisXml(analysis.scenarios, analysis.selectedScenario, tabState);
    std::istringstream again(written);
    AnalysisData reread;
    if (!readAnalysisXml(again, reread, error))
        std::abort();
    const EV_FE_TabState rereadState = reread.tabState ? *reread.tabState : EV_FE_TabState();
    // The comparison is with the first written text, not with the input, which may be laid out
    // differently and still read well.
    if (analysisXml(reread.scenarios, reread.selectedScenario, rereadState) != written)
        std::abort();
    return 0;
}
