#pragma once

namespace platform {

// Whether a compositing manager runs on the X display the program shows on (it owns the screen's _NET_WM_CM_S<n>
// selection): only then do the transparent pixels of a window show what lies behind it. False where no X display can
// be reached or the program was built without XCB.
bool x11CompositingManagerRunning() noexcept;

} // namespace platform
