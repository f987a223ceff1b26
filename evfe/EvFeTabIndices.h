#pragma once
// Whether a saved tab state's line and variant fit the lines of the scenario it is shown with: the indices are the
// line and variant boxes' current entries, and an index past their entries would leave a box without one.

#include "evfe/EvFeTabState.h"
#include "evfe/Line.h"

#include <rapidxml/rapidxml.hpp>

#include <list>

// Throws XmlReading::MarkupError, at the element's "selectedLine" or "selectedVariant", for an index past the entries
// the box can show for lines. Where the state leaves the street or the first actor open, the tab keeps its own, so
// an index is refused only past what every street and actor it may keep would show.
void checkEvFeTabIndices(const rapidxml::xml_node<char>& element, const EvFeTabValues& values,
                         const std::list<Line>& lines);
