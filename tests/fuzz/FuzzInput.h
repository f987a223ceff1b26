#pragma once
// What the fuzz targets share: the input as the readers take it, and a scratch folder of the process for readers
// that only read files.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string>

inline std::string textOf(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

// A folder of this process, made on first use and removed at its end.
std::string scratchFolder();
// Writes the input whole into name inside folder (replacing it); aborts when it cannot, which no input causes.
void writeScratchFile(const std::string& folder, const std::string& name, const std::uint8_t* data, std::size_t size);
