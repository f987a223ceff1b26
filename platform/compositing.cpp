/*
 * Asks the X server whether anyone owns the selection by which a compositing manager announces
 * itself. The connection is opened at the first question and kept for later ones, while the atom
 * and its owner are looked up anew each time, so a manager started or ended meanwhile is noticed.
 * Any failure on the way counts as no.
 */
#include "platform/compositing.h"

#ifdef VQ_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#endif

namespace platform {

#ifdef VQ_HAVE_XCB
namespace {

// One connection of our own for the program's life; the question is asked at every popup's show.
struct Display
{
    Display() : connection(xcb_connect(nullptr, &screen)) {}
    // xcb_connect returns an object even when it fails, so this is due in either case. Copying is
    // barred because two copies would disconnect twice.
    ~Display() { xcb_disconnect(connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_connection_t* connection;
    int screen = 0;
};

} // namespace

bool x11CompositingManagerRunning() noexcept
{
    static Display display;
    if (xcb_connection_has_error(display.connection))
        return false;
    // For screen 0 this gives "_NET_WM_CM_S0".
    const std::string name = "_NET_WM_CM_S" + std::to_string(display.screen);
    // XCB replies are allocated with malloc and belong to the caller, hence std::free as the
    // deleter.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            display.connection,
            xcb_intern_atom(display.connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    if (!atom)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(display.connection, xcb_get_selection_owner(display.connection, atom->atom),
                                      nullptr),
        &std::free);
    return owner && owner->owner != XCB_NONE;
}
#else
bool x11CompositingManagerRunning() noexcept
{
    return false;
}
#endif

} // namespace platform
