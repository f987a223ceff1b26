#pragma once
// The XML form of a range tree or of one node with its subtree (root "VelmarquintTree"), written and read with
// rapidxml. Range elements carry "name", "text" (compressed range text), "usesColor", "colorFrom" and "colorTo"
// (only with a colour), "exclusive" and "insertMode" (only when exclusive); folder elements carry "name".
//
// Readers check the whole document before they change a tree, so a bad document throws
// Exception::RangeSerializeError and changes nothing. Markup that is not well-formed, an element, attribute or text
// the reader does not know, a value that does not read whole (a flag, a colour, an insert mode, a range text) and a
// sub-range holding hands its parent range lacks are refused with their place in the text.

#include "Range/tree/RangeSerializeError.h"
#include "Range/tree/Tree.h"

#include "common/XmlStrictReading.h"

#include <rapidxml/rapidxml.hpp>

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace Range {

// One element as the reader understands it.
struct TreeXmlNodeData
{
    bool isFolder = false;
    std::string folderName;
    std::string rangeName;
    std::string text;
    std::array<std::uint32_t, 3> colorFrom{};
    std::array<std::uint32_t, 3> colorTo{};
    bool usesColor = false;
    bool hasExclusive = false;
    bool exclusive = false;
    std::uint32_t insertMode = 0;
};

using XmlElement = rapidxml::xml_node<char>;
using XmlDocument = rapidxml::xml_document<char>;
// The selections of each range element's text, as checkTreeXmlElement read them.
using RangeSelections = std::unordered_map<const XmlElement*, std::vector<unsigned>>;

// The whole tree for wholeTreeId, otherwise the node id with its subtree.
void writeTreeXml(std::ostream& out, const Tree& tree, std::uint32_t id);

// A tree document parsed strictly, with the text it came from for the places its messages name.
class TreeXmlText
{
public:
    // Reads all of in. Throws RangeSerializeError for an empty stream, markup that does not read, a document nested
    // too deeply, or one without a root element.
    explicit TreeXmlText(std::istream& in);
    TreeXmlText(const TreeXmlText&) = delete;
    TreeXmlText& operator=(const TreeXmlText&) = delete;

    const XmlElement& root() const { return *rootElement; }
    // checkTreeXmlElement on each of the root's child elements, their nodes taking the given level; what they hold
    // unknown is refused with its place.
    RangeSelections checkNodes(std::uint32_t level) const;

private:
    XmlReading::SourceText source;
    XmlDocument document;
    const XmlElement* rootElement = nullptr;
    bool laterVersion = false;
};

// Adds every child element of the root at top level.
void readTreeXml(std::istream& in, Tree& tree);
// Adds every child element of the root under parent at position.
void insertTreeXml(std::istream& in, TreeNode& parent, std::uint32_t position);
// Replaces the node's children by those of the root's one child element and takes that element's name (and, for a
// range, colour and text). The element must be of the node's kind, and the root must hold no other.
void overwriteNodeFromXml(std::istream& in, TreeNode& node);

// Throws XmlReading::MarkupError when the element's node, taking the given level (top level 0), or a descendant's
// would lie at maxTreeDepth or deeper, for an element other than "folder" and "range", an
// attribute either does not carry, text beside them, a value readRangeAttributes refuses, a range text that does
// not read whole, or a range below a range holding hands that its parent's text lacks, in the element or a
// descendant.
// The selections of the range texts go into checked, when given.
void checkTreeXmlElement(const XmlElement& element, std::uint32_t level, RangeSelections* checked = nullptr);
// Creates the nodes of the checked child elements of container under parent (null: the top level) at position,
// each followed by its descendants. A range element without "exclusive" is a plain sub-range under a folder or at
// top level, and an overwrite range under a range.
// The selections of a range whose element is in checked are taken from there instead of read from its text again.
void readTreeXmlChildren(const XmlElement& container, Tree& tree, TreeNode* parent, std::uint32_t position,
                         const RangeSelections* checked = nullptr);
// Throws XmlReading::MarkupError for a folder without "name", a flag other than "true" or "false", an insert mode
// other than "overwrite" or "block", a colour readColor refuses, colours without "usesColor" true (or the reverse)
// and an insert mode on a range that is not exclusive.
TreeXmlNodeData readRangeAttributes(const XmlElement& element);

// "red,green,blue".
std::string writeColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue);
// Three decimal numbers from 0 to 255 joined by ",", as writeColor writes them; empty for any other text.
std::optional<std::array<std::uint32_t, 3>> readColor(const std::string& text);

} // namespace Range
