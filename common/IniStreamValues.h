#pragma once
// QSettings decodes a value written as "@Variant(...)" or "@DateTime(...)" from the data stream inside it, and trusts
// the stream: a list that claims 2^31 items makes it throw std::bad_alloc, a colour with an unknown colour-model byte is
// undefined behaviour in QColor. Such values are found here, as QSettings itself splits the file into lines and
// undoes their escapes, so that no QSettings object ever reads them.

#include <QByteArray>

#include <utility>
#include <vector>

// The lines (their first and one past their last byte) whose value, or an item of whose list, QSettings would decode
// from a data stream that is not one the program can read: a type it could have stored, counts and sizes that fit in
// what follows them, nothing after the stream, a colour given by its red, green and blue.
std::vector<std::pair<int, int>> unsafeIniValues(const QByteArray& file);

// The file with those lines emptied: what a QSettings object may read of it.
QByteArray withoutUnsafeIniValues(const QByteArray& file);

// Whether the bytes after "@Variant(" (with the closing ")") hold one such stream.
bool isReadableStoredVariant(const QByteArray& afterPrefix);
