#!/usr/bin/env python3
"""Asks a top-level window to close as a window manager's close button does:
a WM_DELETE_WINDOW message of the WM_PROTOCOLS kind (there is no window
manager under Xvfb). Usage: close_window.py WINDOW-ID"""
import ctypes
import sys

xlib = ctypes.cdll.LoadLibrary('libX11.so.6')
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('data', ctypes.c_long * 5), ('pad', ctypes.c_long * 12)]


CLIENT_MESSAGE = 33
display = xlib.XOpenDisplay(None)
if not display:
    sys.exit('no display')
window = int(sys.argv[1])
event = ClientMessage()
event.type = CLIENT_MESSAGE
event.display = display
event.window = window
event.message_type = xlib.XInternAtom(display, b'WM_PROTOCOLS', 0)
event.format = 32
event.data[0] = xlib.XInternAtom(display, b'WM_DELETE_WINDOW', 0)
event.data[1] = 0  # CurrentTime
if not xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
    sys.exit('the message could not be sent')
xlib.XFlush(display)
xlib.XCloseDisplay(display)
