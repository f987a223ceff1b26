#include "common/IniStreamValues.h"

#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace {

const QByteArray byteOrderMark = QByteArrayLiteral("\xef\xbb\xbf");

bool isHex(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

uint hexDigit(char ch)
{
    return uint(ch <= '9' ? ch - '0' : (ch | 0x20) - 'a' + 10);
}

// A line as the settings reader splits the file: leading blanks and line ends passed over, a comment (";" first)
// passed over whole, "\" taking the byte after it (a line end too), quotes holding line ends and ";" inside, and
// "=" outside quotes first found marking the key's end.
struct ReaderLine
{
    int start = 0;
    int end = 0;
    int equals = -1;
};

bool nextReaderLine(const QByteArray& data, int& position, ReaderLine& line)
{
    const int size = data.size();
    bool quoted = false;
    line.equals = -1;
    int start = position;
    while (start < size && (data[start] == ' ' || data[start] == '\t' || data[start] == '\n' || data[start] == '\r'))
        ++start;
    int i = start;
    while (i < size) {
        const char ch = data[i++];
        if (ch == '=') {
            if (!quoted && line.equals < 0)
                line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!quoted) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ';') {
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                start = i;
            } else if (!quoted) {
                --i;
                break;
            }
        }
    }
    position = i;
    line.start = start;
    line.end = i;
    return i > start;
}

struct ReaderItem
{
    QString text;
    // A byte above ASCII outside an escape in a file read as UTF-8, whose text the reader's decoding may not give as
    // this does (it drops a byte-order mark inside a value, for one). An escape is ASCII, read alike either way.
    bool decoded = false;
};

// The value's items as the settings reader undoes their escapes and quotes: one item unless a "," outside quotes
// makes it a list. Bytes outside escapes are Latin-1, or UTF-8 in a file that begins with a byte-order mark.
std::vector<ReaderItem> readerItems(const QByteArray& data, int from, int to, bool utf8)
{
    static const char simple[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                     {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    std::vector<ReaderItem> items;
    QString current;
    bool decoded = false;
    bool inQuotes = false;
    bool quoted = false;
    int i = from;
    int chopLimit = 0;
    const auto chopBlanks = [&current](int limit) {
        int n = current.size();
        while (n > limit && (current[n - 1] == QLatin1Char(' ') || current[n - 1] == QLatin1Char('\t')))
            --n;
        current.truncate(n);
    };
    const auto skipBlanks = [&] {
        while (i < to && (data[i] == ' ' || data[i] == '\t'))
            ++i;
    };
    // An escape that reads every digit after it; the character is cut to 16 bits.
    const auto number = [&](uint value, bool hex) {
        while (i < to && (hex ? isHex(data[i]) : (data[i] >= '0' && data[i] <= '7'))) {
            value = hex ? (value << 4) + hexDigit(data[i]) : (value << 3) + uint(data[i] - '0');
            ++i;
        }
        current += QChar(ushort(value & 0xffff));
    };

    skipBlanks();
    chopLimit = current.size();
    bool finished = false;
    while (i < to && !finished) {
        const char ch = data[i];
        if (ch == '\\') {
            if (++i >= to) {
                finished = true;
                break;
            }
            const char escape = data[i++];
            bool known = false;
            for (const auto& code : simple) {
                if (escape == code[0]) {
                    current += QLatin1Char(code[1]);
                    known = true;
                    break;
                }
            }
            if (!known) {
                if (escape == 'x') {
                    if (i >= to) {
                        finished = true;
                        break;
                    }
                    if (isHex(data[i]))
                        number(0, true);
                } else if (escape >= '0' && escape <= '7') {
                    number(uint(escape - '0'), false);
                } else if (escape == '\n' || escape == '\r') {
                    if (i < to && (data[i] == '\n' || data[i] == '\r') && data[i] != escape)
                        ++i;
                }
                // Any other escaped character is dropped.
            }
            chopLimit = current.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = current.size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!quoted)
                chopBlanks(chopLimit);
            items.push_back({current, decoded});
            current.clear();
            decoded = false;
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = current.size();
        } else {
            int j = i + 1;
            while (j < to && data[j] != '\\' && data[j] != '"' && data[j] != ',')
                ++j;
            const QByteArray run = QByteArray::fromRawData(data.constData() + i, j - i);
            decoded = decoded || (utf8 && std::any_of(run.begin(), run.end(), [](char b) { return uchar(b) >= 0x80; }));
            current += utf8 ? QString::fromUtf8(run) : QString::fromLatin1(run);
            i = j;
        }
    }
    if (!finished && !quoted)
        chopBlanks(chopLimit);
    items.push_back({current, decoded});
    return items;
}

class StreamReader
{
public:
    explicit StreamReader(const QByteArray& bytes) : bytes(bytes) {}
    qint64 left() const { return bytes.size() - position; }
    bool skip(qint64 count)
    {
        if (count < 0 || count > left())
            return false;
        position += int(count);
        return true;
    }
    bool word(quint32& value)
    {
        if (left() < 4)
            return false;
        value = qFromBigEndian<quint32>(bytes.constData() + position);
        position += 4;
        return true;
    }
    bool byte(quint8& value)
    {
        if (left() < 1)
            return false;
        value = quint8(bytes[position++]);
        return true;
    }

private:
    const QByteArray& bytes;
    int position = 0;
};

constexpr int deepestList = 4;
constexpr quint32 nullLength = 0xffffffff;

bool readableText(StreamReader& in)
{
    quint32 length = 0;
    if (!in.word(length))
        return false;
    return length == nullLength || (length % 2 == 0 && in.skip(length));
}

bool readableBytes(StreamReader& in)
{
    quint32 length = 0;
    if (!in.word(length))
        return false;
    return length == nullLength || in.skip(length);
}

bool readableVariant(StreamReader& in, int depth);

// The types a value of the program's could have, by their number in a stream of Qt 4.0's form, each with its size or
// its own check. Anything else (a user type, images, fonts, maps) is not read.
bool readableValue(StreamReader& in, quint32 type, int depth)
{
    switch (type) {
    case 1: // bool
        return in.skip(1);
    case 2:   // int
    case 3:   // uint
    case 14:  // QDate (a day number of 32 bits in this form)
    case 15:  // QTime
    case 135: // float
        return in.skip(4);
    case 4:  // qlonglong
    case 5:  // qulonglong
    case 6:  // double
    case 21: // QSize
    case 25: // QPoint
        return in.skip(8);
    case 7: // QChar
        return in.skip(2);
    case 19: // QRect
        return in.skip(16);
    case 10: // QString
        return readableText(in);
    case 12: // QByteArray
        return readableBytes(in);
    case 11:  // QStringList
    case 9: { // QVariantList
        quint32 count = 0;
        // Every item takes four bytes at least: a count that does not fit in what follows is never reserved for.
        if (!in.word(count) || count > in.left() / 4 || depth >= deepestList)
            return false;
        for (quint32 k = 0; k < count; ++k)
            if (!(type == 11 ? readableText(in) : readableVariant(in, depth + 1)))
                return false;
        return true;
    }
    case 67: { // QColor: colour model, alpha, red, green, blue, padding; only the RGB model the program stores
        quint8 model = 0;
        return in.byte(model) && model == 1 && in.skip(10);
    }
    default:
        return false;
    }
}

bool readableVariant(StreamReader& in, int depth)
{
    quint32 type = 0;
    return in.word(type) && readableValue(in, type, depth);
}

// A date and time in Qt 5.6's form, as "@DateTime(" holds it: its type, the null flag, the day, the milliseconds and
// the kind of time (local, UTC, an offset from UTC), with the offset for the last; a time zone is not read.
bool readableDateTime(const QByteArray& afterPrefix)
{
    StreamReader in(afterPrefix);
    quint32 type = 0;
    quint8 null = 0;
    quint8 timeKind = 0;
    if (!in.word(type) || type != 16 || !in.byte(null) || null > 1 || !in.skip(12) || !in.byte(timeKind) ||
        timeKind > 2)
        return false;
    if (timeKind == 2 && !in.skip(4))
        return false;
    return in.left() == 1 && afterPrefix.endsWith(')');
}

bool readableItem(const ReaderItem& read)
{
    const QString& item = read.text;
    // The reader passes blanks over before an item; taking them off here too costs nothing.
    int from = 0;
    while (from < item.size() && (item[from] == QLatin1Char(' ') || item[from] == QLatin1Char('\t')))
        ++from;
    const QStringRef text = item.midRef(from);
    const bool variant = text.startsWith(QLatin1String("@Variant("));
    const bool dateTime = text.startsWith(QLatin1String("@DateTime("));
    if (!variant && !dateTime)
        return true;
    // Bytes that UTF-8 decoding would have changed are not looked into.
    if (read.decoded)
        return false;
    const QByteArray stream = text.mid(variant ? 9 : 10).toLatin1();
    return variant ? isReadableStoredVariant(stream) : readableDateTime(stream);
}

} // namespace

bool isReadableStoredVariant(const QByteArray& afterPrefix)
{
    StreamReader in(afterPrefix);
    return readableVariant(in, 0) && in.left() == 1 && afterPrefix.endsWith(')');
}

std::vector<std::pair<int, int>> unsafeIniValues(const QByteArray& file)
{
    std::vector<std::pair<int, int>> unsafe;
    const bool utf8 = file.startsWith(byteOrderMark);
    int position = utf8 ? byteOrderMark.size() : 0;
    ReaderLine line;
    while (nextReaderLine(file, position, line)) {
        if (file[line.start] == '[' || line.equals < 0)
            continue;
        for (const ReaderItem& item : readerItems(file, line.equals + 1, line.end, utf8)) {
            if (!readableItem(item)) {
                unsafe.emplace_back(line.start, line.end);
                break;
            }
        }
    }
    return unsafe;
}

QByteArray withoutUnsafeIniValues(const QByteArray& file)
{
    QByteArray result = file;
    // Emptying a line cannot make another one: the next round finds none, unless it does.
    for (auto unsafe = unsafeIniValues(result); !unsafe.empty(); unsafe = unsafeIniValues(result))
        for (auto span = unsafe.rbegin(); span != unsafe.rend(); ++span)
            result.remove(span->first, span->second - span->first);
    return result;
}
