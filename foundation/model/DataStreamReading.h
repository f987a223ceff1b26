#pragma once
// Helpers for readers of QDataStream data that comes from outside (settings, files): every count is checked against
// the bytes that are left before anything is allocated for it.

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace StoredData {

// Reads a qint32 count of items that take at least itemBytes each; false (stream marked corrupt) when it is negative
// or more than the rest of the data could hold.
inline bool readCount(QDataStream& in, qint64 itemBytes, qint32& count)
{
    in >> count;
    if (in.status() != QDataStream::Ok) {
        return false;
    }
    if (count < 0 || count > in.device()->bytesAvailable() / itemBytes) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

// count qint32 values (count already checked) as one raw read; the bulk of a stored range is its 169 masks.
inline std::vector<std::uint32_t> readWords(QDataStream& in, qint32 count)
{
    std::vector<std::uint32_t> words(static_cast<std::size_t>(count));
    const int bytes = count * 4;
    if (bytes > 0 && in.readRawData(reinterpret_cast<char*>(words.data()), bytes) != bytes) {
        in.setStatus(QDataStream::ReadPastEnd);
        return {};
    }
    for (std::uint32_t& word : words) {
        word = qFromBigEndian(word);
    }
    return words;
}

inline void writeWords(QDataStream& out, const std::vector<std::uint32_t>& words)
{
    std::vector<std::uint32_t> bigEndian(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        bigEndian[i] = qToBigEndian(words[i]);
    }
    out.writeRawData(reinterpret_cast<const char*>(bigEndian.data()), static_cast<int>(bigEndian.size() * 4));
}

} // namespace StoredData
