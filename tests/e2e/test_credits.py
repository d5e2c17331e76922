"""The credits screen as a player reaches it: from the options screen the first start opens
on, "Credits" shows the galaxy backdrop with the white credit lines on their rows, and
"Done" returns to the options screen; at two window sizes."""

import os
import time
import unittest

import harness

LINES = 15
EMPTY_LINE = 12


def white(p):
    return p[0] > 200 and p[1] > 200 and p[2] > 200


class CreditsScreen(unittest.TestCase):

    def run_at(self, width, height):
        x = harness.Xserver(1280, 1024)  # room for the whole window
        folder = harness.GameFolder()
        shots = harness.Shots("korvane-credits-")
        proc = None
        try:
            folder.configure(width, height)
            proc = folder.start("korvane", env=folder.env(DISPLAY=x.display))
            window = harness.find_window(x.display, "Korvane")
            self.assertIsNotNone(window, "the game window did not appear")
            harness.xdotool(x.display, "windowfocus", "--sync", window)
            self.assertTrue(harness.wait_for(lambda: os.path.exists(folder.file("player.opt")), 60))
            time.sleep(3)

            def key(name):
                harness.key(x.display, window, name, wait=1.0)

            def shot(name):
                return shots.take(x.display, window, name)

            # The first start shows the options screen with "Credits" lit: ENTER opens it.
            key("Return")
            rgb = shot("credits")
            self.assertEqual(len(rgb), width * height, "the window is not the configured size")
            s = height / 768.0
            glyph = int(30 * s)
            for i in range(LINES):
                # Left of the galaxy's bright core, which stands at the centre.
                top = int((i * s + 1) * 32)
                lit = sum(1 for y in range(top, top + glyph) for xx in range(16, 300)
                          if white(rgb[y * width + xx]))
                if i == EMPTY_LINE:
                    self.assertLess(lit, 30, f"text on the empty line's row ({width}x{height})")
                else:
                    self.assertGreater(lit, 40, f"no text on row {i} ({width}x{height})")
            # The galaxy backdrop fills the frame: its core glows at the centre, its haze
            # lightens much of the rest (the clear colour alone would leave it all dark).
            core = sum(1 for y in range(height // 2 - 30, height // 2 + 30)
                       for xx in range(width // 2 - 60, width // 2 + 60)
                       if sum(rgb[y * width + xx]) > 360)
            self.assertGreater(core, 200, "no galaxy core at the centre")
            hazy = sum(1 for p in rgb[::7] if max(p) > 12)
            self.assertGreater(hazy, len(rgb[::7]) // 4, "the backdrop does not fill the frame")

            # "Done" is the screen's one item: back to the options screen.
            key("Tab")
            key("Return")
            rgb = shot("options")
            lit = sum(1 for y in range(height // 3, height * 2 // 3) for xx in range(16, width // 2)
                      if white(rgb[y * width + xx]))
            self.assertLess(lit, 400, "the credits stayed")
            self.assertIsNone(proc.poll(), "the game ended")
        finally:
            if proc is not None:
                harness.stop(proc)
            folder.remove()
            x.stop()
            shots.remove()

    def test_credits_at_800x600(self):
        self.run_at(800, 600)

    def test_credits_at_1024x768(self):
        self.run_at(1024, 768)


if __name__ == "__main__":
    unittest.main()
