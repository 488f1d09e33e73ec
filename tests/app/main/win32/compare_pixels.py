#!/usr/bin/python3
"""Compares two pictures of the same window's client area, pixel by pixel:
    compare_pixels.py LINUX.png WINDOWS.png BOXES RULES
BOXES lists the window's controls ("role | name | LEFT TOP RIGHT BOTTOM",
right and bottom excluded, as screen_reader_check.py boxes prints them);
RULES has one rule a line, "exclude|near N|pixels N | role | name": the
control's pixels are not compared, may differ by up to N in each colour
channel, or up to N of them may differ (none counts while more do).
Prints how many pixels differ in all ("differing N"), how many of them lie
in each control (the smallest box holding the pixel; "window" for none),
and how many differ once the rules apply ("left N"). Needs Debian's
python3-pil (run by /usr/bin/python3).
"""
import sys

from PIL import Image


def read_boxes(name):
    boxes = []
    for line in open(name, encoding="utf-8"):
        parts = [p.strip() for p in line.rstrip("\n").split(" | ")]
        if len(parts) != 3:
            continue
        left, top, right, bottom = (int(v) for v in parts[2].split())
        boxes.append((parts[0] + " | " + parts[1], (left, top, right, bottom)))
    return boxes


def read_rules(name, boxes):
    rules = []
    for line in open(name, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line:
            continue
        kind, role, control = [p.strip() for p in line.split(" | ", 2)]
        found = [box for label, box in boxes if label == role + " | " + control]
        if not found:
            raise SystemExit("no control %r | %r for a rule" % (role, control))
        kind, _, number = kind.partition(" ")
        rules.append((found[0], kind, int(number) if number else 0))
    return rules


def inside(box, x, y):
    return box[0] <= x < box[2] and box[1] <= y < box[3]


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    linux = Image.open(argv[1]).convert("RGB")
    windows = Image.open(argv[2]).convert("RGB")
    if linux.size != windows.size:
        print("sizes differ: %dx%d on Linux, %dx%d on Windows" % (linux.size + windows.size))
        return 1
    boxes = read_boxes(argv[3])
    rules = read_rules(argv[4], boxes)
    # The smallest box first, so a pixel counts for the innermost control.
    by_area = sorted(boxes, key=lambda b: (b[1][2] - b[1][0]) * (b[1][3] - b[1][1]))
    width, height = linux.size
    a, b = linux.load(), windows.load()
    differing, left = 0, 0
    per_control = {}
    # The pixels that a "pixels N" rule may allow, per rule.
    counted = [0] * len(rules)
    for y in range(height):
        for x in range(width):
            p, q = a[x, y], b[x, y]
            if p == q:
                continue
            differing += 1
            owner = next((label for label, box in by_area if inside(box, x, y)), "window")
            per_control[owner] = per_control.get(owner, 0) + 1
            allowed = False
            for i, (box, kind, number) in enumerate(rules):
                if not inside(box, x, y):
                    continue
                if kind == "exclude" or (
                        kind == "near" and max(abs(u - v) for u, v in zip(p, q)) <= number):
                    allowed = True
                    break
                if kind == "pixels":
                    counted[i] += 1
                    allowed = True
                    break
            if not allowed:
                left += 1
    for i, (_, kind, number) in enumerate(rules):
        if kind == "pixels" and counted[i] > number:
            left += counted[i]
    print("differing %d" % differing)
    for label, count in sorted(per_control.items()):
        print("  %s: %d" % (label, count))
    print("left %d" % left)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
