#!/usr/bin/python3
"""Starts Debian's orca screen reader for a test, as its own orca command does,
with two differences: key echo is off (typed keys would drown what the
program says; orca's own default is on, which ORCA_KEY_ECHO=on in the
environment keeps), and there is no check for another orca of the same user (a
test's orca lives on a display and a D-Bus session of its own, so another
test or a person's orca on the same machine must neither stop it nor be
stopped by it; for the same reason this process keeps its own name).

    orca_launch.py PREFS_DIR [DEBUG_FILE]

PREFS_DIR holds orca's settings (made on the first start, with the defaults);
DEBUG_FILE, when given, receives orca's debug log (line by line, so that
it is whole when orca is killed). SIGUSR1 prints where each of orca's
threads stands to standard error (what a hung orca waits for). Needs Debian's python3
(/usr/bin/python3) with orca installed, DISPLAY, and a D-Bus session whose
accessibility bus can be started.
"""
import faulthandler
import os
import signal
import sys


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    from orca import debug
    if len(argv) == 3:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(argv[2], "w", buffering=1)
    faulthandler.register(signal.SIGUSR1, all_threads=True)

    import gi
    gi.require_version("Gdk", "3.0")
    from gi.repository import Gdk
    if Gdk.Display.get_default() is None:
        print("orca_launch: no display", file=sys.stderr)
        return 1

    from orca import orca
    manager = orca.getSettingsManager()
    if not manager:
        print("orca_launch: orca has no settings manager", file=sys.stderr)
        return 1
    # The setting that orca's own "--disable key-echo" sets.
    if os.environ.get("ORCA_KEY_ECHO") == "on":
        manager.activate(argv[1])
    else:
        manager.activate(argv[1], {"enableKeyEcho": False})
    sys.path.insert(0, manager.getPrefsDir())
    # Python runs a signal's handler only when it next runs Python code, and
    # orca waits in GLib's main loop, in C, for the next event: on a quiet
    # desktop that may never come, and SIGTERM would never reach orca's own
    # handler (its goodbye). A tick of Python five times a second lets it.
    from gi.repository import GLib
    GLib.timeout_add(200, lambda: True)
    return orca.main()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
