/*
 * Table cells that replace the plain text comparison of QTableWidgetItem with one on the meaning
 * of the text, so sorting a column orders hands by rank and percentages by size.
 */
#include "tabs/equitytable/EquityTableItems.h"

#include "tabs/equitytable/model/EquityTableOrdering.h"

EquityTableHandColumn::EquityTableHandColumn(const QString& text) : QTableWidgetItem(text) {}

EquityTableHandColumn::~EquityTableHandColumn() = default;

bool EquityTableHandColumn::operator<(const QTableWidgetItem& other) const
{
    return handTextLess(text(), other.text());
}

EquityTableNumberColumn::EquityTableNumberColumn(const QString& text) : QTableWidgetItem(text) {}

EquityTableNumberColumn::~EquityTableNumberColumn() = default;

bool EquityTableNumberColumn::operator<(const QTableWidgetItem& other) const
{
    // Both numbers are parsed from the shown text at every comparison, so they can't drift from
    // what the cell displays.
    return value() < percentCellValue(other.text());
}

float EquityTableNumberColumn::value() const
{
    return percentCellValue(text());
}
