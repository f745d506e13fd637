#!/usr/bin/python3
"""GNOME Accerciser's validator, its Basic schema (the accerciser package's
plugindata/validate/basic.py), run without Accerciser's window over the
running program's tree as Accerciser walks it: each object before and after
its children, no list's rows (a list manages its descendants). The schema
imports two things of Accerciser's, which stand in here: its translation
function and the validators' base class. Every finding is printed; the
test fails on any but those that come from Qt's stock objects and stay
(KNOWN), and on none of those missing where they are expected.
Usage (on a display with the accessibility bus): accessibility_validator.py
PROGRAM [SCHEMA]"""
import os
import subprocess
import sys
import time
import types

import pyatspi

SCHEMA = "/usr/share/accerciser/plugindata/validate/basic.py"
PATIENCE = 60

# What the schema finds in Qt's own objects, by its level, its message's URL
# anchor (or the validator, for an exception) and the object's role, and why
# it stays: Qt gives every widget an action interface, with no action for a
# frame, a filler or a label; a scroll bar's actions step it, and like any
# scroll bar it takes no focus (the box it scrolls does). A scroll bar says it
# controls its box, which Qt does not make say it is controlled; the schema
# then fails to word its finding in Python 3 (getRelationTypeName).
ACTION = "Actionable_ITEM_ROLE_is_not_focusable_or_selectable"
KNOWN = {
    ("ERROR", ACTION, pyatspi.ROLE_FRAME),
    ("ERROR", ACTION, pyatspi.ROLE_FILLER),
    ("ERROR", ACTION, pyatspi.ROLE_LABEL),
    ("ERROR", ACTION, pyatspi.ROLE_SCROLL_BAR),
    ("EXCEPT", "ReciprocalRelations", pyatspi.ROLE_SCROLL_BAR),
}
# Qt before 6.5 has no selection interface for a list to offer.
NO_SELECTION = ("ERROR", "Focusable_ITEM_ROLE_has_a_table_interface.2C_but_not_a_selection_interface",
                pyatspi.ROLE_LIST)


def hidden_by_design(finding):
    """The design's hidden spare box, never shown: Qt keeps it in the tree,
    invisible, so it takes no focus; it has no name (the schema's name check
    raises in Python 3 on an unnamed text)."""
    level, anchor, role, _name, _text, visible = finding
    return not visible and role == pyatspi.ROLE_TEXT and (level, anchor) in {("ERROR", ACTION),
                                                                              ("EXCEPT", "HasLabelName")}


def load_schema(path):
    """The schema's validators, with Accerciser's two imports stood in for."""
    accerciser = types.ModuleType("accerciser")
    i18n = types.ModuleType("accerciser.i18n")
    i18n._ = lambda text: text
    accerciser.i18n = i18n
    validate = types.ModuleType("validate")

    class Validator:
        def condition(self, acc):
            return True

        def before(self, acc, state, view):
            pass

        def after(self, acc, state, view):
            pass

    validate.Validator = Validator
    sys.modules.update({"accerciser": accerciser, "accerciser.i18n": i18n, "validate": validate})
    schema = types.ModuleType("basic")
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), schema.__dict__)  # as Accerciser loads it
    return [cls() for cls in Validator.__subclasses__()]


def visible(acc):
    return acc.getState().contains(pyatspi.STATE_VISIBLE)


class Report:
    """Accerciser's view as the validators call it: what they found."""

    def __init__(self):
        self.found = []

    def _add(self, level, text, acc, url=""):
        self.found.append((level, url.rpartition("#")[2], acc.getRole(), acc.name, text, visible(acc)))

    def error(self, text, acc, url=""):
        self._add("ERROR", text, acc, url)

    def warn(self, text, acc, url=""):
        self._add("WARN", text, acc, url)

    def info(self, text, acc, url=""):
        self._add("INFO", text, acc, url)

    def debug(self, text, acc, url=""):
        pass


def run_validators(validators, acc, state, report, before):
    for validator in validators:
        try:
            ok = validator.condition(acc)
        except Exception:  # "not for this object", as in Accerciser
            continue
        if not ok:
            continue
        try:
            (validator.before if before else validator.after)(acc, state, report)
        except Exception as error:  # Accerciser reports these as EXCEPT
            report.found.append(("EXCEPT", type(validator).__name__, acc.getRole(), acc.name, repr(error), visible(acc)))


def walk(validators, acc, state, report):
    run_validators(validators, acc, state, report, True)
    if not acc.getState().contains(pyatspi.STATE_MANAGES_DESCENDANTS):
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                walk(validators, child, state, report)
    run_validators(validators, acc, state, report, False)


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def application(pid):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        time.sleep(0.1)
    return None


def main():
    program = sys.argv[1]
    validators = load_schema(sys.argv[2] if len(sys.argv) > 2 else SCHEMA)
    proc = subprocess.Popen([program], env=dict(os.environ, LC_ALL="C.UTF-8"))
    try:
        app = application(proc.pid)
        if app is None:
            sys.exit("FAIL: the program did not appear on the accessibility bus")
        qt = tuple(int(part) for part in app.get_toolkit_version().split(".")[:2])
        # Focused, and the focus toured through the list and on to the
        # description box, as a user leaves it: the schema wants one
        # focused object.
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(proc.pid)],
                                check=True, capture_output=True, text=True, timeout=PATIENCE).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=PATIENCE)
        description = next(n for n in descendants(app) if n.getRole() == pyatspi.ROLE_TEXT and
                           n.name == "Броене в кръг - задача на Йосиф Флавий")
        for _ in range(6):
            subprocess.run(["xdotool", "key", "Tab"], check=True, timeout=PATIENCE)
            time.sleep(0.2)
        deadline = time.monotonic() + PATIENCE
        while not description.getState().contains(pyatspi.STATE_FOCUSED) and time.monotonic() < deadline:
            time.sleep(0.1)
        report = Report()
        walk(validators, app, {}, report)
    finally:
        proc.terminate()
        proc.wait(PATIENCE)
    known = KNOWN | ({NO_SELECTION} if qt < (6, 5) else set())
    failures = 0
    for finding in report.found:
        level, anchor, role, name, text, _visible = finding
        stays = (level, anchor, role) in known or hidden_by_design(finding)
        failures += 0 if stays else 1
        print(f"{'stays' if stays else 'FAIL'}: {level} {text} ({role.value_nick} {name!r})", flush=True)
    for level, anchor, role in sorted(known, key=str):
        if not any(f[:3] == (level, anchor, role) for f in report.found):
            failures += 1
            print(f"FAIL: expected from Qt's own objects, not found: {level} {anchor} on a {role.value_nick}")
    print(f"{len(report.found)} findings, {failures} failed")
    sys.exit(min(failures, 100))


if __name__ == "__main__":
    main()
