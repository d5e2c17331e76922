"""The backdrop as a player sees it: the title screen's sky is dotted with stars, drawn
over the clear colour and fixed to the view."""

import os
import re
import subprocess
import tempfile
import time
import unittest

import harness


def rgb_pixels(path):
    """Every pixel of an image file as (r, g, b), rows from the top, and the width."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    pixels = [tuple(raw[i:i + 3]) for i in range(0, width * height * 3, 3)]
    return pixels, width


class Backdrop(unittest.TestCase):

    def setUp(self):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        path = self.folder.file("KRConfig.xml")
        with open(path, encoding="latin-1") as f:
            text = f.read()
        text = re.sub(r"<Graphics[^>]*/>",
                      '<Graphics width="640" height="480" depth="32" fullscreen="false" />', text)
        with open(path, "w", encoding="latin-1") as f:
            f.write(text)
        self.proc = None

    def tearDown(self):
        if self.proc is not None:
            harness.stop(self.proc)
        self.folder.remove()
        self.x.stop()

    def test_stars_dot_the_sky_and_stay_put(self):
        self.proc = self.folder.start("korvane", env=self.folder.env(DISPLAY=self.x.display))
        window = harness.find_window(self.x.display, "Korvane")
        self.assertIsNotNone(window, "the game window did not appear")
        time.sleep(4)
        self.assertIsNone(self.proc.poll(), "the game ended early")
        with tempfile.TemporaryDirectory() as tmp:
            shots = []
            for i in range(2):
                shot = harness.screenshot(self.x.display, os.path.join(tmp, f"sky{i}.png"), window)
                shots.append(rgb_pixels(shot))
                time.sleep(1)
        pixels, width = shots[0]
        # The sky: the upper third of the frame, above where menus and ships would be.
        sky = pixels[:width * 160]
        # Stars are pale points: every channel bright, against a black sky.
        stars = [i for i, p in enumerate(sky) if min(p) >= 120]
        self.assertGreaterEqual(len(stars), 5, "no stars in the sky")
        dark = sum(1 for p in sky if max(p) <= 8)
        self.assertGreater(dark, len(sky) * 0.8, "the sky is not mostly black")
        # The camera stands still on the title screen: the stars stay where they are.
        later = shots[1][0]
        same = sum(1 for i in stars if later[i] == sky[i])
        self.assertGreater(same, len(stars) * 0.8)


if __name__ == "__main__":
    unittest.main()
