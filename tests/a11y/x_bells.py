"""Counts the bells rung on an X display (XKB's bell notifications): one line "bell SECONDS" on
standard output for each, SECONDS on the monotonic clock, after a first line "ready". Also turns
the display's key repeat on at X's usual pace (660 ms, then every 40 ms), so a key held with
xdotool repeats as a held key on a desktop does. Ends on SIGTERM.

Usage: x_bells.py (on $DISPLAY)"""

import ctypes
import ctypes.util
import select
import signal
import sys
import time

XKB_USE_CORE_KEYBOARD = 0x100
XKB_BELL_NOTIFY = 8
XKB_BELL_NOTIFY_MASK = 1 << XKB_BELL_NOTIFY

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
x11.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x11.XkbSetAutoRepeatRate.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint]
x11.XAutoRepeatOn.argtypes = [ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]


class XkbAnyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("time", ctypes.c_ulong), ("xkb_type", ctypes.c_int)]


def main():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x_bells: cannot open the display")
    opcode, event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    major, minor = ctypes.c_int(1), ctypes.c_int(0)
    if not x11.XkbQueryExtension(display, ctypes.byref(opcode), ctypes.byref(event_base),
                                 ctypes.byref(error_base), ctypes.byref(major),
                                 ctypes.byref(minor)):
        sys.exit("x_bells: the display has no XKB")
    x11.XkbSelectEvents(display, XKB_USE_CORE_KEYBOARD, XKB_BELL_NOTIFY_MASK, XKB_BELL_NOTIFY_MASK)
    x11.XAutoRepeatOn(display)
    x11.XkbSetAutoRepeatRate(display, XKB_USE_CORE_KEYBOARD, 660, 40)
    x11.XFlush(display)

    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(True))
    event = ctypes.create_string_buffer(192)  # sizeof(XEvent)
    connection = x11.XConnectionNumber(display)
    print("ready", flush=True)
    while not stopping:
        if not x11.XPending(display):
            select.select([connection], [], [], 0.1)
            continue
        x11.XNextEvent(display, event)
        any_event = XkbAnyEvent.from_buffer(event)
        if any_event.type == event_base.value and any_event.xkb_type == XKB_BELL_NOTIFY:
            print("bell %.3f" % time.monotonic(), flush=True)


if __name__ == "__main__":
    main()
