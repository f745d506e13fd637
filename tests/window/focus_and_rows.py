#!/usr/bin/python3
"""The window as assistive technology reads it over the accessibility bus
while real keys are pressed on the X display: which objects say they have
the focus after every Tab of two rounds, in the list and after a context
menu closed by Escape (one control, or the survivors list with its current
row, as GTK's lists have it); the list's size and each row's place as
attributes where Qt carries them (6.8 on); the list's Selection interface
where Qt has one (6.5 on) and what it selects; the empty list described as
empty. The expected focus follows the design's tab order, not the program.
Prints one line per check; the exit status is the number of failed checks.
Usage (on a display with the accessibility bus, see with_accessibility_bus.sh):
focus_and_rows.py PROGRAM"""
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# How long a loaded machine may take to start the program or to answer a key.
PATIENCE = 60
TITLE = "Броене в кръг - задача на Йосиф Флавий"
COUNT_BOX = "Брой участници в кръга:"
EMPTY = "празен"
failures = 0


def check(what, held, got=None):
    global failures
    print(("ok: " if held else "FAIL: ") + what + ("" if held or got is None else f" (got {got!r})"), flush=True)
    failures += 0 if held else 1


def wait_for(predicate, seconds=PATIENCE):
    """The predicate's last answer, once true or when the time is up."""
    end = time.monotonic() + seconds
    while True:
        try:
            found = predicate()
        except GLib.Error:
            found = None
        if found or time.monotonic() > end:
            return found
        time.sleep(0.05)


def descendants(node):
    """Every object below node, a list's rows included."""
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


# Roles by the names of Debian 12's libatspi (13's calls a push button "button").
ROLES = {"text": Atspi.Role.TEXT, "push button": Atspi.Role.PUSH_BUTTON, "list": Atspi.Role.LIST,
         "list item": Atspi.Role.LIST_ITEM}


def focused(app):
    """What says it has the focus, as (role, name), in tree order."""
    names = {int(role): name for name, role in ROLES.items()}
    return [(names.get(int(n.get_role()), n.get_role_name()), n.get_name()) for n in descendants(app)
            if n.get_state_set().contains(Atspi.StateType.FOCUSED)]


def attributes(node):
    return dict(node.get_attributes() or {})


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def ended(proc):
    proc.terminate()
    try:
        proc.wait(PATIENCE)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def main():
    program = sys.argv[1]
    # A window manager, as on a desktop: without one a context menu opened
    # from the keyboard never shows.
    with tempfile.TemporaryDirectory() as scratch:
        ready = os.path.join(scratch, "ready")
        manager = subprocess.Popen(["openbox", "--startup", f"touch {ready}"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if not wait_for(lambda: os.path.exists(ready)):
                sys.exit("FAIL: openbox did not start")
            proc = subprocess.Popen([program], env=dict(os.environ, LC_ALL="C.UTF-8"))
            try:
                run(proc)
            finally:
                ended(proc)
        finally:
            ended(manager)
    sys.exit(failures)


def run(proc):
    def application():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == proc.pid and app.get_child_count() > 0:
                return app
        return None

    app = wait_for(application)
    if app is None:
        sys.exit("FAIL: the program did not appear on the accessibility bus")
    qt = tuple(int(part) for part in app.get_toolkit_version().split(".")[:2])
    nodes = list(descendants(app))
    survivors = next(n for n in nodes if n.get_role() == Atspi.Role.LIST and n.get_name() == "Номер")
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(proc.pid)],
                            check=True, capture_output=True, text=True, timeout=PATIENCE).stdout.split()[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True, timeout=PATIENCE)

    def focus_is(what, expected):
        got = wait_for(lambda: (lambda now: now if now == expected else None)(focused(app)))
        check(f"{what}: only {expected} say they have the focus", got == expected, focused(app))

    description = [("text", TITLE)]
    focus_is("at start", description)
    # The design's tab order from the description box, twice round; in the
    # list its current row (the top one, then the one Down moved to).
    tour = [("Броилка",), (COUNT_BOX,), ("Чисти",), ("Въведи",), ("list", "1"), (TITLE,)]
    roles = {"Броилка": "push button", "Чисти": "push button", "Въведи": "push button",
             COUNT_BOX: "text", TITLE: "text"}
    for round_ in (1, 2):
        for stop in tour:
            key("Tab")
            if stop[0] == "list":
                row = "1" if round_ == 1 else "2"
                focus_is(f"round {round_}, Tab into the list", [("list", "Номер"), ("list item", row)])
                if round_ == 1:
                    key("Down")
                    focus_is("Down in the list", [("list", "Номер"), ("list item", "2")])
            else:
                focus_is(f"round {round_}, Tab to {stop[0]}", [(roles[stop[0]], stop[0])])
    # A context menu opened from the keyboard and closed by Escape.
    def menu_items():
        """The program's windows on screen besides the main one: an open menu."""
        shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                               capture_output=True, text=True, timeout=PATIENCE).stdout.split()
        return [w for w in shown if w != window]

    key("shift+F10")
    check("Shift+F10 opens the description box's menu", bool(wait_for(menu_items, 20)), menu_items())
    key("Escape")
    focus_is("Escape closes the menu", description)
    check("Escape closes the menu", not wait_for(lambda: not menu_items(), 20) is None, menu_items())

    # The list's size and each row's place, where Qt carries attributes.
    rows = [survivors.get_child_at_index(i) for i in range(survivors.get_child_count())]
    places = [(attributes(r).get("posinset"), attributes(r).get("setsize")) for r in rows]
    if qt >= (6, 8):
        check("the list tells its size, 41", attributes(survivors).get("setsize") == "41", attributes(survivors))
        check("each row tells its place of 41", places == [(str(i), "41") for i in range(1, 42)], places[:3])
    else:
        check(f"Qt {qt[0]}.{qt[1]} tells no attributes", attributes(survivors) == {} and
              all(p == (None, None) for p in places), places[:3])

    # Count from the keyboard (the focus is in the description box): 3 goes.
    key("Tab")
    focus_is("Tab to Count", [("push button", "Броилка")])
    key("space")
    left = wait_for(lambda: survivors.get_child_count() == 40, 20)
    check("Count leaves 40", bool(left), survivors.get_child_count())
    if qt >= (6, 8):
        four = next((r for r in (survivors.get_child_at_index(i) for i in range(40)) if r.get_name() == "4"), None)
        check("after Count, 4 is third of 40", four is not None and
              (attributes(four).get("posinset"), attributes(four).get("setsize")) == ("3", "40"),
              four and attributes(four))
        check("after Count, the list tells 40", attributes(survivors).get("setsize") == "40", attributes(survivors))

    interfaces = survivors.get_interfaces()
    if qt >= (6, 5):
        check("the list offers Selection", "Selection" in interfaces, interfaces)
        for index, name in ((4, "6"), (6, "8")):
            done = Atspi.Selection.select_child(survivors, index)
            chosen = wait_for(lambda: Atspi.Selection.get_n_selected_children(survivors) == 1 and
                              Atspi.Selection.get_selected_child(survivors, 0).get_name() == name, 5)
            check(f"Selection selects row {index}, {name}, alone", done and bool(chosen),
                  [done, Atspi.Selection.get_n_selected_children(survivors)])
            check(f"Selection tells row {index} selected", Atspi.Selection.is_child_selected(survivors, index))
            check(f"row {index} says it is selected",
                  survivors.get_child_at_index(index).get_state_set().contains(Atspi.StateType.SELECTED))
        check("Selection tells row 4 no longer selected", not Atspi.Selection.is_child_selected(survivors, 4))
    else:
        check(f"Qt {qt[0]}.{qt[1]} offers no Selection", "Selection" not in interfaces, interfaces)

    # Clear empties the list, which then says it is empty; Enter fills it.
    check("a list with rows is not described", survivors.get_description() == "", survivors.get_description())
    key("Tab", "Tab")
    focus_is("Tab to Clear", [("push button", "Чисти")])
    key("space")
    empty = wait_for(lambda: survivors.get_child_count() == 0 and survivors.get_description() == EMPTY, 20)
    check("after Clear the list is described as empty", bool(empty), survivors.get_description())


if __name__ == "__main__":
    main()
