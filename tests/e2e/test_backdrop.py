"""The backdrop as a player sees it: over the title match's sky the starfield shows as
sharp pale points, one or two pixels each, which no sky texture or model makes."""

import os
import subprocess
import tempfile
import time
import unittest

import harness


def rgb_pixels(path):
    """The raw RGB bytes of an image file, with its width and height."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return raw, width, height


def star_points(path):
    """Pixels with every channel at least 180 whose eight neighbours three pixels away
    are all darker by more than 80: the starfield's points (drawn 1.5 pixels wide, each
    channel 192 or more)."""
    raw, w, h = rgb_pixels(path)

    def px(x, y):
        i = (y * w + x) * 3
        return raw[i], raw[i + 1], raw[i + 2]

    ring = ((-3, 0), (3, 0), (0, -3), (0, 3), (-3, -3), (3, 3), (-3, 3), (3, -3))
    found = 0
    for y in range(3, h - 3):
        for x in range(3, w - 3):
            p = px(x, y)
            low = min(p)
            if low < 180:
                continue
            if all(max(px(x + dx, y + dy)) < low - 80 for dx, dy in ring):
                found += 1
    return found


class Backdrop(unittest.TestCase):

    def setUp(self):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        self.folder.configure(640, 480)
        self.proc = None

    def tearDown(self):
        if self.proc is not None:
            harness.stop(self.proc)
        self.folder.remove()
        self.x.stop()

    def test_stars_dot_the_sky_of_the_title_match(self):
        self.proc = self.folder.start("korvane", env=self.folder.env(DISPLAY=self.x.display))
        window = harness.find_window(self.x.display, "Korvane")
        self.assertIsNotNone(window, "the game window did not appear")
        time.sleep(4)
        counts = []
        with tempfile.TemporaryDirectory() as tmp:
            for i in range(3):
                self.assertIsNone(self.proc.poll(), "the game ended early")
                shot = harness.screenshot(self.x.display, os.path.join(tmp, f"sky{i}.png"), window)
                counts.append(star_points(shot))
                time.sleep(2)
        # Without the starfield the same frames show none of these points.
        for n in counts:
            self.assertGreaterEqual(n, 5, f"star points per screenshot: {counts}")


if __name__ == "__main__":
    unittest.main()
