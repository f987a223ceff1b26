#pragma once
// Return in a dialog does what its default button (OK) says, once: a command button clicked before does not take
// the key over, as push buttons in dialogs otherwise do once they have the focus.

class QDialog;

// Makes every push button of the dialog outside its button boxes one that Return never presses.
void keepReturnForTheDefaultButton(QDialog& dialog);
