#pragma once

class QSettings;

// Writes the settings' pending changes to their file and says whether that worked. QSettings keeps a failed write
// (full disk, no rights, a folder where the file should be) in its status and nowhere else, so every writer whose
// data the user would miss asks through here.
bool syncSettings(QSettings& settings);
