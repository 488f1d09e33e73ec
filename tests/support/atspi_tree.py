"""Finding the running ravola program and its controls through AT-SPI, as a
screen reader does; shared by the AT-SPI check scripts, which run under
/usr/bin/python3 with Debian's python3-pyatspi.

    application()      the program's accessible application, its cache
                       cleared, or None while it is not on the bus
    walk(acc)          acc and everything below it, depth first
    refresh()          handles the events that are waiting, so that what
                       the program changed is seen
    poll(find, wait)   calls find(app) until it gives something other than
                       None, for up to wait seconds (WAIT unless told)
    run(commands, argv, usage)
                       runs the command that argv names: commands maps a
                       name to (function, number of arguments); a wrong
                       name or count prints usage and gives 2
    PROGRAM_NAME       the program's title, as its main window shows it
                       (program-name.txt at the top of the tree)
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "ravola"
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "program-name.txt"),
          encoding="utf-8") as name_file:
    PROGRAM_NAME = name_file.read().strip()
# Every wait polls this long: the machine may be slow.
WAIT = 60.0


def refresh():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and APP in (app.name or "").lower():
            app.clear_cache()
            return app
    return None


def walk(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def poll(find, wait=WAIT):
    deadline = time.monotonic() + wait
    while True:
        refresh()
        try:
            app = application()
            found = find(app) if app is not None else None
        except Exception:  # the tree may change under us
            found = None
        if found is not None or time.monotonic() > deadline:
            return found
        time.sleep(0.2)


def run(commands, argv, usage):
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        print(usage, file=sys.stderr)
        return 2
    command, _ = commands[argv[1]]
    return command(*argv[2:])
