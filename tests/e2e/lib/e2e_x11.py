"""Small X11 and image helpers for the end-to-end scripts.

  e2e_x11.py close WINDOW              ask the window to close, as a desktop's
                                       close button does (WM_DELETE_WINDOW)
  e2e_x11.py bright PNG X0 Y0 X1 Y1    pixels brighter than 150 in the box
  e2e_x11.py diff A B X0 Y0 X1 Y1      pixels that differ by more than 24
                                       between two pictures, in the box
  e2e_x11.py rows PNG X Y0 Y1 R G B    the middle row of the pixels of column
                                       X, rows Y0 to Y1, within 12 of the
                                       colour; "none" when there is none
Boxes are in pixels from the top left, X1 and Y1 excluded.
"""
import ctypes
import sys


def close_window(win):
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]

    class XClientMessageEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]

    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                             ctypes.c_long, ctypes.POINTER(XEvent)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(None)
    if not d:
        sys.exit("no display")
    ev = XEvent()
    ev.xclient.type = 33  # ClientMessage
    ev.xclient.window = win
    ev.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
    ev.xclient.format = 32
    ev.xclient.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    ev.xclient.l[1] = 0  # CurrentTime
    x.XSendEvent(d, win, 0, 0, ctypes.byref(ev))
    x.XFlush(d)
    x.XCloseDisplay(d)


def box(img, x0, y0, x1, y1):
    img = img.convert("RGB")
    px = img.load()
    w, h = img.size
    for y in range(max(0, y0), min(h, y1)):
        for x in range(max(0, x0), min(w, x1)):
            yield x, y, px[x, y]


def main():
    cmd = sys.argv[1]
    if cmd == "close":
        close_window(int(sys.argv[2]))
        return
    from PIL import Image
    if cmd == "bright":
        img = Image.open(sys.argv[2])
        x0, y0, x1, y1 = (int(v) for v in sys.argv[3:7])
        print(sum(1 for _, _, p in box(img, x0, y0, x1, y1) if sum(p) > 3 * 150))
    elif cmd == "diff":
        a = Image.open(sys.argv[2]).convert("RGB")
        b = Image.open(sys.argv[3]).convert("RGB")
        x0, y0, x1, y1 = (int(v) for v in sys.argv[4:8])
        pb = b.load()
        n = 0
        for x, y, p in box(a, x0, y0, x1, y1):
            q = pb[x, y]
            if max(abs(p[i] - q[i]) for i in range(3)) > 24:
                n += 1
        print(n)
    elif cmd == "rows":
        img = Image.open(sys.argv[2])
        x, y0, y1 = (int(v) for v in sys.argv[3:6])
        rgb = [int(v) for v in sys.argv[6:9]]
        ys = [y for _, y, p in box(img, x, y0, x + 1, y1) if max(abs(p[i] - rgb[i]) for i in range(3)) <= 12]
        print((min(ys) + max(ys)) // 2 if ys else "none")
    elif cmd == "menu_inside":
        # the pull-down an open menu shows: the pixels of its dark ground
        # (r g b within 6) that the closed frame lacks, below the bar. Their
        # box is printed; whole inside the window when it reaches neither
        # its right nor its bottom edge, which a menu cut by them would.
        a = Image.open(sys.argv[2]).convert("RGB")
        b = Image.open(sys.argv[3]).convert("RGB")
        ground = [int(v) for v in sys.argv[4:7]]
        w, h = a.size
        pb = b.load()
        xs, ys = [], []
        for x, y, p in box(a, 0, 14, w, h):
            q = pb[x, y]
            if max(abs(q[i] - ground[i]) for i in range(3)) <= 6 and max(abs(p[i] - q[i]) for i in range(3)) > 24:
                xs.append(x)
                ys.append(y)
        if not xs:
            print("none")
            sys.exit(1)
        print(min(xs), min(ys), max(xs), max(ys))
        sys.exit(0 if max(xs) < w - 2 and max(ys) < h - 2 and len(xs) > 1000 else 1)
    else:
        sys.exit("unknown command " + cmd)


if __name__ == "__main__":
    main()
