#pragma once
// What an earlier run, or someone with a hand in the installation folder, can leave there for the next start of either
// program, beside a tree outside the folder that no start may change at all: one table for both programs' tests.

#include "FolderListing.h"
#include "foundation/dialogs/Prompter.h"
#include "updater/recovery/UpdateJournal.h"

#include <QByteArray>
#include <QString>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace startLeftovers {

namespace fs = std::filesystem;

inline void write(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

inline QByteArray read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(file), {}));
}

// The installation folder and a tree beside it, on one file system, so that hard links reach across.
struct Tree
{
    Tree()
    {
        std::string pattern = (fs::temp_directory_path() / "vq-leftovers-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        fs::create_directories(folder());
        fs::create_directories(outside() + "/inner");
        write(outside() + "/victim", "outside\n");
        write(outside() + "/inner/file", "inner\n");
        write(folder() + "/Velmarquint", "program");
    }
    ~Tree()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    std::string folder() const { return root + "/install"; }
    std::string outside() const { return root + "/outside"; }
    std::string in(const std::string& name) const { return folder() + "/" + name; }

    std::string root;
};

// An update killed while it wrote its copies: the next start undoes it and logs that.
inline void interruptedUpdate(const Tree& tree)
{
    write(tree.in(".vq-update-Ab12Cd"), "half a copy");
    QVERIFY(UpdateJournal::begin(tree.folder(), {}));
}

const char* const undone = "Resuming an update that was interrupted...\n"
                           "Update undone: the extracted files have been removed. Nothing has been installed.\n";

// A journal that does not read, to be set aside.
inline void damagedJournal(const Tree& tree)
{
    write(tree.in(".vq-update-journal"), "GIF89a");
}

inline QByteArray setAside(const std::string& as)
{
    return QByteArray(
               "Resuming an update that was interrupted...\n"
               "Update journal damaged: it ends in a line that does not read (line 1). It has been set aside as ") +
           QByteArray::fromStdString(as) + "; nothing has been changed.\n";
}

inline bool missing(const std::string& path)
{
    return !fs::exists(fs::symlink_status(path));
}

struct Leftover
{
    const char* name;
    std::function<void(const Tree&)> prepare;
    QByteArray log;  // what "updateLog.txt" reads after one start
    QString failure; // why the log could not be written, as the box says; empty when it could
    std::function<void(const Tree&)> check;
};

inline std::vector<Leftover> leftovers()
{
    const auto removed = [](const Tree& tree) { QVERIFY(missing(tree.in("Update.zip"))); };
    const auto journalAt = [](const std::string& name) {
        return [name](const Tree& tree) {
            QVERIFY(missing(tree.in(".vq-update-journal")));
            QCOMPARE(read(tree.in(name)), QByteArray("GIF89a"));
        };
    };
    return {
        {"Update.zip a link to a file outside",
         [](const Tree& tree) { fs::create_symlink(tree.outside() + "/victim", tree.in("Update.zip")); },
         "Update.zip was a symbolic link, not a download: it has been removed.\n",
         {},
         removed},
        {"Update.zip a link to a name outside that is not there",
         [](const Tree& tree) { fs::create_symlink(tree.outside() + "/made", tree.in("Update.zip")); },
         "Update.zip was a symbolic link, not a download: it has been removed.\n",
         {},
         removed},
        {"Update.zip a hard link to a file outside",
         [](const Tree& tree) { fs::create_hard_link(tree.outside() + "/victim", tree.in("Update.zip")); },
         "",
         {},
         removed},
        // Opened, it would hold the start for good.
        {"Update.zip a FIFO",
         [](const Tree& tree) { QCOMPARE(mkfifo(tree.in("Update.zip").c_str(), 0644), 0); },
         "Update.zip was a FIFO, not a download: it has been removed.\n",
         {},
         removed},
        {"Update.zip a folder with a link to the tree outside",
         [](const Tree& tree) {
             fs::create_directories(tree.in("Update.zip/part"));
             write(tree.in("Update.zip/part/data"), "data");
             fs::create_directory_symlink(tree.outside(), tree.in("Update.zip/part/outside"));
             fs::create_symlink(tree.outside() + "/victim", tree.in("Update.zip/victim"));
         },
         "Update.zip was a folder, not a download: it has been removed with everything in it.\n",
         {},
         removed},
        // The start's lines go to a copy of its own.
        {"updateLog.txt a hard link to a file outside",
         [](const Tree& tree) {
             fs::create_hard_link(tree.outside() + "/victim", tree.in("updateLog.txt"));
             interruptedUpdate(tree);
         },
         QByteArray("outside\n") + undone,
         {},
         [](const Tree& tree) { QCOMPARE(fs::hard_link_count(tree.in("updateLog.txt")), std::uintmax_t(1)); }},
        // Read through the link, the log is the file outside, untouched.
        {"updateLog.txt a link to a file outside",
         [](const Tree& tree) {
             fs::create_symlink(tree.outside() + "/victim", tree.in("updateLog.txt"));
             interruptedUpdate(tree);
         },
         "outside\n", "updateLog.txt could not be written (it is a symbolic link)",
         [](const Tree& tree) { QVERIFY(missing(tree.in(".vq-update-journal"))); }},
        {"pendingDeletes.txt a hard link to a file outside",
         [](const Tree& tree) {
             write(tree.outside() + "/list", "old_tmp\n");
             fs::create_hard_link(tree.outside() + "/list", tree.in("pendingDeletes.txt"));
             write(tree.in("old_tmp"), "set aside");
         },
         "",
         {},
         [](const Tree& tree) {
             QVERIFY(missing(tree.in("old_tmp")));
             QVERIFY(missing(tree.in("pendingDeletes.txt")));
         }},
        {"the refused journal's name taken by a folder",
         [](const Tree& tree) {
             fs::create_directory(tree.in(".vq-update-journal.refused"));
             write(tree.in(".vq-update-journal.refused/kept"), "kept");
             damagedJournal(tree);
         },
         setAside(".vq-update-journal.refused.1, since .vq-update-journal.refused is a folder"),
         {},
         [journalAt](const Tree& tree) {
             journalAt(".vq-update-journal.refused.1")(tree);
             QCOMPARE(read(tree.in(".vq-update-journal.refused/kept")), QByteArray("kept"));
         }},
        {"an earlier refused journal",
         [](const Tree& tree) {
             write(tree.in(".vq-update-journal.refused"), "earlier");
             damagedJournal(tree);
         },
         setAside(".vq-update-journal.refused.1, beside an earlier one"),
         {},
         [journalAt](const Tree& tree) {
             journalAt(".vq-update-journal.refused.1")(tree);
             QCOMPARE(read(tree.in(".vq-update-journal.refused")), QByteArray("earlier"));
         }},
        {"the refused journal's names taken by a FIFO and a link",
         [](const Tree& tree) {
             QCOMPARE(mkfifo(tree.in(".vq-update-journal.refused").c_str(), 0644), 0);
             fs::create_symlink(tree.outside() + "/victim", tree.in(".vq-update-journal.refused.1"));
             damagedJournal(tree);
         },
         setAside(".vq-update-journal.refused.2, since .vq-update-journal.refused is a FIFO and "
                  ".vq-update-journal.refused.1 is a symbolic link"),
         {},
         [journalAt](const Tree& tree) {
             journalAt(".vq-update-journal.refused.2")(tree);
             QVERIFY(fs::is_fifo(fs::symlink_status(tree.in(".vq-update-journal.refused"))));
             QVERIFY(fs::is_symlink(tree.in(".vq-update-journal.refused.1")));
         }},
    };
}

// The leftovers numbered for a table of test rows.
inline void addRows()
{
    QTest::addColumn<int>("leftover");
    const std::vector<Leftover> all = leftovers();
    for (std::size_t i = 0; i < all.size(); ++i)
        QTest::addRow("%s", all[i].name) << int(i);
}

// Runs `start`, one start of a program in the tree's folder, that ends with a box titled `lastBox`: whatever has the
// names of the Updater's files is met as itself, nothing outside the folder changes, and a second start finds nothing
// more to do or to log.
inline void meetTheLeftover(int leftover, const QString& lastBox, const std::function<void(const Tree&)>& start)
{
    const Leftover met = leftovers()[std::size_t(leftover)];
    const Tree tree;
    met.prepare(tree);
    const std::string outside = folderListing(tree.outside());
    Prompter::Script script;
    for (int box = 0; box < 4; ++box)
        script.answer(QMessageBox::Ok);
    start(tree);

    QCOMPARE(int(script.asked.size()), met.failure.isEmpty() ? 1 : 2);
    if (!met.failure.isEmpty()) {
        QCOMPARE(script.asked[0].title, QString("Update log not written"));
        QVERIFY2(script.asked[0].text.startsWith(met.failure), qPrintable(script.asked[0].text));
    }
    QCOMPARE(script.asked.back().title, lastBox);
    QCOMPARE(folderListing(tree.outside()), outside);
    QCOMPARE(read(tree.in("updateLog.txt")), met.log);
    met.check(tree);
    if (QTest::currentTestFailed())
        return;

    const std::string inside = folderListing(tree.folder());
    start(tree);
    QCOMPARE(folderListing(tree.folder()), inside);
    QCOMPARE(folderListing(tree.outside()), outside);
}

} // namespace startLeftovers
