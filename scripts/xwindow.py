#!/usr/bin/env python3
"""Types into the program's window through the X test extension, as if a user typed.

  xwindow.py PID pages N
      gives the window the focus and moves N pages to the right with Ctrl+Tab
  xwindow.py PID arrows X Y COUNT OUT
      clicks at X, Y inside the window (a setting editor's value box), then COUNT times presses
      an arrow key, waits, releases it and waits again (right and left in turn, so the value
      stays where it was); writes the wall-clock time (seconds) just before each release to OUT
"""
import ctypes
import sys
import time

pid = int(sys.argv[1])
x11, xtst = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
P, UL, I = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
x11.XOpenDisplay.restype, x11.XOpenDisplay.argtypes = P, [ctypes.c_char_p]
x11.XDefaultRootWindow.restype, x11.XDefaultRootWindow.argtypes = UL, [P]
x11.XInternAtom.restype, x11.XInternAtom.argtypes = UL, [P, ctypes.c_char_p, I]
x11.XQueryTree.argtypes = [P, UL, ctypes.POINTER(UL), ctypes.POINTER(UL),
                           ctypes.POINTER(ctypes.POINTER(UL)), ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowProperty.argtypes = [P, UL, UL, ctypes.c_long, ctypes.c_long, I, UL, ctypes.POINTER(UL),
                                   ctypes.POINTER(I), ctypes.POINTER(UL), ctypes.POINTER(UL),
                                   ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]


class Attributes(ctypes.Structure):  # XWindowAttributes
    _fields_ = [(n, t) for n, t in (
        ("x", I), ("y", I), ("width", I), ("height", I), ("border_width", I), ("depth", I), ("visual", P),
        ("root", UL), ("c_class", I), ("bit_gravity", I), ("win_gravity", I), ("backing_store", I),
        ("backing_planes", UL), ("backing_pixel", UL), ("save_under", I), ("colormap", UL),
        ("map_installed", I), ("map_state", I), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", I), ("screen", P))]


x11.XGetWindowAttributes.argtypes = [P, UL, ctypes.POINTER(Attributes)]
x11.XSetInputFocus.argtypes = [P, UL, I, UL]
x11.XStringToKeysym.restype, x11.XStringToKeysym.argtypes = UL, [ctypes.c_char_p]
x11.XKeysymToKeycode.restype, x11.XKeysymToKeycode.argtypes = ctypes.c_ubyte, [P, UL]
x11.XSync.argtypes = [P, I]
x11.XAutoRepeatOff.argtypes = [P]
x11.XAutoRepeatOn.argtypes = [P]
xtst.XTestFakeKeyEvent.argtypes = [P, ctypes.c_uint, I, UL]
xtst.XTestFakeMotionEvent.argtypes = [P, I, I, I, UL]
xtst.XTestFakeButtonEvent.argtypes = [P, ctypes.c_uint, I, UL]
d = x11.XOpenDisplay(None) or sys.exit("no X display")
net_wm_pid = x11.XInternAtom(d, b"_NET_WM_PID", 0)


def window_pid(w):
    typ, fmt, n, rest = UL(), I(), UL(), UL()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    if x11.XGetWindowProperty(d, w, net_wm_pid, 0, 1, 0, 0, ctypes.byref(typ), ctypes.byref(fmt),
                              ctypes.byref(n), ctypes.byref(rest), ctypes.byref(data)) != 0 or not n.value:
        return None
    return ctypes.cast(data, ctypes.POINTER(UL))[0]


def attributes(w):
    a = Attributes()
    return a if x11.XGetWindowAttributes(d, w, ctypes.byref(a)) else None


def key(name):
    return x11.XKeysymToKeycode(d, x11.XStringToKeysym(name))


root, parent, children, count = UL(), UL(), ctypes.POINTER(UL)(), ctypes.c_uint()
x11.XQueryTree(d, x11.XDefaultRootWindow(d), ctypes.byref(root), ctypes.byref(parent),
               ctypes.byref(children), ctypes.byref(count))
windows = [children[i] for i in range(count.value)
           if window_pid(children[i]) == pid and (attributes(children[i]) or Attributes()).map_state == 2]
if not windows:
    sys.exit("the program's window was not found")
window = windows[0]
x11.XSetInputFocus(d, window, 2, 0)  # RevertToParent, CurrentTime
x11.XSync(d, 0)
time.sleep(0.5)

if sys.argv[2] == "pages":
    ctrl, tab = key(b"Control_L"), key(b"Tab")
    for _ in range(int(sys.argv[3])):
        for k, down in ((ctrl, 1), (tab, 1), (tab, 0), (ctrl, 0)):
            xtst.XTestFakeKeyEvent(d, k, down, 0)
        x11.XSync(d, 0)
        time.sleep(0.3)
elif sys.argv[2] == "arrows":
    x, y, repeats, out = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), sys.argv[6]
    a = attributes(window)
    xtst.XTestFakeMotionEvent(d, -1, a.x + x, a.y + y, 0)
    for down in (1, 0):
        xtst.XTestFakeButtonEvent(d, 1, down, 0)
    x11.XSync(d, 0)
    time.sleep(0.5)
    # A held key must not repeat: each press is one step and one release.
    x11.XAutoRepeatOff(d)
    right, left = key(b"Right"), key(b"Left")
    with open(out, "w") as times:
        for i in range(repeats):
            k = right if i % 2 == 0 else left
            xtst.XTestFakeKeyEvent(d, k, 1, 0)
            x11.XSync(d, 0)
            # The press's own write goes out and is answered before the release.
            time.sleep(0.6)
            times.write(f"{time.time():.6f}\n")
            xtst.XTestFakeKeyEvent(d, k, 0, 0)
            x11.XSync(d, 0)
            # Then the release's write, on a tick that falls anywhere after the wait.
            time.sleep(0.6 + (i % 10) * 0.0113)
    x11.XAutoRepeatOn(d)
    x11.XSync(d, 0)
else:
    sys.exit(f"unknown action {sys.argv[2]}")
