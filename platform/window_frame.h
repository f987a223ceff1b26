#pragma once

namespace platform {

// The room a window manager's frame takes around a top-level X window, in the X server's pixels.
struct FrameMargins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The frame around the X window `window` as the X server has it now (the window's outermost ancestor below the
// root): Qt reads it only at certain moments and may keep a stale or empty one for a while. False where the window
// has no frame (no window manager, or not framed yet), no X display can be reached, or the program was built
// without XCB.
bool x11FrameMargins(unsigned long window, FrameMargins& margins) noexcept;

} // namespace platform
