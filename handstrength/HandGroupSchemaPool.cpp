/*
 * Holds the list of hand-group schemas and turns the user's part of it into a tagged byte stream
 * for the settings and back. The built-in schema occupies position 0, and both userSchemas and
 * decode depend on that. A snapshot of the user's schemas and the default name is taken after
 * reading and after a successful write. save compares the pool with this snapshot to see whether
 * anything changed, and uses it as the common base when merging with what the settings hold by
 * then.
 */
#include "handstrength/HandGroupSchemaPool.h"

#include "handstrength/NamedList.h"
#include "handstrength/SchemaPoolMerge.h"
#include "handstrength/SchemaPoolSettings.h"
#include "handstrength/StandardSchema.h"

#include <QDataStream>
#include <QString>

namespace {

const char* const kStoredKey = "handGroupSchemaPool";

QString toQString(const std::string& text) { return QString::fromStdString(text); }

HandGroupSchemaData builtInSchema()
{
    HandGroupSchemaData standard{kStandardSchemaName, buildStandardSchemaGroups()};
    // HandGroupSchema's constructor adds a category for every row, so categories left in here
    // would be doubled.
    for (auto& group : standard.groups)
        group.evaluations = DetailHandEvaluations();
    return standard;
}

// The reader's state between tagged records.
struct SchemaReader
{
    std::vector<HandGroupSchemaData> schemas;
    // An empty name means that no schema is open; groupName works the same way for groups.
    HandGroupSchemaData current;
    std::string groupName;
    std::vector<HandGroupSchemaEntry> rows;

    void flushGroup()
    {
        if (groupName.empty())
            return;
        HandStrengthGroup group(std::move(rows), DetailHandEvaluations(), groupName);
        // The parent indices come from stored data, so they go through the repair before the group
        // joins the schema.
        group.repairParentIndices();
        current.groups.push_back(std::move(group));
        rows.clear();
        groupName.clear();
    }

    // Call flushGroup first: a group still open belongs to the schema being closed here.
    void flushSchema()
    {
        if (current.name.empty())
            return;
        schemas.push_back(std::move(current));
        current = HandGroupSchemaData();
    }
};

void writeSchema(QDataStream& out, const HandGroupSchemaData& schema)
{
    // Records follow one another without counts or end marks: a group lasts until the next "group"
    // or "schema" tag. Order and integer widths must match the reads in decode. The masks pass
    // through qint64 and are cast back there with all their bits intact.
    out << QString("schema") << toQString(schema.name);
    for (const auto& group : schema.groups) {
        out << QString("group") << toQString(group.name);
        for (const auto& row : group.entries)
            out << QString("position") << toQString(row.key.name) << static_cast<qint64>(row.key.required)
                << static_cast<qint64>(row.key.excluded) << static_cast<qint32>(row.parentIndex) << row.shown;
    }
}

// Doubles as the measure of equality: schemas with the same bytes count as the same, and
// evaluation results play no part.
QByteArray storedForm(const HandGroupSchemaData& schema)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeSchema(out, schema);
    return bytes;
}

bool sameSchemas(const std::vector<HandGroupSchemaData>& a, const std::vector<HandGroupSchemaData>& b)
{
    // The four-iterator form also compares the lengths, and a changed order counts as a change.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return storedForm(x) == storedForm(y); });
}

} // namespace

HandGroupSchemaPool::HandGroupSchemaPool()
{
    // Must be in place before decode, which keeps position 0 and replaces the rest.
    schemas.push_back(builtInSchema());
    const std::optional<QByteArray> stored = schemapool::readStored(kStoredKey);
    unreadable = !stored || !decode(*stored);
    // Taken after decode. If reading failed, the snapshot holds no user schemas, so save writes
    // nothing until the user changes something.
    schemasAsRead = userSchemas();
    defaultAsRead = defaultName;
}

std::vector<HandGroupSchemaData> HandGroupSchemaPool::userSchemas() const
{
    return {schemas.begin() + 1, schemas.end()};
}

const HandGroupSchemaData* HandGroupSchemaPool::findSchema(const std::string& name) const
{
    return schemapool::findByName(schemas, name);
}

void HandGroupSchemaPool::addSchema(const HandGroupSchemaData& schema) { schemas.push_back(schema); }

void HandGroupSchemaPool::removeSchema(std::size_t position)
{
    // Positions include the built-in schema at 0, which has to stay there for userSchemas and
    // decode.
    schemapool::removeAt(schemas, position);
}

SettingsFileWrite HandGroupSchemaPool::save()
{
    std::optional<HandGroupSchemaPool> joined;
    const SettingsFileWrite written =
        schemapool::writeStored(kStoredKey, [&](const std::optional<QByteArray>& now) -> std::optional<QByteArray> {
            // Returning nothing tells writeStored to leave the file alone, and joined stays empty.
            if (sameSchemas(userSchemas(), schemasAsRead) && defaultName == defaultAsRead)
                return std::nullopt;
            // The copy only supplies a pool with the built-in schema to decode into. If there is
            // no readable value, decoding empty bytes clears this pool's own schemas out of it, so
            // they are not mistaken for stored ones.
            HandGroupSchemaPool theirs = *this;
            if (!now || !theirs.decode(*now)) // what cannot be read is in the copy the user was told of
                theirs.decode(QByteArray());
            joined = *this;
            joined->schemas.resize(1);
            for (HandGroupSchemaData& schema :
                 schemapool::mergeByName(schemasAsRead, userSchemas(), theirs.userSchemas(), storedForm))
                joined->schemas.push_back(std::move(schema));
            // A default name chosen here wins; otherwise the one stored meanwhile is taken over.
            if (defaultName == defaultAsRead)
                joined->defaultName = theirs.defaultName;
            return joined->encode();
        });
    // Adopted only after a successful write. After an error the pool and snapshot stay as they
    // were, so the next save still sees the change.
    if (joined && written.error.isEmpty()) {
        schemas = joined->schemas;
        defaultName = joined->defaultName;
        schemasAsRead = userSchemas();
        defaultAsRead = defaultName;
        unreadable = false;
    }
    return written;
}

QByteArray HandGroupSchemaPool::encode() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << toQString(defaultName);
    // The built-in schema is left out by name, so a user's schema of the same name would not be
    // stored either.
    for (const auto& schema : schemas)
        if (schema.name != kStandardSchemaName)
            writeSchema(out, schema);
    return bytes;
}

bool HandGroupSchemaPool::decode(const QByteArray& bytes)
{
    // Cut back first, so a failed read leaves just the built-in schema. Empty bytes are valid and
    // mean no user schemas.
    schemas.resize(1);
    defaultName = kStandardSchemaName;

    QDataStream in(bytes);
    QString storedDefault;
    if (!in.atEnd())
        in >> storedDefault;

    SchemaReader reader;
    while (!in.atEnd() && in.status() == QDataStream::Ok) {
        QString tag;
        in >> tag;
        // A new tag closes what was open before it, the group before the schema that holds it.
        if (tag == "schema") {
            reader.flushGroup();
            reader.flushSchema();
            QString schemaName;
            in >> schemaName;
            reader.current.name = schemaName.toStdString();
        } else if (tag == "group") {
            reader.flushGroup();
            QString groupName;
            in >> groupName;
            reader.groupName = groupName.toStdString();
        } else if (tag == "position") {
            QString keyName;
            qint64 required = 0;
            qint64 excluded = 0;
            qint32 parentIndex = -1;
            bool shown = false;
            in >> keyName >> required >> excluded >> parentIndex >> shown;
            HandGroupSchemaEntry row;
            row.key = HandStrengthKey(static_cast<std::uint64_t>(required), static_cast<std::uint64_t>(excluded),
                                      keyName.toStdString());
            row.parentIndex = parentIndex;
            row.shown = shown;
            reader.rows.push_back(row);
        }
    }
    // Cut short or corrupt: keep nothing of it rather than half a schema.
    if (in.status() != QDataStream::Ok)
        return false;
    // No tag follows the last group and schema, so they are closed here.
    reader.flushGroup();
    reader.flushSchema();
    for (auto& schema : reader.schemas)
        schemas.push_back(std::move(schema));
    if (!storedDefault.isEmpty())
        defaultName = storedDefault.toStdString();
    return true;
}
