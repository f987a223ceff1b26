/*
 * Drives TickSchemaListDialog as a user would, finding its buttons and list by object name and
 * queuing the replies to its questions in a Prompter::Script before the clicks. Some tests click
 * on a dialog that is not executed, others run it through Prompter::exec, where the script's first
 * step acts on the dialog itself. What OK saved is checked with a second, freshly built
 * HandGroupTickSchemaPool, which reads the settings back.
 */
#include "handstrength/widgets/TickSchemaListDialog.h"

#include "foundation/dialogs/Prompter.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include "SchemaWidgetTestSupport.h"

using namespace SchemaWidgetTest;

namespace {
// createsFromTheTickedRowsAndSaves expects the stored custom sum to equal this whole vector, so
// contents and order both count.
const std::vector<HandStrengthKey> kTicked = {key({7, 9}), key({26}, {31})};

QPushButton* newButton(const QDialog* dialog)
{
    return child<QPushButton>(dialog, "newSchemaButton");
}

QPushButton* removeButton(const QDialog* dialog)
{
    return child<QPushButton>(dialog, "removeSchemaButton");
}

QListWidget* list(const QDialog* dialog)
{
    return child<QListWidget>(dialog, "listWidget");
}
} // namespace

// The custom-sum list: new custom sums from the ticked rows under names the custom-sum box can offer; built-in
// ones stay; nothing reaches the pool or the settings before OK.
class TickSchemaListDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // A newly built pool loads what the settings hold, so a custom sum left by an earlier test
    // would shift the positions and counts expected below.
    void init() { clearSettings(); }
    void cleanup() { clearSettings(); }

    // An invalid QVariant stands for a cancelled prompt, a valid one with a null string for an
    // empty name. An empty warning column means that no message box may follow.
    void namesTheBoxCannotOfferAreRefused_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("warning");
        QTest::addRow("cancelled") << QVariant() << "";
        QTest::addRow("empty") << QVariant(QString()) << "";
        QTest::addRow("a user custom sum") << QVariant(QString("Mine")) << "Already existing";
        QTest::addRow("a built-in custom sum") << QVariant(QString("Made Hands")) << "Already existing";
        QTest::addRow("the box's first item") << QVariant(QString("Custom")) << "Already existing";
        QTest::addRow("the box's last item") << QVariant(QString("Edit Schemas...")) << "Already existing";
    }

    void namesTheBoxCannotOfferAreRefused()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, warning);
        HandGroupTickSchemaPool pool;
        pool.addSchema({"Mine", {key({7})}});
        const auto before = pool.getSchemas();
        TickSchemaListDialog dialog(nullptr, &pool, kTicked);
        Prompter::Script script;
        // Replies are used in order: first the name, then the Ok that closes the warning. If the
        // warning failed to appear, its reply would be left over and allAnswered would fail.
        script.answer(answer);
        if (!warning.isEmpty())
            script.answer(QMessageBox::Ok);
        newButton(&dialog)->click();
        QVERIFY(script.allAnswered());
        if (!warning.isEmpty()) {
            QCOMPARE(script.asked.at(1).title, warning);
            QCOMPARE(script.asked.at(1).text,
                     QString("A custom sum with this name is already existing. Please choose another name."));
        }
        // Three built-in custom sums plus "Mine"; a fifth row would mean the name was taken.
        QCOMPARE(list(&dialog)->count(), 4);
        clickOk(&dialog);
        QVERIFY(pool.getSchemas() == before);
    }

    void createsFromTheTickedRowsAndSaves()
    {
        HandGroupTickSchemaPool pool;
        TickSchemaListDialog dialog(nullptr, &pool, kTicked);
        Prompter::Script script;
        // This step runs on the dialog itself, and the two clicks inside it use up the two names
        // queued after it. So asked holds the dialog at index 0 and the first name question at
        // index 1.
        script.act([](QDialog* shown) {
            newButton(shown)->click();
            newButton(shown)->click();
            clickOk(shown);
            return QVariant();
        });
        script.answer(QString("Top pairs and draws"));
        script.answer(QString("made hands")); // differs from a built-in name in letter case only
        QCOMPARE(Prompter::exec(dialog), int(QDialog::Accepted));
        QVERIFY(script.allAnswered());
        QCOMPARE(script.asked.at(1).title, QString("Name of the Schema"));
        QCOMPARE(script.asked.at(1).text, QString("How do you want to name this new custom selection schema?"));
        // Zero-based: the built-ins fill 0 to 2, so the first new custom sum is at 3, and adding
        // the second one at 4 leaves this value alone.
        QCOMPARE(dialog.firstAddedPosition(), std::optional<std::size_t>(3));

        // Reads the settings anew, so the five entries (three built-in, two new) show that OK
        // saved them and did not just change the pool in memory.
        const HandGroupTickSchemaPool read;
        QCOMPARE(read.getSchemas().size(), std::size_t(5));
        QCOMPARE(read.getSchemas()[3].name, std::string("Top pairs and draws"));
        QVERIFY(read.getSchemas()[3].handStrengths == kTicked);
        QCOMPARE(read.getSchemas()[4].name, std::string("made hands"));
    }

    // Return after naming a custom sum does what OK says, though the focus stayed on the button that named it.
    void returnAfterNamingAccepts()
    {
        HandGroupTickSchemaPool pool;
        TickSchemaListDialog dialog(nullptr, &pool, kTicked);
        Prompter::Script script;
        script.act([](QDialog* shown) {
            newButton(shown)->setFocus();
            newButton(shown)->click();
            // The key goes to the button itself. Were it taken as another press, a second name
            // question would come up with no reply queued, and asked would hold more than the
            // dialog and one question.
            QTest::keyClick(newButton(shown), Qt::Key_Return);
            return QVariant();
        });
        script.answer(QString("Top pairs"));
        QCOMPARE(Prompter::exec(dialog), int(QDialog::Accepted));
        QCOMPARE(script.asked.size(), std::size_t(2));
        QCOMPARE(HandGroupTickSchemaPool().getSchemas().back().name, std::string("Top pairs"));
    }

    // With nothing ticked the command still works. The null check on findSchema tells a saved
    // custom sum without hand strengths from one that was not saved at all.
    void anEmptySelectionMakesAnEmptyCustomSum()
    {
        HandGroupTickSchemaPool pool;
        TickSchemaListDialog dialog(nullptr, &pool, {});
        Prompter::Script script;
        script.answer(QString("Nothing ticked"));
        newButton(&dialog)->click();
        clickOk(&dialog);
        const HandGroupTickSchemaPool read;
        const auto* empty = read.findSchema("Nothing ticked");
        QVERIFY(empty);
        QVERIFY(empty->handStrengths.empty());
    }

    // Built-ins are plain and stay; a removal and then Cancel keeps the pool and the settings.
    void builtInsStayAndCancelKeepsEverything()
    {
        HandGroupTickSchemaPool pool;
        pool.addSchema({"Mine", {key({7})}});
        pool.save();
        // The stored bytes and a copy of the pool are taken before the dialog exists; the copy
        // does not follow later changes to pool, so both can be compared after Cancel.
        const QByteArray stored = storedPool("handGroupTickSchemaPool");
        const HandGroupTickSchemaPool before = pool;

        TickSchemaListDialog dialog(nullptr, &pool, kTicked);
        dialog.show();
        QCOMPARE(texts(list(&dialog)), QStringList({"Nothing", "Made Hands", "Mediocre and Strong Draws", "Mine"}));
        QCOMPARE(rowsOf(&dialog).italic, QStringList({"Mine"}));
        QVERIFY(!removeButton(&dialog)->isEnabled());
        for (int row = 0; row < 3; ++row) {
            list(&dialog)->setCurrentRow(row);
            QVERIFY(!removeButton(&dialog)->isEnabled());
        }
        list(&dialog)->setCurrentRow(3);
        QVERIFY(removeButton(&dialog)->isEnabled());

        Prompter::Script script;
        // The same row is removed twice: No leaves all four rows and the selection in place, so
        // the second click asks again, and Yes brings the list down to three.
        script.answer(QMessageBox::No);
        script.answer(QMessageBox::Yes);
        removeButton(&dialog)->click();
        QCOMPARE(list(&dialog)->count(), 4);
        removeButton(&dialog)->click();
        QCOMPARE(script.asked.at(0).text, QString("Do you really want to remove this schema?"));
        QCOMPARE(list(&dialog)->count(), 3);
        QVERIFY(!dialog.firstAddedPosition());

        clickCancel(&dialog);
        QVERIFY(pool.getSchemas() == before.getSchemas());
        QCOMPARE(storedPool("handGroupTickSchemaPool"), stored);
    }

    // The first custom sum added in a visit is known also when rows before it were removed.
    void firstAddedFollowsRemovals()
    {
        // A and B start at positions 3 and 4. Removing A moves B to 3, so C lands at 4 and D at 5;
        // the position expected is C's place after the removal.
        HandGroupTickSchemaPool pool;
        pool.addSchema({"A", {}});
        pool.addSchema({"B", {}});
        TickSchemaListDialog dialog(nullptr, &pool, kTicked);
        Prompter::Script script;
        script.answer(QMessageBox::Yes);
        script.answer(QString("C"));
        script.answer(QString("D"));
        list(&dialog)->setCurrentRow(3);
        removeButton(&dialog)->click();
        newButton(&dialog)->click();
        newButton(&dialog)->click();
        QCOMPARE(texts(list(&dialog)),
                 QStringList({"Nothing", "Made Hands", "Mediocre and Strong Draws", "B", "C", "D"}));
        QCOMPARE(dialog.firstAddedPosition(), std::optional<std::size_t>(4));
    }

    // Without a script the real input dialog runs: it has no context-help button either.
    void inputDialogHasNoContextHelpButton()
    {
        HandGroupTickSchemaPool pool;
        TickSchemaListDialog dialog(nullptr, &pool, {});
        Qt::WindowFlags flags;
        QString title;
        // Must be queued before the click: the click blocks in the input dialog's own event loop,
        // where the timer then fires. Rejecting the input is what lets the click return.
        QTimer::singleShot(0, [&flags, &title] {
            QWidget* input = QApplication::activeModalWidget();
            // With no modal dialog up, the title stays empty and the comparison below fails.
            if (!input)
                return;
            flags = input->windowFlags();
            title = input->windowTitle();
            static_cast<QDialog*>(input)->reject();
        });
        newButton(&dialog)->click();
        QCOMPARE(title, QString("Name of the Schema"));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        QCOMPARE(list(&dialog)->count(), 3);
    }

    void formHasTheFixedSizeAsItsLeast()
    {
        HandGroupTickSchemaPool pool;
        TickSchemaListDialog dialog(nullptr, &pool, {});
        QCOMPARE(dialog.objectName(), QString("TickSchemaListDialog"));
        QCOMPARE(dialog.windowTitle(), QString("Custom Sum Selection Schemas"));
        // The 381 by 335 pixels are a floor, so a larger minimum passes too.
        QVERIFY(dialog.minimumWidth() >= 381 && dialog.minimumHeight() >= 335);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(newButton(&dialog)->text(), QString("&Create from Current Selection"));
        const QStringList order = {"listWidget", "newSchemaButton", "removeSchemaButton", "buttonBox"};
        QCOMPARE(tabOrder(&dialog, order), order);
    }
};

QTEST_MAIN(TickSchemaListDialogTest)
#include "TickSchemaListDialogTest.moc"
