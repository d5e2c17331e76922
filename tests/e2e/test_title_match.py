"""The title match as a player sees it on start: the intro flight backs away from the
centrepiece, then the attract camera cuts between the flying ships; the window closes
cleanly and the game log holds its one session line."""

import time
import unittest

import harness

WIDTH, HEIGHT = 800, 600


def is_hull(p):
    """Grey metal of the models: the sky is purple, blue, black or star white."""
    r, g, b = p[0], p[1], p[2]
    return abs(r - g) < 14 and abs(g - b) < 14 and 60 < r < 235


def hull_pixels(rgb, box=None):
    x0, y0, x1, y1 = box or (0, 0, WIDTH, HEIGHT)
    return sum(1 for y in range(y0, y1, 2) for x in range(x0, x1, 2) if is_hull(rgb[y * WIDTH + x]))


class TitleMatch(unittest.TestCase):

    def setUp(self):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        # A named player starts on the main menu, whose column leaves the view open.
        self.folder.configure(WIDTH, HEIGHT, name="Pilot")
        self.shots = harness.Shots()

    def tearDown(self):
        self.folder.remove()
        self.x.stop()
        self.shots.remove()

    def shot(self, window, name):
        return self.shots.take(self.x.display, window, name)

    def test_intro_then_attract_cuts(self):
        proc = self.folder.start("korvane", env=self.folder.env(DISPLAY=self.x.display))
        window = harness.find_window(self.x.display, "Korvane")
        self.assertIsNotNone(window, "the game window did not appear")
        start = time.monotonic()

        def at(seconds):
            time.sleep(max(0.0, start + seconds - time.monotonic()))

        # The intro flies back along the centrepiece's axis: its ring stands around the
        # middle of the screen, and the middle itself is open.
        at(11)
        intro = self.shot(window, "intro")
        ring = hull_pixels(intro, (150, 50, 650, 550))
        self.assertGreater(ring, 3000, "no centrepiece around the screen centre")
        for box in ((0, 0, 100, 100), (700, 500, 800, 600)):
            self.assertLess(hull_pixels(intro, box), 400, f"corner {box} is not open space")

        # After 18 s the attract camera cuts to ships every 5 to 12 s: over 45 s the picture
        # changes several times and ships or pylons are in view in some of the cuts.
        shots = []
        for i in range(12):
            at(20 + 4 * i)
            shots.append(self.shot(window, f"attract{i}"))
        self.assertIsNone(proc.poll(), "the game ended early")
        models_seen = sum(1 for s in shots if hull_pixels(s) > 600)
        self.assertGreaterEqual(models_seen, 2, "no ship or pylon came into view")
        changes = 0
        for a, b in zip(shots, shots[1:]):
            differing = sum(1 for i in range(0, len(a), 97) if a[i] != b[i])
            changes += differing > len(a) // 97 // 4
        self.assertGreaterEqual(changes, 3, "the attract camera did not cut")

        harness.close_window(self.x.display, window)
        self.assertEqual(proc.wait(30), 0)
        with open(self.folder.file("gamelog.txt")) as log:
            lines = log.read().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertTrue(lines[0].endswith(" Log Session Created."), lines)


if __name__ == "__main__":
    unittest.main()
