#!/usr/bin/python3
"""Asks the running ravola program what a screen reader asks, through AT-SPI,
and prints one line per answer for dialogs_screen_reader_end_to_end.sh.

    dialogs_screen_reader_check.py word-at-end   the input line's word at its
                                                 end (the line holds "abc")
    dialogs_screen_reader_check.py press-twice   presses Szín1, then Szín2:
                                                 when each call returned and
                                                 how many choosers are open
    dialogs_screen_reader_check.py strip-limits  sets the strip's and the
                                                 palette's values far out of
                                                 range and reads them back
    dialogs_screen_reader_check.py press NAME    presses the button NAME of
                                                 any window
    dialogs_screen_reader_check.py help-lines    the help text's lines: do they
                                                 tile the text, one below the
                                                 other; what lies past its end

Needs Debian's python3-pyatspi (run by /usr/bin/python3). A call that the
program does not answer within 10 seconds fails (a hang).
"""
import os
import sys
import time

import pyatspi
from gi.repository import Atspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from atspi_tree import PROGRAM_NAME, application, poll, refresh, run, walk  # noqa: E402

MAIN = PROGRAM_NAME
CHOOSER = "Színválasztás"
HELP = "Súgó -- " + PROGRAM_NAME


def windows(app, title):
    return [app.getChildAtIndex(i) for i in range(app.childCount)
            if app.getChildAtIndex(i) is not None and app.getChildAtIndex(i).name == title]


def control(title, role, name):
    def find(app):
        for w in windows(app, title):
            for acc in walk(w):
                if acc.getRoleName() == role and acc.name == name:
                    return acc
        return None
    return poll(find)


def cmd_word_at_end():
    line = control(MAIN, "text", "Szöveg")
    if line is None:
        print("no input line")
        return 1
    text = line.queryText()
    try:
        print("word at end: %r %d %d" % tuple(text.getTextAtOffset(3, pyatspi.TEXT_BOUNDARY_WORD_START)))
        print("line at end: %r %d %d" % tuple(text.getTextAtOffset(3, pyatspi.TEXT_BOUNDARY_LINE_START)))
        print("char at end: %r %d %d" % tuple(text.getTextAtOffset(3, pyatspi.TEXT_BOUNDARY_CHAR)))
    except Exception as e:  # no answer in time: the program hangs
        print("no answer: %s" % e)
        return 1
    return 0


def press(title, name):
    button = control(title, "push button", name)
    if button is None:
        return "no button %s" % name
    try:
        button.queryAction().doAction(0)
    except Exception as e:
        return "no answer: %s" % e
    return "returned"


def cmd_press_twice():
    print("Szín1: " + press(MAIN, "Szín1"))
    opened = poll(lambda app: windows(app, CHOOSER) or None, 30)
    print("chooser open: %s" % ("yes" if opened else "no"))
    print("Szín2: " + press(MAIN, "Szín2"))
    time.sleep(2)  # a second chooser would be open by now
    refresh()
    app = application()
    print("choosers: %d" % (len(windows(app, CHOOSER)) if app else -1))
    return 0


def cmd_strip_limits():
    for name in ("Fehérség", "Színpaletta"):
        acc = control(CHOOSER, "spin button", name)
        if acc is None:
            print("no %s" % name)
            return 1
        value = acc.queryValue()
        for v in (2147483647, -2147483648):
            try:
                value.currentValue = v
                time.sleep(0.3)
                print("%s %d: %d of %d..%d" % (name, v, value.currentValue, value.minimumValue,
                                               value.maximumValue))
            except Exception as e:
                print("%s %d: no answer: %s" % (name, v, e))
    return 0


def cmd_press(name):
    def find(app):
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            for acc in walk(w):
                if acc.getRoleName() == "push button" and acc.name == name:
                    return acc
        return None
    button = poll(find)
    if button is None:
        print("no button %s" % name)
        return 1
    button.queryAction().doAction(0)
    print("returned")
    return 0


def cmd_help_lines():
    area = control(HELP, "text", "Súgó")
    if area is None:
        print("no help text")
        return 1
    text = area.queryText()
    length = text.characterCount
    offset, lines, last_y, problems = 0, 0, None, []
    while offset < length and lines < 200:
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        if start != offset or end <= start or end > length:
            problems.append("line at %d is %d..%d" % (offset, start, end))
            break
        x, y, w, h = text.getCharacterExtents(start, pyatspi.DESKTOP_COORDS)
        if last_y is not None and y <= last_y:
            problems.append("line %d at y %d, not below %d" % (lines, y, last_y))
        last_y = y
        offset = end
        lines += 1
    print("lines: %d, tiling the text: %s" % (lines, "yes" if offset == length else "no"))
    print("each below the one before: %s" % ("yes" if not problems else "; ".join(problems)))
    paragraphs = text.getText(0, -1).count("\n") + 1
    print("more lines than paragraphs: %s" % ("yes" if lines > paragraphs else "no"))
    print("extents at the end: %s" % (text.getCharacterExtents(length, pyatspi.DESKTOP_COORDS),))
    print("line past the end: %r %d %d" % tuple(text.getTextAtOffset(length + 1,
                                                                       pyatspi.TEXT_BOUNDARY_LINE_START)))
    return 0


def main(argv):
    commands = {
        "word-at-end": (cmd_word_at_end, 0),
        "press-twice": (cmd_press_twice, 0),
        "strip-limits": (cmd_strip_limits, 0),
        "press": (cmd_press, 1),
        "help-lines": (cmd_help_lines, 0),
    }
    # A call that the program does not answer within 10 s fails.
    Atspi.set_timeout(10000, 20000)
    return run(commands, argv, __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
