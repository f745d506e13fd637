#!/usr/bin/python3
"""Hostile and clumsy calls of an assistive-technology client, made over the
accessibility bus on the running program: out-of-range table cells, offsets
at the ends of the int range, writes into read-only boxes, presses in quick
succession. After each call the program must still answer, and the boxes,
the lists and the buttons must be as the call should leave them.

Some calls crash or stall inside Qt's own AT-SPI bridge, before any
interface of the program is asked (BRIDGE_FAULTS, measured per Qt): those
are left out on the Qts they are known to hit, each with its reason, and
made on the others. --probe makes each of them alone on a fresh program and
says how it went: crash, stall or ok.
Usage (on a display with the accessibility bus, see with_accessibility_bus.sh):
hostile_calls.py PROGRAM [--probe]"""
import os
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
INT_MAX = 2**31 - 1
INT_MIN = -(2**31)
# A refused or bounded call comes back at once; a slow one is a fault.
SLOW = 2.0


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


def ended(code):
    """How a program ended, from its return code: killed ones by their signal."""
    return f"killed by signal {signal.Signals(-code).name}" if code < 0 else f"status {code}"


# How long a loaded machine may take to start the program or to end it; a
# program that has ended is known to have failed at once.
PATIENCE = 120


def find_application(proc):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline and proc.poll() is None:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == proc.pid and app.get_child_count() > 0:
                return app
        time.sleep(0.1)
    if proc.poll() is not None:
        sys.exit(f"FAIL: the program ended ({ended(proc.returncode)}) before it appeared on the bus")
    sys.exit(f"FAIL: the program did not appear on the accessibility bus within {PATIENCE} s")


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


class Window:
    def __init__(self, app):
        nodes = list(descendants(app))

        def one(role, name=None):
            found = [n for n in nodes if n.get_role() == role and (name is None or n.get_name() == name)]
            if not found:
                sys.exit(f"no {role.value_nick} {name or ''}")
            return found

        self.frame = one(Atspi.Role.FRAME)[0]
        boxes = [n for n in nodes if "EditableText" in n.get_interfaces()]
        self.count_box = next(n for n in boxes if n.get_name() == "Брой участници в кръга:")
        boxes.remove(self.count_box)
        title = "Броене в кръг - задача на Йосиф Флавий"
        self.description = next(n for n in boxes if n.get_name() == title)
        self.spare = next(n for n in boxes if n.get_name() != title)
        lists = one(Atspi.Role.LIST)
        self.survivors = next(n for n in lists if n.get_name() == "Номер")
        self.working = next(n for n in lists if n.get_name() != "Номер")
        self.buttons = {n.get_name(): n for n in one(Atspi.Role.PUSH_BUTTON)}
        self.count = self.buttons["Броилка"]
        self.scroll_bars = one(Atspi.Role.SCROLL_BAR)
        self.qt = ".".join(app.get_toolkit_version().split(".")[:2])
        self.bus_name = bus_name(app.get_process_id())

    def state(self):
        """What the user can see of the window, read over the bus."""
        return {
            "count box": text_of(self.count_box),
            "description": text_of(self.description),
            "spare box": text_of(self.spare),
            "survivors": self.survivors.get_child_count(),
            "working list": self.working.get_child_count(),
            "enabled": {name: b.get_state_set().contains(Atspi.StateType.ENABLED)
                        for name, b in self.buttons.items()},
        }


def calls(w):
    """(what, call, change): change maps state keys to their values after the call."""
    t, s, e, text, act = Atspi.Table, w.survivors, w.working, Atspi.Text, Atspi.Action
    edit = Atspi.EditableText
    c = w.count_box
    rows = [
        ("Table.IsSelected(41, 0)", lambda: t.is_selected(s, 41, 0)),
        ("Table.IsSelected(0, 1)", lambda: t.is_selected(s, 0, 1)),
        ("Table.IsSelected(-1, 0)", lambda: t.is_selected(s, -1, 0)),
        ("Table.IsSelected(INT_MAX, INT_MAX)", lambda: t.is_selected(s, INT_MAX, INT_MAX)),
        ("Table.GetRowExtentAt(0, -1)", lambda: t.get_row_extent_at(s, 0, -1)),
        ("Table.GetRowExtentAt(41, 0)", lambda: t.get_row_extent_at(s, 41, 0)),
        ("Table.GetRowExtentAt(0, 0)", lambda: t.get_row_extent_at(s, 0, 0)),
        ("Table.GetColumnExtentAt(0, 1)", lambda: t.get_column_extent_at(s, 0, 1)),
        ("Table.GetColumnExtentAt(INT_MIN, 0)", lambda: t.get_column_extent_at(s, INT_MIN, 0)),
        ("Table.GetRowColumnExtentsAtIndex(-1)", lambda: t.get_row_column_extents_at_index(s, -1)),
        ("Table.GetRowColumnExtentsAtIndex(INT_MAX)", lambda: t.get_row_column_extents_at_index(s, INT_MAX)),
        ("Table.GetAccessibleAt(41, 0)", lambda: t.get_accessible_at(s, 41, 0)),
        ("Table.GetIndexAt(41, 0)", lambda: t.get_index_at(s, 41, 0)),
        ("Table.GetIndexAt(-1, -1)", lambda: t.get_index_at(s, -1, -1)),
        ("Table.GetRowAtIndex(INT_MAX)", lambda: t.get_row_at_index(s, INT_MAX)),
        ("Table.GetColumnHeader(5)", lambda: t.get_column_header(s, 5)),
        ("Table.GetRowHeader(-1)", lambda: t.get_row_header(s, -1)),
        ("Table.GetRowDescription(INT_MIN)", lambda: t.get_row_description(s, INT_MIN)),
        ("Table.GetRowDescription(INT_MAX)", lambda: t.get_row_description(s, INT_MAX)),
        ("Table.GetColumnDescription(INT_MAX)", lambda: t.get_column_description(s, INT_MAX)),
        ("Table.IsRowSelected(INT_MAX)", lambda: t.is_row_selected(s, INT_MAX)),
        ("Table.AddRowSelection(INT_MAX)", lambda: t.add_row_selection(s, INT_MAX)),
        ("Table.RemoveRowSelection(-1)", lambda: t.remove_row_selection(s, -1)),
        ("Accessible.GetChildAtIndex(-1) on the list", lambda: s.get_child_at_index(-1)),
        ("Accessible.GetChildAtIndex(INT_MAX) on the list", lambda: s.get_child_at_index(INT_MAX)),
        ("hidden list: Table.IsSelected(0, 0)", lambda: t.is_selected(e, 0, 0)),
        ("hidden list: Table.GetRowExtentAt(0, 0)", lambda: t.get_row_extent_at(e, 0, 0)),
        ("hidden list: Table.GetColumnExtentAt(-1, -1)", lambda: t.get_column_extent_at(e, -1, -1)),
        ("hidden list: Table.GetRowColumnExtentsAtIndex(0)", lambda: t.get_row_column_extents_at_index(e, 0)),
        ("hidden list: Table.GetNRows()", lambda: t.get_n_rows(e)),
        ("count box: Text.GetText(-5, INT_MAX)", lambda: text.get_text(c, -5, INT_MAX)),
        ("count box: Text.GetText(1, INT_MIN)", lambda: text.get_text(c, 1, INT_MIN)),
        ("count box: Text.GetText(INT_MAX, INT_MIN)", lambda: text.get_text(c, INT_MAX, INT_MIN)),
        ("count box: Text.SetSelection(0, -1, INT_MAX)", lambda: text.set_selection(c, 0, -1, INT_MAX)),
        ("count box: Text.AddSelection(INT_MIN, INT_MAX)", lambda: text.add_selection(c, INT_MIN, INT_MAX)),
        ("count box: Text.RemoveSelection(INT_MAX)", lambda: text.remove_selection(c, INT_MAX)),
        ("count box: Text.SetCaretOffset(INT_MIN)", lambda: text.set_caret_offset(c, INT_MIN)),
        ("count box: Text.GetCharacterExtents(INT_MAX)",
         lambda: text.get_character_extents(c, INT_MAX, Atspi.CoordType.SCREEN)),
        ("count box: Text.GetRangeExtents(-5, 3)",
         lambda: text.get_range_extents(c, -5, 3, Atspi.CoordType.SCREEN)),
        ("count box: Text.GetRangeExtents(0, 1000000)",
         lambda: text.get_range_extents(c, 0, 1000000, Atspi.CoordType.WINDOW)),
        ("count box: Text.GetStringAtOffset(INT_MAX, word)",
         lambda: text.get_string_at_offset(c, INT_MAX, Atspi.TextGranularity.WORD)),
        ("count box: Text.GetStringAtOffset(INT_MIN, char)",
         lambda: text.get_string_at_offset(c, INT_MIN, Atspi.TextGranularity.CHAR)),
        ("count box: Text.GetAttributeRun(INT_MIN)", lambda: text.get_attribute_run(c, INT_MIN, False)),
        ("count box: Text.GetOffsetAtPoint(INT_MAX, INT_MIN)",
         lambda: text.get_offset_at_point(c, INT_MAX, INT_MIN, Atspi.CoordType.SCREEN)),
        ("count box: EditableText.CopyText(-2, INT_MAX)", lambda: edit.copy_text(c, -2, INT_MAX)),
        ("count box: EditableText.DeleteText(1, INT_MIN)", lambda: edit.delete_text(c, 1, INT_MIN),
         {"count box": "1"}),
        ("count box: EditableText.InsertText(INT_MAX, \"5\")", lambda: edit.insert_text(c, INT_MAX, "5", 1),
         {"count box": "15"}),
        ("count box: EditableText.InsertText(INT_MIN, \"12😀\")", lambda: edit.insert_text(c, INT_MIN, "12😀", 3),
         {"count box": "115"}),
        ("count box: EditableText.SetTextContents(\"41\")", lambda: edit.set_text_contents(c, "41"),
         {"count box": "41"}),
    ]
    for name, box in (("description", w.description), ("spare box", w.spare)):
        rows += [
            (f"{name}: EditableText.InsertText(0, \"x\", 1000000)", lambda b=box: edit.insert_text(b, 0, "x", 1000000)),
            (f"{name}: EditableText.InsertText(INT_MAX, \"x\", 1)", lambda b=box: edit.insert_text(b, INT_MAX, "x", 1)),
            (f"{name}: EditableText.DeleteText(1, INT_MIN)", lambda b=box: edit.delete_text(b, 1, INT_MIN)),
            (f"{name}: EditableText.DeleteText(0, INT_MAX)", lambda b=box: edit.delete_text(b, 0, INT_MAX)),
            (f"{name}: EditableText.CutText(0, 10)", lambda b=box: edit.cut_text(b, 0, 10)),
            (f"{name}: EditableText.PasteText(0)", lambda b=box: edit.paste_text(b, 0)),
            (f"{name}: EditableText.SetTextContents(\"x\")", lambda b=box: edit.set_text_contents(b, "x")),
            (f"{name}: Text.GetText(INT_MIN, INT_MAX)", lambda b=box: len(text.get_text(b, INT_MIN, INT_MAX))),
        ]
    # Ten presses with no pause between them are ten clicks.
    rows.append(("Action.DoAction(press) on Count, ten times at once",
                 lambda: [act.do_action(w.count, 0) for _ in range(10)],
                 {"survivors": 31, "enabled": {**w.state()["enabled"], "Въведи": False}}))
    return rows


# The accessibility bus, for calls that libatspi would not make as they are
# (too few arguments, an interface the object does not have).
_bus = []


def a11y_bus():
    if not _bus:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        _bus.append(Gio.DBusConnection.new_for_address_sync(address, flags, None, None))
    return _bus[0]


def bus_name(pid):
    """The program's own name on the accessibility bus."""
    bus = a11y_bus()

    def ask(member, *args):
        parameters = GLib.Variant("(s)", args) if args else None
        return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", member,
                             parameters, None, Gio.DBusCallFlags.NONE, -1, None).unpack()[0]

    for name in ask("ListNames"):
        if name.startswith(":"):
            try:
                if ask("GetConnectionUnixProcessID", name) == pid:
                    return name
            except GLib.Error:
                pass  # gone meanwhile
    sys.exit(f"FAIL: the program {pid} has no name on the accessibility bus")


def raw(w, node, interface, member, signature=None, *args, timeout=None):
    """Calls member of interface on node over the bus as it is, any arguments."""
    parameters = GLib.Variant(f"({signature})", args) if signature else None
    reply = a11y_bus().call_sync(w.bus_name, node.path, interface, member, parameters, None,
                                 Gio.DBusCallFlags.NONE, int((timeout or SLOW * 10) * 1000), None)
    return reply.unpack() if reply is not None else None


ACC = "org.a11y.atspi."


def bridge_calls(w):
    """(what, call) of the calls that hit faults of Qt's AT-SPI bridge."""
    row = w.survivors.get_child_at_index(0)
    return [
        ("Properties.GetAll(Accessible) on the frame",
         lambda: raw(w, w.frame, "org.freedesktop.DBus.Properties", "GetAll", "s", ACC + "Accessible")),
        ("Properties.GetAll(Accessible) on Count",
         lambda: raw(w, w.count, "org.freedesktop.DBus.Properties", "GetAll", "s", ACC + "Accessible")),
        ("Properties.GetAll(Accessible) on the count box",
         lambda: raw(w, w.count_box, "org.freedesktop.DBus.Properties", "GetAll", "s", ACC + "Accessible")),
        ("Properties.Set(Value.CurrentValue, 1e9) on a scroll bar",
         lambda: Atspi.Value.set_current_value(w.scroll_bars[0], 1e9)),
        ("Value.SetCurrentValue(1e9) on a scroll bar, as a method",
         lambda: raw(w, w.scroll_bars[0], ACC + "Value", "SetCurrentValue", "d", 1e9)),
        ("EditableText.DeleteText(0, INT_MIN) on Count",
         lambda: raw(w, w.count, ACC + "EditableText", "DeleteText", "ii", 0, INT_MIN)),
        ("EditableText.CutText(0, INT_MIN) on Count",
         lambda: raw(w, w.count, ACC + "EditableText", "CutText", "ii", 0, INT_MIN)),
        ("Action.GetName() with no index on Count", lambda: raw(w, w.count, ACC + "Action", "GetName")),
        ("Table.GetNRows() on a survivors row", lambda: raw(w, row, ACC + "Table", "GetNRows")),
        ("Table.GetAccessibleAt(0, 0) on a survivors row",
         lambda: raw(w, row, ACC + "Table", "GetAccessibleAt", "ii", 0, 0)),
        ("count box: Text.GetRangeExtents(INT_MIN, 0)",
         lambda: raw(w, w.count_box, ACC + "Text", "GetRangeExtents", "iiu", INT_MIN, 0, 0, timeout=PATIENCE)),
        ("description: Text.GetRangeExtents(INT_MIN, 0)",
         lambda: raw(w, w.description, ACC + "Text", "GetRangeExtents", "iiu", INT_MIN, 0, 0, timeout=PATIENCE)),
        ("EditableText.InsertText(INT_MAX, \"x\", 1) on the frame",
         lambda: raw(w, w.frame, ACC + "EditableText", "InsertText", "isi", INT_MAX, "x", 1, timeout=PATIENCE)),
    ]


# What each of those calls was measured to do inside Qt's own bridge, by
# Qt's major.minor version (--probe), with why: "crash" (the program dies,
# every time), "undefined" (the bridge reads past the call's arguments: the
# program died in some runs or builds, not in others) or "stall" (it answers
# only after seconds). A call not named for a Qt is made there as any other.
TOO_FEW = "the bridge takes arguments the call does not have"
NO_TEXT = "the bridge edits the text of an object without any"
ROW_TABLE = "the bridge sends a row's table calls to the row's missing table"
EVERY_OFFSET = "the bridge asks for every character's place from INT_MIN on"
PADDED = "the bridge pads the object's text with 2^31 spaces (4 GB)"
# The same on both Qts but for how long the stalls took.
_FAULTS_ON_EVERY_QT = {
    "Properties.GetAll(Accessible) on the frame": ("undefined", TOO_FEW),
    "Properties.GetAll(Accessible) on Count": ("undefined", TOO_FEW),
    "Properties.GetAll(Accessible) on the count box": ("undefined", TOO_FEW),
    "Value.SetCurrentValue(1e9) on a scroll bar, as a method": ("undefined", TOO_FEW),
    "EditableText.DeleteText(0, INT_MIN) on Count": ("crash", NO_TEXT),
    "EditableText.CutText(0, INT_MIN) on Count": ("crash", NO_TEXT),
    "Action.GetName() with no index on Count": ("crash", TOO_FEW),
    "Table.GetNRows() on a survivors row": ("crash", ROW_TABLE),
    "Table.GetAccessibleAt(0, 0) on a survivors row": ("crash", ROW_TABLE),
}


def _stalls(count_box, description, frame):
    return {
        "count box: Text.GetRangeExtents(INT_MIN, 0)": ("stall", EVERY_OFFSET + f" ({count_box} s)"),
        "description: Text.GetRangeExtents(INT_MIN, 0)": ("stall", EVERY_OFFSET + f" ({description} s)"),
        "EditableText.InsertText(INT_MAX, \"x\", 1) on the frame": ("stall", PADDED + f" ({frame} s)"),
    }


BRIDGE_FAULTS = {
    "6.4": {**_FAULTS_ON_EVERY_QT, **_stalls(73, 112, 6)},
    "6.8": {**_FAULTS_ON_EVERY_QT, **_stalls(67, 97, 6)},
}


def start(program, log):
    proc = subprocess.Popen([program], stderr=log)
    return proc, Window(find_application(proc))


def stop(proc):
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def probe(program, only=""):
    """Each bridge call alone on a fresh program: crash, stall or ok."""
    Atspi.set_timeout(PATIENCE * 1000, PATIENCE * 1000)
    # The calls' names, from a window that is not called.
    with tempfile.TemporaryFile(mode="w+") as log:
        proc, w = start(program, log)
        names = [what for what, _ in bridge_calls(w)]
        stop(proc)
    for index, name in enumerate(names):
        if only not in name:
            continue
        with tempfile.TemporaryFile(mode="w+") as log:
            proc, w = start(program, log)
            what = name
            try:
                what, call = bridge_calls(w)[index]
                started = time.monotonic()
                try:
                    answer = call()
                except GLib.Error as error:
                    answer = f"refused ({error.message.split(':')[-1].strip()})"
                took = time.monotonic() - started
                time.sleep(0.5)
                alive = proc.poll() is None and w.frame.get_role() == Atspi.Role.FRAME
                verdict = "stall" if took > SLOW else "ok"
                if not alive:
                    verdict = "crash"
                print(f"Qt {w.qt}: {what}: {verdict} ({took:.1f} s; {answer!s:.60})", flush=True)
            except GLib.Error as error:
                print(f"Qt ?: {what}: crash (the program stopped answering: {error.message})", flush=True)
            finally:
                stop(proc)
    return 0


def bridge_faults_hold(program, faults):
    """The calls that crash Qt's bridge, each on a fresh program, still crash
    it: a Qt that answers one is told here, and the call can join the rest."""
    failures = 0
    for what, (kind, why) in faults.items():
        if kind != "crash":
            print(f"SKIP: {what}: {kind} in Qt's bridge: {why}")
            continue
        with tempfile.TemporaryFile(mode="w+") as log:
            proc, w = start(program, log)
            try:
                call = dict(bridge_calls(w))[what]
                try:
                    call()
                except GLib.Error:
                    pass
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    pass
                if proc.poll() is None:
                    print(f"FAIL: {what} no longer crashes Qt {w.qt}'s bridge ({why})")
                    failures += 1
                else:
                    print(f"still a crash in Qt {w.qt}'s bridge: {what} ({why})")
            finally:
                stop(proc)
    return failures


def main():
    program = sys.argv[1]
    if sys.argv[2:3] == ["--probe"]:
        return probe(program, *sys.argv[3:4])
    Atspi.set_timeout(int(SLOW * 10 * 1000), 60000)
    with tempfile.TemporaryFile(mode="w+") as log:
        proc = subprocess.Popen([program], stderr=log)
        failures = 0
        try:
            w = Window(find_application(proc))
            faults = BRIDGE_FAULTS.get(w.qt, {})
            expected = w.state()
            bridge = [(what, call) for what, call in bridge_calls(w) if what not in faults]
            for row in calls(w) + bridge:
                what, call = row[0], row[1]
                started = time.monotonic()
                try:
                    answer = call()
                except GLib.Error as error:
                    answer = f"refused ({error.message.split(':')[-1].strip()})"
                took = time.monotonic() - started
                if isinstance(answer, Atspi.Accessible):
                    answer = f"{answer.get_role().value_nick} \"{answer.get_name()}\""
                elif isinstance(answer, Atspi.Rect):
                    answer = f"rect {answer.x},{answer.y} {answer.width}x{answer.height}"
                elif isinstance(answer, Atspi.Range):
                    answer = f"range {answer.start_offset}..{answer.end_offset}"
                elif isinstance(answer, Atspi.TextRange):
                    answer = f"\"{answer.content}\" {answer.start_offset}..{answer.end_offset}"
                elif isinstance(answer, list):
                    answer = f"{len(answer)} answers"
                print(f"{what}: {answer!s:.60} ({took * 1000:.0f} ms)")
                if proc.poll() is not None:
                    print(f"FAIL: the program ended ({ended(proc.returncode)}) after {what}")
                    failures += 1
                    break
                expected.update(row[2] if len(row) > 2 else {})
                got = w.state()
                if got != expected:
                    print(f"FAIL: after {what}: {({k: v for k, v in got.items() if expected.get(k) != v})}")
                    failures += 1
                    expected = got
                if took > SLOW:
                    print(f"FAIL: {what} took {took:.1f} s")
                    failures += 1
            if proc.poll() is None:
                # Closed as a window manager closes it, the program must end
                # cleanly, its accessibility objects freed with it.
                ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                                     capture_output=True, text=True).stdout.split()
                for window in ids:
                    subprocess.run(["/usr/bin/python3", f"{HERE}/../close_window.py", window], check=True)
                if not ids:
                    print("FAIL: the program's window was not found to close")
                    failures += 1
                else:
                    try:
                        if proc.wait(timeout=PATIENCE) != 0:
                            print(f"FAIL: closing the window ended the program: {ended(proc.returncode)}")
                            failures += 1
                    except subprocess.TimeoutExpired:
                        print(f"FAIL: the program still ran {PATIENCE} s after its window was closed")
                        failures += 1
        finally:
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
            log.seek(0)
            errors = [line for line in log if "runtime error" in line or "Sanitizer" in line]
        for line in errors:
            print(f"FAIL: {line.rstrip()}")
        failures += len(errors)
    failures += bridge_faults_hold(program, faults)
    print(f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
