// A range-tree file as the library imports it: XML when it begins with "<", else the older data stream form. A
// tree that reads is written and reads back to the same text; the same text as a memento of a node is inserted and
// restored onto a small tree, which stays whole.

#include "FuzzInput.h"

#include "input/model/LegacyTreeFormat.h"

#include "Range/tree/RangeSerializeError.h"
#include "Range/tree/Tree.h"

#include <QDataStream>

#include <cctype>
#include <cstdlib>
#include <exception>

namespace {

void readXml(const std::string& text)
{
    Range::Tree tree;
    try {
        tree.RestoreFromMemento(text, Range::wholeTreeId);
    } catch (const std::exception&) {
        return;
    }
    const std::string written = tree.CreateMemento(Range::wholeTreeId);
    Range::Tree reread;
    reread.RestoreFromMemento(written, Range::wholeTreeId);
    if (reread.CreateMemento(Range::wholeTreeId) != written)
        std::abort();
}

void readAsMemento(const std::string& text)
{
    Range::Tree tree;
    tree.AddFolder(Range::topLevelParentId, "top", Range::appendPosition);
    tree.AddRange(0, "range", false, RangeColor(), Range::appendPosition);
    try {
        tree.InsertFromMemento(text, 1, 0);
    } catch (const std::exception&) {
    }
    try {
        tree.RestoreFromMemento(text, 1);
    } catch (const std::exception&) {
    }
    // Whatever happened, the tree still writes a memento it reads back.
    Range::Tree copy;
    copy.RestoreFromMemento(tree.CreateMemento(Range::wholeTreeId), Range::wholeTreeId);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = textOf(data, size);
    std::size_t first = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    if (first < text.size() && text[first] == '<') {
        readXml(text);
        readAsMemento(text);
        return 0;
    }
    QDataStream in(bytesOf(data, size));
    Range::Tree tree;
    try {
        readLegacyTree(in, tree);
    } catch (const std::exception&) {
    }
    return 0;
}
