#pragma once

class QTabWidget;

// Keeps the tab bar scrolled to its first tab while the window opens and settles. The form makes the last tab
// current, and a bar too narrow for every tab would open scrolled to it, its first tabs cut off at the left edge.
// Ends at the first switch of tab.
void keepFirstTabInSight(QTabWidget& tabs);
