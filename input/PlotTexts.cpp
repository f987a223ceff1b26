#include "input/PlotTexts.h"

#include <qcustomplot.h>

#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr double leastTitlePoints = 5.0;
const char* const fullTitleProperty = "fullTitle";

int widestLine(const QFont& font, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
    return widest;
}

// The title on two lines, broken at the space nearest its middle; the title itself where it has no space.
QString onTwoLines(const QString& title)
{
    int best = -1;
    for (int at = title.indexOf(' '); at >= 0; at = title.indexOf(' ', at + 1))
        if (best < 0 || std::abs(at - title.size() / 2) < std::abs(best - title.size() / 2))
            best = at;
    return best < 0 ? title : title.left(best) + '\n' + title.mid(best + 1);
}

// The title and font that fit `room`: on one line in the plot's font or a smaller one, else on two lines.
std::pair<QString, QFont> fittedTitle(const QCustomPlot& plot, const QString& title, int room)
{
    for (const QString& shape : {title, onTwoLines(title)}) {
        QFont font = plot.font();
        while (widestLine(font, shape) > room && font.pointSizeF() > leastTitlePoints)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        if (widestLine(font, shape) <= room || shape != title)
            return {shape, font};
    }
    return {title, plot.font()};
}

// The title as its owner set it, before it was put on two lines.
QString fullTitle(const QCPAxis& axis)
{
    const QString full = axis.property(fullTitleProperty).toString();
    return axis.label() == onTwoLines(full) ? full : axis.label();
}

// True when a title changed: the margins were set for the old one.
bool fitAxisTitles(QCustomPlot& plot)
{
    bool changed = false;
    for (QCPAxisRect* rect : plot.axisRects())
        for (QCPAxis* axis : rect->axes()) {
            // The title as its owner set it; a title set anew replaces it.
            QString title = axis->property(fullTitleProperty).toString();
            if (axis->label() != title && axis->label() != onTwoLines(title)) {
                title = axis->label();
                axis->setProperty(fullTitleProperty, title);
            }
            if (title.isEmpty())
                continue;
            const int room = axis->orientation() == Qt::Vertical ? rect->height() : rect->width();
            const auto [shape, font] = fittedTitle(plot, title, room);
            if (shape != axis->label()) {
                axis->setLabel(shape);
                changed = true;
            }
            if (font != axis->labelFont()) {
                axis->setLabelFont(font);
                changed = true;
            }
        }
    return changed;
}

} // namespace

void keepPlotTextsInside(QCustomPlot& plot)
{
    QCPLegend* legend = plot.legend;
    QCPLayoutInset* inset = plot.axisRect()->insetLayout();
    if (inset->elements(false).contains(legend)) {
        inset->take(legend);
        inset->simplify();
        // Centred in a row of its own between two stretching spacers: the row's width is the spacers', so an empty
        // legend does not narrow the axis rectangle below it.
        auto* row = new QCPLayoutGrid;
        plot.plotLayout()->insertRow(0);
        plot.plotLayout()->addElement(0, 0, row);
        plot.plotLayout()->setRowStretchFactor(0, 0.001);
        row->addElement(0, 0, new QCPLayoutElement(&plot));
        row->addElement(0, 1, legend);
        row->addElement(0, 2, new QCPLayoutElement(&plot));
        row->setColumnStretchFactor(1, 0.001);
        legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        legend->setBorderPen(Qt::NoPen);
        legend->setBrush(Qt::NoBrush);
        legend->setMargins(QMargins(6, 2, 6, 0));
    }
    // At every layout, before painting: the axes' lengths are known only then. A changed title lays the plot out
    // again, with margins for its new shape; two passes in a row at most, should two titles trade room back and
    // forth.
    QObject::connect(&plot, &QCustomPlot::afterLayout, &plot, [&plot, passes = 0]() mutable {
        passes = fitAxisTitles(plot) ? passes + 1 : 0;
        if (passes > 0 && passes <= 2)
            plot.replot(QCustomPlot::rpQueuedReplot);
    });
}

int leastHeightForTitles(const QCustomPlot& plot)
{
    const QFontMetrics metrics(plot.font());
    int widest = 0;
    for (const QCPAxisRect* rect : plot.axisRects())
        for (const QCPAxis* axis : rect->axes())
            if (axis->orientation() == Qt::Vertical)
                widest = std::max(widest, widestLine(plot.font(), onTwoLines(fullTitle(*axis))));
    // The legend row, the numbers and the title below the axis rectangle, and the margins around them.
    constexpr int rowsBesideTheAxis = 5;
    return widest + rowsBesideTheAxis * metrics.height();
}
