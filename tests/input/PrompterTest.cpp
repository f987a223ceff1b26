/*
 * Checks that a script can stand in for the user: each test queues answers, calls the Prompter
 * functions, and compares what they return, in most cases also what the script logged. The calls
 * are not handed the script, so it has to exist before the first of them. Answers are used up in
 * the order they were queued, also across a dialog and the questions asked inside it.
 */
#include "input/Prompter.h"

#include <QDialog>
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
        // An invalid QVariant plays the user cancelling, which the second getText reports through
        // ok.
        script.answer(QVariant());
        script.answer(QColor(Qt::red));

        QCOMPARE(Prompter::question(nullptr, "Save?", "Save the analysis?",
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
                 QMessageBox::No);
        bool ok = false;
        QCOMPARE(Prompter::getText(nullptr, {"Name", "Which name?", "Board: ", "Create", {}}, &ok),
                 QString("Scenario"));
        QVERIFY(ok);
        // ok is still true from the call before, so the next check proves that a cancelled prompt
        // sets it to false.
        Prompter::getText(nullptr, {"Name", "Which name?", "", "", {}}, &ok);
        QVERIFY(!ok);
        QCOMPARE(Prompter::getColor(nullptr, Qt::blue, "Select Color"), QColor(Qt::red));

        QVERIFY(script.allAnswered());
        QCOMPARE(int(script.asked.size()), 4);
        QCOMPARE(script.asked[0].title, QString("Save?"));
        QCOMPARE(script.asked[0].options, QStringList({"Yes", "No", "Cancel"}));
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
        // The 1 is a position in namedButtons, so it picks "&New".
        QCOMPARE(Prompter::message(nullptr, message), 1);
        QCOMPARE(script.asked[0].options, message.namedButtons);
    }

    void ownDialogRunsAndNestedQuestionsAreAnswered()
    {
        QDialog dialog;
        dialog.setWindowTitle("Outer");
        auto* field = new QLineEdit(&dialog);

        Prompter::Script script;
        // Queued before the Ok, because the dialog takes its answer first and the warning inside
        // it takes the next one. The invalid return value leaves the dialog's result to accept().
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
        // The dialog is logged before its callback runs, so it comes first although the warning
        // ends earlier.
        QCOMPARE(int(script.asked.size()), 2);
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
        QVERIFY(Prompter::getItem(nullptr, request, &ok).isEmpty());
        QVERIFY(!ok);
        QCOMPARE(script.asked[0].kind, Prompter::Question::Kind::Item);
        QCOMPARE(script.asked[0].options, request.items);
    }

    void plainValueClosesOwnDialogWithIt()
    {
        QDialog dialog;
        Prompter::Script script;
        // With no callback to close the dialog, the value itself becomes the result of exec.
        script.answer(int(QDialog::Rejected));
        QCOMPARE(Prompter::exec(dialog), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }
};

// Supplies a main with the application object that widgets need. The moc include follows because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(PrompterTest)
#include "PrompterTest.moc"
