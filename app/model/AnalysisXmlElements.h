#pragma once
// The elements of the analysis XML, one writer and one reader per record. The readers throw AnalysisReadError, or
// the errors of the parts they use, for input they cannot take; readAnalysisXml turns every error into its text.

#include "app/model/AnalysisReading.h"

#include <rapidxml/rapidxml.hpp>

class Line;
class LineAction;
class LineVariant;
class Scenario;

using XmlDocument = rapidxml::xml_document<char>;
using XmlNode = rapidxml::xml_node<char>;

// Each fills the element it is given (attributes and children) from the record.
void writeScenarioXml(XmlDocument& document, XmlNode& element, const Scenario& scenario);
void writeLineXml(XmlDocument& document, XmlNode& element, const Line& line);
void writeLineVariantXml(XmlDocument& document, XmlNode& element, const LineVariant& variant);
void writeLineActionXml(XmlDocument& document, XmlNode& element, const LineAction& action);

// Each fills the record from the element. A line's variants take their top ranges from fullRanges.
void readScenarioXml(const XmlNode& element, Scenario& scenario);
void readLineXml(const XmlNode& element, const FullRanges& fullRanges, Line& line);
void readLineVariantXml(const XmlNode& element, const FullRanges& fullRanges, LineVariant& variant);
void readLineActionXml(const XmlNode& element, LineAction& action);
