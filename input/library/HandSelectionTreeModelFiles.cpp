// Range-tree files ("vqt": the whole tree's XML, or the older QDataStream form) and the older form kept in the
// settings. Every reader fills a spare tree and swaps it in only when it is complete and holds a top-level node.

#include "input/library/HandSelectionTreeModel.h"

#include "common/ProgramSettings.h"
#include "common/UserFile.h"
#include "common/WholeFileSave.h"
#include "foundation/dialogs/LogoMessage.h"
#include "input/model/LegacyTreeFormat.h"

#include <QByteArray>
#include <QDir>
#include <QSettings>

#include <cctype>
#include <exception>

namespace {

// Far above any tree the program writes; a larger file is not read into memory.
constexpr qint64 treeSizeLimit = qint64(64) << 20;

// Position of the first character that is not white space, or the size; a byte-order mark an editor put in front
// is passed over.
int firstNonBlank(const QByteArray& bytes)
{
    int position = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (position < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[position]))) {
        ++position;
    }
    return position;
}

void reportImportFailure(const QString& fileName, const QString& reason = QString())
{
    const QString text =
        HandSelectionTreeModel::tr("\"%1\" could not be read as a range tree.").arg(QDir::toNativeSeparators(fileName));
    showLogoMessage(QMessageBox::Warning, HandSelectionTreeModel::tr("Import Failed"),
                    reason.isEmpty() ? text : text + QStringLiteral("\n\n") + reason);
}

// A spare tree read completely from the older form, or false.
bool readLegacyInto(QDataStream& in, Range::Tree& read)
{
    try {
        readLegacyTree(in, read);
    } catch (const std::exception&) {
        return false;
    }
    return !read.GetTopLevelIds().empty();
}

} // namespace

void HandSelectionTreeModel::saveTreeToFile(const QString& fileName)
{
    const std::string xml = m_tree->CreateMemento(Range::wholeTreeId);
    const QString error = saveWholeFile(
        fileName,
        [&xml](QIODevice& file) {
            return file.write(xml.data(), static_cast<qint64>(xml.size())) == static_cast<qint64>(xml.size());
        },
        QIODevice::WriteOnly | QIODevice::Text);
    if (!error.isEmpty()) {
        showLogoMessage(QMessageBox::Warning, tr("Export Failed"),
                        tr("The range tree was not exported.\n\n%1").arg(error));
    }
}

void HandSelectionTreeModel::loadTreeFromFile(const QString& fileName)
{
    const UserFileRead file = readUserFile(fileName, treeSizeLimit);
    if (!file.present || !file.error.isEmpty()) {
        reportImportFailure(fileName, file.error);
        return;
    }
    const QByteArray& bytes = file.bytes;
    const int start = firstNonBlank(bytes);

    if (start < bytes.size() && bytes[start] == '<') {
        Range::Tree read;
        try {
            // Whole, so that the places a message names are those of the file.
            read.RestoreFromMemento(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                    Range::wholeTreeId);
        } catch (const std::exception& error) {
            reportImportFailure(fileName, QString::fromStdString(error.what()));
            return;
        }
        std::vector<std::uint32_t> topLevel = read.GetTopLevelIds();
        if (topLevel.empty()) {
            reportImportFailure(fileName);
            return;
        }
        const bool cut = topLevel.size() > 2;
        if (cut) {
            read.RemoveNodes(std::vector<std::uint32_t>(topLevel.begin() + 2, topLevel.end()));
        }
        replaceTree(read);
        if (cut) {
            showLogoMessage(QMessageBox::NoIcon, tr("More than two top levels."),
                            tr("Warning: Your tree has more than two top levels. If you have changed this file via a "
                               "text editor, please undo this operation there. The other levels will be ignored."));
        }
    } else {
        QDataStream in(bytes);
        if (!loadLegacyTree(in)) {
            reportImportFailure(fileName);
            return;
        }
    }
    emit changeOccured();
}

void HandSelectionTreeModel::loadTreeFromLegacySettings()
{
    const ProgramSettings settings;
    const QString key = QStringLiteral("HandSelection/HandSelectionTreeWithGroups");
    if (settings->contains(key)) {
        QDataStream in(settings->value(key).toByteArray());
        if (loadLegacyTree(in)) {
            return;
        }
    }
    createDefaultTree();
}

bool HandSelectionTreeModel::loadLegacyTree(QDataStream& in)
{
    Range::Tree read;
    if (!readLegacyInto(in, read)) {
        return false;
    }
    replaceTree(read);
    return true;
}
