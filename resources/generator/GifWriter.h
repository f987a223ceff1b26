#pragma once

#include <QImage>
#include <QString>

#include <vector>

// Writes frames of equal size as a looping GIF animation. GIF has one bit of transparency: pixels less than half
// opaque become transparent, the others are laid over white, which suits the light views the animation runs in.
// Returns an error text, empty on success.
QString writeGifAnimation(const QString& path, const std::vector<QImage>& frames, int frameDelay);
