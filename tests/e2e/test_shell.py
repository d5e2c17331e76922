"""The game's program shell as a player and the launcher meet it: the version query, the
window and its main loop, one running copy only, the ways the game ends, the game log."""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import unittest

import harness


def read_line(stream, timeout=60.0):
    """One line from a child's pipe, or b"" when none comes within the time-out."""
    deadline = time.monotonic() + timeout
    line = b""
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            return line
        byte = os.read(stream.fileno(), 1)
        if not byte:
            return line
        line += byte
    return line


ASCTIME = r"[A-Z][a-z]{2} [A-Z][a-z]{2} [ 123][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}"


class VersionQuery(unittest.TestCase):
    """The launcher's probe runs without a display: the answer comes before any window."""

    def setUp(self):
        self.folder = harness.GameFolder()
        self.env = self.folder.env()
        self.env.pop("DISPLAY", None)
        self.env.pop("WAYLAND_DISPLAY", None)

    def tearDown(self):
        self.folder.remove()

    def run_game(self, *args):
        return subprocess.run([self.folder.file("korvane"), *args], cwd=self.folder.path, env=self.env,
                              capture_output=True, timeout=30)

    def test_version_switch_in_any_case(self):
        for switch in ("-version", "-VERSION", "-Version"):
            result = self.run_game(switch)
            self.assertEqual(result.returncode, 0, switch)
            self.assertEqual(result.stdout, b"version=1.00.30", switch)

    def test_switch_not_at_the_start_is_no_version_query(self):
        result = self.run_game("x", "-version")
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual(result.stdout, b"")
        self.assertIn(b"window", result.stderr)

    def test_version_query_leaves_no_files(self):
        before = set(os.listdir(self.folder.path))
        self.run_game("-version")
        self.assertEqual(set(os.listdir(self.folder.path)), before)


class RunningGame(unittest.TestCase):
    """The game under a private X server."""

    def setUp(self):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        self.env = self.folder.env(DISPLAY=self.x.display, KORVANE_STARTUP_MARKER="1")
        self.procs = []
        self.config_before = self.config_state()

    def config_state(self):
        """KRConfig.xml as the game found it: None, or its bytes and inode data."""
        path = self.folder.file("KRConfig.xml")
        if not os.path.exists(path):
            return None
        st = os.stat(path)
        with open(path, "rb") as f:
            return (f.read(), st.st_mtime_ns, st.st_ino)

    def tearDown(self):
        for proc in self.procs:
            harness.stop(proc, signal.SIGKILL, 5)
            for stream in (proc.stdout, proc.stderr):
                if stream:
                    stream.close()
        self.x.stop()
        self.folder.remove()

    def start(self, *args):
        proc = self.folder.start("korvane", args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.procs.append(proc)
        return proc

    def start_running(self, first_lines=()):
        """Starts the game and waits for its window and its first frame (after the lines
        the start-up is expected to print first)."""
        proc = self.start()
        window = harness.find_window(self.x.display, "Korvane")
        self.assertIsNotNone(window, "no window titled Korvane")
        for line in first_lines:
            self.assertEqual(read_line(proc.stderr), line)
        self.assertEqual(read_line(proc.stderr), b"korvane: first frame\n")
        # Keep the pipe drained so that the game never blocks writing to it.
        threading.Thread(target=lambda: proc.stderr.read(), daemon=True).start()
        return proc, window

    def assert_clean_end(self, proc, more_log=()):
        code = proc.wait(30)
        self.assertEqual(code, 0)
        self.assertIsNone(harness.find_window(self.x.display, "Korvane", timeout=1))
        with open(self.folder.file("gamelog.txt")) as log:
            lines = log.read().splitlines()
        self.assertEqual(len(lines), 1 + len(more_log), lines)
        self.assertRegex(lines[0], "^" + ASCTIME + " Log Session Created\\.$")
        for line, text in zip(lines[1:], more_log):
            self.assertRegex(line, "^" + ASCTIME + " " + re.escape(text) + "$")
        self.assertEqual(self.config_state(), self.config_before, "the game changed KRConfig.xml")
        memory_log = self.folder.file("memory.log")
        self.assertTrue(not os.path.exists(memory_log) or os.path.getsize(memory_log) == 0)

    def test_window_close_ends_the_game_cleanly(self):
        proc, window = self.start_running()
        self.assertIsNone(proc.poll())
        harness.close_window(self.x.display, window)
        self.assert_clean_end(proc)

    def test_signals_count_as_a_close(self):
        for sig in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sig):
                for name in ("gamelog.txt",):
                    if os.path.exists(self.folder.file(name)):
                        os.remove(self.folder.file(name))
                proc, _ = self.start_running()
                proc.send_signal(sig)
                self.assert_clean_end(proc)

    def test_starts_in_an_empty_folder(self):
        """No data file and no KRConfig.xml: the game still runs, windowed at the desktop's
        size, and ends cleanly."""
        self.folder.remove()
        empty = tempfile.mkdtemp(prefix="korvane-empty-")
        shutil.copy2(os.path.join(harness.DATA_DIR, "korvane"), empty)
        self.folder = harness.GameFolder(source=empty)
        shutil.rmtree(empty)
        self.env = self.folder.env(DISPLAY=self.x.display, KORVANE_STARTUP_MARKER="1")
        self.config_before = None
        # Without ship classes nothing can fly: the game says so and shows an empty frame.
        proc, window = self.start_running(
            [b"korvane: no ship classes could be read from shipdata\\shiplist.txt\n"])
        self.assertTrue(harness.wait_for(
            lambda: "1024x768" in harness.xdotool(self.x.display, "getwindowgeometry", window).stdout, 10),
            harness.xdotool(self.x.display, "getwindowgeometry", window).stdout)
        harness.close_window(self.x.display, window)
        self.assert_clean_end(proc, ["No ship classes could be read from shipdata/shiplist.txt; "
                                     "no match starts."])
        # The game log and the player options of a first run are all it writes.
        self.assertEqual(sorted(os.listdir(self.folder.path)),
                         ["gamelog.txt", "korvane", "player.opt"])

    def test_second_copy_exits_and_raises_the_first(self):
        first, window = self.start_running()
        window = int(window)
        # Another window on top of the game's.
        cover = subprocess.Popen(["xmessage", "-geometry", "+0+0", "cover"],
                                 env={**os.environ, "DISPLAY": self.x.display},
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(cover)
        self.assertTrue(harness.wait_for(lambda: harness.stacking_order(self.x.display)[0] != window, 10))

        for args in ((), ("-version",)):
            second = self.start(*args)
            self.assertEqual(second.wait(30), 255, args)
            self.assertEqual(second.stdout.read(), b"", args)
            self.assertTrue(harness.wait_for(lambda: harness.stacking_order(self.x.display)[0] == window, 10),
                            "the first window did not come to the front")
            self.assertIsNone(first.poll())
            subprocess.run(["xdotool", "search", "--name", "^cover$", "windowraise"],
                           env={**os.environ, "DISPLAY": self.x.display}, capture_output=True)
            harness.wait_for(lambda: harness.stacking_order(self.x.display)[0] != window, 10)

        harness.close_window(self.x.display, str(window))
        self.assertEqual(first.wait(30), 0)

    def test_configuration_is_read_and_left_untouched(self):
        """The configured window size is used; the game never writes the file."""
        config = ('<?xml version="1.0" ?>\n<KRConfig version="1.0">\n'
                  '    <Graphics width="640" height="480" depth="32" fullscreen="false" />\n'
                  '    <Network port="6100" />\n</KRConfig>\n')
        with open(self.folder.file("KRConfig.xml"), "w") as f:
            f.write(config)
        self.config_before = self.config_state()
        proc, window = self.start_running()
        geometry = harness.xdotool(self.x.display, "getwindowgeometry", window).stdout
        self.assertTrue(harness.wait_for(
            lambda: "640x480" in harness.xdotool(self.x.display, "getwindowgeometry", window).stdout, 10),
            geometry)
        harness.close_window(self.x.display, window)
        self.assert_clean_end(proc)


if __name__ == "__main__":
    unittest.main()
