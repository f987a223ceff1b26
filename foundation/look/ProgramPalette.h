#pragma once
// The program keeps its light look on every desktop: the style sheet paints light backgrounds, so the texts the
// palette colours must be dark, whatever palette the desktop hands over (a dark one, or one whose texts cannot be
// read at all).

#include <QPalette>

class QApplication;

// Light backgrounds and dark texts in every state, every pair of them at least the contrast text needs (disabled
// texts, greyed on purpose, excepted).
QPalette programPalette();

// Sets the program's palette on the application and its tool tips, in place of the desktop's (the palettes a desktop
// theme gives single classes, menus or labels, included), and sets it again whenever the desktop hands over another
// one while the program runs.
void applyProgramPalette(QApplication& application);
