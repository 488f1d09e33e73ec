#!/usr/bin/python3
"""Reads the running ravola program as a screen reader does, through AT-SPI.

    screen_reader_check.py tree            the main window's controls, one line
                                           each: role | name | description | states
    screen_reader_check.py wait-name ROLE NAME
                                           waits until a control of the role has
                                           the name; prints the names it found
    screen_reader_check.py wait-focus ROLE_AND_NAME
                                           waits until the focused control is
                                           "role | name"; prints the last found
    screen_reader_check.py checked         the checked radio buttons' names
    screen_reader_check.py watch-status TEXT SENTENCE
                                           prints "ready", then "announced" once
                                           the program tells that the status
                                           bar's name became TEXT (or "silent"),
                                           and "notified" once a notification
                                           named SENTENCE has been shown (or
                                           "not notified")
    screen_reader_check.py dialog TITLE    waits for the dialog; prints its
                                           controls as tree does
    screen_reader_check.py boxes TITLE     waits for the window (the main
                                           window once complete, or a dialog);
                                           prints "client WIDTH HEIGHT", then
                                           one line per control and per part of
                                           a spin button: role | name | LEFT TOP
                                           RIGHT BOTTOM, relative to the window

Every wait polls for up to 60 seconds: the machine may be slow. Needs Debian's
python3-pyatspi (run by /usr/bin/python3) and the accessibility bus enabled.
"""
import os
import sys

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from atspi_tree import PROGRAM_NAME, WAIT, application, poll, run, walk  # noqa: E402

STATES = ["focusable", "focused", "checked", "editable", "read only"]


def describe(acc, names=STATES):
    states = acc.getState()
    shown = [s for s in names if states.contains(getattr(pyatspi, "STATE_" + s.upper().replace(" ", "_")))]
    return "%s | %s | %s | %s" % (acc.getRoleName(), acc.name, acc.description, ",".join(shown))


def window(app, role, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.getRoleName() == role and w.name == title:
            return w
    return None


def main_window(app):
    w = window(app, "frame", PROGRAM_NAME)
    # Complete once all fourteen controls are there.
    return w if w is not None and w.childCount == 14 else None


def print_controls(w):
    """The window and its controls; a spin button with its parts. The parts of
    Qt's own text widgets (viewport, hidden scroll bars) are left out."""
    print(describe(w))
    for i in range(w.childCount):
        control = w.getChildAtIndex(i)
        print("  " + describe(control))
        if control.getRoleName() == "spin button":
            for j in range(control.childCount):
                print("    " + describe(control.getChildAtIndex(j)))
        if control.getRoleName() == "status bar":
            # Its notification, shown when it has something to say.
            for j in range(control.childCount):
                print("    " + describe(control.getChildAtIndex(j), STATES + ["showing"]))


def cmd_tree():
    w = poll(main_window)
    if w is None:
        print("no main window")
        return 1
    print_controls(w)
    return 0


def cmd_wait_name(role, name):
    def find(app):
        names = [a.name for a in walk(app) if a.getRoleName() == role]
        return names if name in names else None
    found = poll(find)
    if found is None:
        app = application()
        found = [a.name for a in walk(app) if a.getRoleName() == role] if app else []
    print("\n".join(found))
    return 0


def cmd_wait_focus(expected):
    def find(app):
        focused = [a for a in walk(app) if a.getState().contains(pyatspi.STATE_FOCUSED)]
        now = "%s | %s" % (focused[0].getRoleName(), focused[0].name) if focused else "nothing focused"
        last[0] = now
        return now if now == expected else None
    last = ["nothing focused"]
    poll(find)
    print(last[0])
    return 0


def cmd_checked():
    w = poll(main_window)
    if w is None:
        return 1
    for acc in walk(w):
        if acc.getRoleName() == "radio button" and acc.getState().contains(pyatspi.STATE_CHECKED):
            print(acc.name)
    return 0


def cmd_watch_status(text, sentence):
    result = {"status": "silent", "notification": "not notified"}

    def on_event(event):
        source = event.source
        if source is None:
            return
        role = source.getRoleName()
        if role == "status bar" and source.name == text:
            result["status"] = "announced"
        elif (role == "notification" and event.type.startswith("object:state-changed:showing")
              and event.detail1 == 1 and source.name == sentence):
            result["notification"] = "notified"
        if result["status"] == "announced" and result["notification"] == "notified":
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(
        on_event, "object:property-change:accessible-name", "object:text-changed",
        "object:state-changed:showing")
    GLib.timeout_add(int(WAIT * 1000), pyatspi.Registry.stop)
    print("ready", flush=True)
    pyatspi.Registry.start()
    print(result["status"], flush=True)
    print(result["notification"], flush=True)
    return 0


def cmd_dialog(title):
    w = poll(lambda app: window(app, "dialog", title))
    if w is None:
        print("no dialog %r" % title)
        return 1
    print_controls(w)
    return 0


def cmd_boxes(title):
    def find(app):
        w = main_window(app) if title == PROGRAM_NAME else window(app, "dialog", title)
        return w
    w = poll(find)
    if w is None:
        print("no window %r" % title)
        return 1
    # On the screen, less the window's corner: Qt's window-relative extents
    # are shifted (the window's position is taken off the size as well).
    left, top, width, height = w.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print("client %d %d" % (width, height))

    def show(acc):
        x, y, width, height = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = x - left, y - top
        print("%s | %s | %d %d %d %d" % (acc.getRoleName(), acc.name, x, y, x + width, y + height))

    for i in range(w.childCount):
        control = w.getChildAtIndex(i)
        show(control)
        if control.getRoleName() == "spin button":
            for j in range(control.childCount):
                show(control.getChildAtIndex(j))
    return 0


def main(argv):
    commands = {
        "tree": (cmd_tree, 0),
        "wait-name": (cmd_wait_name, 2),
        "wait-focus": (cmd_wait_focus, 1),
        "checked": (cmd_checked, 0),
        "watch-status": (cmd_watch_status, 2),
        "dialog": (cmd_dialog, 1),
        "boxes": (cmd_boxes, 1),
    }
    return run(commands, argv, __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
