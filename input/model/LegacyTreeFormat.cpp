#include "input/model/LegacyTreeFormat.h"

#include "foundation/model/DataStreamReading.h"

#include "Range/tree/RangeColorPalette.h"
#include "Range/tree/RangeSerializeError.h"
#include "Range/text/RangeText.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <string>
#include <vector>

namespace {

// Name and text lengths and the parent group.
constexpr qint64 smallestGroupRecordBytes = 4 + 4 + 4;

[[noreturn]] void refuse()
{
    throw Range::Exception::RangeSerializeError("The range tree in the older form cannot be read.");
}

void check(const QDataStream& in)
{
    if (in.status() != QDataStream::Ok) {
        refuse();
    }
}

std::string toStdString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Levels below the top level, counted up the parents.
std::uint32_t depthOf(const Range::TreeNode& node)
{
    std::uint32_t depth = 0;
    for (const Range::TreeNode* up = node.GetParent(); up; up = up->GetParent()) {
        ++depth;
    }
    return depth;
}

void checkDepth(std::uint32_t depth)
{
    if (depth >= Range::maxTreeDepth) {
        refuse();
    }
}

// The older form set texts unchecked; the checking set gives the same for its plain texts and cannot be upset by
// anything else.
void setText(Range::HandRange& range, const QString& text)
{
    HandRangeStringManipulator(&range).SetChecked(toStdString(text));
}

struct LegacyGroupRecord
{
    QString name;
    QString text;
    qint32 parentGroup = -1;
};

} // namespace

void readLegacyTree(QDataStream& in, Range::Tree& tree)
{
    while (!in.atEnd()) {
        QByteArray block;
        in >> block;
        check(in);
        QDataStream blockStream(block);
        readLegacyFolder(blockStream, tree, nullptr);
    }
    check(in);
}

void readLegacyFolder(QDataStream& block, Range::Tree& tree, Range::TreeNode* parent)
{
    QString folderName;
    bool ignored = false;
    block >> folderName >> ignored >> ignored;
    check(block);
    const std::uint32_t folderId = tree.GetNodeCount();
    tree.AddFolder(parent ? parent->GetId() : Range::topLevelParentId, toStdString(folderName), Range::appendPosition);
    Range::TreeNode* folder = tree.GetNode(folderId);
    checkDepth(depthOf(*folder));

    // Entry k of the block is node entries[k]; entry 0 is the block's folder.
    std::vector<Range::TreeNode*> entries{folder};
    std::vector<std::uint32_t> depths{depthOf(*folder)};
    while (!block.atEnd()) {
        QString kind;
        qint32 parentEntry = 0;
        QString name;
        block >> kind >> parentEntry >> name;
        check(block);
        if (parentEntry < 0 || static_cast<std::size_t>(parentEntry) >= entries.size() ||
            !entries[static_cast<std::size_t>(parentEntry)]->IsFolder()) {
            refuse();
        }
        Range::TreeNode* entryParent = entries[static_cast<std::size_t>(parentEntry)];
        const std::uint32_t depth = depths[static_cast<std::size_t>(parentEntry)] + 1;
        checkDepth(depth);
        if (kind == QLatin1String("item")) {
            Range::TreeRangeNode* range =
                tree.AddRange(entryParent->GetId(), toStdString(name), false, RangeColor(), Range::appendPosition);
            readLegacyRange(block, *range);
            entries.push_back(range);
        } else {
            block >> ignored >> ignored;
            check(block);
            const std::uint32_t id = tree.GetNodeCount();
            tree.AddFolder(entryParent->GetId(), toStdString(name), Range::appendPosition);
            entries.push_back(tree.GetNode(id));
        }
        depths.push_back(depth);
    }
}

void readLegacyRange(QDataStream& block, Range::TreeRangeNode& range)
{
    QString text;
    qint32 count = 0;
    block >> text;
    check(block);
    if (!StoredData::readCount(block, smallestGroupRecordBytes, count)) {
        refuse();
    }
    std::vector<LegacyGroupRecord> records(static_cast<std::size_t>(count));
    // The records of each parent group in reading order; slot 0 is the range itself (-1), slot k + 1 record k.
    std::vector<std::vector<qint32>> childrenOf(records.size() + 1);
    for (qint32 number = 0; number < count; ++number) {
        LegacyGroupRecord& record = records[static_cast<std::size_t>(number)];
        block >> record.name >> record.text >> record.parentGroup;
        check(block);
        if (record.parentGroup >= -1 && record.parentGroup < count) {
            childrenOf[static_cast<std::size_t>(record.parentGroup + 1)].push_back(number);
        }
    }
    setText(range.GetRange(), text);

    Range::Tree& tree = range.GetTree();
    const std::uint32_t rangeDepth = depthOf(range);
    // Breadth first from the range; each record is reached at most once, since it has one parent.
    std::vector<Range::TreeNode*> created(records.size(), nullptr);
    std::vector<std::uint32_t> depths(records.size(), 0);
    std::deque<qint32> queue{-1};
    bool coloursLeft = true;
    while (!queue.empty()) {
        const qint32 parentGroup = queue.front();
        queue.pop_front();
        Range::TreeNode* parentNode = parentGroup < 0 ? &range : created[static_cast<std::size_t>(parentGroup)];
        const std::uint32_t depth = (parentGroup < 0 ? rangeDepth : depths[static_cast<std::size_t>(parentGroup)]) + 1;
        for (qint32 number : childrenOf[static_cast<std::size_t>(parentGroup + 1)]) {
            checkDepth(depth);
            const LegacyGroupRecord& record = records[static_cast<std::size_t>(number)];
            // Colours are only taken, never freed, during the import: once the family has none left, the later
            // groups get none either, without another look through the family.
            coloursLeft = coloursLeft && !getUnusedRangeColors(tree, *parentNode).empty();
            Range::TreeRangeNode* group =
                tree.AddExclusiveRange(parentNode->GetId(), toStdString(record.name), Range::insertModeOverwrite,
                                       coloursLeft, RangeColor(), Range::appendPosition);
            setText(group->GetRange(), record.text);
            created[static_cast<std::size_t>(number)] = group;
            depths[static_cast<std::size_t>(number)] = depth;
            queue.push_back(number);
        }
    }
}
