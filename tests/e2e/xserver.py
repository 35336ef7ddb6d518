"""A private Xvfb server for one test, and what a test does to windows on it.

The server picks a free display number itself (-displayfd) and writes it once it accepts clients,
so no test guesses a number or sleeps while it starts. There is no window manager unless a test
starts one: a close request is sent as the WM_DELETE_WINDOW message a window manager sends for the
close button.
"""

import ctypes
import ctypes.util
import os
import select
import subprocess
import tempfile
import time

START_TIMEOUT_S = 60


class XServerError(RuntimeError):
    pass


class WindowManager:
    """Openbox on a test's server, for the tests where focus and minimising matter."""

    def __init__(self, server):
        self.server = server
        self.process = None

    def __enter__(self):
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=self.server.env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + START_TIMEOUT_S
        while b"_NET_SUPPORTING_WM_CHECK(WINDOW)" not in self.server.run(
                "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise XServerError("openbox did not start")
            time.sleep(0.05)
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(timeout=30)


class XServer:
    def __init__(self, width=1280, height=1024):
        self.width = width
        self.height = height
        self.process = None
        self.display = None
        self.log = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        # A file, not a pipe: the server's warnings must never fill a pipe and stall it.
        self.log = tempfile.TemporaryFile()
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=self.log)
        os.close(write_end)
        number = _read_line(read_end, START_TIMEOUT_S)
        os.close(read_end)
        if not number.strip().isdigit():
            self.log.seek(0)
            error = self.log.read().decode(errors="replace")
            self.stop()
            raise XServerError(f"Xvfb did not start: {error.strip() or 'no display number'}")
        self.display = ":" + number.strip()

    def stop(self):
        if self.process is None:
            return
        self.process.terminate()
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process = None
        self.log.close()

    def kill(self):
        """Ends the server at once, as a crash does: every client loses its connection."""
        self.process.kill()
        self.process.wait()

    def env(self):
        """The environment of a client of this server, and of no other display."""
        env = dict(os.environ)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        env["DISPLAY"] = self.display
        return env

    def run(self, *args, check=True, timeout=60):
        """Runs an X client such as xdotool or xwd against this server."""
        result = subprocess.run(list(args), env=self.env(), capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise XServerError(f"{' '.join(args)} failed ({result.returncode}): "
                               f"{result.stderr.decode(errors='replace').strip()}")
        return result

    def windows_named(self, name):
        result = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$", check=False)
        return [int(w) for w in result.stdout.split()]

    def wait_for_window(self, name, process, timeout_s=60):
        """The id of the first visible window called `name`, once it is mapped."""
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            windows = self.windows_named(name)
            if windows:
                return windows[0]
            if process.poll() is not None:
                raise XServerError(f"the program ended ({process.returncode}) before its window "
                                   "appeared")
            time.sleep(0.05)
        names = self.run("xdotool", "search", "--name", ".", "getwindowname", "%@",
                         check=False).stdout.decode(errors="replace").split("\n")
        raise XServerError(f"no visible window called {name!r} within {timeout_s} s; the "
                           f"windows are called {sorted(set(filter(None, names)))}")

    def wait_until_gone(self, name, timeout_s=60):
        deadline = time.monotonic() + timeout_s
        while self.windows_named(name):
            if time.monotonic() > deadline:
                raise XServerError(f"the window {name!r} is still there after {timeout_s} s")
            time.sleep(0.05)

    def type_keys(self, window, *keys):
        """Real key presses through the XTEST extension, to the window given the focus."""
        self.run("xdotool", "windowfocus", "--sync", str(window))
        self.run("xdotool", "key", "--delay", "20", *keys)

    def capture(self, window):
        """The window's contents as an XWD dump."""
        return self.run("xwd", "-silent", "-id", str(window)).stdout

    def place(self, window, x, y, width, height):
        """Moves and resizes the window; a capture holds only the part on the screen."""
        self.run("xdotool", "windowmove", "--sync", str(window), str(x), str(y))
        self.run("xdotool", "windowsize", "--sync", str(window), str(width), str(height))

    def minimise(self, window):
        self.run("xdotool", "windowminimize", "--sync", str(window))

    def activate(self, window):
        self.run("xdotool", "windowactivate", "--sync", str(window))

    def request_close(self, window):
        """What the close button of a window manager does: WM_PROTOCOLS with WM_DELETE_WINDOW."""
        _send_delete_window(self.display, window)


def _read_line(fd, timeout_s):
    deadline = time.monotonic() + timeout_s
    data = b""
    while not data.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([fd], [], [], remaining)[0]:
            break
        chunk = os.read(fd, 64)
        if not chunk:
            break
        data += chunk
    return data.decode(errors="replace")


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE = 33


def _xlib():
    path = ctypes.util.find_library("X11") or "libX11.so.6"
    xlib = ctypes.CDLL(path)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def _send_delete_window(display, window):
    xlib = _xlib()
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise XServerError(f"cannot open display {display}")
    try:
        event = _XEvent()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        if xlib.XSendEvent(connection, window, 0, 0, ctypes.byref(event)) == 0:
            raise XServerError("the close request could not be sent")
        xlib.XFlush(connection)
    finally:
        xlib.XCloseDisplay(connection)
