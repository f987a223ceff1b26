#pragma once
// One step of the undo history: the name of the change and the whole analysis in its XML form.

#include <string>

class AnalysisSnapshot
{
public:
    AnalysisSnapshot() = default;
    AnalysisSnapshot(std::string label, std::string xml) : label(std::move(label)), xml(std::move(xml)) {}

    // Empty for the state a history starts with.
    const std::string& getLabel() const { return label; }
    const std::string& getXml() const { return xml; }

private:
    std::string label;
    std::string xml;
};
