#!/usr/bin/env python3
"""Time from starting the program in a window to its first picture on the screen, and the
window's peak memory, measured from outside: the program runs under an Xvfb of its own with a
black root, whose pixels are read until any of them is not black.

    bench/window_start.py BUILD_DIR [RUNS]

The program is BUILD_DIR/vintrell; it shows the warning and waits for its answer, so each run
is ended by SIGTERM once the picture is there. Resolution: one read of the screen (about a
millisecond at 640 x 480)."""
import ctypes
import os
import signal
import statistics
import subprocess
import sys
import time

WIDTH, HEIGHT = 640, 480
ZPIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
                ("create_image", ctypes.c_void_p), ("destroy_image", ctypes.c_void_p)]


def free_display_number():
    for number in range(90, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            return number
    raise SystemExit("no free display number")


def start_server():
    number = free_display_number()
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-br",
                               "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    display = None
    for _ in range(500):
        display = x11.XOpenDisplay(f":{number}".encode())
        if display:
            break
        time.sleep(0.01)
    if not display:
        raise SystemExit("Xvfb does not start")
    return server, number, x11, display


def screen_shows_something(x11, display, root):
    image = x11.XGetImage(display, root, 0, 0, WIDTH, HEIGHT, ALL_PLANES, ZPIXMAP)
    contents = image.contents
    size = contents.bytes_per_line * contents.height
    data = ctypes.string_at(contents.data, size)
    # XDestroyImage is a macro: the image's own function.
    ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)(contents.destroy_image)(ctypes.addressof(contents))
    return data.count(0) != size


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(program, number, x11, display, root):
    environment = dict(os.environ, DISPLAY=f":{number}")
    environment.pop("WAYLAND_DISPLAY", None)
    start = time.monotonic()
    child = subprocess.Popen([program, "--window"], env=environment, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    while not screen_shows_something(x11, display, root):
        if child.poll() is not None:
            raise SystemExit(f"the program ended with status {child.returncode} before any picture")
        if time.monotonic() - start > 30:
            child.kill()
            raise SystemExit("no picture within 30 s")
    shown = time.monotonic() - start
    time.sleep(0.5)  # the window settled: what it holds from here on is what it keeps
    peak = peak_memory_kib(child.pid)
    child.send_signal(signal.SIGTERM)
    try:
        child.wait(timeout=10)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
    while screen_shows_something(x11, display, root):
        time.sleep(0.01)
    return shown * 1000, peak / 1024


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    program = os.path.join(sys.argv[1], "vintrell")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    server, number, x11, display = start_server()
    try:
        root = x11.XDefaultRootWindow(display)
        results = [one_run(program, number, x11, display, root) for _ in range(runs)]
    finally:
        server.terminate()
        server.wait()
    times = sorted(r[0] for r in results)
    peaks = sorted(r[1] for r in results)
    print(f"first picture: median {statistics.median(times):.0f} ms, min {times[0]:.0f}, max {times[-1]:.0f}"
          f" ({runs} runs)")
    print(f"peak memory:   median {statistics.median(peaks):.1f} MiB, min {peaks[0]:.1f}, max {peaks[-1]:.1f}")


if __name__ == "__main__":
    main()
