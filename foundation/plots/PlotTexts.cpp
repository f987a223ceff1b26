#include "foundation/plots/PlotTexts.h"

#include <qcustomplot.h>

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QScrollBar>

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

// The length of the axis rectangle the page holding the plot shows, centred on the axis's middle as its title is:
// all of it where nothing hides part of it, or where the plot is not on the screen.
int shownRoom(const QCustomPlot& plot, const QRect& axisRect, bool vertical)
{
    const int extent = vertical ? axisRect.height() : axisRect.width();
    const QRect shown = plot.visibleRegion().boundingRect();
    if (shown.isEmpty())
        return extent;
    const int centre = vertical ? axisRect.center().y() : axisRect.center().x();
    const int first = std::max(vertical ? axisRect.top() : axisRect.left(), vertical ? shown.top() : shown.left());
    const int last =
        std::min(vertical ? axisRect.bottom() : axisRect.right(), vertical ? shown.bottom() : shown.right());
    return std::clamp(2 * std::min(centre - first, last - centre) + 1, 0, extent);
}

// Lays the plot out again, its titles fitted anew, whenever the part of it a scrolling page shows changes: when it
// shows, when the page scrolls, and when the page's viewport changes its size.
class ShownPartWatcher : public QObject
{
public:
    explicit ShownPartWatcher(QCustomPlot& plot) : QObject(&plot), plot(plot) { plot.installEventFilter(this); }

    // Follows the scroll areas the plot now stands in.
    void watchPages()
    {
        for (QWidget* parent = plot.parentWidget(); parent; parent = parent->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(parent);
            if (!area || watched.contains(area))
                continue;
            watched << area;
            for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
                connect(bar, &QScrollBar::valueChanged, this, [this] { plot.replot(QCustomPlot::rpQueuedReplot); });
            area->viewport()->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const bool ownChange = object == &plot && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange);
        if (ownChange)
            watchPages();
        if (ownChange || (object != &plot && event->type() == QEvent::Resize))
            plot.replot(QCustomPlot::rpQueuedReplot);
        return false;
    }

private:
    QCustomPlot& plot;
    QList<QPointer<QAbstractScrollArea>> watched;
};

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
            const int room = shownRoom(plot, rect->rect(), axis->orientation() == Qt::Vertical);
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
    (new ShownPartWatcher(plot))->watchPages();
    // At every layout, before painting: the axes' lengths are known only then. A changed title lays the plot out
    // again, with margins for its new shape; two passes in a row at most, should two titles trade room back and
    // forth.
    QObject::connect(&plot, &QCustomPlot::afterLayout, &plot, [&plot, passes = 0]() mutable {
        passes = fitAxisTitles(plot) ? passes + 1 : 0;
        if (passes > 0 && passes <= 2)
            plot.replot(QCustomPlot::rpQueuedReplot);
    });
}

// The legend row, the numbers and the title below the axis rectangle, and the margins around them.
constexpr int rowsBesideTheAxis = 5;

int leastHeightForTitles(const QCustomPlot& plot)
{
    const QFontMetrics metrics(plot.font());
    int widest = 0;
    for (const QCPAxisRect* rect : plot.axisRects())
        for (const QCPAxis* axis : rect->axes())
            if (axis->orientation() == Qt::Vertical)
                widest = std::max(widest, widestLine(plot.font(), onTwoLines(fullTitle(*axis))));
    return widest + rowsBesideTheAxis * metrics.height();
}

int leastChartHeight(const QCustomPlot& plot, int ticks)
{
    constexpr int leastLines = 13;
    const int line = QFontMetrics(plot.font()).height();
    return std::max({leastHeightForTitles(plot), leastLines * line, (ticks + rowsBesideTheAxis) * line});
}
