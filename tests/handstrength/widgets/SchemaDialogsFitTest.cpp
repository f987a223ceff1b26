/*
 * Builds four dialogs at three font sizes, twelve rows in all, and checks their layout and least
 * size. A row names the dialog, the font size and the smallest size allowed; textsFit() sets the
 * font, creates the dialog and lets shownMisfits() report what does not fit.
 */
#include "handstrength/widgets/HandStrengthSelectionDialog.h"
#include "handstrength/widgets/SchemaEditingDialog.h"
#include "handstrength/widgets/SchemaListDialog.h"
#include "handstrength/widgets/TickSchemaListDialog.h"

#include "foundation/layout/WindowGeometry.h"
#include "support/WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

// The schema dialogs keep every text whole and nothing overlapping, from a small desktop font to a large one, and
// are never smaller than their forms' sizes.
class SchemaDialogsFitTest : public QObject
{
    Q_OBJECT

    HandGroupSchemaPool pool;
    // The dialogs get pointers to these members, which outlive them because a dialog is local to
    // textsFit(). The pool must be declared before the schema, which is copied from its first
    // entry.
    HandGroupTickSchemaPool tickPool;
    HandGroupSchemaData schema = pool.getSchemas().front();
    HandStrengthKey key{0, 0};

private slots:
    void textsFit_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("points");
        QTest::addColumn<QSize>("least");
        for (int points : {9, 11, 13}) {
            QTest::addRow("list, %d pt", points) << "list" << points << QSize(385, 340);
            QTest::addRow("custom sums, %d pt", points) << "custom sums" << points << QSize(381, 335);
            QTest::addRow("editing, %d pt", points) << "editing" << points << QSize(420, 603);
            QTest::addRow("hand strengths, %d pt", points) << "hand strengths" << points << QSize(650, 485);
        }
    }

    void textsFit()
    {
        QFETCH(QString, dialog);
        QFETCH(int, points);
        QFETCH(QSize, least);
        // Set before the dialog is created and declared before it, so the font object is still
        // there when the dialog is destroyed.
        const ApplicationFont font(points);
        // The form's own size, where the screen holds it with the frame the dialog leaves room for before it shows.
        const QMargins frame = frameMarginsOf(QDialog());
        // Limits width and height separately: with 600 pixels available and 30 taken by the frame,
        // a least height of 603 would become 570, while the width could stay as it is.
        least = least.boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size() -
                                QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
        std::unique_ptr<QDialog> shown;
        if (dialog == "list")
            shown = std::make_unique<SchemaListDialog>(nullptr, &pool);
        else if (dialog == "custom sums")
            shown = std::make_unique<TickSchemaListDialog>(nullptr, &tickPool, std::vector<HandStrengthKey>{});
        else if (dialog == "editing")
            shown = std::make_unique<SchemaEditingDialog>(nullptr, &pool, &schema, false);
        else
            shown = std::make_unique<HandStrengthSelectionDialog>(nullptr, &key, nullptr, false);
        // Runs before the size check, so the width and height compared are those the dialog has
        // afterwards. The texts are kept for the failure message.
        const QStringList misfits = shownMisfits(*shown);
        QVERIFY(shown->width() >= least.width() && shown->height() >= least.height());
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("; ")));
    }
};

QTEST_MAIN(SchemaDialogsFitTest)
#include "SchemaDialogsFitTest.moc"
