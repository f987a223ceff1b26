#pragma once
// The elements of the analysis XML, one writer and one reader per record. The readers throw AnalysisReadError, or
// the errors of the parts they use, for input they cannot take, and XmlReading::MarkupError for an element,
// attribute, text or value they refuse, which the document's reader tells with its place; readAnalysisXml turns
// every error into its text.

#include "app/model/AnalysisReading.h"
#include "common/XmlTextWriter.h"

#include <rapidxml/rapidxml.hpp>

class Line;
class LineAction;
class LineVariant;
class Scenario;

using XmlDocument = rapidxml::xml_document<char>;
using XmlNode = rapidxml::xml_node<char>;

// Each writes the record's whole element.
void writeScenarioXml(XmlTextWriter& writer, const Scenario& scenario);
void writeLineXml(XmlTextWriter& writer, const Line& line);
void writeLineVariantXml(XmlTextWriter& writer, const LineVariant& variant);
void writeLineActionXml(XmlTextWriter& writer, const LineAction& action);

// Each fills the record from the element. A line's variants take their top ranges from fullRanges; the actions'
// range texts are read through rangeTexts.
void readScenarioXml(const XmlNode& element, RangeTexts& rangeTexts, Scenario& scenario);
void readLineXml(const XmlNode& element, const FullRanges& fullRanges, RangeTexts& rangeTexts, Line& line);
void readLineVariantXml(const XmlNode& element, const FullRanges& fullRanges, RangeTexts& rangeTexts,
                        LineVariant& variant);
void readLineActionXml(const XmlNode& element, RangeTexts& rangeTexts, LineAction& action);
