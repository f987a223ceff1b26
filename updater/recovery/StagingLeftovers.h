#pragma once

#include <string>

// An Updater killed while it wrote the archive's entries leaves their temporary files beside their targets. Removes
// every regular file below `folder` whose name is exactly a staging name (UpdateFiles.h); links are never followed
// and nothing else is touched.
void removeStagingLeftovers(const std::string& folder);

// Whether `name` (one component) is a staging name: the prefix and the six letters or digits the system chose.
bool isStagingName(const char* name);
