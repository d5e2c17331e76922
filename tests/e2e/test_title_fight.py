"""The title match as a player first sees it: AI ships fly and fight behind the menu for two
minutes, the picture changes as they go, and the game ends cleanly with no allocator
complaint in memory.log."""

import os
import re
import subprocess
import tempfile
import threading
import time
import unittest

import harness

RUN_SECONDS = 120
SAMPLES = 5


def differing_pixels(a, b):
    """How many pixels differ between two images (ImageMagick's absolute error count)."""
    result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                            text=True)
    match = re.match(r"\s*([0-9.e+]+)", result.stderr)
    return float(match.group(1)) if match else 0.0


class TitleMatch(unittest.TestCase):

    def setUp(self):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        self.folder.configure(640, 480)
        self.proc = None

    def tearDown(self):
        if self.proc is not None and self.proc.poll() is None:
            harness.stop(self.proc)
        self.folder.remove()
        self.x.stop()

    def test_ships_fight_for_two_minutes_and_the_game_ends_cleanly(self):
        self.proc = self.folder.start("korvane", env=self.folder.env(DISPLAY=self.x.display),
                                      stderr=subprocess.PIPE)
        threading.Thread(target=lambda: self.proc.stderr.read(), daemon=True).start()
        window = harness.find_window(self.x.display, "Korvane")
        self.assertIsNotNone(window, "the game window did not appear")
        with tempfile.TemporaryDirectory() as tmp:
            shots = []
            start = time.monotonic()
            for i in range(SAMPLES):
                due = start + (i + 1) * RUN_SECONDS / SAMPLES
                time.sleep(max(0.0, due - time.monotonic()))
                self.assertIsNone(self.proc.poll(), f"the game ended after {i} samples")
                shots.append(harness.screenshot(self.x.display,
                                                os.path.join(tmp, f"frame{i}.png"), window))
            changes = [differing_pixels(a, b) for a, b in zip(shots, shots[1:])]
            self.assertTrue(all(c > 0 for c in changes), f"pixels changed: {changes}")
        harness.close_window(self.x.display, window)
        self.assertEqual(self.proc.wait(60), 0)
        memory_log = self.folder.file("memory.log")
        text = ""
        if os.path.exists(memory_log):
            with open(memory_log, errors="replace") as f:
                text = f.read()
        self.assertEqual(text, "", "memory.log: " + text[:500])


if __name__ == "__main__":
    unittest.main()
