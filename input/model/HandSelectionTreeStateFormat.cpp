/*
 * Turns the library state, and separately the list of expanded-folder records, into bytes and
 * back. Writers and readers mirror each other field by field, so a change of order or width on one
 * side must be made on the other and makes data already stored unreadable. The tree reader throws
 * at the first bad record and returns nothing, whereas the expanded-state reader keeps whatever
 * complete records it finds.
 */
#include "input/model/HandSelectionTreeStateFormat.h"

#include "foundation/model/DataStreamReading.h"

#include "Range/HandRange.h"
#include "Range/tree/RangeSerializeError.h"
#include "Range/tree/TreeNode.h"

#include <QDataStream>
#include <QString>

#include <string>

namespace {

// bool isRange, the name's length, parent id and child count.
constexpr qint64 smallestNodeRecordBytes = 1 + 4 + 4 + 4;
// Two qint32 and a bool take 9 bytes in the stream; sizeof the struct would usually be larger
// because of padding.
constexpr qint64 expandedStateRecordBytes = 4 + 4 + 1;

[[noreturn]] void refuse()
{
    throw Range::Exception::RangeSerializeError("The stored range library cannot be read.");
}

void writeNodeRecord(QDataStream& out, const Range::TreeNodeRecord& record)
{
    out << record.isRange << QString::fromUtf8(record.name.data(), static_cast<int>(record.name.size()))
        << static_cast<qint32>(record.parentId) << static_cast<qint32>(record.childIds.size());
    StoredData::writeWords(out, record.childIds);
    // A folder's record ends here, and readNodeRecord returns at the same point, so the next byte
    // already belongs to the following record.
    if (!record.isRange) {
        return;
    }
    out << static_cast<qint32>(record.selections.size());
    StoredData::writeWords(out, record.selections);
    const RangeColor& color = record.color;
    out << record.exclusive << static_cast<qint32>(record.insertMode) << color.usesColor;
    for (std::uint32_t component :
         {color.fromRed, color.fromGreen, color.fromBlue, color.toRed, color.toGreen, color.toBlue}) {
        out << static_cast<qint32>(component);
    }
}

Range::TreeNodeRecord readNodeRecord(QDataStream& in)
{
    bool isRange = false;
    QString name;
    qint32 parentId = 0;
    qint32 childCount = 0;
    in >> isRange >> name >> parentId;
    if (!StoredData::readCount(in, 4, childCount)) {
        refuse();
    }
    std::vector<std::uint32_t> childIds = StoredData::readWords(in, childCount);
    const QByteArray utf8 = name.toUtf8();
    std::string nameText(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    // QDataStream keeps its first error, so this one check also covers the flag, name and parent
    // id read above.
    if (in.status() != QDataStream::Ok) {
        refuse();
    }
    if (!isRange) {
        // The cast turns a stored -1 into 4294967295, undoing the cast to qint32 in
        // writeNodeRecord.
        return Range::TreeNodeRecord(static_cast<std::uint32_t>(parentId), std::move(childIds), std::move(nameText));
    }

    qint32 maskCount = 0;
    in >> maskCount;
    // The count must match exactly before the masks are read, so a damaged value such as
    // 2000000000 is refused instead of serving as a length.
    if (in.status() != QDataStream::Ok || maskCount != static_cast<qint32>(Range::handClassCount)) {
        refuse();
    }
    std::vector<std::uint32_t> masks = StoredData::readWords(in, maskCount);
    bool exclusive = false;
    qint32 insertMode = 0;
    RangeColor color;
    in >> exclusive >> insertMode >> color.usesColor;
    for (std::uint32_t* component :
         {&color.fromRed, &color.fromGreen, &color.fromBlue, &color.toRed, &color.toGreen, &color.toBlue}) {
        qint32 value = 0;
        in >> value;
        // A failed read leaves 0, which passes this range test; the status check after the loop
        // catches it.
        if (value < 0 || value > 255) {
            refuse();
        }
        *component = static_cast<std::uint32_t>(value);
    }
    if (in.status() != QDataStream::Ok) {
        refuse();
    }
    return Range::TreeNodeRecord(static_cast<std::uint32_t>(parentId), std::move(childIds), std::move(nameText),
                                 std::move(masks), color, exclusive, static_cast<std::uint32_t>(insertMode));
}

} // namespace

QByteArray writeTreeState(const HandSelectionTreeState& state)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << static_cast<qint32>(state.nodes.size());
    for (const Range::TreeNodeRecord& record : state.nodes) {
        writeNodeRecord(out, record);
    }
    out << state.expandedState << state.verticalScrollValue;
    return bytes;
}

HandSelectionTreeState readTreeState(const QByteArray& bytes)
{
    HandSelectionTreeState state;
    if (bytes.isEmpty()) {
        return state;
    }
    QDataStream in(bytes);
    qint32 count = 0;
    // A node needs at least 13 bytes, so a count of 1000 in a 100-byte array is refused before
    // reserve asks for the memory.
    if (!StoredData::readCount(in, smallestNodeRecordBytes, count)) {
        refuse();
    }
    state.nodes.reserve(static_cast<std::size_t>(count));
    for (qint32 id = 0; id < count; ++id) {
        state.nodes.push_back(readNodeRecord(in));
    }
    in >> state.expandedState >> state.verticalScrollValue;
    if (in.status() != QDataStream::Ok) {
        refuse();
    }
    return state;
}

QByteArray writeExpandedState(const std::vector<ExpandedStateRecord>& records)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const ExpandedStateRecord& record : records) {
        out << record.row << record.parentRecord << record.expanded;
    }
    return bytes;
}

std::vector<ExpandedStateRecord> readExpandedState(const QByteArray& bytes)
{
    std::vector<ExpandedStateRecord> records;
    records.reserve(static_cast<std::size_t>(bytes.size() / expandedStateRecordBytes));
    QDataStream in(bytes);
    // Testing for a whole record first keeps a half-read one out: 20 bytes give 2 records and the
    // last 2 bytes are dropped.
    while (in.device()->bytesAvailable() >= expandedStateRecordBytes) {
        ExpandedStateRecord record;
        in >> record.row >> record.parentRecord >> record.expanded;
        records.push_back(record);
    }
    return records;
}
