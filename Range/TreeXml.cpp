#include "Range/TreeXml.h"

#include "Range/RangeTextCorrection.h"
#include "Range/RangeTextManipulator.h"
#include "Range/RangeTextReader.h"
#include "Range/SiblingSelections.h"

#include "common/XmlNestingGuard.h"

#include <rapidxml/rapidxml_print.hpp>

#include <boost/lexical_cast.hpp>

#include <deque>
#include <iomanip>
#include <iterator>
#include <limits>
#include <locale>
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

// The whole text must read: correction may repair letter case and order, but a token it would leave out is refused,
// as the analysis reader refuses it, rather than read as a smaller range.
void checkRangeText(const XmlElement& element)
{
    const XmlReading::Attribute* text = element.first_attribute("text");
    if (!text) {
        return;
    }
    std::string corrected = valueOf(*text);
    const std::vector<DroppedRangeToken> dropped = correctRangeStringReporting(corrected);
    if (!dropped.empty()) {
        const XmlReading::Attribute* name = element.first_attribute("name");
        throw XmlReading::MarkupError("the range " + XmlReading::quoted(name ? valueOf(*name) : std::string()),
                                      " holds the range text " + XmlReading::quoted(valueOf(*text)) + ", of which " +
                                          XmlReading::quoted(dropped.front().token) + " cannot be read.",
                                      text->name());
    }
}

class ElementWriter
{
public:
    explicit ElementWriter(XmlDocument& document) : m_document(document) {}

    XmlElement* element(const char* name) { return m_document.allocate_node(rapidxml::node_element, name); }

    void attribute(XmlElement& element, const char* name, const std::string& value)
    {
        const std::string held = XmlReading::xmlTextOf(value);
        element.append_attribute(m_document.allocate_attribute(name, m_document.allocate_string(held.c_str())));
    }

    XmlElement* nodeElement(const TreeNode& node)
    {
        if (node.IsFolder()) {
            XmlElement* folder = element(folderElementName);
            attribute(*folder, "name", static_cast<const TreeFolderNode&>(node).GetName());
            return folder;
        }
        const auto& rangeNode = static_cast<const TreeRangeNode&>(node);
        XmlElement* range = element(rangeElementName);
        attribute(*range, "name", rangeNode.GetName());
        attribute(*range, "text", HandRangeStringReader(&rangeNode.GetRange()).ToSortedString());
        const RangeColor& color = rangeNode.GetColor();
        attribute(*range, "usesColor", color.usesColor ? "true" : "false");
        if (color.usesColor) {
            attribute(*range, "colorFrom", writeColor(color.fromRed, color.fromGreen, color.fromBlue));
            attribute(*range, "colorTo", writeColor(color.toRed, color.toGreen, color.toBlue));
        }
        attribute(*range, "exclusive", rangeNode.IsExclusive() ? "true" : "false");
        if (rangeNode.IsExclusive()) {
            attribute(*range, "insertMode", rangeNode.GetInsertMode() == insertModeOverwrite ? "overwrite" : "block");
        }
        return range;
    }

private:
    XmlDocument& m_document;
};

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
    XmlDocument document;
    ElementWriter writer(document);
    XmlElement* root = writer.element(rootName);
    writer.attribute(*root, "version", versionText());
    document.append_node(root);

    // Breadth first: each element is appended to its parent's, which exists already.
    std::vector<XmlElement*> elementOfNode(tree.GetNodeCount(), nullptr);
    std::deque<std::uint32_t> queue;
    if (id == wholeTreeId) {
        const std::vector<std::uint32_t> topLevelIds = tree.GetTopLevelIds();
        queue.assign(topLevelIds.begin(), topLevelIds.end());
    } else {
        queue.push_back(id);
    }
    const std::size_t startCount = queue.size();
    for (std::size_t taken = 0; !queue.empty(); ++taken) {
        const TreeNode* node = tree.GetNode(queue.front());
        queue.pop_front();
        XmlElement* element = writer.nodeElement(*node);
        XmlElement* parentElement = taken < startCount ? root : elementOfNode[node->GetParentId()];
        parentElement->append_node(element);
        elementOfNode[node->GetId()] = element;
        queue.insert(queue.end(), node->GetChildIds().begin(), node->GetChildIds().end());
    }

    rapidxml::print(std::ostream_iterator<char>(out), document, 0);
}

TreeXmlText::TreeXmlText(std::istream& in)
    : source(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()))
{
    if (source.empty()) {
        throw Exception::RangeSerializeError("File to read is not existing or empty.");
    }
    if (XmlNestingGuard::isNestedDeeperThan(source.data(), maxNesting)) {
        throw Exception::RangeSerializeError(XmlNestingGuard::nestedTooDeeplyMessage);
    }
    const std::string error = source.parse(document);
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

void TreeXmlText::checkNodes(std::uint32_t level) const
{
    try {
        // The root's name is free: a player's ranges in an analysis stand under another.
        XmlReading::checkAttributes(*rootElement, {"version"});
        XmlReading::checkHoldsElementsOnly(*rootElement);
        for (const XmlElement* child = firstChildElement(*rootElement); child; child = nextSiblingElement(*child)) {
            checkTreeXmlElement(*child, level);
        }
    } catch (const XmlReading::MarkupError& refused) {
        throw Exception::RangeSerializeError(source.told(refused, laterVersion));
    }
}

void checkTreeXmlElement(const XmlElement& element, std::uint32_t level)
{
    std::vector<std::pair<const XmlElement*, std::uint32_t>> pending{{&element, level}};
    while (!pending.empty()) {
        const auto [current, currentLevel] = pending.back();
        pending.pop_back();
        if (currentLevel >= maxTreeDepth) {
            throw Exception::RangeSerializeError(XmlNestingGuard::nestedTooDeeplyMessage);
        }
        if (hasName(*current, folderElementName)) {
            XmlReading::checkAttributes(*current, {"name"});
            readRangeAttributes(*current);
        } else if (hasName(*current, rangeElementName)) {
            XmlReading::checkAttributes(
                *current, {"name", "text", "usesColor", "colorFrom", "colorTo", "exclusive", "insertMode"});
            readRangeAttributes(*current);
            checkRangeText(*current);
        } else {
            XmlReading::throwUnknownElement(*current);
        }
        XmlReading::checkHoldsElementsOnly(*current);
        for (const XmlElement* child = firstChildElement(*current); child; child = nextSiblingElement(*child)) {
            pending.emplace_back(child, currentLevel + 1);
        }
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

void readTreeXmlChildren(const XmlElement& container, Tree& tree, TreeNode* parent, std::uint32_t position)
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
            HandRangeStringManipulator(&requested).SetChecked(data.text);
            siblings.assignNew(*range, position, requested.GetSelections());
            node = range;
        }
        readTreeXmlChildren(*element, tree, node, appendPosition);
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
    text.checkNodes(parentId == topLevelParentId ? 0 : levelOf(*tree.GetNode(parentId)) + 1);
    readTreeXmlChildren(text.root(), tree, parentId == topLevelParentId ? nullptr : tree.GetNode(parentId), position);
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
    text.checkNodes(levelOf(node));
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
    readTreeXmlChildren(*source, tree, &node, appendPosition);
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
