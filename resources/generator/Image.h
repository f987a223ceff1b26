#pragma once

#include <QPainter>

#include <functional>
#include <vector>

// One drawn resource: a still image (PNG) or an animation (GIF). The painter of a frame starts on a transparent
// canvas of the image's size, with antialiasing on.
struct DrawnImage
{
    const char* name;
    int width;
    int height;
    int frames;     // 1 for a still image
    int frameDelay; // hundredths of a second between frames of an animation
    std::function<void(QPainter&, int frame)> draw;
};

std::vector<DrawnImage>& drawnImages();
bool registerImage(DrawnImage image);

#define VQ_DRAW_CONCAT_(a, b) a##b
#define VQ_DRAW_CONCAT(a, b) VQ_DRAW_CONCAT_(a, b)

// VQ_IMAGE("name.png", width, height) { painter code using `p` }
#define VQ_IMAGE(name, width, height) VQ_DRAW_ENTRY_(VQ_DRAW_CONCAT(drawImage_, __LINE__), name, width, height, 1, 0)

// VQ_ANIMATION("name.gif", width, height, frames, delay) { painter code using `p` and `frame` }
#define VQ_ANIMATION(name, width, height, frames, delay)                                                               \
    VQ_DRAW_ENTRY_(VQ_DRAW_CONCAT(drawImage_, __LINE__), name, width, height, frames, delay)

#define VQ_DRAW_ENTRY_(function, name, width, height, frames, delay)                                                   \
    static void function(QPainter& p, int frame);                                                                      \
    static const bool VQ_DRAW_CONCAT(function, _registered) =                                                          \
        registerImage(DrawnImage{name, width, height, frames, delay, &function});                                      \
    static void function([[maybe_unused]] QPainter& p, [[maybe_unused]] int frame)
