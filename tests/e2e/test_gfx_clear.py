"""The game's frame as a player sees it: the back buffer sized to the configured window and
cleared to the start-up clear colour (black) where nothing is drawn. The folder holds only
the game and its configuration, so no sky or model covers the frame."""

import os
import shutil
import tempfile
import time
import unittest

import harness


class ClearColour(unittest.TestCase):

    def setUp(self):
        self.x = harness.Xserver()
        bare = tempfile.mkdtemp(prefix="korvane-bare-")
        for name in ("korvane", "KRConfig.xml"):
            shutil.copy2(os.path.join(harness.DATA_DIR, name), bare)
        self.folder = harness.GameFolder(source=bare)
        shutil.rmtree(bare)
        # A named player starts on the main menu, which leaves the corners free.
        self.folder.configure(640, 480, name="Pilot")
        self.proc = None

    def tearDown(self):
        if self.proc is not None:
            harness.stop(self.proc)
        self.folder.remove()
        self.x.stop()

    def test_windowed_frame_shows_the_clear_colour(self):
        self.proc = self.folder.start("korvane", env=self.folder.env(DISPLAY=self.x.display))
        window = harness.find_window(self.x.display, "Korvane")
        self.assertIsNotNone(window, "the game window did not appear")
        # A few frames for the device to come up and present.
        time.sleep(4)
        self.assertIsNone(self.proc.poll(), "the game ended early")
        geometry = harness.xdotool(self.x.display, "getwindowgeometry", window).stdout
        self.assertIn("640x480", geometry)
        with tempfile.TemporaryDirectory() as tmp:
            shot = harness.screenshot(self.x.display, os.path.join(tmp, "frame.png"), window)
            corners = [harness.pixel(shot, x, y) for x, y in ((1, 1), (638, 1), (1, 478), (638, 478))]
            black = [c for c in corners if max(c) <= 8]
            self.assertEqual(len(black), 4, f"corners {corners}")


if __name__ == "__main__":
    unittest.main()
