#!/usr/bin/python3
"""Plays a game in the running window through the accessibility bus, as
assistive technology does: writes the count (5 unless given) into the count
box, presses Enter, then Count until the report, waiting after each press
for the survivors list to change. Checks the window's size, each list
against a circle counted out here, and the report of the last two (2 and 4
of 5, 16 and 31 of 41). Prints one line per check; the exit status is the
number of failed checks. Usage: play_by_accessibility.py PROGRAM_NAME [COUNT]"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

failures = 0


def check(what, held):
    global failures
    print(("ok: " if held else "FAIL: ") + what, flush=True)
    failures += 0 if held else 1


def wait_for(predicate, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = predicate()
        except gi.repository.GLib.Error:
            found = None
        if found:
            return found
        time.sleep(0.05)
    return None


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        child = desktop.get_child_at_index(i)
        if child is not None and child.get_name() == name:
            return child
    return None


def find(node, role, name=None):
    """The first object below node with the role (and name, if given)."""
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        if child.get_role() == role and (name is None or child.get_name() == name):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def rows(survivors):
    """The list's rows, or None while it is changing under the reader."""
    names = []
    for i in range(survivors.get_child_count()):
        row = survivors.get_child_at_index(i)
        if row is None:
            return None
        names.append(row.get_name())
    return names


def text(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def counted_out(total):
    """The survivors after each elimination, every third one dropping out."""
    circle, position, rounds = list(range(1, total + 1)), 0, []
    while len(circle) > 2:
        position = (position + 2) % len(circle)
        circle.pop(position)
        rounds.append([str(n) for n in circle])
    return rounds


def press(button, survivors, before):
    Atspi.Action.do_action(button, 0)
    wait_for(lambda: rows(survivors) not in (None, before))


app = wait_for(lambda: application(sys.argv[1]), 20)
if app is None:
    sys.exit("the program is not on the accessibility bus")
frame = wait_for(lambda: find(app, Atspi.Role.FRAME) or find(app, Atspi.Role.WINDOW))
check("the window is on the bus", frame is not None)
if frame is None:
    sys.exit(1)
size = Atspi.Component.get_size(frame)
check(f"the window is 461 x 345 (got {size.x} x {size.y})", (size.x, size.y) == (461, 345))

enter = find(frame, Atspi.Role.PUSH_BUTTON, "Въведи")
count = find(frame, Atspi.Role.PUSH_BUTTON, "Броилка")
clear = find(frame, Atspi.Role.PUSH_BUTTON, "Чисти")
survivors = find(frame, Atspi.Role.LIST, "Номер")
count_box = find(frame, Atspi.Role.TEXT, "Брой участници в кръга:")
description = find(frame, Atspi.Role.TEXT, "Броене в кръг - задача на Йосиф Флавий")
for name, node in [("Enter", enter), ("Count", count), ("Clear", clear), ("survivors list", survivors),
                   ("count box", count_box), ("description box", description)]:
    check(f"{name} is found by its role and name", node is not None)
if failures:
    sys.exit(failures)

check("at start the list holds 1 to 41", rows(survivors) == [str(n) for n in range(1, 42)])
press(clear, survivors, rows(survivors))
check("Clear empties the list", rows(survivors) == [])
total = int(sys.argv[2]) if len(sys.argv) > 2 else 5
Atspi.EditableText.set_text_contents(count_box, str(total))
check(f"the count box takes {total}", wait_for(lambda: text(count_box) == str(total)) is not None)
press(enter, survivors, [])
check(f"Enter numbers 1 to {total}", rows(survivors) == [str(n) for n in range(1, total + 1)])
rounds = counted_out(total)
for expected in rounds:
    press(count, survivors, rows(survivors))
    check(f"Count leaves {' '.join(expected)}", rows(survivors) == expected)
last = rounds[-1]
Atspi.Action.do_action(count, 0)
report = wait_for(lambda: text(description) if last[-1] in text(description) else None)
check(f"the last Count reports {' and '.join(last)} (got {report!r})",
      report is not None and report.split()[-2:] == last)
sys.exit(failures)
