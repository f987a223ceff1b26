/*
 * Runs six dialogs through one data-driven test of the Return key. Each row holds a factory for
 * the dialog, the object name of one of its command buttons and the replies that command needs.
 * The dialog is shown through Prompter::exec; the first script step focuses the button, clicks it
 * and sends Return, and the later steps serve whatever the command opened. The dialog must end as
 * accepted, with no question beyond the planned ones.
 */
#include "evfe/widgets/EV_FE_CalculationsColorCodingDialog.h"
#include "evfe/widgets/PlotInputDialog.h"
#include "handstrength/HandGroupSchemaPool.h"
#include "handstrength/HandGroupTickSchemaPool.h"
#include "handstrength/widgets/HandStrengthSelectionDialog.h"
#include "handstrength/widgets/SchemaListDialog.h"
#include "handstrength/widgets/TickSchemaListDialog.h"
#include "input/rangeeditor/GroupColorSelectionDialog.h"
#include "foundation/dialogs/Prompter.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <bitset>
#include <functional>
#include <memory>

// Return after a command button of a dialog was clicked (the focus stays on it) does what the dialog's default
// button says, OK, and not the command once more: the script answers the command's questions once, so a second run
// would meet a question nobody answers.
namespace {
struct ReturnCase
{
    // A factory and not a finished dialog, so that the widget is built when its row runs and is
    // owned by that run.
    std::function<std::unique_ptr<QDialog>()> make;
    const char* command;
    // What the command asks, in order.
    QVariantList answers;
    // For a command that asks nothing: whether it ran once.
    std::function<bool()> ranOnce = [] { return true; };
};

// At file scope because the dialog gets its address and ranOnce reads it after the dialog has
// closed.
HandStrengthKey composedKey(0, 0);

// An int reply marks a nested dialog to be closed with that result code; replies of other types go
// to the script as plain answers.
QVariant rejectNestedDialog()
{
    return QVariant(int(QDialog::Rejected));
}
} // namespace

// QTest columns hold their values as meta-types, so the struct has to be declared as one, and the
// macro must stand outside the namespace.
Q_DECLARE_METATYPE(ReturnCase)

class DialogReturnTest : public QObject
{
    Q_OBJECT

private slots:
    void returnPressesTheDefaultButton_data()
    {
        QTest::addColumn<ReturnCase>("dialogCase");
        QTest::addRow("schema list, after New Schema")
            << ReturnCase{[] {
                              // Static, since the dialog is given the pool's address and outlives
                              // this lambda.
                              static HandGroupSchemaPool schemas;
                              return std::make_unique<SchemaListDialog>(nullptr, &schemas);
                          },
                          "newSchemaButton",
                          {rejectNestedDialog()}};
        QTest::addRow("custom-sum list, after Create from Current Selection") << ReturnCase{
            [] {
                static HandGroupTickSchemaPool sums;
                return std::make_unique<TickSchemaListDialog>(nullptr, &sums, std::vector<HandStrengthKey>{});
            },
            "newSchemaButton",
            {QString("Mine")}};
        QTest::addRow("hand strengths, after an arrow")
            << ReturnCase{[] {
                              auto dialog =
                                  std::make_unique<HandStrengthSelectionDialog>(nullptr, &composedKey, nullptr, false);
                              // Row 0 is made current before the arrow is clicked. The key starts
                              // without bits, so exactly one bit in required afterwards shows a
                              // single transfer.
                              dialog->findChild<QListWidget*>("possibleHandStrengthList")->setCurrentRow(0);
                              return dialog;
                          },
                          "addHandStrengthButton",
                          {},
                          [] { return std::bitset<64>(composedKey.required).count() == 1; }};
        QTest::addRow("EV colour coding, after a colour") << ReturnCase{
            [] { return std::make_unique<EV_FE_CalculationsColorCodingDialog>(); }, "color2", {QColor(1, 2, 3)}};
        QTest::addRow("group colours, after a colour") << ReturnCase{
            [] { return std::make_unique<GroupColorSelectionDialog>(Qt::red, Qt::red, nullptr, nullptr); },
            "firstColor",
            {QColor(1, 2, 3)}};
        // Asks nothing and sets no ranOnce, so this row rests on the accepted result and on the
        // dialog being the sole entry in asked.
        QTest::addRow("plot, after Hide Help")
            << ReturnCase{[] {
                              auto dialog = std::make_unique<PlotInputDialog>(nullptr, true);
                              dialog->setXAxisVariables({"Deadmoney"});
                              dialog->setYAxisVariables({"Overall EV Player1"});
                              dialog->setVariants({"All Variants"});
                              dialog->setIterateTo(10);
                              return dialog;
                          },
                          "hideExplanationButton",
                          {}};
    }

    void returnPressesTheDefaultButton()
    {
        QFETCH(ReturnCase, dialogCase);
        const std::unique_ptr<QDialog> dialog = dialogCase.make();
        Prompter::Script script;
        const char* command = dialogCase.command;
        script.act([command](QDialog* shown) {
            // A missing button ends in qFatal and not QVERIFY, whose bare return would not compile
            // in a lambda that returns a QVariant.
            auto* button = shown->findChild<QPushButton*>(command);
            if (!button)
                qFatal("no button %s", command);
            button->setFocus();
            button->click();
            QTest::keyClick(button, Qt::Key_Return);
            return QVariant();
        });
        for (const QVariant& answer : dialogCase.answers) {
            if (answer.userType() == QMetaType::Int)
                script.act([answer](QDialog* nested) {
                    nested->done(answer.toInt());
                    return answer;
                });
            else
                script.answer(answer);
        }
        QCOMPARE(Prompter::exec(*dialog), int(QDialog::Accepted));
        QVERIFY(script.allAnswered());
        // One entry for the dialog itself plus one for each reply: two for the schema list, one
        // for the arrow.
        QCOMPARE(script.asked.size(), std::size_t(1) + std::size_t(dialogCase.answers.size()));
        QVERIFY(dialogCase.ranOnce());
    }
};

QTEST_MAIN(DialogReturnTest)
#include "DialogReturnTest.moc"
