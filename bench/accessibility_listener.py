#!/usr/bin/python3
"""A stand-in for a screen reader on the accessibility bus: listens to the
events a screen reader listens to and, for each, reads the source's name and
role as it would. Prints how many events it saw when it is told to stop."""
import signal
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EVENTS = [
    "object:children-changed",
    "object:state-changed",
    "object:property-change",
    "object:text-changed",
    "object:text-caret-moved",
    "object:selection-changed",
    "object:active-descendant-changed",
    "object:visible-data-changed",
    "window:activate",
    "focus:",
]

seen = 0


def on_event(event):
    global seen
    seen += 1
    try:
        event.source.get_name()
        event.source.get_role()
    except Exception:  # the source may be gone by now
        pass


def stop(*_):
    print(f"accessibility listener: {seen} events", file=sys.stderr)
    Atspi.event_quit()
    return GLib.SOURCE_REMOVE


listener = Atspi.EventListener.new(on_event)
for name in EVENTS:
    listener.register(name)
# GLib's own handling of the signals wakes its loop at once; a Python handler
# would run only when the next event arrives.
for number in (signal.SIGTERM, signal.SIGINT):
    GLib.unix_signal_add(GLib.PRIORITY_HIGH, number, stop)
print("ready", flush=True)
Atspi.event_main()
