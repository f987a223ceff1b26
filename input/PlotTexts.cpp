#include "input/PlotTexts.h"

#include <qcustomplot.h>

#include <QFontMetrics>

namespace {

constexpr double leastTitlePoints = 6.0;

// The plot's font for a title, shrunk where the title is longer than its axis.
QFont titleFontFor(const QCustomPlot& plot, const QString& title, int room)
{
    QFont font = plot.font();
    while (QFontMetrics(font).horizontalAdvance(title) > room && font.pointSizeF() > leastTitlePoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

void fitAxisTitles(QCustomPlot& plot)
{
    for (QCPAxisRect* rect : plot.axisRects())
        for (QCPAxis* axis : rect->axes()) {
            if (axis->label().isEmpty())
                continue;
            const int room = axis->orientation() == Qt::Vertical ? rect->height() : rect->width();
            const QFont font = titleFontFor(plot, axis->label(), room);
            if (font != axis->labelFont())
                axis->setLabelFont(font);
        }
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
    // At every layout, before painting: the axes' lengths are known only then.
    QObject::connect(&plot, &QCustomPlot::afterLayout, &plot, [&plot] { fitAxisTitles(plot); });
}
