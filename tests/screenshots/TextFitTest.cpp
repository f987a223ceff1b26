// The text-fit check: which texts it finds cut, which windows leave the screen or hide their confirming buttons,
// and the list of known misfits it lets pass. The room each case gives
// comes from the plain font advance of the text, never from the measure under test.
#include "FitExceptions.h"
#include "support/ScreenFit.h"
#include "support/TextFit.h"

#include "foundation/plots/PlotTexts.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using Build = std::function<void(QWidget* page)>;
// Lets a QVariant hold a Build, which addColumn and QFETCH need to carry it from the data rows to
// the test. It has to stand outside the unnamed namespace, since it specialises a template of Qt's
// own.
Q_DECLARE_METATYPE(Build)

namespace {

// Width in pixels of the text on one line in the widget's own font, without margins, frame or
// icon. The rows add or take away pixels from it, so they hold with whatever font the test runs
// under.
int advance(const QWidget* widget, const QString& text)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

// A label exactly extra pixels wider than its text: with a text of 60 pixels, 4 gives 64 and -1
// gives 59, a pixel too few. The parent owns it. No layout manages it, so the size set here stays
// until a row changes it.
QLabel* label(QWidget* page, const QString& text, int extra)
{
    auto* shown = new QLabel(text, page);
    shown->setGeometry(0, 0, advance(shown, text) + extra, 30);
    return shown;
}

// A button of a fixed width, owned by the page. Rows whose width depends on the text pass 0 and
// resize the button afterwards.
QPushButton* button(QWidget* page, const QString& text, int width)
{
    auto* shown = new QPushButton(text, page);
    shown->setGeometry(0, 0, width, 30);
    return shown;
}

} // namespace

// Two of the tests run once for each row of the _data slot named after them;
// findsWindowsOffTheScreen stands alone, as it moves one dialog through several states. Qt Test
// finds tests by their private slots, so a new one has to be declared under that heading, and its
// data slot must keep the matching name.
class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds a function that fills an empty page and the names of the widgets expected as
    // misfits, in the order they are reported. A row expects the object name where it sets one and
    // the class name otherwise. A widget with two misfits is listed twice.
    void findsCutTexts_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QStringList>("misfits");
        // The build functions run after this function has returned, so they capture this and the
        // other locals by copy; a capture by reference would dangle.
        const QString value = "100.00 %";

        QTest::addRow("label with room") << Build([=](QWidget* page) { label(page, value, 4); }) << QStringList();
        // One pixel is enough for a misfit: the check has no tolerance to hide behind.
        QTest::addRow("label a pixel short")
            << Build([=](QWidget* page) { label(page, value, -1)->setObjectName("value"); }) << QStringList{"value"};
        // 20 pixels short, so it would count if it were in sight. Showing the page does not show a
        // child that was hidden explicitly.
        QTest::addRow("hidden label") << Build([=](QWidget* page) { label(page, value, -20)->hide(); })
                                      << QStringList();
        // The 40x20 picture is cut by its 10x10 label, but only texts are checked, and this label
        // has none.
        QTest::addRow("label showing a picture") << Build([](QWidget* page) {
            QLabel* picture = label(page, "", 0);
            QPixmap pixmap(40, 20);
            pixmap.fill(Qt::red);
            picture->setPixmap(pixmap);
            picture->resize(10, 10);
        }) << QStringList();
        // A text cut short on purpose counts as whole where the tooltip over it holds it whole.
        const QString note = "AA, QQ: not in the full range";
        // The first 17 characters of the note and the single ellipsis character U+2026, not three
        // dots. The part before the ellipsis must stay a beginning of the note, or the tooltip row
        // below would no longer match it.
        const QString shortNote = QString("AA, QQ: not in th") + QChar(0x2026);
        // 30 pixels too narrow even for the shortened text, so the label fails by its width and
        // only a tooltip could excuse it. Here there is none.
        QTest::addRow("elided label, no tooltip")
            << Build([=](QWidget* page) { label(page, shortNote, -30); }) << QStringList{"QLabel"};
        QTest::addRow("elided note, its field's tooltip holds it whole") << Build([=](QWidget* page) {
            auto* field = new QLineEdit("QQ", page);
            field->setGeometry(0, 0, 300, 30);
            // The tooltip belongs to the field, the label's parent, and holds more than the note.
            // The excuse therefore has to look beyond the label itself and search for the note
            // within the tooltip instead of comparing the two.
            field->setToolTip(note + "\n\nLeft out of the range:\n\"AA\": what the full range does not hold.");
            label(field, shortNote, -30);
        }) << QStringList();
        QTest::addRow("elided note, its field's tooltip names something else") << Build([=](QWidget* page) {
            auto* field = new QLineEdit("QQ", page);
            field->setGeometry(0, 0, 300, 30);
            // Shares words with the note but does not hold it, so having some tooltip is not
            // enough.
            field->setToolTip("Left out of the range:\n\"AA\": what the full range does not hold.");
            label(field, shortNote, -30);
        }) << QStringList{"QLabel"};
        QTest::addRow("label cut by its parent") << Build([=](QWidget* page) {
            auto* narrow = new QWidget(page);
            QLabel* cut = label(narrow, value, 10);
            // The label has 10 pixels to spare, but its parent is 15 narrower than the label,
            // which leaves the text 5 pixels short. A check of the label's own size alone would
            // miss this.
            narrow->setGeometry(0, 0, cut->width() - 15, 30);
        }) << QStringList{"QLabel"};
        // Lower than a line of its text: by its own height or by a parent's, the frame around it given up.
        QTest::addRow("label lower than its line") << Build([=](QWidget* page) {
            label(page, value, 4)->resize(advance(page, value) + 4, page->fontMetrics().height() - 2);
        }) << QStringList{"QLabel"};
        QTest::addRow("label of two lines one line high") << Build([=](QWidget* page) {
            // The first resize by label() measured both lines as one string, so the width is set
            // again from the first line. The height holds one line and 4 pixels, too little for
            // two.
            label(page, "Equity P1\nEV P1", 4)
                ->resize(advance(page, "Equity P1") + 4, page->fontMetrics().height() + 4);
        }) << QStringList{"QLabel"};
        QTest::addRow("label cut by its parent's height") << Build([=](QWidget* page) {
            auto* row = new QWidget(page);
            QLabel* cut = label(row, value, 4);
            // The label keeps its own 30 pixels of height; only the parent, half a line high, cuts
            // it.
            row->setGeometry(0, 0, cut->width(), cut->fontMetrics().height() / 2);
        }) << QStringList{"QLabel"};
        QTest::addRow("framed label whose frame gives way to its line") << Build([=](QWidget* page) {
            QLabel* framed = label(page, value, 20);
            framed->setFrameStyle(QFrame::Box);
            framed->setLineWidth(3);
            // Exactly one line high, which leaves nothing for the 3 pixel frame. The row expects
            // the text to count as whole all the same; the 20 extra pixels of width keep the width
            // out of the question.
            framed->resize(framed->width(), framed->fontMetrics().height());
        }) << QStringList();
        QTest::addRow("check box lower than its line") << Build([](QWidget* page) {
            auto* box = new QCheckBox("Show EV", page);
            box->setGeometry(0, 0, 300, box->fontMetrics().height() / 2);
        }) << QStringList{"QCheckBox"};
        QTest::addRow("label in a scroll area") << Build([=](QWidget* page) {
            auto* area = new QScrollArea(page);
            area->setGeometry(0, 0, 40, 60);
            // Made without a parent because setWidget below hands it to the scroll area, which
            // then deletes it.
            auto* content = new QWidget;
            label(content, value, 10);
            // The area does not resize its content by default, so this size stays, wider than the
            // 40 pixels in sight. The label is cut only by the viewport, and scrolling reaches the
            // rest.
            content->resize(advance(content, value) + 10, 30);
            area->setWidget(content);
        }) << QStringList();
        QTest::addRow("wrapped label too low") << Build([](QWidget* page) {
            QLabel* note = label(page, "one two three four five six seven eight nine ten", 0);
            note->setWordWrap(true);
            // The width holds about two words and the height a single line, so the ten words wrap
            // into lines that are cut off.
            note->resize(advance(note, "three four"), note->fontMetrics().height());
        }) << QStringList{"QLabel"};
        QTest::addRow("wrapped label with its lines") << Build([](QWidget* page) {
            QLabel* note = label(page, "one two three four five six", 0);
            note->setWordWrap(true);
            // Six words wrap into six lines at most, as each of them is narrower than "three
            // four". The height is thus enough however the font breaks them.
            note->resize(advance(note, "three four"), note->fontMetrics().lineSpacing() * 6);
        }) << QStringList();

        // Buttons need their text, their icon and the style's margins; a style's least width for text buttons is
        // no need of the text.
        QTest::addRow("button only as wide as its text") << Build([](QWidget* page) {
            // Wide enough for the bare text only; the style's margins then take their room from
            // it.
            button(page, "Create from Current Selection", 0)
                ->resize(advance(page, "Create from Current Selection"), 30);
        }) << QStringList{"QPushButton"};
        QTest::addRow("short button under the style's least width")
            << Build([](QWidget* page) { button(page, "OK", 0)->resize(advance(page, "OK") + 30, 30); })
            << QStringList();
        QTest::addRow("icon takes the room of the text") << Build([](QWidget* page) {
            QPushButton* add = button(page, "Add Group", 0);
            // 30 pixels beside the text suffice for the "OK" button above, but here a 32 pixel
            // icon has to share them. The height of 60 keeps the icon from being cut in that
            // direction.
            add->resize(advance(add, "Add Group") + 30, 60);
            QPixmap icon(32, 32);
            icon.fill(Qt::blue);
            add->setIcon(QIcon(icon));
            add->setIconSize(QSize(32, 32));
        }) << QStringList{"QPushButton"};
        QTest::addRow("check box without room for its box") << Build([](QWidget* page) {
            auto* box = new QCheckBox("Unselect Cards With Right Mouse Button", page);
            // The box drawn beside the text takes its room out of a width that just holds the
            // text.
            box->setGeometry(0, 0, advance(box, "Unselect Cards With Right Mouse Button"), 30);
        }) << QStringList{"QCheckBox"};

        // Fields: a free field scrolls, a bounded one and a spin box show their whole value.
        QTest::addRow("free field longer than its box") << Build([](QWidget* page) {
            auto* field = new QLineEdit("22+,A2s+,K9s+,Q9s+,J9s+,T8s+,98s,87s,76s,A9o+,KTo+,QJo", page);
            field->setGeometry(0, 0, 60, 30);
        }) << QStringList();
        QTest::addRow("bounded field too narrow") << Build([](QWidget* page) {
            auto* turn = new QLineEdit("8d", page);
            turn->setObjectName("turn");
            // The length limit is what makes this a bounded field: without it the field would
            // count as one that scrolls, like the row above.
            turn->setMaxLength(2);
            turn->setGeometry(0, 0, advance(turn, "8d"), 30);
        }) << QStringList{"turn"};
        QTest::addRow("spin box too narrow") << Build([](QWidget* page) {
            auto* size = new QDoubleSpinBox(page);
            size->setObjectName("raiseSize");
            // Has to come before setValue: the default range starts at 0, and -20 would be clamped
            // to it. The value then shows as "-20.00", with the two default decimals.
            size->setRange(-100, 100);
            size->setValue(-20);
            size->setGeometry(0, 0, advance(size, "-20.00") + 4, 30);
        }) << QStringList{"raiseSize"};
        QTest::addRow("spin box with room") << Build([](QWidget* page) {
            auto* size = new QDoubleSpinBox(page);
            size->setValue(20);
            size->setGeometry(0, 0, advance(size, "20.00") + 80, 30);
        }) << QStringList();
        QTest::addRow("spin box only as high as its text") << Build([](QWidget* page) {
            auto* size = new QDoubleSpinBox(page);
            size->setObjectName("raiseSize");
            size->setValue(20);
            // The width is ample, so only the height fails: it equals the text's and leaves none
            // for the spin box's frame.
            size->setGeometry(0, 0, advance(size, "20.00") + 80, size->fontMetrics().height());
        }) << QStringList{"raiseSize"};

        // Drop-downs: as wide as their longest entry where the user only picks, and as high as their style makes them.
        const QStringList variants{"Main Variant", "Hero Raise/Fold"};
        // The first entry is the current one, and it is the shorter of the two. Rows measure by
        // variants[1], the longest, so a check that looked at the shown text alone would be caught
        // out.
        const auto dropDown = [](QWidget* page, const QStringList& items, int width, int height) {
            auto* box = new QComboBox(page);
            box->setObjectName("variants");
            box->addItems(items);
            box->setGeometry(0, 0, width, height);
            return box;
        };
        QTest::addRow("drop-down with room for its longest entry")
            << Build([=](QWidget* page) { dropDown(page, variants, advance(page, variants[1]) + 80, 40); })
            << QStringList();
        QTest::addRow("drop-down as wide as its longest entry's text")
            << Build([=](QWidget* page) { dropDown(page, variants, advance(page, variants[1]), 40); })
            << QStringList{"variants"};
        QTest::addRow("drop-down only as high as its text") << Build([=](QWidget* page) {
            dropDown(page, variants, advance(page, variants[1]) + 80, page->fontMetrics().height());
        }) << QStringList{"variants"};
        QTest::addRow("editable drop-down scrolls its text") << Build([=](QWidget* page) {
            // Half the longest entry's width would be a misfit in a drop-down that only picks;
            // being editable is what excuses it.
            dropDown(page, variants, advance(page, variants[1]) / 2, 40)->setEditable(true);
        }) << QStringList();

        // Items: tabs shrunk by their bar, header sections narrower than their title.
        QTest::addRow("tabs squeezed into a narrow bar") << Build([](QWidget* page) {
            auto* bar = new QTabBar(page);
            // With scroll buttons the bar would keep its tabs at full width and scroll them.
            // Without them it squeezes both into half the width of their texts, hence two misfits
            // under one name.
            bar->setUsesScrollButtons(false);
            bar->setElideMode(Qt::ElideNone);
            bar->addTab("Board Hits");
            bar->addTab("Equity Graphs");
            bar->setGeometry(0, 0, advance(bar, "Board HitsEquity Graphs") / 2, 30);
        }) << QStringList{"QTabBar", "QTabBar"};
        QTest::addRow("sort arrow's room only where it stands") << Build([](QWidget* page) {
            // The page owns the model, as a view does not take ownership of the one it is given.
            auto* model = new QStandardItemModel(0, 2, page);
            model->setHorizontalHeaderLabels({"Combinations", "Combinations"});
            auto* table = new QTableView(page);
            table->setModel(model);
            table->setGeometry(0, 0, 500, 200);
            table->setSortingEnabled(true);
            // Both sections have the same title and width, and 20 pixels beyond the text are
            // enough without an arrow. Only the sorted section 0 has to give room to one, so just
            // one misfit is expected.
            table->sortByColumn(0, Qt::AscendingOrder);
            for (int column : {0, 1})
                table->horizontalHeader()->resizeSection(column, advance(table, "Combinations") + 20);
        }) << QStringList{"QHeaderView"};
        QTest::addRow("header sections") << Build([](QWidget* page) {
            auto* model = new QStandardItemModel(1, 2, page);
            model->setHorizontalHeaderLabels({"Equity", "Combinations"});
            auto* table = new QTableView(page);
            table->setModel(model);
            table->setGeometry(0, 0, 400, 200);
            table->horizontalHeader()->resizeSection(0, 200);
            // Section 0 has 200 pixels for its short title, so the single misfit is this one, at
            // half its title's width.
            table->horizontalHeader()->resizeSection(1, advance(table, "Combinations") / 2);
        }) << QStringList{"QHeaderView"};

        // Table cells: a column holds its widest value; past the table's edge it is cut unless a scroll bar in sight
        // scrolls to it.
        const auto valueTable = [](QWidget* page, int width) {
            // The widest value stands in the first row and a shorter one in the second. Each
            // column is 20 pixels wider than the widest, so two columns take twice the text plus
            // 40; callers that pass twice the text plus 80 leave 40 for the row header and the
            // frame.
            auto* model = new QStandardItemModel(2, 2, page);
            for (int row : {0, 1})
                for (int column : {0, 1})
                    model->setData(model->index(row, column), row == 0 ? "100.00 %" : "7.69 %");
            auto* table = new QTableView(page);
            table->setObjectName("values");
            // Keeps the column titles out of the result; the row that checks the header shows it
            // again.
            table->horizontalHeader()->hide();
            table->setModel(model);
            table->setGeometry(0, 0, width, 150);
            for (int column : {0, 1})
                table->setColumnWidth(column, advance(table, "100.00 %") + 20);
            return table;
        };
        QTest::addRow("cells with room") << Build([=](QWidget* page) {
            valueTable(page, 2 * advance(page, "100.00 %") + 80);
        }) << QStringList();
        QTest::addRow("column narrower than its widest value")
            << Build([=](QWidget* page) { valueTable(page, 400)->setColumnWidth(1, advance(page, "100.00 %") / 2); })
            << QStringList{"values"};
        QTest::addRow("column past the table's edge, no scroll bar") << Build([=](QWidget* page) {
            // The table holds the first column, the text plus 20, but not the second one as well.
            // With its scroll bar switched off nothing brings that column into sight.
            valueTable(page, advance(page, "100.00 %") + 40)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }) << QStringList{"values"};
        QTest::addRow("rows lower than a line") << Build([=](QWidget* page) {
            QTableView* table = valueTable(page, 400);
            // A section cannot be made smaller than the header's minimum, so without this the row
            // would not go down to half a line.
            table->verticalHeader()->setMinimumSectionSize(0);
            table->setRowHeight(1, table->fontMetrics().height() / 2);
        }) << QStringList{"values"};
        QTest::addRow("header lower than its line") << Build([=](QWidget* page) {
            QTableView* table = valueTable(page, 400);
            table->horizontalHeader()->show();
            table->horizontalHeader()->setFixedHeight(table->fontMetrics().height() / 2);
        }) << QStringList{"QHeaderView"};
        // The same width as in the row without a scroll bar; only the default policy, which shows
        // the bar when needed, makes the difference.
        QTest::addRow("column past the table's edge, a scroll bar to it")
            << Build([=](QWidget* page) { valueTable(page, advance(page, "100.00 %") + 40); }) << QStringList();
        // A table whole in a page that scrolls sideways: its columns past the page's edge are in reach where the page's
        // scroll bar is in sight.
        const auto tableInPage = [=](QWidget* page, Qt::ScrollBarPolicy pageBar) {
            // With a value 60 pixels wide the page is 100 wide and the table 200. The table shows
            // both columns within itself and has its own bar off, so the page's bar alone decides
            // whether the second column can be reached.
            auto* area = new QScrollArea(page);
            area->setGeometry(0, 0, advance(page, "100.00 %") + 40, 250);
            area->setHorizontalScrollBarPolicy(pageBar);
            auto* content = new QWidget;
            QTableView* table = valueTable(content, 2 * advance(page, "100.00 %") + 80);
            table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            content->resize(table->size());
            area->setWidget(content);
        };
        QTest::addRow("column past the page's edge, the page's scroll bar in sight")
            << Build([=](QWidget* page) { tableInPage(page, Qt::ScrollBarAsNeeded); }) << QStringList();
        QTest::addRow("column past the page's edge, the page without a scroll bar")
            << Build([=](QWidget* page) { tableInPage(page, Qt::ScrollBarAlwaysOff); }) << QStringList{"values"};
        // A table below what a page scrolling down shows: in reach where the page's scroll bar is in sight.
        const auto tableBelowPage = [=](QWidget* page, Qt::ScrollBarPolicy pageBar) {
            // The page shows 150 pixels of height while the table starts at 300, wholly below
            // them. The page is 40 pixels wider than the table, so no column is lost sideways and
            // the result rests on the vertical bar alone.
            auto* area = new QScrollArea(page);
            area->setGeometry(0, 0, 2 * advance(page, "100.00 %") + 120, 150);
            area->setVerticalScrollBarPolicy(pageBar);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* content = new QWidget;
            QTableView* table = valueTable(content, 2 * advance(page, "100.00 %") + 80);
            table->move(0, 300);
            // The content reaches down to the table's lower edge, 300 + 150 = 450, so that the
            // page has something to scroll to.
            content->resize(table->width(), table->y() + table->height());
            area->setWidget(content);
        };
        QTest::addRow("table below the page's edge, the page's scroll bar in sight")
            << Build([=](QWidget* page) { tableBelowPage(page, Qt::ScrollBarAsNeeded); }) << QStringList();
        QTest::addRow("table below the page's edge, the page without a scroll bar")
            << Build([=](QWidget* page) { tableBelowPage(page, Qt::ScrollBarAlwaysOff); })
            << QStringList{"values", "values"};

        // Painted texts: those a widget names with their room, and a plot's titles and legend.
        QTest::addRow("painted names in their room") << Build([](QWidget* page) {
            auto* matrix = new QWidget(page);
            matrix->setObjectName("matrix");
            // A widget that paints its texts itself names them in this property and the width each
            // one has in paintedTextRoom, as the check cannot read them from the widget otherwise.
            matrix->setProperty("paintedTexts", QStringList{"AKs", "AKo"});
            matrix->setProperty("paintedTextRoom", advance(matrix, "AKo"));
            matrix->setGeometry(0, 0, 100, 100);
        }) << QStringList();
        QTest::addRow("painted names a pixel short") << Build([](QWidget* page) {
            auto* matrix = new QWidget(page);
            matrix->setObjectName("matrix");
            matrix->setProperty("paintedTexts", QStringList{"AA", "AKo"});
            // One pixel less than "AKo" needs, while the narrower "AA" still fits: one misfit, not
            // one for each name.
            matrix->setProperty("paintedTextRoom", advance(matrix, "AKo") - 1);
            matrix->setGeometry(0, 0, 100, 100);
        }) << QStringList{"matrix"};
        QTest::addRow("plot title longer than its axis, legend over the data") << Build([](QWidget* page) {
            auto* plot = new QCustomPlot(page);
            plot->setObjectName("plot");
            plot->setGeometry(0, 0, 300, 120);
            // The title runs along the upright axis, so the plot's height of 120 limits it and not
            // its width of 300. The legend over the graph's area gives the second misfit.
            plot->yAxis->setLabel("Equity of Hand vs. Other Range, a title longer than the axis");
            plot->addGraph()->setName("Player 1");
            plot->legend->setVisible(true);
            plot->replot();
        }) << QStringList{"plot", "plot"};
        // A plot in a page that shows only part of it; its titles fitted to it or left as set.
        const auto plotInPage = [](QWidget* page, int shownHeight, int plotHeight, bool fitted,
                                   Qt::ScrollBarPolicy bar = Qt::ScrollBarAsNeeded) {
            // The 20 pixels beyond the plot's width of 500 leave room for a vertical scroll bar,
            // so only the height hides part of the plot.
            auto* area = new QScrollArea(page);
            area->setGeometry(0, 0, 520, shownHeight);
            area->setVerticalScrollBarPolicy(bar);
            auto* plot = new QCustomPlot;
            plot->setObjectName("plot");
            plot->resize(500, plotHeight);
            plot->yAxis->setLabel("Equity of Hand vs. Other Range");
            area->setWidget(plot);
            // The fitting follows setWidget because it goes by what the page shows of the plot,
            // and comes before the replot that draws the result.
            if (fitted)
                keepPlotTextsInside(*plot);
            plot->replot();
        };
        // The page has a scroll bar here, but that does not excuse a title cut at the edge of the
        // 150 pixels in sight.
        QTest::addRow("plot title below what its scroll area shows")
            << Build([=](QWidget* page) { plotInPage(page, 150, 400, false); }) << QStringList{"plot"};
        // Fitted to what the page shows of its axis, not to the whole axis.
        QTest::addRow("plot title fitted to what its scroll area shows")
            << Build([=](QWidget* page) { plotInPage(page, 330, 600, true); }) << QStringList();
        // Its middle scrolled out of sight: the player scrolls to it where the page has a scroll bar, else never.
        QTest::addRow("plot title out of sight in a page that scrolls to it")
            << Build([=](QWidget* page) { plotInPage(page, 300, 900, false); }) << QStringList();
        // As in the row above, the title is centred on its axis near 450 of 900 pixels, past the
        // 300 in sight. Only the page's missing scroll bar turns it into a misfit.
        QTest::addRow("plot title out of sight in a page without a scroll bar")
            << Build([=](QWidget* page) { plotInPage(page, 300, 900, false, Qt::ScrollBarAlwaysOff); })
            << QStringList{"plot"};
        QTest::addRow("plot whose texts fit") << Build([](QWidget* page) {
            auto* plot = new QCustomPlot(page);
            plot->setGeometry(0, 0, 500, 400);
            plot->yAxis->setLabel("Equity");
            plot->addGraph()->setName("Player 1");
            plot->legend->setVisible(true);
            keepPlotTextsInside(*plot);
            plot->replot();
        }) << QStringList();
    }

    void findsCutTexts()
    {
        QFETCH(Build, build);
        QFETCH(QStringList, misfits);
        QWidget page;
        // Larger than the biggest fixed size a row builds, the 520 pixels of plotInPage, so the
        // page itself does not cut what a row means to be whole.
        page.resize(600, 400);
        // Runs before the page is shown: children added to a page already in sight would stay
        // hidden and be passed over.
        build(&page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QStringList found;
        for (const Misfit& misfit : misfitsIn(page))
            found << misfit.widget;
        // Compares order and number as well as names, so a misfit reported twice or one too many
        // fails the row.
        QCOMPARE(found, misfits);
    }

    // A window past the screen's edge, and a confirming button that only scrolling brings into sight.
    void findsWindowsOffTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QDialog dialog;
        dialog.setObjectName("dialog");
        auto* layout = new QVBoxLayout(&dialog);
        auto* area = new QScrollArea(&dialog);
        auto* content = new QWidget;
        auto* contentLayout = new QVBoxLayout(content);
        // Pushes the buttons far below what a dialog 200 pixels high can show of its scroll area.
        contentLayout->addSpacing(1000);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, content);
        contentLayout->addWidget(buttons);
        area->setWidget(content);
        layout->addWidget(area);
        // 40 pixels in from the corner, so the dialog lies on the screen with its frame and only
        // the hidden buttons count.
        dialog.setGeometry(QRect(available.topLeft() + QPoint(40, 40), QSize(300, 200)));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(screenMisfits(dialog).size(), 2); // OK and Cancel out of sight

        // Adding the buttons to the dialog's own layout takes them out of the scrolled content and
        // makes them the dialog's children. They are in sight from now on, which clears the two
        // misfits above.
        layout->addWidget(buttons);
        // On a screen 1920 pixels wide starting at 0, right() is 1919 and the dialog starts at
        // 1819, so a width of 300 reaches about 200 pixels past the edge.
        dialog.move(available.right() - 100, available.top() + 40);
        // The move and the new layout take effect only as events are handled, so the check is
        // repeated until it holds or times out. The one misfit left is the window's own.
        QTRY_COMPARE(screenMisfits(dialog).size(), 1);
        QVERIFY(screenMisfits(dialog).first().contains(
            QString("leaves the screen's %1x%2").arg(available.width()).arg(available.height())));
        dialog.move(available.topLeft() + QPoint(40, 40));
        QTRY_VERIFY(screenMisfits(dialog).isEmpty());
    }

    void readsKnownMisfits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<bool>("excused");
        QTest::addColumn<bool>("valid");
        // Covers the format in one text: a comment line, a comment after an entry, an empty line,
        // and a star for all widgets of a scene.
        const QString list = "# known\nmain_window turnCard  # the turn field\n\nrange_editor *\n";
        QTest::addRow("listed widget") << list << "main_window"
                                       << "turnCard" << true << true;
        // The scene's name begins with the listed "range_editor", whose star would excuse the
        // widget if names were matched by their beginning instead of as a whole.
        QTest::addRow("same widget, other scene") << list << "range_editor_groups"
                                                  << "turnCard" << false << true;
        QTest::addRow("whole scene") << list << "range_editor"
                                     << "okButton" << true << true;
        // "known" stands in the text only behind a comment sign, so it must not be taken for a
        // scene.
        QTest::addRow("comment is no entry") << list << "known"
                                             << "*" << false << true;
        // The first two words alone would be a valid entry that excuses this widget. The line has
        // to be refused as a whole: an error, and nothing excused.
        QTest::addRow("line of three words") << "main_window turnCard extra\n"
                                             << "main_window"
                                             << "turnCard" << false << false;
    }

    void readsKnownMisfits()
    {
        QFETCH(QString, text);
        QFETCH(QString, scene);
        QFETCH(QString, widget);
        QFETCH(bool, excused);
        QFETCH(bool, valid);
        QString error;
        const FitExceptions exceptions = FitExceptions::parse(text, &error);
        // An empty error is how parse reports success, so valid is compared with that.
        QCOMPARE(error.isEmpty(), valid);
        // Also asked after a failed parse, where the exceptions must still be usable and excuse
        // nothing from the bad line.
        QCOMPARE(exceptions.excuses(scene, widget), excused);
    }
};

// Supplies main() with a QApplication, which the widgets in these tests need. The moc include
// after it is required because the class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
