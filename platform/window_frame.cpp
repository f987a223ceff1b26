/*
 * Measures a window's frame by climbing the X window tree from the window to its ancestor just
 * below the root, then comparing the two rectangles in root coordinates. Each request waits for
 * its reply before the next is sent. Without VQ_HAVE_XCB the function just returns false.
 */
#include "platform/window_frame.h"

#ifdef VQ_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace platform {

#ifdef VQ_HAVE_XCB
namespace {

// XCB hands out replies allocated with malloc, which the caller must free.
template <typename Answer> using Reply = std::unique_ptr<Answer, decltype(&std::free)>;

// One connection of our own for the program's life.
xcb_connection_t* display()
{
    // xcb_connect returns an object even when it fails, so the error state is asked for, not null.
    // It is asked on every call, so a connection that breaks later also gives null; no new one is
    // tried.
    static const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                         &xcb_disconnect);
    return xcb_connection_has_error(connection.get()) ? nullptr : connection.get();
}

} // namespace

bool x11FrameMargins(unsigned long window, FrameMargins& margins) noexcept
{
    xcb_connection_t* const connection = display();
    if (!connection || window == 0)
        return false;
    const auto client = static_cast<xcb_window_t>(window);
    xcb_window_t frame = client;
    xcb_window_t root = XCB_NONE;
    for (;;) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr), &std::free);
        if (!tree)
            return false;
        root = tree->root;
        if (tree->parent == tree->root || tree->parent == XCB_NONE)
            break;
        frame = tree->parent;
    }
    // The window sits directly below the root: nothing has been put around it.
    if (frame == client)
        return false;
    const Reply<xcb_get_geometry_reply_t> outer(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr), &std::free);
    const Reply<xcb_get_geometry_reply_t> inner(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr), &std::free);
    // The window's own geometry is relative to its parent, so its corner is translated to the
    // root, where the frame's position is also measured.
    const Reply<xcb_translate_coordinates_reply_t> corner(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, client, root, 0, 0), nullptr),
        &std::free);
    if (!outer || !inner || !corner)
        return false;
    // X leaves the border out of the width. A frame at x 100, 810 wide with border 1, takes 812; a
    // window 800 wide with its corner at 106 then has 6 left and 812 - 6 - 800 = 6 right.
    const int frameWidth = outer->width + 2 * outer->border_width;
    const int frameHeight = outer->height + 2 * outer->border_width;
    margins.left = corner->dst_x - outer->x;
    margins.top = corner->dst_y - outer->y;
    margins.right = frameWidth - margins.left - inner->width;
    margins.bottom = frameHeight - margins.top - inner->height;
    // The replies are from different moments, so a window moved or resized meanwhile can give a
    // negative margin. `margins` is already overwritten when this returns false.
    return margins.left >= 0 && margins.top >= 0 && margins.right >= 0 && margins.bottom >= 0;
}
#else
bool x11FrameMargins(unsigned long, FrameMargins&) noexcept
{
    return false;
}
#endif

} // namespace platform
