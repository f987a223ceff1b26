#include "common/IniText.h"

#include "common/IniStreamValues.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

const QByteArray byteOrderMark = QByteArrayLiteral("\xef\xbb\xbf");

bool isHex(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

bool isPlainKeyChar(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
           ch == '-' || ch == '.';
}

bool hasNonAscii(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char ch) { return uchar(ch) >= 0x80; });
}

QByteArray trimmed(const QByteArray& bytes)
{
    int from = 0;
    int to = bytes.size();
    while (from < to && (bytes[from] == ' ' || bytes[from] == '\t'))
        ++from;
    while (to > from && (bytes[to - 1] == ' ' || bytes[to - 1] == '\t'))
        --to;
    return bytes.mid(from, to - from);
}

// A key or group name as written: "%XX" and "%UXXXX" escapes, "\" between the parts of a nested key; none when it
// holds anything QSettings would not write.
std::optional<QString> unescapedKey(const QByteArray& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QString key;
    for (int i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\\') {
            key += QLatin1Char('/');
        } else if (ch == '%') {
            const int digits = i + 1 < text.size() && text[i + 1] == 'U' ? 4 : 2;
            const int from = i + 1 + (digits == 4 ? 1 : 0);
            if (from + digits > text.size())
                return std::nullopt;
            const QByteArray hex = text.mid(from, digits);
            if (!std::all_of(hex.begin(), hex.end(), isHex))
                return std::nullopt;
            key += QChar(ushort(hex.toUInt(nullptr, 16)));
            i = from + digits - 1;
        } else if (isPlainKeyChar(ch)) {
            key += QLatin1Char(ch);
        } else {
            return std::nullopt;
        }
    }
    return key;
}

QByteArray escapedKey(const QString& key)
{
    QByteArray text;
    for (const QChar c : key) {
        const ushort ch = c.unicode();
        if (ch == '/')
            text += '\\';
        else if (ch < 0x80 && isPlainKeyChar(char(ch)))
            text += char(ch);
        else if (ch <= 0xFF)
            text += '%' + QByteArray::number(ch, 16).rightJustified(2, '0').toUpper();
        else
            text += "%U" + QByteArray::number(ch, 16).rightJustified(4, '0').toUpper();
    }
    return text;
}

QByteArray groupHeading(const QString& group)
{
    if (group.isEmpty())
        return "[General]";
    if (group == QLatin1String("General"))
        return "[%General]";
    return '[' + escapedKey(group) + ']';
}

// The value's text with its escapes and quotes undone, as QSettings reads it; none when an escape or a quote does
// not close or an escape is unknown, and, unless `list`, when the text is a list (a "," outside quotes).
std::optional<QString> unescapedValue(const QByteArray& text, bool list)
{
    static const std::map<char, char> simple = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'},  {'n', '\n'},
                                                {'r', '\r'}, {'t', '\t'}, {'v', '\v'},  {'"', '"'},
                                                {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QString value;
    bool quoted = false;
    for (int i = 0; i < text.size();) {
        const char ch = text[i++];
        if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted && !list) {
            return std::nullopt;
        } else if (ch == ';' && !quoted) {
            // The settings reader ends the line there.
            return std::nullopt;
        } else if (ch != '\\') {
            value += QLatin1Char(ch);
        } else if (i == text.size()) {
            return std::nullopt;
        } else if (const auto code = simple.find(text[i]); code != simple.end()) {
            value += QLatin1Char(code->second);
            ++i;
        } else if (text[i] == 'x' || (text[i] >= '0' && text[i] <= '7')) {
            const bool hex = text[i] == 'x';
            if (hex)
                ++i;
            uint code = 0;
            int digits = 0;
            for (; i < text.size() && (hex ? isHex(text[i]) : (text[i] >= '0' && text[i] <= '7')); ++i, ++digits)
                code = code * (hex ? 16 : 8) + uint(QByteArray(1, text[i]).toUInt(nullptr, 16));
            if (digits == 0 || code > 0xFFFF)
                return std::nullopt;
            value += QChar(ushort(code));
        } else {
            return std::nullopt;
        }
    }
    if (quoted)
        return std::nullopt;
    return value;
}

QString variantText(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QStringLiteral("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double: {
        const QString text = value.toString();
        if (text.contains(QChar::Null))
            return QStringLiteral("@String(") + text + QLatin1Char(')');
        return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default: {
        const bool dateTime = value.userType() == QMetaType::QDateTime;
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
        stream << value;
        return QLatin1String(dateTime ? "@DateTime(" : "@Variant(") + QLatin1String(bytes.constData(), bytes.size()) +
               QLatin1Char(')');
    }
    }
}

} // namespace

const QString iniCheckSumKey = QStringLiteral("checkSum");

const IniLine* IniText::find(const QString& group, const QString& key) const
{
    for (const IniLine& line : lines)
        if (line.group == group && line.key == key)
            return &line;
    return nullptr;
}

namespace {

// The key as the settings reader holds it: the group and the key's parts joined by "/".
QString fullKey(const QString& group, const QString& key)
{
    return group.isEmpty() ? key : group + QLatin1Char('/') + key;
}

bool hasEmptyPart(const QString& name)
{
    return name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('/')) ||
           name.contains(QLatin1String("//"));
}

bool overlaps(const std::vector<std::pair<int, int>>& spans, int begin, int end)
{
    return std::any_of(spans.begin(), spans.end(),
                       [&](const auto& span) { return span.first < end && begin < span.second; });
}

// The groups that carry a check sum of their own, in order.
std::vector<QString> summedGroups(const IniText& text)
{
    std::set<QString> groups;
    for (const IniLine& line : text.lines)
        if (line.key == iniCheckSumKey && !line.group.isEmpty())
            groups.insert(line.group);
    return {groups.begin(), groups.end()};
}

// The top level's check sum: a sum over the names of the groups that carry one, so that a group cut away or whose
// sum's key changed is found.
QByteArray recordSum(const std::vector<QString>& groups)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData("checked groups\n");
    for (const QString& group : groups)
        hash.addData(group.toUtf8() + '\n');
    return hash.result().left(8).toHex();
}

} // namespace

IniText parseIni(const QByteArray& file)
{
    IniText text;
    QString group;
    bool groupReads = true;
    std::set<QString> seen;
    const bool utf8 = file.startsWith(byteOrderMark);
    // Lines QSettings must not read: it would trust the data streams in them.
    const std::vector<std::pair<int, int>> unsafe = unsafeIniValues(file);
    for (int begin = 0; begin < file.size();) {
        int end = file.indexOf('\n', begin);
        // A last line without its line end may have been cut short.
        const bool cut = end < 0;
        end = cut ? file.size() : end + 1;
        const auto skip = [&] {
            text.whole = false;
            text.skipped.emplace_back(begin, end);
        };
        QByteArray content = file.mid(begin, end - begin);
        while (content.endsWith('\n') || content.endsWith('\r'))
            content.chop(1);
        // Where the line's own bytes begin: after a byte-order mark that is passed over, which a change of the line
        // keeps.
        int lineBegin = begin;
        // The settings reader passes a byte-order mark over before a heading or a blank; before a key it makes it
        // part of the key. The record of summed groups is read by nothing but this: there the mark is passed over,
        // as an editor that adds it means, and the settings reader holds a key of another name that nothing reads.
        if (begin == 0 && utf8) {
            const QByteArray rest = trimmed(content.mid(byteOrderMark.size()));
            const int equals = rest.indexOf('=');
            if (rest.isEmpty() || rest.startsWith('[') ||
                (equals > 0 && trimmed(rest.left(equals)) == iniCheckSumKey.toLatin1())) {
                content.remove(0, byteOrderMark.size());
                lineBegin += byteOrderMark.size();
            }
        }
        const QByteArray line = trimmed(content);
        if (content.contains('\r')) {
            // The settings reader ends a line at a lone "\r" too, so it would read two lines where this reads one.
            skip();
        } else if (line.isEmpty()) {
            if (cut)
                skip();
        } else if (line.startsWith('[')) {
            const QByteArray name = line.mid(1, line.size() - 2);
            // As the settings reader takes them: "General" in any case is the top level, "%General" in any case
            // the group of that name.
            std::optional<QString> decoded;
            if (name.toLower() == "general")
                decoded = QString();
            else if (name.toLower() == "%general")
                decoded = QString::fromLatin1(name.mid(1));
            else
                decoded = unescapedKey(name);
            // A group of nested names is not read: a key of a group before it in name order is not found until
            // every group was read, and an empty part makes keys the reader lists but never finds.
            groupReads = line.endsWith(']') && decoded && !cut && !decoded->contains(QLatin1Char('/'));
            group = decoded.value_or(QString());
            if (groupReads) {
                text.groupEnds[group] = end;
                text.groupStarts.emplace(group, end);
            } else {
                skip();
            }
        } else if (const int equals = line.indexOf('='); equals < 0) {
            skip();
        } else {
            const auto key = unescapedKey(trimmed(line.left(equals)));
            const QByteArray value = trimmed(line.mid(equals + 1));
            // A nested key at the top level is not found by the settings reader until every group was read; one
            // with an empty part ("\\k", "k\\=") never. Bytes above ASCII read as UTF-8 after a byte-order mark.
            const bool readable = groupReads && !cut && key && !hasEmptyPart(*key) &&
                                  (!group.isEmpty() || !key->contains(QLatin1Char('/'))) &&
                                  unescapedValue(value, true) && (!utf8 || !hasNonAscii(value)) &&
                                  !overlaps(unsafe, begin, end);
            if (!readable || !seen.insert(fullKey(group, *key)).second) {
                skip();
            } else {
                text.lines.push_back({group, *key, value, lineBegin, end});
                text.groupEnds[group] = end;
                text.groupStarts.emplace(group, lineBegin);
            }
        }
        begin = end;
    }
    for (const IniLine& line : text.lines) {
        if (line.key == iniCheckSumKey && !line.group.isEmpty() && line.value != iniGroupSum(text, line.group)) {
            text.whole = false;
            text.unmatchedSums.push_back(line.group);
        }
    }
    if (const IniLine* record = text.find(QString(), iniCheckSumKey);
        record && record->value != recordSum(summedGroups(text))) {
        text.whole = false;
        text.unmatchedSums.push_back(QString());
    }
    return text;
}

QByteArray iniGroupSum(const IniText& text, const QString& group)
{
    // In key order, so that where a writer puts a new key does not matter.
    std::map<QString, QByteArray> values;
    for (const IniLine& line : text.lines)
        if (line.group == group && line.key != iniCheckSumKey)
            values[line.key] = line.value;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(group.toUtf8() + '\n');
    // Once the file records its summed groups, every group's sum covers that record: a file whose record was renamed
    // or lost cannot pass for an older one, written before there were records.
    if (const IniLine* record = text.find(QString(), iniCheckSumKey))
        hash.addData("checked groups=" + record->value + '\n');
    for (const auto& [key, value] : values)
        hash.addData(key.toUtf8() + '=' + value + '\n');
    return hash.result().left(8).toHex();
}

namespace {
QByteArray withAllSumsMatching(const QByteArray& file);
}

QByteArray withoutSkippedLines(const QByteArray& file)
{
    QByteArray result = file;
    // Taking a line out can leave another one that no longer reads (an escape that joined them): until none is left.
    for (IniText text = parseIni(result); !text.skipped.empty(); text = parseIni(result))
        for (auto span = text.skipped.rbegin(); span != text.skipped.rend(); ++span)
            result.remove(span->first, span->second - span->first);
    return withAllSumsMatching(result);
}

QByteArray iniValueText(const QVariant& value)
{
    const QString text = variantText(value);
    QByteArray result;
    bool needsQuotes = false;
    bool escapeNextIfHex = false;
    for (const QChar c : text) {
        const ushort ch = c.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        // A hex escape reads every hex digit that follows it.
        if (escapeNextIfHex && ch < 0x80 && isHex(char(ch))) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (ch) {
        case '\0':
            result += "\\0";
            escapeNextIfHex = true;
            break;
        case '\a': result += "\\a"; break;
        case '\b': result += "\\b"; break;
        case '\f': result += "\\f"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        case '\v': result += "\\v"; break;
        case '"':
        case '\\':
            result += '\\';
            result += char(ch);
            break;
        default:
            if (ch <= 0x1F || ch >= 0x7F) {
                result += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfHex = true;
            } else {
                result += char(ch);
            }
        }
    }
    if (needsQuotes || result.startsWith(' ') || result.endsWith(' '))
        result = '"' + result + '"';
    return result;
}

std::optional<QByteArray> iniByteArray(const QByteArray& stored)
{
    const std::optional<QString> text = unescapedValue(stored, false);
    if (!text || !text->startsWith(QLatin1String("@ByteArray(")) || !text->endsWith(QLatin1Char(')')))
        return std::nullopt;
    QByteArray bytes;
    for (const QChar c : text->midRef(11, text->size() - 12)) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
        bytes += char(c.unicode());
    }
    // Only as the writer writes it: a changed byte can make an escape take in the letter after it ("\x3V" to "\x3F"),
    // which still reads, as other bytes.
    if (iniValueText(bytes) != stored)
        return std::nullopt;
    return bytes;
}

std::optional<QVariant> iniStoredValue(const QByteArray& stored)
{
    const std::optional<QString> text = unescapedValue(stored, false);
    if (!text)
        return std::nullopt;
    if (text->startsWith(QLatin1String("@@")))
        return QVariant(text->mid(1));
    if (!text->startsWith(QLatin1Char('@')))
        return QVariant(*text);
    if (!text->startsWith(QLatin1String("@Variant(")))
        return std::nullopt;
    QByteArray stream = text->mid(9).toLatin1();
    if (!isReadableStoredVariant(stream))
        return std::nullopt;
    QDataStream in(&stream, QIODevice::ReadOnly);
    in.setVersion(QDataStream::Qt_4_0);
    QVariant value;
    in >> value;
    return value;
}

namespace {

QByteArray withValuesSet(const QByteArray& file, const QString& group,
                         const std::vector<std::pair<QString, QVariant>>& values)
{
    const IniText text = parseIni(file);
    const auto found = text.groupEnds.find(group);
    const int groupEnd = found == text.groupEnds.end() ? -1 : found->second;

    std::vector<std::tuple<int, int, QByteArray>> edits; // from, length, replacement
    QByteArray added;
    for (const auto& [key, value] : values) {
        const QByteArray line = escapedKey(key) + '=' + iniValueText(value) + '\n';
        if (const IniLine* stored = text.find(group, key))
            edits.emplace_back(stored->begin, stored->end - stored->begin, line);
        else
            added += line;
    }
    if (!added.isEmpty()) {
        if (groupEnd >= 0) {
            edits.emplace_back(groupEnd, 0, (file.at(groupEnd - 1) == '\n' ? QByteArray() : "\n") + added);
        } else {
            QByteArray lead;
            if (!file.isEmpty())
                lead = file.endsWith('\n') ? "\n" : "\n\n";
            edits.emplace_back(file.size(), 0, lead + groupHeading(group) + '\n' + added);
        }
    }
    std::sort(edits.begin(), edits.end(), [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
    QByteArray result = file;
    for (const auto& [from, length, replacement] : edits)
        result.replace(from, length, replacement);
    return result;
}

} // namespace

namespace {

// The file with the group's check sum set to what its lines call for, the key added first after its heading when the
// group has none yet.
QByteArray withGroupSum(const QByteArray& file, const QString& group)
{
    const IniText text = parseIni(file);
    const QString checkSum = QString::fromLatin1(iniGroupSum(text, group));
    if (text.find(group, iniCheckSumKey))
        return withValuesSet(file, group, {{iniCheckSumKey, checkSum}});
    const auto start = text.groupStarts.find(group);
    if (start == text.groupStarts.end())
        return file;
    return QByteArray(file).insert(start->second, iniCheckSumKey.toLatin1() + '=' + iniValueText(checkSum) + '\n');
}

// The file with the top level's record of the summed groups set to `record`; a new one becomes the first line, so that
// a file cut short keeps it.
QByteArray withRecord(const QByteArray& file, const QByteArray& record)
{
    if (parseIni(file).find(QString(), iniCheckSumKey))
        return withValuesSet(file, QString(), {{iniCheckSumKey, QString::fromLatin1(record)}});
    const QByteArray line = iniCheckSumKey.toLatin1() + '=' + iniValueText(QString::fromLatin1(record)) + '\n';
    // After a byte-order mark, on a line of its own: the settings reader would make the mark part of its key.
    if (file.startsWith(byteOrderMark))
        return QByteArray(file).insert(byteOrderMark.size(), '\n' + line);
    return line + file;
}

QByteArray withAllSumsMatching(const QByteArray& file)
{
    const IniText text = parseIni(file);
    const std::vector<QString> groups = summedGroups(text);
    if (groups.empty() && !text.find(QString(), iniCheckSumKey))
        return file;
    QByteArray result = withRecord(file, recordSum(groups));
    for (const QString& group : groups)
        result = withGroupSum(result, group);
    return result;
}

} // namespace

QByteArray withIniValues(const QByteArray& file, const QString& group,
                         const std::vector<std::pair<QString, QVariant>>& values, IniSum sum)
{
    const IniText before = parseIni(file);
    QByteArray result = withValuesSet(file, group, values);
    const IniText after = parseIni(result);
    std::set<QString> resum;
    if (!group.isEmpty() && (sum == IniSum::Checked || after.find(group, iniCheckSumKey)))
        resum.insert(group);
    std::vector<QString> groups = summedGroups(after);
    groups.insert(groups.end(), resum.begin(), resum.end());
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    const IniLine* record = before.find(QString(), iniCheckSumKey);
    const bool recordMatched =
        std::find(before.unmatchedSums.begin(), before.unmatchedSums.end(), QString()) == before.unmatchedSums.end();
    // A record that does not match stays as it is, and keeps telling of the damage it found.
    if (!groups.empty() && recordMatched && (!record || record->value != recordSum(groups))) {
        result = withRecord(result, recordSum(groups));
        // Every group's sum covers the record: those that matched before are brought up to date with it.
        for (const QString& summed : summedGroups(before))
            if (std::find(before.unmatchedSums.begin(), before.unmatchedSums.end(), summed) ==
                before.unmatchedSums.end())
                resum.insert(summed);
    }
    for (const QString& summed : resum)
        result = withGroupSum(result, summed);
    return result;
}
