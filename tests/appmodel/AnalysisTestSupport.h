#pragma once
// Fixtures of the analysis tests: the files of tests/data/analysis and a reading shortcut.

#include "app/model/AnalysisFile.h"
#include "support/TestData.h"

#include <boost/algorithm/string/replace.hpp>

#include <sstream>
#include <string>

inline std::string readAnalysisFixture(const std::string& name)
{
    return readTestData("analysis/" + name);
}

// The error text of reading text in whichever form it holds, empty when it reads; analysis receives what is read.
inline std::string readErrorOf(const std::string& text, AnalysisData& analysis)
{
    std::istringstream stream(text);
    std::string error;
    return readAnalysisFile(stream, analysis, error) == AnalysisFileRead::Analysis ? std::string() : error;
}

// text with the first from replaced by to: a file damaged in one place.
inline std::string withReplaced(std::string text, const std::string& from, const std::string& to)
{
    boost::algorithm::replace_first(text, from, to);
    return text;
}

inline std::string xmlOf(const AnalysisData& analysis)
{
    std::ostringstream text;
    writeAnalysisXml(text, analysis.scenarios, analysis.selectedScenario,
                     analysis.tabState ? *analysis.tabState : EV_FE_TabState());
    return text.str();
}
