#pragma once
// The text of a settings file in the INI form that QSettings reads and writes, line by line, so a store can tell
// whether every line of a file reads (QSettings passes over what it cannot parse without a word) and change one value
// while every other line keeps its bytes.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <utility>
#include <vector>

struct IniLine
{
    QString group; // "" for the top level ("[General]")
    QString key;   // within the group; "/" between the parts of a nested key
    QByteArray value; // as stored, still escaped
    int begin = 0;    // the line's bytes in the file, its line end included
    int end = 0;
};

struct IniText
{
    std::vector<IniLine> lines; // the key lines, in the order of the file
    // False when any line is neither blank, a group heading nor a key with its value as QSettings writes them: a
    // heading without "]", a line without "=", an empty or badly escaped key or group, a value whose escapes or quotes
    // do not close, a key that comes twice, a comment or a last line without its line end (it may be cut short).
    bool whole = true;
    // Those lines (their bytes, line end included), and the key lines under a heading that does not read.
    std::vector<std::pair<int, int>> skipped;
    // Where each group's last line that reads ends (its heading's, when no key follows it).
    std::map<QString, int> groupEnds;

    const IniLine* find(const QString& group, const QString& key) const;
};

IniText parseIni(const QByteArray& file);
// The file without its skipped lines.
QByteArray withoutSkippedLines(const QByteArray& file);

// The value as QSettings writes it into a line (escaped, quoted where it must be).
QByteArray iniValueText(const QVariant& value);
// A value that QSettings reads as a byte array ("@ByteArray(...)"); none for anything else.
std::optional<QByteArray> iniByteArray(const QByteArray& stored);

// The file with the values set in `group`: a key already there has its line's value replaced, a new one is added at
// the end of the group, a missing group is added at the end of the file. Every other byte stays as it was.
QByteArray withIniValues(const QByteArray& file, const QString& group,
                         const std::vector<std::pair<QString, QVariant>>& values);
