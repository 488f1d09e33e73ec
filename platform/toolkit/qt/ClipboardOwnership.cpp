/*
 * Follows who owns the CLIPBOARD selection over a second X connection of its own, so the program
 * can tell whether it still holds the clipboard and since when. follow() opens that connection,
 * checks for XFixes, creates a hidden input-only window and asks the server to report owner
 * changes to it; the object then holds the connection and closes it when destroyed. The caller
 * waits on descriptor() and calls catchUp() to drain reports, each recorded by take().
 * ownedSince() asks the server for the current owner and accepts it only when it matches the last
 * report and lies in the id range of the program's own connection. lost() tells whether the
 * connection has failed.
 */
#include "ClipboardOwnership.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// A reply of xcb, freed when it goes out of scope.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A null reply gives an empty Reply, which tests false.
template <typename T> Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}

} // namespace

// Takes over the connection; the destructor disconnects it.
ClipboardOwnership::ClipboardOwnership(xcb_connection_t* connection, std::uint32_t clipboard,
                                       std::uint8_t firstEvent, std::uint32_t ownBase,
                                       std::uint32_t ownMask)
    : connection(connection), clipboard(clipboard), firstEvent(firstEvent), ownBase(ownBase),
      ownMask(ownMask) {}

ClipboardOwnership::~ClipboardOwnership() {
    xcb_disconnect(connection);
}

// Fixed English text for each problem, and "unknown" for a value outside them.
std::string_view ClipboardOwnership::reason(Problem problem) {
    switch (problem) {
    case Problem::NoDisplay:
        return "the program has no connection to the X server";
    case Problem::NoConnection:
        return "the X server did not accept a second connection, which follows who owns it";
    case Problem::NoXFixes:
        return "the X server does not tell who owns it (no XFixes)";
    case Problem::Refused:
        return "the X server refused to tell who owns it";
    case Problem::Lost:
        return "the X server closed the connection that followed who owns it";
    }
    return "unknown";
}

// `own` is the program's main connection, used only for its resource id base and mask. The second
// connection opens on the display named by the environment. xcb_connect always returns a
// connection object, so every failure path disconnects it.
ClipboardOwnership::Start ClipboardOwnership::follow(xcb_connection_t* own,
                                                     const std::string& program) {
    if (own == nullptr) {
        return {nullptr, Problem::NoDisplay};
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return {nullptr, Problem::NoConnection};
    }
    // XFixes' requests cannot even be sent to a server without it.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    // A missing extension may also come from a connection that closed, so the error state decides
    // which problem is reported.
    if (xfixes == nullptr || xfixes->present == 0) {
        const bool closed = xcb_connection_has_error(c) != 0;
        xcb_disconnect(c);
        return {nullptr, closed ? Problem::NoConnection : Problem::NoXFixes};
    }
    // XFixes requires the client to announce its version before any other request of the
    // extension.
    const auto version = reply(xcb_xfixes_query_version_reply(
        c, xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    const char name[] = "CLIPBOARD";
    const auto atom = reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // A closed connection would also leave the replies null, so it is checked first and reported
    // as NoConnection rather than Refused.
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return {nullptr, Problem::NoConnection}; // closed right after the start
    }
    if (!version || !atom || screens.rem == 0) {
        xcb_disconnect(c);
        return {nullptr, Problem::Refused};
    }
    // A window that never shows, only to receive the reports; named so that
    // a look at the server's windows tells what it is.
    const xcb_window_t window = xcb_generate_id(c);
    // A 1×1 input-only window on the first screen's root.
    xcb_create_window(c, 0, window, screens.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // For example, program "editor" gives the name "editor clipboard follower", set as an 8-bit
    // STRING.
    const std::string title = program + " clipboard follower";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(title.size()), title.data());
    // New owners, owner windows destroyed and owning clients closed all arrive as selection notify
    // events, which take() reads.
    const std::uint32_t changes = XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE;
    // Checked, so the server follows the owner before this returns.
    if (xcb_generic_error_t* error = xcb_request_check(
            c, xcb_xfixes_select_selection_input_checked(c, window, atom->atom, changes))) {
        std::free(error);
        xcb_disconnect(c);
        return {nullptr, Problem::Refused};
    }
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return {nullptr, Problem::NoConnection};
    }
    // Ids the program creates on its own connection share its base under its mask, and
    // ownedSince() compares the owner against these.
    const xcb_setup_t* ownSetup = xcb_get_setup(own);
    Start started;
    // The extension's event codes start at first_event, which take() needs to recognise its
    // reports.
    started.ownership.reset(new ClipboardOwnership(c, atom->atom, xfixes->first_event,
                                                   ownSetup->resource_id_base,
                                                   ownSetup->resource_id_mask));
    return started;
}

// For the caller to wait on before calling catchUp().
int ClipboardOwnership::descriptor() const {
    return xcb_get_file_descriptor(connection);
}

void ClipboardOwnership::take(const void* report) {
    const auto* event = static_cast<const xcb_generic_event_t*>(report);
    // The top bit marks an event sent by another client and is masked off. Every other event is
    // ignored.
    if ((event->response_type & 0x7F) == firstEvent + XCB_XFIXES_SELECTION_NOTIFY) {
        const auto* change = static_cast<const xcb_xfixes_selection_notify_event_t*>(report);
        // Only the most recent report is kept.
        lastOwner = change->owner;
        lastTime = change->selection_timestamp;
    }
}

// Does not block: reads what the socket holds and takes every waiting event.
void ClipboardOwnership::catchUp() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        take(event);
        std::free(event);
    }
}

bool ClipboardOwnership::lost() const {
    return xcb_connection_has_error(connection) != 0;
}

std::optional<std::uint32_t> ClipboardOwnership::ownedSince() {
    // The reply comes after every report of a change made before it.
    const auto owner = reply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, clipboard), nullptr));
    // Waiting for the reply has already queued the reports before it, so reading only the queue
    // suffices.
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection)) {
        take(event);
        std::free(event);
    }
    // A server owner that differs from the last report means a change not yet seen, and an owner
    // outside the program's id range belongs to another client; either way there is no time to
    // give. With base 0x04000000 and mask 0x001FFFFF, owner 0x04000012 is ours.
    if (!owner || owner->owner == XCB_NONE || owner->owner != lastOwner ||
        (owner->owner & ~ownMask) != ownBase) {
        return std::nullopt;
    }
    return lastTime;
}

// A null connection counts as no manager.
bool ClipboardOwnership::managerRuns(xcb_connection_t* connection) {
    if (connection == nullptr) {
        return false;
    }
    // Only if the atom exists: no manager ever ran when it does not.
    const char name[] = "CLIPBOARD_MANAGER";
    const auto atom = reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    if (!atom || atom->atom == XCB_NONE) {
        return false;
    }
    // A manager counts as running while the CLIPBOARD_MANAGER selection has any owner.
    const auto owner = reply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    return owner && owner->owner != XCB_NONE;
}
