#include "handstrength/HandGroupTickSchemaPool.h"

#include "handstrength/HandStrengthBits.h"
#include "handstrength/SchemaPoolSettings.h"

#include <QDataStream>
#include <QString>

using handstrength::flagBits;

namespace {

const char* const kStoredKey = "handGroupTickSchemaPool";
const char* const kBuiltInNames[] = {"Nothing", "Made Hands", "Mediocre and Strong Draws"};

std::vector<HandGroupTickSchemaPool::HandGroupTickSchema> builtIns()
{
    HandGroupTickSchemaPool::HandGroupTickSchema nothing{kBuiltInNames[0], {}};
    HandGroupTickSchemaPool::HandGroupTickSchema madeHands{kBuiltInNames[1], {}};
    for (int bit = 0; bit <= 7; ++bit)
        madeHands.handStrengths.emplace_back(flagBits({bit}), 0);
    HandGroupTickSchemaPool::HandGroupTickSchema draws{kBuiltInNames[2], {}};
    const std::uint64_t draw[] = {flagBits({26, 27}), flagBits({26, 28}), flagBits({26}),
                                  flagBits({27}),     flagBits({26, 28}), flagBits({27, 29}),
                                  flagBits({26, 46}), flagBits({27, 46}), flagBits({26, 27, 46}),
                                  flagBits({26, 28, 46}), flagBits({28, 46})};
    for (std::uint64_t required : draw)
        draws.handStrengths.emplace_back(required, handstrength::kMadeWithHoleCards);
    return {nothing, madeHands, draws};
}

} // namespace

bool HandGroupTickSchemaPool::HandGroupTickSchema::operator==(const HandGroupTickSchema& other) const
{
    return name == other.name && handStrengths == other.handStrengths;
}

HandGroupTickSchemaPool::HandGroupTickSchemaPool()
{
    schemas = builtIns();
    decode(schemapool::readStored(kStoredKey));
}

const HandGroupTickSchemaPool::HandGroupTickSchema* HandGroupTickSchemaPool::findSchema(const std::string& name) const
{
    for (const auto& schema : schemas)
        if (schema.name == name)
            return &schema;
    return nullptr;
}

void HandGroupTickSchemaPool::addSchema(const HandGroupTickSchema& schema) { schemas.push_back(schema); }

void HandGroupTickSchemaPool::removeSchema(std::size_t position)
{
    if (position < schemas.size())
        schemas.erase(schemas.begin() + static_cast<std::ptrdiff_t>(position));
}

bool HandGroupTickSchemaPool::isBuiltIn(const HandGroupTickSchema& schema)
{
    for (const char* name : kBuiltInNames)
        if (schema.name == name)
            return true;
    return false;
}

SettingsFileWrite HandGroupTickSchemaPool::save() const { return schemapool::writeStored(kStoredKey, encode()); }

QByteArray HandGroupTickSchemaPool::encode() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const auto& schema : schemas) {
        if (isBuiltIn(schema))
            continue;
        out << QString("schema") << QString::fromStdString(schema.name);
        for (const auto& key : schema.handStrengths)
            out << QString("handStrength") << static_cast<qint64>(key.required) << static_cast<qint64>(key.excluded);
    }
    return bytes;
}

void HandGroupTickSchemaPool::decode(const QByteArray& bytes)
{
    schemas = builtIns();
    std::vector<HandGroupTickSchema> stored;
    HandGroupTickSchema current;
    QDataStream in(bytes);
    while (!in.atEnd() && in.status() == QDataStream::Ok) {
        QString tag;
        in >> tag;
        if (tag == "schema") {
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
        return;
    if (!current.name.empty())
        stored.push_back(current);
    schemas.insert(schemas.end(), stored.begin(), stored.end());
}
