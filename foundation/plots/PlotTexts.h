#pragma once
// A plot's painted texts stay inside it and off its data: the legend in a row of its own above the axis rectangle,
// never over a curve or a bar, and each axis title in a font no larger than the axis it stands along has room for,
// on two lines where one is too long even in a small font.

class QCustomPlot;

// Moves the plot's legend above its axis rectangle, entries side by side, and fits the axis titles at every layout.
void keepPlotTextsInside(QCustomPlot& plot);

// The least height at which the plot's vertical axis titles stand whole in the plot's font, on two lines where that
// is shorter, beside rows for the legend, the horizontal axis's numbers and its title: a page holding the plot
// scrolls rather than squeeze it, and on a low screen the plot keeps to what the page shows.
int leastHeightForTitles(const QCustomPlot& plot);

// The least height of a chart a player reads: never below its titles' (leastHeightForTitles) nor thirteen lines of
// its font, and with `ticks` numbers on its vertical axis a line apart, so none is printed over another.
int leastChartHeight(const QCustomPlot& plot, int ticks = 0);
