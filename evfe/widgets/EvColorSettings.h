#pragma once

#include "common/SettingsFile.h"

#include <QColor>
#include <QStringList>

#include <array>

class QSettings;

// The EV colour bands as stored: up to six borders (a border that is not finite ends the list) and seven colours.
struct EvColorSettings
{
    static constexpr int borderCount = 6;
    static constexpr int colorCount = 7;

    bool colorCoding = true;
    std::array<float, borderCount> borders{{-20.0f, -10.0f, -5.0f, -1.0f, 1.0f, 5.0f}};
    std::array<QColor, colorCount> colors{{QColor(128, 0, 0), QColor(255, 0, 0), QColor(255, 128, 0),
                                           QColor(255, 255, 255), QColor(192, 255, 0), QColor(0, 255, 0),
                                           QColor(0, 192, 0)}};

    // A stored value that does not read as what it holds (a colour that is no valid colour, a border that is no
    // number) keeps the default above and is told of: never used.
    bool unreadable = false;

    // With coding off only "colorCoding" is read, unless the bands are asked for always.
    enum class Bands { WhenCodingOn, Always };

    // Missing keys keep the defaults above.
    static EvColorSettings read(QSettings& settings, Bands bands = Bands::WhenCodingOn);
    static EvColorSettings read();

    // "border1" to "border6".
    static QStringList borderKeys();
    // Whether the borders as stored (missing ones at their defaults) ascend strictly up to the first one out of use.
    static bool bordersAscend(const SettingsValueTexts& stored);
};
