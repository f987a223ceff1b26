#include "Range/tree/TreeXml.h"

#include "Range/text/RangeTextCorrection.h"
#include "Range/text/RangeTextManipulator.h"
#include "Range/text/RangeTextReader.h"
#include "Range/tree/SiblingSelections.h"

#include "common/XmlNestingGuard.h"
#include "common/XmlTextWriter.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <iomanip>
#include <iterator>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>

namespace Range {

namespace {

// The program version, written as "version" of the root; readers ignore it.
constexpr float writerVersion = 1.20205f;

const char* const rootName = "VelmarquintTree";

const char* const folderElementName = "folder";
const char* const rangeElementName = "range";

// Nine significant digits as the lexical conversion writes them (1.20204997), but in the classic number format:
// the C library's formatting follows the process locale, which the application sets from the environment.
std::string versionText()
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::setprecision(std::numeric_limits<float>::max_digits10) << writerVersion;
    return text.str();
}

bool hasName(const XmlElement& element, const char* name)
{
    return std::string(element.name(), element.name_size()) == name;
}

std::string valueOf(const XmlReading::Attribute& attribute)
{
    return std::string(attribute.value(), attribute.value_size());
}

using XmlReading::firstChildElement;
using XmlReading::nextSiblingElement;

std::string rangeSubject(const XmlElement& element)
{
    const XmlReading::Attribute* name = element.first_attribute("name");
    return "the range " + XmlReading::quoted(name ? valueOf(*name) : std::string());
}

// The whole text must read: correction may repair letter case and order, but a token it would leave out is refused,
// as the analysis reader refuses it, rather than read as a smaller range. The selections the text stands for.
std::vector<unsigned> checkRangeText(const XmlElement& element, HandRange& scratch)
{
    const XmlReading::Attribute* text = element.first_attribute("text");
    if (!text) {
        return std::vector<unsigned>(handClassCount, 0);
    }
    std::string corrected = valueOf(*text);
    const std::vector<DroppedRangeToken> dropped = correctRangeStringReporting(corrected);
    if (!dropped.empty()) {
        throw XmlReading::MarkupError(rangeSubject(element),
                                      " holds the range text " + XmlReading::quoted(valueOf(*text)) + ", of which " +
                                          XmlReading::quoted(dropped.front().token) + " cannot be read.",
                                      text->name());
    }
    HandRangeStringManipulator(&scratch).SetChecked(valueOf(*text));
    std::vector<unsigned> selections = scratch.GetSelections();
    selections.resize(handClassCount, 0);
    return selections;
}

// A sub-range holds nothing its parent range lacks: the tree would drop the rest on reading, so a document that
// holds more is damaged rather than read as a smaller range.
void checkWithinParent(const XmlElement& element, const std::vector<unsigned>& selections,
                       const std::vector<unsigned>& parentSelections)
{
    std::vector<unsigned> outside(handClassCount, 0);
    bool any = false;
    for (std::size_t position = 0; position < handClassCount; ++position) {
        outside[position] = selections[position] & ~parentSelections[position];
        any = any || outside[position] != 0;
    }
    if (!any) {
        return;
    }
    HandRange extra;
    extra.SetSelections(outside);
    throw XmlReading::MarkupError(rangeSubject(element),
                                  " holds " + extra.ToString() + ", which its parent range does not hold.",
                                  element.first_attribute("text")->name());
}

// The selections a range is written with: its own, within those its parent range was written with (null under a
// folder or at the top). A snapshot restored as it stood may hold more than its parent until the next change; the
// reader refuses a sub-range holding more, and would have left it the part within its parent.
std::vector<unsigned> writtenSelections(const TreeRangeNode& range, const std::vector<unsigned>* parentSelections)
{
    std::vector<unsigned> selections = range.GetRange().GetSelections();
    selections.resize(handClassCount, 0);
    if (parentSelections) {
        for (std::size_t position = 0; position < handClassCount; ++position) {
            selections[position] &= (*parentSelections)[position];
        }
    }
    return selections;
}

// The element of a node with its attributes; its children and its end follow.
void startNodeElement(XmlTextWriter& writer, const TreeNode& node, const std::vector<unsigned>* selections)
{
    if (node.IsFolder()) {
        writer.start(folderElementName);
        writer.attribute("name", static_cast<const TreeFolderNode&>(node).GetName());
        return;
    }
    const auto& rangeNode = static_cast<const TreeRangeNode&>(node);
    writer.start(rangeElementName);
    writer.attribute("name", rangeNode.GetName());
    std::vector<unsigned> own = rangeNode.GetRange().GetSelections();
    own.resize(handClassCount, 0);
    if (own == *selections) {
        writer.attribute("text", HandRangeStringReader(&rangeNode.GetRange()).ToSortedString());
    } else {
        HandRange within;
        within.SetSelections(*selections);
        writer.attribute("text", HandRangeStringReader(&within).ToSortedString());
    }
    const RangeColor& color = rangeNode.GetColor();
    writer.attribute("usesColor", color.usesColor ? "true" : "false");
    if (color.usesColor) {
        writer.attribute("colorFrom", writeColor(color.fromRed, color.fromGreen, color.fromBlue));
        writer.attribute("colorTo", writeColor(color.toRed, color.toGreen, color.toBlue));
    }
    writer.attribute("exclusive", rangeNode.IsExclusive() ? "true" : "false");
    if (rangeNode.IsExclusive()) {
        writer.attribute("insertMode", rangeNode.GetInsertMode() == insertModeOverwrite ? "overwrite" : "block");
    }
}

// The root element adds one level to the tree's own.
constexpr std::size_t maxNesting = maxTreeDepth + 1;

RangeColor colorOf(const TreeXmlNodeData& data)
{
    return RangeColor(data.colorFrom[0], data.colorFrom[1], data.colorFrom[2], data.colorTo[0], data.colorTo[1],
                      data.colorTo[2], data.usesColor);
}

} // namespace

void writeTreeXml(std::ostream& out, const Tree& tree, std::uint32_t id)
{
    std::string text;
    XmlTextWriter writer(text);
    writer.start(rootName);
    writer.attribute("version", versionText());
    // Depth first without recursion: a tree may be deeper than a thread's stack allows. Each open element keeps its
    // node, the next child to write and, for a range, the selections it was written with.
    struct Open
    {
        const TreeNode* node;
        std::size_t nextChild;
        std::unique_ptr<const std::vector<unsigned>> selections;
    };
    std::vector<Open> open;
    const auto startNode = [&](const TreeNode& node, const std::vector<unsigned>* parentSelections) {
        std::unique_ptr<const std::vector<unsigned>> selections;
        if (node.IsRange()) {
            selections = std::make_unique<const std::vector<unsigned>>(
                writtenSelections(static_cast<const TreeRangeNode&>(node), parentSelections));
        }
        startNodeElement(writer, node, selections.get());
        open.push_back(Open{&node, 0, std::move(selections)});
    };
    const std::vector<std::uint32_t> startIds = id == wholeTreeId ? tree.GetTopLevelIds() : std::vector{id};
    for (const std::uint32_t startId : startIds) {
        startNode(*tree.GetNode(startId), nullptr);
        while (!open.empty()) {
            Open& parent = open.back();
            if (parent.nextChild == parent.node->GetChildIds().size()) {
                writer.end();
                open.pop_back();
                continue;
            }
            const TreeNode& child = *tree.GetNode(parent.node->GetChildIds()[parent.nextChild++]);
            startNode(child, parent.selections.get());
        }
    }
    writer.end();
    // The printer ended a document with one more line break after its root.
    text += '\n';
    out.write(text.data(), std::streamsize(text.size()));
}

TreeXmlText::TreeXmlText(std::istream& in)
    : source(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()))
{
    if (source.empty()) {
        throw Exception::RangeSerializeError("File to read is not existing or empty.");
    }
    std::string error = source.nestingError(maxNesting);
    if (error.empty()) {
        error = source.parse(document);
    }
    if (!error.empty()) {
        throw Exception::RangeSerializeError(error);
    }
    for (const XmlElement* node = document.first_node(); node && !rootElement; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_element) {
            rootElement = node;
        }
    }
    if (!rootElement) {
        throw Exception::RangeSerializeError("The XML holds no root element.");
    }
    laterVersion = XmlReading::namesLaterVersion(*rootElement, writerVersion);
}

RangeSelections TreeXmlText::checkNodes(std::uint32_t level) const
{
    RangeSelections checked;
    try {
        // The root's name is free: a player's ranges in an analysis stand under another.
        XmlReading::checkAttributes(*rootElement, {"version"});
        XmlReading::checkHoldsElementsOnly(*rootElement);
        for (const XmlElement* child = firstChildElement(*rootElement); child; child = nextSiblingElement(*child)) {
            checkTreeXmlElement(*child, level, &checked);
        }
    } catch (const XmlReading::MarkupError& refused) {
        throw Exception::RangeSerializeError(source.told(refused, laterVersion));
    }
    return checked;
}

void checkTreeXmlElement(const XmlElement& element, std::uint32_t level, RangeSelections* checked)
{
    RangeSelections ownSelections;
    RangeSelections& selectionsOf = checked ? *checked : ownSelections;
    struct Pending
    {
        const XmlElement* element;
        std::uint32_t level;
        // The selections of the parent range; null under a folder and for the element itself.
        const std::vector<unsigned>* parentSelections;
    };
    std::vector<Pending> pending{{&element, level, nullptr}};
    // One range to read every text into: making a range costs more than reading a short text.
    HandRange scratch;
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        const XmlElement* const current = next.element;
        const std::uint32_t currentLevel = next.level;
        const std::vector<unsigned>* selections = nullptr;
        if (currentLevel >= maxTreeDepth) {
            throw XmlReading::MarkupError(XmlNestingGuard::nestedTooDeeplySubject, ".", current->name());
        }
        if (hasName(*current, folderElementName)) {
            XmlReading::checkAttributes(*current, {"name"});
            readRangeAttributes(*current);
        } else if (hasName(*current, rangeElementName)) {
            XmlReading::checkAttributes(
                *current, {"name", "text", "usesColor", "colorFrom", "colorTo", "exclusive", "insertMode"});
            readRangeAttributes(*current);
            // Kept for the reading, which then need not read the text again.
            selections = &(selectionsOf[current] = checkRangeText(*current, scratch));
            if (next.parentSelections) {
                checkWithinParent(*current, *selections, *next.parentSelections);
            }
        } else {
            XmlReading::throwUnknownElement(*current);
        }
        XmlReading::checkHoldsElementsOnly(*current);
        // Taken from the back: the children go in last first, so that the first fault in the text is the one told.
        const std::size_t firstChild = pending.size();
        for (const XmlElement* child = firstChildElement(*current); child; child = nextSiblingElement(*child)) {
            pending.push_back(Pending{child, currentLevel + 1, selections});
        }
        std::reverse(pending.begin() + std::ptrdiff_t(firstChild), pending.end());
    }
}

TreeXmlNodeData readRangeAttributes(const XmlElement& element)
{
    TreeXmlNodeData data;
    if (hasName(element, folderElementName)) {
        data.isFolder = true;
        data.folderName = XmlReading::requiredAttribute(element, "name");
        return data;
    }
    const XmlReading::Attribute* color = nullptr;
    const XmlReading::Attribute* insertMode = nullptr;
    for (const auto* attribute = element.first_attribute(); attribute; attribute = attribute->next_attribute()) {
        const std::string name(attribute->name(), attribute->name_size());
        const std::string value = valueOf(*attribute);
        if (name == "text") {
            data.text = value;
        } else if (name == "name") {
            data.rangeName = value;
        } else if (name == "usesColor") {
            data.usesColor = XmlReading::flagOf(element, *attribute);
        } else if (name == "exclusive") {
            data.hasExclusive = true;
            data.exclusive = XmlReading::flagOf(element, *attribute);
        } else if (name == "insertMode") {
            if (value != "overwrite" && value != "block") {
                XmlReading::refuse(element, *attribute,
                                   " holds " + XmlReading::quoted(value) +
                                       ", which is neither \"overwrite\" nor "
                                       "\"block\".");
            }
            data.insertMode = value == "overwrite" ? insertModeOverwrite : insertModeBlock;
            insertMode = attribute;
        } else if (name == "colorFrom" || name == "colorTo") {
            const std::optional<std::array<std::uint32_t, 3>> components = readColor(value);
            if (!components) {
                XmlReading::refuse(element, *attribute,
                                   " holds " + XmlReading::quoted(value) +
                                       ", which is no colour of three numbers from 0 to 255 joined by \",\".");
            }
            (name == "colorFrom" ? data.colorFrom : data.colorTo) = *components;
            color = attribute;
        }
    }
    // Written together or not at all, so that no range reads as another colour or another mode.
    if (color && !data.usesColor) {
        XmlReading::refuse(element, *color, " belongs only to a range that uses a colour.");
    }
    if (data.usesColor && (!element.first_attribute("colorFrom") || !element.first_attribute("colorTo"))) {
        XmlReading::refuse(element, " uses a colour but lacks \"colorFrom\" or \"colorTo\".");
    }
    if (insertMode && !data.exclusive) {
        XmlReading::refuse(element, *insertMode, " belongs only to an exclusive range.");
    }
    return data;
}

void readTreeXmlChildren(const XmlElement& container, Tree& tree, TreeNode* parent, std::uint32_t position,
                         const RangeSelections* checked)
{
    const XmlElement* first = firstChildElement(container);
    if (!first) {
        return;
    }
    const std::uint32_t parentId = parent ? parent->GetId() : topLevelParentId;
    const bool parentIsFolder = !parent || parent->IsFolder();
    // The siblings' rules run as each range arrives, but keep their bookkeeping from one range to the next, so a
    // range with many groups reads in time linear in the groups.
    SiblingSelections siblings(tree, parent);
    HandRange requested;
    for (const XmlElement* element = first; element; element = nextSiblingElement(*element)) {
        const TreeXmlNodeData data = readRangeAttributes(*element);
        TreeNode* node = nullptr;
        if (data.isFolder) {
            tree.AddFolder(parentId, data.folderName, position);
            node = tree.GetNode(tree.GetNodeCount() - 1);
        } else {
            // Documents written before ranges had "exclusive" made every range under a range a group.
            const bool exclusive = data.hasExclusive ? data.exclusive : !parentIsFolder;
            TreeRangeNode* range = exclusive ? tree.AddExclusiveRange(parentId, data.rangeName, data.insertMode, false,
                                                                      colorOf(data), position)
                                             : tree.AddRange(parentId, data.rangeName, false, colorOf(data), position);
            const auto known = checked ? checked->find(element) : RangeSelections::const_iterator();
            if (checked && known != checked->end()) {
                siblings.assignNew(*range, position, known->second);
            } else {
                HandRangeStringManipulator(&requested).SetChecked(data.text);
                siblings.assignNew(*range, position, requested.GetSelections());
            }
            node = range;
        }
        readTreeXmlChildren(*element, tree, node, appendPosition, checked);
    }
}

namespace {

// The level of a node, top level 0.
std::uint32_t levelOf(const TreeNode& node)
{
    std::uint32_t level = 0;
    for (const TreeNode* parent = node.GetParent(); parent; parent = parent->GetParent()) {
        ++level;
    }
    return level;
}

// Parses a whole tree document and adds its top-level elements under parentId.
void readTreeXmlUnder(std::istream& in, Tree& tree, std::uint32_t parentId, std::uint32_t position)
{
    const TreeXmlText text(in);
    // A tree must never grow deeper than its own memento may be read back.
    const RangeSelections checked =
        text.checkNodes(parentId == topLevelParentId ? 0 : levelOf(*tree.GetNode(parentId)) + 1);
    readTreeXmlChildren(text.root(), tree, parentId == topLevelParentId ? nullptr : tree.GetNode(parentId), position,
                        &checked);
}

} // namespace

void readTreeXml(std::istream& in, Tree& tree)
{
    readTreeXmlUnder(in, tree, topLevelParentId, appendPosition);
}

void insertTreeXml(std::istream& in, TreeNode& parent, std::uint32_t position)
{
    readTreeXmlUnder(in, parent.GetTree(), parent.GetId(), position);
}

void overwriteNodeFromXml(std::istream& in, TreeNode& node)
{
    const TreeXmlText text(in);
    const RangeSelections checked = text.checkNodes(levelOf(node));
    const XmlElement* source = firstChildElement(text.root());
    if (!source) {
        throw Exception::RangeSerializeError("The XML holds no node.");
    }
    // A node's memento holds that node alone; a second would be dropped without a word.
    if (nextSiblingElement(*source)) {
        throw Exception::RangeSerializeError("The XML holds more than the one node to restore.");
    }
    const TreeXmlNodeData data = readRangeAttributes(*source);
    if (data.isFolder != node.IsFolder()) {
        throw Exception::RangeSerializeError("Node to overwrite is of other type (range/folder) than read node.");
    }

    // The node object survives the removal; only its id may drop when a descendant had a lower one.
    Tree& tree = node.GetTree();
    tree.RemoveNodes(std::vector<std::uint32_t>(node.GetChildIds()));
    if (data.isFolder) {
        static_cast<TreeFolderNode&>(node).SetName(data.folderName);
    } else {
        auto& rangeNode = static_cast<TreeRangeNode&>(node);
        rangeNode.SetColor(colorOf(data));
        rangeNode.SetName(data.rangeName);
        HandRangeStringManipulator(&rangeNode.GetRange()).SetChecked(data.text);
    }
    readTreeXmlChildren(*source, tree, &node, appendPosition, &checked);
}

std::string writeColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return boost::lexical_cast<std::string>(red) + "," + boost::lexical_cast<std::string>(green) + "," +
           boost::lexical_cast<std::string>(blue);
}

std::optional<std::array<std::uint32_t, 3>> readColor(const std::string& text)
{
    std::array<std::uint32_t, 3> components{};
    std::size_t at = 0;
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (index > 0 && (at >= text.size() || text[at++] != ',')) {
            return std::nullopt;
        }
        const std::size_t digitsStart = at;
        std::uint32_t component = 0;
        while (at < text.size() && at - digitsStart < 3 && text[at] >= '0' && text[at] <= '9') {
            component = component * 10 + std::uint32_t(text[at++] - '0');
        }
        if (at == digitsStart || component > 255) {
            return std::nullopt;
        }
        components[index] = component;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    return components;
}

std::string Tree::CreateMemento(std::uint32_t id) const
{
    std::ostringstream out;
    writeTreeXml(out, *this, id);
    return out.str();
}

void Tree::RestoreFromMemento(const std::string& memento, std::uint32_t id)
{
    std::istringstream in(memento);
    if (id != wholeTreeId) {
        overwriteNodeFromXml(in, *GetNode(id));
        return;
    }
    // Built aside and swapped in, so a failed read leaves the tree as it was.
    Tree restored;
    readTreeXml(in, restored);
    Swap(restored);
}

void Tree::InsertFromMemento(const std::string& memento, std::uint32_t parentId, std::uint32_t position)
{
    if (parentId == topLevelParentId) {
        throw std::runtime_error("InsertFromMemento at top level not supported.");
    }
    std::istringstream in(memento);
    insertTreeXml(in, *GetNode(parentId), position);
}

} // namespace Range
