#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <cstdint>

class LineAction;
class LineVariant;

// The series behind one curve of an EV plot: one input of a variant (the pot, a stack or an action's size) sampled
// from `from` to `to`, and one EV recomputed for each value. The sampling happens on the variant itself, which is
// put back exactly as it was afterwards.
class GraphData : public QObject
{
    Q_OBJECT

public:
    // Inputs: 0 pot, 1 and 2 Player1's and Player2's stack, 3 + i size of action i.
    // Outputs: 2i and 2i + 1 EV_P1 and EV_P2 of action i, 10 and 11 the variant's.
    static constexpr std::int32_t firstSizeInput = 3;
    static constexpr std::int32_t variantEvP1Output = 10;
    // More points than a window is wide only cost time: the step widens beyond this.
    static constexpr int maximumPoints = 2001;

    GraphData(LineVariant& variant, std::int32_t input, std::int32_t output, float from, float to, float step,
              QObject* parent = nullptr);

    void computeSeries();
    void setUpperBound(float to);

    const QString& name() const { return seriesName; }
    const QVector<double>& keys() const { return seriesKeys; }
    const QVector<double>& values() const { return seriesValues; }
    const LineVariant& variant() const { return lineVariant; }

    // The sampled input values: `from`, `from` + step, ..., and `to` itself; none when `to` < `from`.
    static QVector<double> sampleKeys(double from, double to, double step);

signals:
    void DataChanged();

public slots:
    void EquityChanged(const LineVariant& variant);
    void Player1sEffectiveStackSizeChanged(const LineVariant& variant);
    void Player2sEffectiveStackSizeChanged(const LineVariant& variant);
    void DeadmoneyChanged(const LineVariant& variant);
    void LineSizeChanged(const LineVariant& variant, const LineAction& action);

private:
    void writeInput(float value);
    float readOutput() const;
    void recomputeAndNotify();

    LineVariant& lineVariant;
    std::int32_t input;
    std::int32_t output;
    float from;
    float to;
    float step;
    QString seriesName;
    QVector<double> seriesKeys;
    QVector<double> seriesValues;
};
