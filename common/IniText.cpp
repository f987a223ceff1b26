#include "common/IniText.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

bool isHex(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

bool isPlainKeyChar(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
           ch == '-' || ch == '.';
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

IniText parseIni(const QByteArray& file)
{
    IniText text;
    QString group;
    bool groupReads = true;
    std::map<std::pair<QString, QString>, int> seen;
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
            groupReads = line.endsWith(']') && decoded && !cut;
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
            if (!groupReads || cut || !key || !unescapedValue(value, true) || ++seen[{group, *key}] > 1) {
                skip();
            } else {
                text.lines.push_back({group, *key, value, begin, end});
                text.groupEnds[group] = end;
                text.groupStarts.emplace(group, begin);
            }
        }
        begin = end;
    }
    for (const IniLine& line : text.lines) {
        if (line.key == iniCheckSumKey && line.value != iniGroupSum(text, line.group)) {
            text.whole = false;
            text.unmatchedSums.push_back(line.group);
        }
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
    for (const auto& [key, value] : values)
        hash.addData(key.toUtf8() + '=' + value + '\n');
    return hash.result().left(8).toHex();
}

QByteArray withoutSkippedLines(const QByteArray& file)
{
    QByteArray result = file;
    const IniText text = parseIni(file);
    for (auto span = text.skipped.rbegin(); span != text.skipped.rend(); ++span)
        result.remove(span->first, span->second - span->first);
    for (const QString& group : parseIni(result).unmatchedSums)
        result = withIniValues(result, group, {});
    return result;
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

QByteArray withIniValues(const QByteArray& file, const QString& group,
                         const std::vector<std::pair<QString, QVariant>>& values, IniSum sum)
{
    QByteArray result = withValuesSet(file, group, values);
    const IniText text = parseIni(result);
    const bool summed = text.find(group, iniCheckSumKey);
    if (sum == IniSum::AsBefore && !summed)
        return result;
    const QString checkSum = QString::fromLatin1(iniGroupSum(text, group));
    if (summed)
        return withValuesSet(result, group, {{iniCheckSumKey, checkSum}});
    const auto start = text.groupStarts.find(group);
    if (start == text.groupStarts.end())
        return result;
    return result.insert(start->second, iniCheckSumKey.toLatin1() + '=' + iniValueText(checkSum) + '\n');
}
