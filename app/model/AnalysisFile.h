#pragma once
// A whole analysis as a text: the XML form that files and undo steps hold, and the older text form that files
// may still hold (read only). Readers never half-apply: they read into their own objects and hand back only a
// complete analysis, or the reason there is none.

#include "app/model/Scenario.h"

#include "evfe/EvFeTabState.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct AnalysisData
{
    std::vector<Scenario> scenarios; // at least one once read
    int selectedScenario = -1;       // a row of scenarios, or -1 when the text names none
    // Absent when the text holds none; the EV/FE tab then keeps its own.
    std::optional<EV_FE_TabState> tabState;
};

// The whole document (root "VelmarquintAnalysis", no declaration, one tab per level): what undo steps keep and
// files hold. Throws std::runtime_error for a street or action code outside its table, which no reader lets in,
// and rapidxml::parse_error for a tab state that is not XML.
std::string analysisXml(const std::vector<Scenario>& scenarios, int selectedScenario, const EV_FE_TabState& tabState);
std::ostream& writeAnalysisXml(std::ostream& stream, const std::vector<Scenario>& scenarios, int selectedScenario,
                               const EV_FE_TabState& tabState);

// The XML form. On failure returns false with the reason in error (a sentence) and leaves analysis as it was.
// A selectedScenario that is missing or names no row reads as -1.
bool readAnalysisXml(std::istream& stream, AnalysisData& analysis, std::string& error);

// The older text form; it names no selected scenario and holds no tab state. Same contract as readAnalysisXml.
bool readAnalysisText(std::istream& stream, AnalysisData& analysis, std::string& error);

// What reading a file found: an analysis, a file of another kind, or a damaged analysis (its reason in error).
enum class AnalysisFileRead { Analysis, NotAnAnalysis, Damaged };

// Reads a file in whichever form it holds: XML when its first non-blank character is "<", else the older form.
// Same contract as readAnalysisXml.
AnalysisFileRead readAnalysisFile(std::istream& stream, AnalysisData& analysis, std::string& error);
