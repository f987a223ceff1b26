#pragma once
// What the equity table hands on: its rows as a semicolon-separated file, and its filtered hands as range text.

#include "tallyforge/Tallyforge.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

// One table row as exported: the hand and the figures of its "Wins", "Splits", "Losses" and "Equity" cells, in
// percent.
struct EquityTableExportRow
{
    QString hand;
    float wins = 0;
    float splits = 0;
    float losses = 0;
    float equity = 0;
};

// The header line, then one line per row in the given order, each ended by a line feed:
// "AKs;45.23%;2.10%;52.67%;46.28%;53.72%". The equities are player 1's as the table shows it and the rest of 100 %
// for player 2: summing rounded cells would round twice and could miss the table's figure by a hundredth.
QByteArray equityTableCsv(const std::vector<EquityTableExportRow>& rows);

// The hands of the records as sorted, compressed range text (all four suited AK combinations give AKs); empty when
// there are none.
std::string rangeTextOfRecords(const WinEvaluationsByHand& records);
