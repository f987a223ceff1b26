#pragma once

#include <QTableWidgetItem>

// A "Hand" cell: sorts classes and combinations by rank, then suit (ascending: 22 first, AKo before AKs).
class EquityTableHandColumn : public QTableWidgetItem
{
public:
    explicit EquityTableHandColumn(const QString& text);
    ~EquityTableHandColumn() override;

    bool operator<(const QTableWidgetItem& other) const override;
};

// A percentage cell ("45.23 %"): sorts by its number.
class EquityTableNumberColumn : public QTableWidgetItem
{
public:
    explicit EquityTableNumberColumn(const QString& text);
    ~EquityTableNumberColumn() override;

    bool operator<(const QTableWidgetItem& other) const override;
    // The cell's number, as the export writes it.
    float value() const;
};
