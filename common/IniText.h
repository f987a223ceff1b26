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
    // Also when QSettings would read a line otherwise than it reads here: a key or group with an empty part, a
    // nested key at the top level or a group of nested names (QSettings misses their keys until it has read every
    // group), a key it holds twice, a key right after a byte-order mark (part of the key to it; but for the record of
    // summed groups, which it never reads), a byte above ASCII after a byte-order mark (UTF-8 to it), and a value
    // whose data stream QSettings must not decode (unsafeIniValues).
    bool whole = true;
    // Those lines (their bytes, line end included), and the key lines under a heading that does not read.
    std::vector<std::pair<int, int>> skipped;
    // Where each group's last line that reads ends (its heading's, when no key follows it).
    std::map<QString, int> groupEnds;
    // Where each group's first heading that reads ends (0 for keys at the top before any heading).
    std::map<QString, int> groupStarts;
    // Groups whose check sum (iniCheckSumKey) does not match their lines; such a file does not read whole either.
    std::vector<QString> unmatchedSums;

    const IniLine* find(const QString& group, const QString& key) const;
};

IniText parseIni(const QByteArray& file);

// A group that holds the player's own work carries this key, first after its heading: a check sum over the group's
// name and its other keys and values as stored, so that a changed byte in any of them is found, even one that still
// reads as a value. First, so that a line end changed into a letter cannot join it to a line before it unnoticed:
// it would join the heading, which then no longer reads. Once any group carries one, the top level carries one too,
// as the file's first line: a sum over the names of the summed groups, which every group's sum covers in turn, so
// that a group cut away, or whose sum's key changed or went, is found. Older files without it read as before and get
// it at their next write.
extern const QString iniCheckSumKey;
// The check sum the group's lines call for now.
QByteArray iniGroupSum(const IniText& text, const QString& group);
// The file without its skipped lines, and with the check sums that do not match made to match what the file now
// holds (the top level's record among them): a file that reads whole, to be written once the file as it was is kept
// aside.
QByteArray withoutSkippedLines(const QByteArray& file);

// The value as QSettings writes it into a line (escaped, quoted where it must be).
QByteArray iniValueText(const QVariant& value);
// A value that QSettings reads as a byte array ("@ByteArray(...)"), written exactly as it writes one; none for anything
// else.
std::optional<QByteArray> iniByteArray(const QByteArray& stored);
// The value QSettings reads from a stored text that is not a list: a text, or a stream it may decode
// (isReadableStoredVariant); none for anything else.
std::optional<QVariant> iniStoredValue(const QByteArray& stored);

// The file with the values set in `group`: a key already there has its line's value replaced, a new one is added at
// the end of the group, a missing group is added at the end of the file. Every other byte stays as it was, but for
// the group's check sum, which is brought up to date when the group has one or when `checked` asks for one, and the
// top level's record of the summed groups with the sums of the groups that matched it (a record that did not match
// stays, as do their sums).
enum class IniSum { AsBefore, Checked };
QByteArray withIniValues(const QByteArray& file, const QString& group,
                         const std::vector<std::pair<QString, QVariant>>& values, IniSum sum = IniSum::AsBefore);
