#!/usr/bin/env python3
"""Asks X windows to close the way a window manager does: a WM_DELETE_WINDOW
client message to each. The request is known to have reached the X server
before this exits (XSync): a client that only flushes and exits at once can
lose it. Used by the Linux and the Windows (Wine) tests alike.
Usage: close_window.py WINDOW_ID... (DISPLAY from the environment)."""
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

if len(sys.argv) < 2:
    sys.exit("usage: close_window.py WINDOW_ID...")
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
delete = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
for window in sys.argv[1:]:
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window, 0)
    event.xclient.message_type = protocols
    event.xclient.format = 32
    event.xclient.data[0] = delete
    event.xclient.data[1] = 0  # CurrentTime
    if not x11.XSendEvent(display, event.xclient.window, 0, 0, ctypes.byref(event)):
        sys.exit(f"XSendEvent to window {window} failed")
# The server has taken every request once XSync returns; a window that no
# longer exists is reported by Xlib's error handler, which exits with 1.
x11.XSync(display, 0)
x11.XCloseDisplay(display)
