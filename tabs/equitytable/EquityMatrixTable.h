#pragma once

#include "tabs/equitytable/model/HandClassAggregation.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPixmap>

class QPainter;

// The 13 x 13 grid of hand classes, each class with a result coloured by its equity and showing it in whole
// percent; the others blank in light grey. Names and figures are black or white, on a slight shade where the
// gradient needs one to read (see GradientText). A label showing an image it paints itself; no interaction. Its
// cells are as large as its fonts need for the widest class name and figure (whose font is never smaller than the
// application font less a fifth); the names it paints and their room are its
// properties "paintedTexts" and "paintedTextRoom", for the check that texts fit.
class EquityMatrixTable : public QLabel
{
    Q_OBJECT

public:
    explicit EquityMatrixTable(QWidget* parent = nullptr);
    ~EquityMatrixTable() override;

    // Paints what the label shows onto any painter: the check of text contrast sees the texts through it.
    Q_INVOKABLE void paintPixmap(QPainter* painter);

public slots:
    // Blanks every cell, then paints the given classes.
    void SetRange(DisplayedHands hands);

private:
    void paintBlankCells(QPainter& painter);
    // The image of blank cells, in the device pixels of the widget's screen.
    void paintBlankImage();
    void paintHand(QPainter& painter, const DisplayedHand& hand);

    QPixmap image;
    QPixmap blankImage; // every cell blank, painted once
    QLinearGradient background;
    QFont smallFont;
    int cell = 0;
    int nameRoom = 0; // the height of the strip above the figure
    DisplayedHands hands;
};
