/*
 * Exercises Prompter without a user by queuing replies in a Prompter::Script and then making the
 * calls that would open dialogs. Each scripted test declares its script first, queues the replies
 * in the order of the prompts, and compares both the returned values and the log in script.asked.
 * The save-name test also calls the extension helper directly, so the same table checks it alone
 * and through getSaveFileName. The last test uses no script: it builds the real file dialog, shows
 * it and measures its texts.
 */
#include "foundation/dialogs/Prompter.h"
#include "support/WindowFit.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>

// The prompter's test hook: answers come from the script in order, nested dialogs of ours really run, and everything
// asked is logged with its answer.
class PrompterTest : public QObject
{
    Q_OBJECT

private slots:
    void scriptedAnswersAreLoggedInOrder()
    {
        Prompter::Script script;
        script.answer(QMessageBox::No);
        script.answer(QString("Scenario"));
        // An invalid QVariant plays the user cancelling: the second getText below then reports ok
        // as false.
        script.answer(QVariant());
        script.answer(QColor(Qt::red));

        QCOMPARE(Prompter::question(nullptr, "Save?", "Save the analysis?",
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
                 QMessageBox::No);
        bool ok = false;
        QCOMPARE(Prompter::getText(nullptr, {"Name", "Which name?", "Board: ", "Create", {}}, &ok),
                 QString("Scenario"));
        // Checked before the next prompt, because the same flag is handed to the cancelled one.
        QVERIFY(ok);
        Prompter::getText(nullptr, {"Name", "Which name?", "", "", {}}, &ok);
        QVERIFY(!ok);
        QCOMPARE(Prompter::getColor(nullptr, Qt::blue, "Select Color"), QColor(Qt::red));

        // Four replies were queued and four prompts made, so none may be left over; this holds
        // only after the last prompt.
        QVERIFY(script.allAnswered());
        QCOMPARE(int(script.asked.size()), 4);
        QCOMPARE(script.asked[0].title, QString("Save?"));
        QCOMPARE(script.asked[0].options, QStringList({"Yes", "No", "Cancel"}));
        // A text prompt has no buttons, so its log entry carries the initial text, here "Board: ".
        QCOMPARE(script.asked[1].options, QStringList({"Board: "}));
        QCOMPARE(script.asked[3].kind, Prompter::Question::Kind::Color);
    }

    void namedButtonsAnswerByIndex()
    {
        Prompter::Script script;
        script.answer(1);
        Prompter::Message message;
        message.title = "Range exists";
        message.namedButtons = QStringList{"&Overwrite", "&New", "Cancel"};
        // The reply is a zero-based position in namedButtons, so 1 picks "&New"; the log keeps the
        // labels with their ampersands.
        QCOMPARE(Prompter::message(nullptr, message), 1);
        QCOMPARE(script.asked[0].options, message.namedButtons);
    }

    void ownDialogRunsAndNestedQuestionsAreAnswered()
    {
        QDialog dialog;
        dialog.setWindowTitle("Outer");
        auto* field = new QLineEdit(&dialog);

        Prompter::Script script;
        // The action takes the first reply, for the outer dialog; the warning it raises takes the
        // next one, Ok. It closes the dialog itself through accept(), so the empty value it
        // returns does not turn the result into a rejection.
        script.act([field](QDialog* shown) {
            // Inside the running dialog: it is visible, and a question it asks is answered from the same script.
            field->setText(shown->isVisible() ? "shown" : "hidden");
            Prompter::warning(shown, "Inner", "A warning from inside.");
            shown->accept();
            return QVariant();
        });
        script.answer(QMessageBox::Ok);

        QCOMPARE(Prompter::exec(dialog), int(QDialog::Accepted));
        QCOMPARE(field->text(), QString("shown"));
        QCOMPARE(int(script.asked.size()), 2);
        // The outer dialog is logged first although the inner warning finishes before it: entries
        // follow the order of asking.
        QCOMPARE(script.asked[0].kind, Prompter::Question::Kind::Dialog);
        QCOMPARE(script.asked[1].title, QString("Inner"));
    }

    void itemChoicesAreAnsweredByText()
    {
        Prompter::Script script;
        script.answer(QString("Bet/Call"));
        script.answer(QVariant());
        const Prompter::ItemRequest request{"Add Line", "Which line?", {"Bet/Fold", "Bet/Call"}, 0, false, {}};
        bool ok = false;
        QCOMPARE(Prompter::getItem(nullptr, request, &ok), QString("Bet/Call"));
        QVERIFY(ok);
        // The second reply is an invalid value, so the same request now yields an empty string and
        // clears ok.
        QVERIFY(Prompter::getItem(nullptr, request, &ok).isEmpty());
        QVERIFY(!ok);
        QCOMPARE(script.asked[0].kind, Prompter::Question::Kind::Item);
        QCOMPARE(script.asked[0].options, request.items);
    }

    void plainValueClosesOwnDialogWithIt()
    {
        QDialog dialog;
        Prompter::Script script;
        // Unlike an action, a plain number needs no code to close the dialog: exec returns it as
        // the result.
        script.answer(int(QDialog::Rejected));
        QCOMPARE(Prompter::exec(dialog), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    // A saved file takes the extension of the type chosen where its own name has none, as a save dialog adds it.
    void savedNamesTakeTheTypesExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("saved");
        // The description has parentheses of its own, so "(Scenarios)" must not be mistaken for
        // the pattern group "(*.vqa)".
        const QString analysis = "Velmarquint Analysis (Scenarios) Files (*.vqa)";
        QTest::addRow("no extension") << "/home/ann/a1" << analysis << "/home/ann/a1.vqa";
        QTest::addRow("its extension") << "/home/ann/a1.vqa" << analysis << "/home/ann/a1.vqa";
        QTest::addRow("another extension") << "/home/ann/a1.txt" << analysis << "/home/ann/a1.txt";
        QTest::addRow("ending in a dot") << "/home/ann/a1." << analysis << "/home/ann/a1.";
        QTest::addRow("a dot in the folder only") << "/home/ann.b/a1" << analysis << "/home/ann.b/a1.vqa";
        QTest::addRow("any file") << "/home/ann/a1" << "All Files (*)" << "/home/ann/a1";
        QTest::addRow("first of several patterns") << "shot" << "Pictures (*.png *.jpg)" << "shot.png";
        // What follows the dot still holds a wildcard, so there is no literal extension to add.
        QTest::addRow("a wildcard pattern") << "shot" << "Backups (*.bak*)" << "shot";
        // The temporary folder is an existing directory, and its path must come back without
        // ".png".
        QTest::addRow("a folder") << QDir::tempPath() << "PNG Files (*.png)" << QDir::tempPath();
        QTest::addRow("cancelled") << QString() << analysis << QString();
    }

    void savedNamesTakeTheTypesExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, type);
        QFETCH(QString, saved);
        QCOMPARE(Prompter::withTypeExtension(typed, type), saved);

        // Under test, the name typed and the type chosen, or the first type of the request.
        Prompter::Script script;
        // The chosen type stands second in the filter, so "/home/ann/a1" must become "a1.vqa";
        // taking the first type would give "a1.x".
        script.answer(QStringList{typed, type});
        QCOMPARE(Prompter::getSaveFileName(nullptr, {"Save As", "untitled", "X (*.x);;" + type}), saved);
        // With only a name as reply, the filter's first type decides, which is why the row's type
        // now leads the list.
        script.answer(typed);
        QCOMPARE(Prompter::getSaveFileName(nullptr, {"Save As", "untitled", type + ";;All Files (*)"}), saved);
    }

    // The dialog a person answers shows every file type whole, and its columns' titles, in a small and a large font,
    // to open a file and to save one.
    void fileDialogsShowTheirTypesWhole_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QFileDialog::AcceptMode>("mode");
        for (int points : {9, 11, 13}) {
            QTest::addRow("open at %d pt", points) << points << QFileDialog::AcceptOpen;
            QTest::addRow("save at %d pt", points) << points << QFileDialog::AcceptSave;
        }
    }

    void fileDialogsShowTheirTypesWhole()
    {
        QFETCH(int, points);
        QFETCH(QFileDialog::AcceptMode, mode);
        // Declared before the dialog, so it exists while the dialog is built and is destroyed
        // after it.
        const ApplicationFont font(points);
        const auto dialog = Prompter::fileDialog(
            nullptr, {"Save As", QDir::rootPath(), "Velmarquint Analysis (Scenarios) Files (*.vqa);;All Files (*)"},
            mode);
        QCOMPARE(dialog->acceptMode(), mode);
        // Shown with show() instead of exec(), which would block the test waiting for someone to
        // close it.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Qt lays out its dialog's own widgets over one another on purpose; only the texts count.
        QStringList misfits;
        // Misfits are gathered before the check, so one failure names each text that lacks room,
        // with its needed and given width.
        for (const Misfit& misfit : misfitsIn(*dialog))
            misfits << QString("%1 \"%2\": needs %3 px, has %4 px")
                           .arg(misfit.widget, misfit.fit.text)
                           .arg(misfit.fit.needed)
                           .arg(misfit.fit.given);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join('\n')));
    }
};

QTEST_MAIN(PrompterTest)
#include "PrompterTest.moc"
