/*
 * Holds named lists of hand-strength keys that can be loaded as a custom sum, and stores the
 * user's own as a tagged byte stream in the settings. The built-in lists come first and are told
 * from the user's by name, not by position. As in the hand-group schema pool, a snapshot from the
 * last read or write shows save whether anything changed and is the base for merging with the
 * value now stored.
 */
#include "handstrength/HandGroupTickSchemaPool.h"

#include "handstrength/HandStrengthBits.h"
#include "handstrength/NamedList.h"
#include "handstrength/SchemaPoolMerge.h"
#include "handstrength/SchemaPoolSettings.h"

#include <QDataStream>
#include <QString>

using handstrength::flagBits;

namespace {

const char* const kStoredKey = "handGroupTickSchemaPool";
// builtIns picks names from here by index, and isBuiltIn compares against them. A user's list that
// bears one of these names is treated as built in and not written.
const char* const kBuiltInNames[] = {"Nothing", "Made Hands", "Mediocre and Strong Draws"};

std::vector<HandGroupTickSchemaPool::HandGroupTickSchema> builtIns()
{
    HandGroupTickSchemaPool::HandGroupTickSchema nothing{kBuiltInNames[0], {}};
    HandGroupTickSchemaPool::HandGroupTickSchema madeHands{kBuiltInNames[1], {}};
    // Gives eight keys, one for each of the bits 0 to 7, with nothing excluded.
    for (int bit = 0; bit <= 7; ++bit)
        madeHands.handStrengths.emplace_back(flagBits({bit}), 0);
    HandGroupTickSchemaPool::HandGroupTickSchema draws{kBuiltInNames[2], {}};
    const std::uint64_t draw[] = {flagBits({26, 27}), flagBits({26, 28}), flagBits({26}),
                                  flagBits({27}),     flagBits({26, 28}), flagBits({27, 29}),
                                  flagBits({26, 46}), flagBits({27, 46}), flagBits({26, 27, 46}),
                                  flagBits({26, 28, 46}), flagBits({28, 46})};
    // Every draw key gets the same excluded mask, while the made hands above have 0.
    for (std::uint64_t required : draw)
        draws.handStrengths.emplace_back(required, handstrength::kMadeWithHoleCards);
    return {nothing, madeHands, draws};
}

void writeSchema(QDataStream& out, const HandGroupTickSchemaPool::HandGroupTickSchema& schema)
{
    // The stream has no counts: the keys after a name belong to it until the next "schema" tag.
    // Only the two masks of a key are written, so its name is lost on reading back.
    out << QString("schema") << QString::fromStdString(schema.name);
    for (const auto& key : schema.handStrengths)
        out << QString("handStrength") << static_cast<qint64>(key.required) << static_cast<qint64>(key.excluded);
}

QByteArray storedForm(const HandGroupTickSchemaPool::HandGroupTickSchema& schema)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeSchema(out, schema);
    return bytes;
}

} // namespace

bool HandGroupTickSchemaPool::HandGroupTickSchema::operator==(const HandGroupTickSchema& other) const
{
    // The order of the keys counts too, so the same keys in another order are a change to be
    // saved.
    return name == other.name && handStrengths == other.handStrengths;
}

HandGroupTickSchemaPool::HandGroupTickSchemaPool()
{
    // Needed although decode also sets the built-in lists, because decode is not called when
    // readStored gives nothing.
    schemas = builtIns();
    const std::optional<QByteArray> stored = schemapool::readStored(kStoredKey);
    unreadable = !stored || !decode(*stored);
    schemasAsRead = userSchemas();
}

std::vector<HandGroupTickSchemaPool::HandGroupTickSchema> HandGroupTickSchemaPool::userSchemas() const
{
    std::vector<HandGroupTickSchema> own;
    for (const auto& schema : schemas)
        if (!isBuiltIn(schema))
            own.push_back(schema);
    return own;
}

const HandGroupTickSchemaPool::HandGroupTickSchema* HandGroupTickSchemaPool::findSchema(const std::string& name) const
{
    return schemapool::findByName(schemas, name);
}

void HandGroupTickSchemaPool::addSchema(const HandGroupTickSchema& schema) { schemas.push_back(schema); }

void HandGroupTickSchemaPool::removeSchema(std::size_t position)
{
    // Positions count the built-in lists, so the first of the user's own is at 3.
    schemapool::removeAt(schemas, position);
}

bool HandGroupTickSchemaPool::isBuiltIn(const HandGroupTickSchema& schema)
{
    for (const char* name : kBuiltInNames)
        if (schema.name == name)
            return true;
    return false;
}

SettingsFileWrite HandGroupTickSchemaPool::save()
{
    std::optional<std::vector<HandGroupTickSchema>> joined;
    const SettingsFileWrite written =
        schemapool::writeStored(kStoredKey, [&](const std::optional<QByteArray>& now) -> std::optional<QByteArray> {
            // Unchanged lists give no bytes to write, and joined stays empty.
            if (userSchemas() == schemasAsRead)
                return std::nullopt;
            HandGroupTickSchemaPool theirs = *this;
            // Without a readable value the copy would still hold this pool's own lists, and the
            // merge would take them for stored ones. Decoding empty bytes leaves only the built-in
            // lists in it.
            if (!now || !theirs.decode(*now)) // what cannot be read is in the copy the user was told of
                theirs.decode(QByteArray());
            joined = builtIns();
            for (HandGroupTickSchema& schema :
                 schemapool::mergeByName(schemasAsRead, userSchemas(), theirs.userSchemas(), storedForm))
                joined->push_back(std::move(schema));
            // encode works on a whole pool, so the merged list is put into a copy; this pool stays
            // untouched until the write has succeeded.
            HandGroupTickSchemaPool out = *this;
            out.schemas = *joined;
            return out.encode();
        });
    // After an error the snapshot keeps its old state, so the next save tries again.
    if (joined && written.error.isEmpty()) {
        schemas = *joined;
        schemasAsRead = userSchemas();
        unreadable = false;
    }
    return written;
}

QByteArray HandGroupTickSchemaPool::encode() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Without user lists the result is empty, which decode accepts as a valid empty list.
    for (const auto& schema : userSchemas())
        writeSchema(out, schema);
    return bytes;
}

bool HandGroupTickSchemaPool::decode(const QByteArray& bytes)
{
    schemas = builtIns();
    // Collected apart from schemas, so a failed read adds nothing to the built-in lists.
    std::vector<HandGroupTickSchema> stored;
    HandGroupTickSchema current;
    QDataStream in(bytes);
    while (!in.atEnd() && in.status() == QDataStream::Ok) {
        QString tag;
        in >> tag;
        if (tag == "schema") {
            // A "schema" tag ends the list before it. It was copied, not moved, so its keys are
            // cleared for the next. For A with one key followed by B without keys, A is stored at
            // B's tag with its key, and B after the loop with none.
            if (!current.name.empty()) {
                stored.push_back(current);
                current.handStrengths.clear();
            }
            QString name;
            in >> name;
            current.name = name.toStdString();
        } else if (tag == "handStrength") {
            qint64 required = 0;
            qint64 excluded = 0;
            in >> required >> excluded;
            current.handStrengths.emplace_back(static_cast<std::uint64_t>(required),
                                               static_cast<std::uint64_t>(excluded));
        }
    }
    // Cut short or corrupt: keep nothing of it rather than half a custom sum.
    if (in.status() != QDataStream::Ok)
        return false;
    // No further tag closes the last list. An empty name means that none was read.
    if (!current.name.empty())
        stored.push_back(current);
    schemas.insert(schemas.end(), stored.begin(), stored.end());
    return true;
}
