"""Shared pieces of the whole-program tests: a private X server, a private copy of the
game folder, the programs started as a player would, screenshots and X input."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

BUILD_DIR = os.environ.get("KORVANE_BUILD_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
DATA_DIR = os.environ.get("KORVANE_DATA_DIR", os.path.join(BUILD_DIR, "data"))


class Xserver:
    """An Xvfb of our own; the display number comes back through -displayfd, so tests
    running side by side never race for a display."""

    def __init__(self, width=1024, height=768):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "+extension", "GLX"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        digits = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not digits.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not report a display")
                digits += chunk
        self.display = ":" + digits.decode().strip()

    def env(self):
        return {"DISPLAY": self.display}

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class GameFolder:
    """A private copy of the assembled game folder (programs and data) in a temporary
    directory, with its own XDG_RUNTIME_DIR so single-instance locks never meet."""

    def __init__(self, source=DATA_DIR):
        self.root = tempfile.mkdtemp(prefix="korvane-e2e-")
        self.path = os.path.join(self.root, "game")
        shutil.copytree(source, self.path, symlinks=True)
        self.runtime = os.path.join(self.root, "runtime")
        os.makedirs(self.runtime, mode=0o700)

    def file(self, name):
        return os.path.join(self.path, name)

    def configure(self, width=None, height=None, name=None, usemouse=None, edit=None,
                  options=None):
        """Sets up the folder as a test's player left it: with a size, KRConfig.xml asks for
        a window of that size; usemouse sets the mouse choice ("true" or "false"); edit
        changes the file's text further (a function from text to text). With a name,
        player.opt names the player (a named player starts on the main menu), followed by
        the options' further keys and values."""
        if width is not None or usemouse is not None or edit is not None:
            path = self.file("KRConfig.xml")
            with open(path, encoding="latin-1") as f:
                text = f.read()
            if width is not None:
                text = re.sub(r"<Graphics[^>]*/>",
                              f'<Graphics width="{width}" height="{height}" depth="32" '
                              'fullscreen="false" />', text)
            if usemouse is not None:
                text = re.sub(r'usemouse="[a-z]*"', f'usemouse="{usemouse}"', text)
            if edit is not None:
                text = edit(text)
            with open(path, "w", encoding="latin-1") as f:
                f.write(text)
        if name is not None:
            with open(self.file("player.opt"), "w") as f:
                f.write(f"name:{name}\n")
                for key, value in (options or {}).items():
                    f.write(f"{key}:{value}\n")

    def env(self, **extra):
        env = dict(os.environ)
        env["XDG_RUNTIME_DIR"] = self.runtime
        env["LIBGL_ALWAYS_SOFTWARE"] = "1"
        # llvmpipe starts a rendering thread per core in every process; tests run side by
        # side, so each program gets a few threads rather than the whole machine.
        env.setdefault("LP_NUM_THREADS", "2")
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env["ALSOFT_DRIVERS"] = env.get("ALSOFT_DRIVERS", "null")
        env.update(extra)
        return env

    def start(self, program, args=(), env=None, **popen):
        return subprocess.Popen([os.path.join(self.path, program), *args], cwd=self.path,
                                env=env or self.env(), **popen)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def wait_for(predicate, timeout=30.0, step=0.1):
    """Polls predicate until it answers true; returns its last answer."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display},
                          capture_output=True, text=True)


def find_window(display, title, timeout=60.0):
    """The X id of the first visible window with this exact title, or None."""
    def search():
        out = xdotool(display, "search", "--onlyvisible", "--name", f"^{title}$").stdout.split()
        return out[0] if out else None
    return wait_for(search, timeout)



def open_game(test, folder, x, args=(), **popen):
    """The game started in its folder on this X server, its window found and focused:
    (process, window). Without a window the game is stopped and the test fails."""
    proc = folder.start("korvane", args, env=folder.env(DISPLAY=x.display), **popen)
    window = find_window(x.display, "Korvane")
    if window is None:
        stop(proc)
        test.fail("the game window did not appear")
    xdotool(x.display, "windowfocus", "--sync", window)
    return proc, window

def key(display, window, name, hold=0.15, wait=0.4):
    """Holds a key a few frames as a player does (the game reads keys once a frame), then
    waits for the game to take it in."""
    xdotool(display, "keydown", "--window", window, name)
    time.sleep(hold)
    xdotool(display, "keyup", "--window", window, name)
    time.sleep(wait)


def keys(display, window, *names, wait=0.4):
    for name in names:
        key(display, window, name, wait=wait)


def screenshot(display, path, window="root"):
    """Saves the window (or the whole screen) as a PNG through ImageMagick's import."""
    subprocess.run(["import", "-display", display, "-window", window, path], check=True,
                   capture_output=True)
    return path


def pixels(path):
    """Every pixel of an image file, row by row, as three bytes (r, g, b)."""
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return [raw[i:i + 3] for i in range(0, len(raw), 3)]


def changed_in(a, b, box, width=800):
    """The share of a box's pixels (every other row and column) that differ clearly between
    two screenshots of a screen width pixels across."""
    x0, y0, x1, y1 = box
    n = d = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            n += 1
            i = y * width + x
            if sum(abs(p - q) for p, q in zip(a[i], b[i])) > 60:
                d += 1
    return d / max(n, 1)


class Shots:
    """A test's screenshots in a temporary folder of their own; on removal they are copied
    to the folder KORVANE_KEEP_SHOTS names, when it is set."""

    def __init__(self, prefix="korvane-shots-"):
        self.folder = tempfile.mkdtemp(prefix=prefix)

    def path(self, name):
        return os.path.join(self.folder, name + ".png")

    def take(self, display, window, name):
        """A screenshot of the window as its pixels (see pixels)."""
        return pixels(screenshot(display, self.path(name), window))

    def remove(self):
        keep = os.environ.get("KORVANE_KEEP_SHOTS")
        if keep:
            subprocess.run(["cp", "-r", self.folder + "/.", keep])
        shutil.rmtree(self.folder, ignore_errors=True)


def pixel(path, x, y):
    """The (r, g, b) of one pixel of an image file, through ImageMagick."""
    out = subprocess.run(["convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)] "
                          f"%[fx:int(255*p{{{x},{y}}}.g)] %[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                         check=True, capture_output=True, text=True).stdout.split()
    return tuple(int(v) for v in out)


def stop(proc, sig=signal.SIGTERM, timeout=20.0):
    """Sends sig and waits; returns the exit status (None if it had to be killed)."""
    if proc.poll() is None:
        proc.send_signal(sig)
        try:
            return proc.wait(timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            return None
    return proc.returncode


def close_window(display, window):
    """Asks the window to close as a window manager would (a WM_DELETE_WINDOW client
    message), through libX11; the test servers run without a window manager."""
    import ctypes
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                    ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display}")
    try:
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.window = int(window, 0) if isinstance(window, str) else window
        event.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        event.data[1] = 0  # CurrentTime
        x11.XSendEvent(dpy, event.window, 0, 0, ctypes.byref(event))
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


def stacking_order(display):
    """The X ids (as ints) of the root window's children, topmost first."""
    out = subprocess.run(["xwininfo", "-root", "-children"], env={**os.environ, "DISPLAY": display},
                         capture_output=True, text=True).stdout
    ids = []
    for line in out.splitlines():
        parts = line.split()
        if parts and parts[0].startswith("0x") and "children" not in line and "id:" not in line:
            ids.append(int(parts[0], 16))
    return ids
