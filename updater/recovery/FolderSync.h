#pragma once

#include <string>

// The folder's own entries (a new name, a removed one) reach the disk; false when they may not have.
bool syncFolder(const std::string& folder);
