/*
 * Builds a plot window whose axes and range boxes are bound both ways: a changed axis range writes
 * into the boxes, and a changed box moves its axis. The circle ends because neither side signals a
 * value it already has. Series arrive through addGraphData, which pairs each with one curve at the
 * same index; later lookups rest on that pairing. Moving the upper key bound also hands the new
 * bound to the series, reloads their curves and refits the value axis, so changes on the key side
 * can move the value side as well.
 */
#include "evfe/widgets/GraphForm.h"

#include "evfe/widgets/GraphData.h"
#include "foundation/plots/PlotTexts.h"
#include "foundation/layout/TextRoom.h"
#include "foundation/layout/WindowGeometry.h"

#include <qcustomplot.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// The context is fixed to "GraphForm", so that the free helper functions find the same
// translations as the class.
QString tr(const char* text)
{
    return QCoreApplication::translate("GraphForm", text);
}

// The fixed horizontal policy holds a caption at the width of its text, so spare room in the bar
// goes elsewhere.
QLabel* label(QWidget* parent, const char* name, const char* text, bool bold)
{
    auto* label = new QLabel(tr(text), parent);
    label->setObjectName(name);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// One decimal means that a value set from an axis is rounded, and the rounded value goes back to
// the axis through valueChanged.
QDoubleSpinBox* rangeBox(QWidget* parent, const char* name, double limit)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setRange(-limit, limit);
    return box;
}
} // namespace

// The window deletes itself on close, so it must be created with new, and a caller's pointer to it
// dangles after that.
GraphForm::GraphForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setupUi();
    setAttribute(Qt::WA_DeleteOnClose);
}

void GraphForm::setupUi()
{
    // The style sheet below selects by this object name; under another name the white background
    // would not apply.
    if (objectName().isEmpty())
        setObjectName("GraphForm");
    resize(803, 399);
    setWindowIcon(QIcon(":/velmarquint-Logo-small.png"));
    setStyleSheet("#GraphForm\n{\n\tbackground-color:#fff;\n}");
    setWindowTitle(tr("Form"));

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName("verticalLayout");
    auto* bar = new QWidget(this);
    bar->setObjectName("widget");
    // The bar's fields and button come below and follow the font: its height gives way to them.
    TextRoom::fitFixedHeight(*bar, 41);
    auto* horizontalLayout = new QHBoxLayout(bar);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(6, 0, 6, 0);
    horizontalLayout->addWidget(label(bar, "label", "Selected Variant:", true));
    selectedVariantLabel = label(bar, "selectedVariantLabel", "None", false);
    selectedVariantLabel->setMinimumWidth(111);
    selectedVariantLabel->setIndent(4); // the bar has no spacing of its own
    horizontalLayout->addWidget(selectedVariantLabel);

    auto* ranges = new QWidget(bar);
    ranges->setObjectName("widget_2");
    auto* rangesLayout = new QHBoxLayout(ranges);
    rangesLayout->setObjectName("horizontalLayout_2");
    // The style's side margins stay; top and bottom go to 0 so that the boxes fit into the low
    // bar.
    const QMargins margins = rangesLayout->contentsMargins();
    rangesLayout->setContentsMargins(margins.left(), 0, margins.right(), 0);
    keyLowerBound = rangeBox(ranges, "keyLowerBound", 99);
    keyUpperBound = rangeBox(ranges, "keyUpperBound", 99);
    valueLowerBound = rangeBox(ranges, "valueLowerBound", 999);
    valueUpperBound = rangeBox(ranges, "valueUpperBound", 999);
    rangesLayout->addWidget(label(ranges, "label_2", "Key Range:", true));
    rangesLayout->addWidget(keyLowerBound);
    rangesLayout->addWidget(label(ranges, "label_4", "-", false));
    rangesLayout->addWidget(keyUpperBound);
    rangesLayout->addWidget(label(ranges, "label_3", "Value Range:", true));
    rangesLayout->addWidget(valueLowerBound);
    rangesLayout->addWidget(label(ranges, "label_5", "-", false));
    rangesLayout->addWidget(valueUpperBound);
    // An explicit minimum width overrides the layout's own: never below what the captions need, as they polish.
    TextRoom::fitMinimumWidth(*ranges, 401);
    // This is the bar's one widget without a fixed horizontal policy, so it takes the spare width.
    horizontalLayout->addWidget(ranges);

    auto* closeButton = new QPushButton(tr("&Close"), bar);
    closeButton->setObjectName("closeButton");
    // The form's width, or what its text needs; the bar gives way to it, never squeezes it.
    TextRoom::fitMinimumWidth(*closeButton, 86);
    closeButton->setSizePolicy(QSizePolicy::Fixed, closeButton->sizePolicy().verticalPolicy());
    horizontalLayout->addWidget(closeButton);
    verticalLayout->addWidget(bar);

    graph = new QCustomPlot(this);
    graph->setObjectName("graph");
    graph->setAutoFillBackground(false);
    keepPlotTextsInside(*graph);
    verticalLayout->addWidget(graph);

    // Wider fonts than the window was laid out for must not clip the bar's captions, nor its button: measured under
    // the window's style sheet.
    ensurePolished();
    // The window only grows in width here: a minimum hint of 900 widens the 803, one of 700 leaves
    // it.
    resizeWithinScreen(*this, QSize(std::max(width(), minimumSizeHint().width()), height()));

    // The connections come last, so that nothing done while building the widgets runs a slot.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(graph->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, &GraphForm::updateKeyRangeTexts);
    connect(graph->yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, &GraphForm::updateValueRangeTexts);
    // QCustomPlot puts reversed bounds in order: a lower bound of 8 against an upper one of 5
    // makes the axis 5 to 8, and the boxes follow through updateKeyRangeTexts.
    connect(keyLowerBound, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &GraphForm::updateLowerDisplayKeyRangeValue);
    connect(keyUpperBound, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &GraphForm::updateUpperDisplayKeyRangeValue);
    connect(valueLowerBound, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &GraphForm::updateLowerDisplayValueRangeValue);
    connect(valueUpperBound, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &GraphForm::updateUpperDisplayValueRangeValue);
}

QColor GraphForm::curveColor(int n)
{
    static const QColor colors[] = {{255, 0, 0},   {0, 192, 0},   {0, 0, 255},   {255, 128, 0}, {255, 255, 0},
                                    {0, 255, 255}, {255, 0, 255}, {128, 0, 0},   {0, 128, 0},   {0, 0, 128},
                                    {128, 64, 0},  {128, 128, 0}, {0, 128, 128}, {128, 0, 128}};
    // The count follows the table, so a colour can be added without touching the check. With 14
    // entries, n = 14 gives the last one, and 0 or 15 the fallback colour.
    constexpr int count = int(sizeof colors / sizeof colors[0]);
    return n >= 1 && n <= count ? colors[n - 1] : QColor(192, 164, 128);
}

void GraphForm::setXAxisLabel(const QString& label)
{
    graph->xAxis->setLabel(label);
}

void GraphForm::setYAxisLabel(const QString& label)
{
    graph->yAxis->setLabel(label);
    // The plot as high as its title needs at the font's size, the window growing with it.
    graph->setMinimumHeight(std::max(graph->minimumHeight(), leastHeightForTitles(*graph)));
    resizeWithinScreen(*this, QSize(width(), std::max(height(), minimumSizeHint().height())));
}

// Takes over the series, draws it and refits both axes to all series so far. The series must not
// be null.
void GraphForm::addGraphData(GraphData* data)
{
    data->setParent(this);
    graphData.append(data);
    QCPGraph* curve = graph->addGraph();
    curve->setData(data->keys(), data->values());
    // The new graph is already counted, so the first curve asks for colour 1.
    curve->setPen(QPen(curveColor(graph->graphCount())));
    curve->setVisible(true);
    curve->setName(data->name());
    // A click selects the curve as a whole, not single points of it.
    curve->setSelectable(QCP::stWhole);

    // Every point counts: a curve's kinks (rake cap, all-in) may lie anywhere along it.
    double largestKey = 0.0;
    for (const GraphData* series : graphData)
        for (double key : series->keys())
            largestKey = std::max(largestKey, key);
    // Starts at key 0 and ends at the largest key of any series. The change runs
    // updateKeyRangeTexts, which fills the key boxes and passes the upper bound on to the series,
    // the new one included.
    graph->xAxis->setRange(0.0, largestKey);
    // Needed even after the line above: an unchanged key range sends no signal, yet the new series
    // may have higher or lower values.
    fitValueAxis();
    graph->xAxis->setBasePen(QPen(QColor(128, 128, 128)));
    graph->yAxis->setBasePen(QPen(QColor(128, 128, 128)));
    // Dragging and zooming stay off, so the mouse cannot move the ranges. Without multi-selection,
    // a click on one curve drops the one selected before.
    graph->setInteractions(QCP::iSelectPlottables);
    // Which curve is which variant, in a row above the axis rectangle.
    graph->legend->setVisible(true);

    connect(data, &GraphData::DataChanged, this, &GraphForm::DataChanged);
    connect(curve, qOverload<bool>(&QCPGraph::selectionChanged), this, &GraphForm::reactToChangedSelection);
    graph->replot();
}

void GraphForm::setVariantTitle(const QStringList& names)
{
    setWindowTitle("Variants: " + names.join(", "));
}

QCPGraph* GraphForm::curveOf(const GraphData* data) const
{
    // Series and graphs are appended together and share their index. Graphs added or removed
    // through plot() would break this. A null or unknown series gives index -1 and so a null
    // curve.
    const int index = graphData.indexOf(const_cast<GraphData*>(data));
    return index >= 0 && index < graph->graphCount() ? graph->graph(index) : nullptr;
}

void GraphForm::DataChanged()
{
    // The sender tells which series changed. Called directly, the slot has no sender: no curve is
    // reloaded, but the axis is still fitted and the plot redrawn.
    auto* data = qobject_cast<GraphData*>(sender());
    if (QCPGraph* curve = curveOf(data))
        curve->setData(data->keys(), data->values());
    fitValueAxis();
    graph->replot();
}

void GraphForm::fitValueAxis()
{
    // Starting both at 0 keeps the zero line in view, even when all values lie on one side of it.
    // Without any values the range would be 0 to 0, which QCustomPlot ignores, so the axis stays
    // as it was.
    double smallest = 0.0, largest = 0.0;
    for (const GraphData* series : graphData)
        for (double value : series->values()) {
            // Values from -1.23 to 4.56 give an axis from -1.3 to 4.6.
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
    // Out to the tenth the range boxes show, so that their rounding, which flows back into the axis, cuts no point
    // off.
    graph->yAxis->setRange(std::floor(smallest * 10.0) / 10.0, std::ceil(largest * 10.0) / 10.0);
}

void GraphForm::reactToChangedSelection(bool)
{
    // The text is rebuilt from the plot's whole selection and not from the flag: moving the
    // selection signals once for the curve left and once for the curve chosen.
    QStringList names;
    for (QCPGraph* curve : graph->selectedGraphs())
        names << curve->name();
    selectedVariantLabel->setText(names.isEmpty() ? tr("None") : names.join(", "));
}

// Curves hold their own copy of the points, so each is reloaded after its series has changed. The
// callers replot.
void GraphForm::setUpperBoundOfAll(double upper)
{
    for (GraphData* data : graphData) {
        data->setUpperBound(static_cast<float>(upper));
        if (QCPGraph* curve = curveOf(data))
            curve->setData(data->keys(), data->values());
    }
    fitValueAxis();
}

void GraphForm::updateKeyRangeTexts(const QCPRange& newRange)
{
    // With an upper key of 12.34 the box shows 12.3, and its signal moves the axis to 12.3, which
    // enters this slot again; the second pass finds the boxes settled.
    keyLowerBound->setValue(newRange.lower);
    keyUpperBound->setValue(newRange.upper);
    setUpperBoundOfAll(newRange.upper);
    graph->replot();
}

// No replot here: the functions that move the value axis redraw once they are done.
void GraphForm::updateValueRangeTexts(const QCPRange& newRange)
{
    valueLowerBound->setValue(newRange.lower);
    valueUpperBound->setValue(newRange.upper);
}

// The lower bound only moves the view; the series are not told of it, unlike the upper one.
void GraphForm::updateLowerDisplayKeyRangeValue(double value)
{
    graph->xAxis->setRangeLower(value);
    graph->replot();
}

void GraphForm::updateUpperDisplayKeyRangeValue(double value)
{
    // A moved axis resamples through updateKeyRangeTexts; only an unmoved one is resampled here.
    if (graph->xAxis->range().upper != value) {
        graph->xAxis->setRangeUpper(value);
        return;
    }
    setUpperBoundOfAll(value);
    graph->replot();
}

void GraphForm::updateLowerDisplayValueRangeValue(double value)
{
    graph->yAxis->setRangeLower(value);
    graph->replot();
}

void GraphForm::updateUpperDisplayValueRangeValue(double value)
{
    graph->yAxis->setRangeUpper(value);
    graph->replot();
}
