#pragma once
// The whole window scales with the desktop, as Qt 6 does by default: every size given in pixels is a device-independent
// pixel, so the hand grid, the icons and the rows grow at 150 % and 200 % as the texts do. Pass-through rounding keeps
// 125 % and 150 % as they are instead of rounding them to 100 % or 200 %.

// Before the application object is made: Qt reads these attributes once, when it makes it.
void scaleWithDesktop();
