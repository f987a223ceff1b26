#pragma once

// The program version, single precision: compared with the update server's, stored as the release-notes version,
// handed to crash reports and written into saved files.
constexpr float programVersion = 1.20205f;
