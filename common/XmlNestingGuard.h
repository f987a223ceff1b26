#pragma once
// rapidxml parses nested elements recursively, so a document nested deeply enough (a few hundred kilobytes of
// opening tags, well-formed or not) overflows the thread's stack and ends the program. Every reader of XML asks
// this guard before it parses and refuses a deeper document with its own error: "The XML is nested too deeply" with
// the place of the first element too deep.

#include <cstddef>

namespace XmlNestingGuard {

// The message's subject, before the place ("the XML is nested too deeply" at line 3, column 7 ".").
constexpr const char* nestedTooDeeplySubject = "the XML is nested too deeply";

// For readers whose documents have no depth of their own (tab states, analysis files): far beyond anything we
// write, and well within what the parser and the printer can walk on a worker thread's stack.
constexpr std::size_t defaultLimit = 1000;

// True when elements of the zero-terminated text, parsed by rapidxml with flags 0, would nest deeper than limit
// levels (the root element is level 1). Walks the text the way the parser does, up to the first place where the
// parser would fail, so it never sees less nesting than the parser would reach; linear in the text.
bool isNestedDeeperThan(const char* text, std::size_t limit);
// The name of the first element beyond the limit in the text, null where isNestedDeeperThan is false.
const char* firstElementBeyond(const char* text, std::size_t limit);

} // namespace XmlNestingGuard
