/*
 * Finds, over a raw xcb connection, the shown top-level windows with a given title and where their
 * frames' top-left corners lie. candidates supplies the windows to look at, property reads their
 * titles and frame widths, and atom turns property names into atoms. Each request waits for its
 * reply at once, and Reply frees it. A failed request only drops that window or that piece of
 * information.
 */
#include "X11TopLevels.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

// A reply of xcb, freed when it goes out of scope.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}

constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;

// only_if_exists is set, so a name the server has never interned gives XCB_ATOM_NONE instead of a
// new atom, and property then answers nothing.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto answer = reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return answer ? answer->atom : kNoAtom;
}

// A property's value as bytes, when it has the type asked for.
std::optional<std::string> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                    xcb_atom_t type) {
    if (name == kNoAtom || type == kNoAtom) {
        return std::nullopt;
    }
    // A title or a list of clients is far shorter than 64 KiB (16384 units
    // of four bytes).
    const auto answer = reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 16384), nullptr));
    // A missing property comes back with type NONE, and one of another type comes back without its
    // value, so both end here.
    if (!answer || answer->type != type) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(answer.get()));
    return std::string(bytes,
                       static_cast<std::size_t>(xcb_get_property_value_length(answer.get())));
}

// The windows to look at: the window manager's clients, else the root's
// children.
std::vector<xcb_window_t> candidates(xcb_connection_t* c, xcb_window_t root) {
    std::vector<xcb_window_t> windows;
    if (const auto list = property(c, root, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        // _NET_CLIENT_LIST is an array of 32-bit window ids: 12 bytes give three windows, and odd
        // trailing bytes are dropped.
        windows.resize(list->size() / sizeof(xcb_window_t));
        std::memcpy(windows.data(), list->data(), windows.size() * sizeof(xcb_window_t));
        return windows;
    }
    const auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        windows.assign(children, children + xcb_query_tree_children_length(tree.get()));
    }
    return windows;
}

} // namespace

std::vector<Point> X11TopLevels::titled(xcb_connection_t* c, std::string_view title) {
    std::vector<Point> corners;
    if (c == nullptr || xcb_connection_has_error(c) != 0) {
        return corners;
    }
    // Only the first screen's root is searched.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t frameExtents = atom(c, "_NET_FRAME_EXTENTS");
    for (const xcb_window_t window : candidates(c, root)) {
        const auto attributes = reply(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        // Unmapped windows, and mapped ones under an unmapped parent, are skipped.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
            continue;
        }
        std::optional<std::string> name = property(c, window, netName, utf8);
        if (!name) {
            name = property(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        }
        if (!name || *name != title) {
            continue;
        }
        // Translating the window's own origin into root coordinates gives its client area's corner
        // on the screen, inside any frame.
        const auto at = reply(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
        if (!at) {
            continue;
        }
        Point corner{at->dst_x, at->dst_y};
        // The frame's left and top widths, where the window manager says them.
        if (const auto extents = property(c, window, frameExtents, XCB_ATOM_CARDINAL);
            extents && extents->size() >= 4 * sizeof(std::uint32_t)) {
            // _NET_FRAME_EXTENTS holds the left, right, top and bottom widths. With the client at
            // (110, 130) and extents 10, 10, 30, 10, the frame's corner is (100, 100).
            std::uint32_t widths[4];
            std::memcpy(widths, extents->data(), sizeof widths);
            corner.x -= static_cast<int>(widths[0]);
            corner.y -= static_cast<int>(widths[2]);
        }
        corners.push_back(corner);
    }
    return corners;
}
