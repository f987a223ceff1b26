#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class GraphData;
class QCPGraph;
class QCPRange;
class QCustomPlot;
class QDoubleSpinBox;
class QLabel;

// The EV plot window: one curve per series, a bar that names the selected curves and shows and sets the visible
// ranges. A top-level window that deletes itself, and its series, when closed.
class GraphForm : public QWidget
{
    Q_OBJECT

public:
    explicit GraphForm(QWidget* parent = nullptr);

    void setXAxisLabel(const QString& label);
    void setYAxisLabel(const QString& label);
    // The window becomes the series' parent.
    void addGraphData(GraphData* data);
    void setVariantTitle(const QStringList& names);

    const QList<GraphData*>& series() const { return graphData; }
    QCustomPlot* plot() const { return graph; }

    // The pen of the n-th curve of a plot (n from 1).
    static QColor curveColor(int n);

public slots:
    void DataChanged();
    void reactToChangedSelection(bool selected);
    void updateKeyRangeTexts(const QCPRange& newRange);
    void updateValueRangeTexts(const QCPRange& newRange);
    void updateLowerDisplayKeyRangeValue(double value);
    void updateUpperDisplayKeyRangeValue(double value);
    void updateLowerDisplayValueRangeValue(double value);
    void updateUpperDisplayValueRangeValue(double value);

private:
    void setupUi();
    void setUpperBoundOfAll(double upper);
    void fitValueAxis();
    QCPGraph* curveOf(const GraphData* data) const;

    QList<GraphData*> graphData;
    QLabel* selectedVariantLabel = nullptr;
    QDoubleSpinBox* keyLowerBound = nullptr;
    QDoubleSpinBox* keyUpperBound = nullptr;
    QDoubleSpinBox* valueLowerBound = nullptr;
    QDoubleSpinBox* valueUpperBound = nullptr;
    QCustomPlot* graph = nullptr;
};
