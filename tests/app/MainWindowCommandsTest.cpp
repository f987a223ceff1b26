#include "app/Velmarquint.h"

#include "app/MainWindowFixture.h"
#include "foundation/dialogs/Prompter.h"
#include "support/FileSizeLimit.h"
#include "support/StoredSettings.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

// Commands of the main window that reach outside it: where its file dialogs start, saves the disk refuses, and the
// help commands of a build without a web host (the default build).
class MainWindowCommandsTest : public MainWindowFixture
{
    Q_OBJECT

public:
    MainWindowCommandsTest() : MainWindowFixture(false) {}

private:
    QTemporaryDir folder;

    QString documents() const
    {
        const QString location = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileInfo(location).isDir() ? location : QDir::homePath();
    }

private slots:
    // Open, Save As and the screenshot start in the documents folder, then in the folder last chosen, and once the
    // analysis has a file, in that file's folder.
    void fileDialogsStartWhereTheUserWorks()
    {
        Prompter::Script script;
        script.answer(QString());
        action(window.get(), "actionOpen_Analysis")->trigger();
        QCOMPARE(script.asked.back().text, documents() + "/untitled.vqa");

        QDir(folder.path()).mkpath("shots");
        script.answer(folder.filePath("shots/first.png"));
        action(window.get(), "actionTake_Screenshot")->trigger();
        script.answer(QString());
        action(window.get(), "actionSave_All_Scenarios_As")->trigger();
        QCOMPARE(script.asked.back().text, folder.filePath("shots") + "/untitled.vqa");

        QDir(folder.path()).mkpath("analyses");
        script.answer(folder.filePath("analyses/spot.vqa"));
        action(window.get(), "actionSave_All_Scenarios_As")->trigger();
        script.answer(QString());
        action(window.get(), "actionTake_Screenshot")->trigger();
        QCOMPARE(script.asked.back().text, folder.filePath("analyses") + "/untitled.png");

        // The last folder outlives the window; a folder since removed is passed over.
        window = std::make_unique<Velmarquint>();
        script.answer(QString());
        action(window.get(), "actionOpen_Analysis")->trigger();
        QCOMPARE(script.asked.back().text, folder.filePath("analyses") + "/untitled.vqa");
        QDir(folder.filePath("analyses")).removeRecursively();
        script.answer(QString());
        action(window.get(), "actionOpen_Analysis")->trigger();
        QCOMPARE(script.asked.back().text, documents() + "/untitled.vqa");
        QVERIFY(script.allAnswered());
    }

    // A save the disk refuses names the system's reason and leaves the old file and the unsaved mark.
    void aRefusedSaveNamesTheSystemsReason()
    {
        const QString path = folder.filePath("analysis.vqa");
        Prompter::Script script;
        script.answer(path);
        action(window.get(), "actionSave_All_Scenarios_As")->trigger();
        const QByteArray saved = fileBytes(path);
        QVERIFY(saved.size() > 100);

        typeRange(window.get(), 1, "AA");
        script.answer(QMessageBox::Ok);
        {
            const FileSizeLimit limit(100);
            action(window.get(), "actionSave_All_Scenarios")->trigger();
        }
        QCOMPARE(script.asked.back().title, QString("File not saved"));
        QCOMPARE(script.asked.back().text, QString("The analysis was not saved.\n\n\"%1\" could not be written. (%2)")
                                               .arg(QDir::toNativeSeparators(path), QString(std::strerror(EFBIG))));
        QCOMPARE(fileBytes(path), saved);
        QCOMPARE(window->windowTitle(), "*" + QFileInfo(path).fileName() + " - Velmarquint ");
        QVERIFY(script.allAnswered());
    }

    // A name typed without an extension is saved with that of the type chosen, so that Open lists it; the title
    // names the file alone.
    void savesAddTheExtensionOfTheChosenType_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("typed"); // the name, and the type chosen where it is not the first
        QTest::addColumn<QString>("saved");
        const QString all = "All Files (*)";
        QTest::addRow("analysis") << "actionSave_All_Scenarios_As" << QStringList{"a1"} << "a1.vqa";
        QTest::addRow("analysis with its extension") << "actionSave_All_Scenarios_As" << QStringList{"a1.vqa"}
                                                     << "a1.vqa";
        QTest::addRow("analysis with another extension")
            << "actionSave_All_Scenarios_As" << QStringList{"a1.backup"} << "a1.backup";
        QTest::addRow("analysis as any file") << "actionSave_All_Scenarios_As" << QStringList{"a1", all} << "a1";
        QTest::addRow("first save") << "actionSave_All_Scenarios" << QStringList{"spot"} << "spot.vqa";
        QTest::addRow("screenshot") << "actionTake_Screenshot" << QStringList{"shot"} << "shot.png";
        QTest::addRow("screenshot as any file") << "actionTake_Screenshot" << QStringList{"shot", all} << "shot";
    }

    void savesAddTheExtensionOfTheChosenType()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, typed);
        QFETCH(QString, saved);
        const QString folderName = QString("typed/") + QTest::currentDataTag();
        QDir(folder.path()).mkpath(folderName);
        const QDir into(folder.filePath(folderName));
        typed[0] = into.filePath(typed[0]);
        Prompter::Script script;
        script.answer(typed.size() == 1 ? QVariant(typed[0]) : QVariant(typed));
        action(window.get(), qPrintable(command))->trigger();
        QVERIFY(script.allAnswered());
        QCOMPARE(into.entryList(QDir::Files), QStringList{saved});
        if (command != "actionTake_Screenshot") {
            QCOMPARE(window->getFilePath(), into.filePath(saved));
            QCOMPARE(window->windowTitle(), saved + " - Velmarquint ");
        }
    }

    void helpWithoutAWebHostSaysSo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addRow("release notes")
            << "actionRelease_Notes"
            << "Release Notes"
            << "The release notes cannot be fetched: no web host is set for this copy of Velmarquint.";
        QTest::addRow("online tutorials")
            << "actionOnline_Help"
            << "Online Tutorials"
            << "The online tutorials cannot be opened: no web host is set for this copy of Velmarquint.";
    }

    void helpWithoutAWebHostSaysSo()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        action(window.get(), command.toLatin1().constData())->trigger();
        QCOMPARE(int(script.asked.size()), 1);
        QCOMPARE(script.asked[0].kind, Prompter::Question::Kind::Message);
        QCOMPARE(script.asked[0].title, title);
        QCOMPARE(script.asked[0].text, text);
    }
};

QTEST_MAIN(MainWindowCommandsTest)
#include "MainWindowCommandsTest.moc"
