// The program's own light palette: it reads on every background of the style sheet, it takes the place of whatever
// palette the desktop hands over (a dark one, one whose texts are in their backgrounds' colours), also while the
// program runs, and the texts players could not read on a dark desktop stand out under it: the question to save and a
// range field marked for what it left out. What stands out is measured on the pixels (support/ShownTexts).
#include "MainWindowTestSupport.h"
#include "support/DesktopPalettes.h"
#include "support/ShownTexts.h"

#include "app/Velmarquint.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/look/ProgramPalette.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/look/TextContrast.h"

#include "Range/HandRange.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Every colour the style sheet paints a background with, gradient stops included.
QList<QColor> styleSheetBackgrounds()
{
    QFile file(":/style.qss");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString sheet = QString::fromUtf8(file.readAll());
    const QRegularExpression background("background(?:-color)?\\s*:([^;]*);");
    const QRegularExpression colour("rgba?\\([^)]*\\)|#[0-9a-fA-F]{3,6}\\b");
    QList<QColor> colours;
    for (auto rule = background.globalMatch(sheet); rule.hasNext();) {
        const QString value = rule.next().captured(1);
        for (auto found = colour.globalMatch(value); found.hasNext();) {
            const QString text = found.next().captured(0);
            const QStringList channels = text.section('(', 1).section(')', 0, 0).split(',');
            colours << (text.startsWith('#')
                            ? QColor(text)
                            : QColor(channels.value(0).toInt(), channels.value(1).toInt(), channels.value(2).toInt()));
        }
    }
    return colours;
}

QStringList unreadableTexts(QWidget& window, bool* found, const QString& wanted)
{
    QStringList unreadable;
    for (const ShownText& shown : shownTexts(window, Qt::white)) {
        *found = *found || shown.painted.text.contains(wanted);
        if (shown.contrast < leastTextContrast)
            unreadable << QString("%1 (%2 on %3)").arg(shown.painted.text, shown.text.name(), shown.background.name());
    }
    return unreadable;
}

} // namespace

class ProgramPaletteTest : public QObject
{
    Q_OBJECT

private slots:
    void textsReadOnTheirBackgrounds()
    {
        const QPalette palette = programPalette();
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
            {QPalette::WindowText, QPalette::Window},
            {QPalette::WindowText, QPalette::Base},
            {QPalette::Text, QPalette::Base},
            {QPalette::Text, QPalette::AlternateBase},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::HighlightedText, QPalette::Highlight},
            {QPalette::ToolTipText, QPalette::ToolTipBase},
            {QPalette::PlaceholderText, QPalette::Base},
            {QPalette::Link, QPalette::Base},
            {QPalette::LinkVisited, QPalette::Base}};
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            for (const auto& [text, background] : pairs)
                QVERIFY2(contrastRatio(palette.color(group, text), palette.color(group, background)) >=
                             leastTextContrast,
                         qPrintable(QString("%1 on %2").arg(text).arg(background)));
        // The style sheet leaves its texts to the palette: they read on each of its backgrounds.
        const QList<QColor> backgrounds = styleSheetBackgrounds();
        QVERIFY(backgrounds.size() > 10);
        for (const QColor& background : backgrounds)
            QVERIFY2(contrastRatio(palette.color(QPalette::WindowText), background) >= leastTextContrast,
                     qPrintable(background.name()));
    }

    void desktopPaletteGivesWay_data()
    {
        QTest::addColumn<QString>("desktop");
        for (const QString& name : desktopPaletteNames())
            QTest::addRow("%s", qPrintable(name)) << name;
    }

    void desktopPaletteGivesWay()
    {
        QFETCH(QString, desktop);
        applyDesktopPalette(desktopPalette(desktop));
        applyProgramPalette(*qApp);
        QVERIFY(QApplication::palette() == programPalette());
        QVERIFY(QToolTip::palette() == programPalette());
        // The palettes a theme gave single classes are gone too.
        QMenu menu;
        menu.ensurePolished();
        QCOMPARE(menu.palette().color(QPalette::WindowText), programPalette().color(QPalette::WindowText));

        // The question to save, as the main window asks it when closed with changes.
        Velmarquint window;
        window.show();
        typeRange(&window, 1, "AA");
        bool questionFound = false;
        QStringList unreadable;
        {
            Prompter::Script script;
            script.act([&](QDialog* box) {
                box->show();
                if (QTest::qWaitForWindowExposed(box))
                    unreadable = unreadableTexts(*box, &questionFound, "Do you want to save");
                box->hide();
                return QVariant(int(QMessageBox::Cancel));
            });
            window.close();
            QVERIFY(script.allAnswered());
        }
        QVERIFY(questionFound);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(", ")));

        // A range field marked for what it left out keeps its text readable on the mark.
        Range::HandRange range;
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* line = new HandRangeLine(&page);
        line->setRange(&range);
        line->setText("AA,ZZ");
        line->validateRange();
        layout->addWidget(line);
        page.resize(400, 60);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(line->property("inputProblem").toBool());
        bool fieldTextFound = false;
        // The field keeps the part it read; the note names the rest.
        QCOMPARE(line->text(), QString("AA"));
        unreadable = unreadableTexts(page, &fieldTextFound, "AA");
        QVERIFY(fieldTextFound);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(", ")));
    }

    // A desktop switched to another palette while the program runs: the program's comes back.
    void desktopChangeLater()
    {
        applyProgramPalette(*qApp);
        const QPalette applied = QApplication::palette();
        applyDesktopPalette(desktopPalette("dark"));
        QTRY_VERIFY(QApplication::palette() == applied);
        QVERIFY(QToolTip::palette() == applied);
        QMenu menu;
        menu.ensurePolished();
        QCOMPARE(menu.palette().color(QPalette::WindowText), applied.color(QPalette::WindowText));
    }
};

QTEST_MAIN(ProgramPaletteTest)
#include "ProgramPaletteTest.moc"
