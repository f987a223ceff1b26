#pragma once
// The program's look is its own on every desktop: its own style as well as its own palette. A desktop style (Kvantum,
// Breeze, one chosen in qt5ct or by QT_STYLE_OVERRIDE) may take its text and background colours from its own theme
// rather than from the palette, and put light texts on the program's light backgrounds; Fusion paints with the
// palette's colours only.

class QApplication;

// Sets the program's style and then its palette (applyProgramPalette), in place of the desktop's: at start, before the
// first window.
void applyProgramLook(QApplication& application);
