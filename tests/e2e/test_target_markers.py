"""Target markers and ship labels as a player sees them, under Xvfb with real X input: in a
local free-for-all the target-lock key selects the ship ahead, the closing brackets stand
around it in magenta with red chevrons beside it, and white call-sign labels float above
the ships in view."""

import time
import unittest

import harness

WIDTH, HEIGHT = 800, 600
MAGENTA = (255, 0, 200)


def near(p, colour, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(p, colour))


def where(rgb, test):
    """The (x, y) of every pixel that passes test."""
    return [(i % WIDTH, i // WIDTH) for i, p in enumerate(rgb) if test(p)]


def box(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


def red(p):
    r, g, b = p
    return r > 240 and g < 50 and b < 50


def white(p):
    return min(p) > 225


class TargetMarkers(unittest.TestCase):

    def setUp(self):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        self.folder.configure(WIDTH, HEIGHT, name="ace", usemouse="true")
        self.shots = harness.Shots("korvane-markers-")
        self.proc, self.window = harness.open_game(self, self.folder, self.x)
        time.sleep(3)
        # Main menu: Single Player Game, then Start Free-for-all (item 2).
        self.keys("Return", "Tab", "Tab", "Return")
        time.sleep(2)
        self.centre_mouse()

    def tearDown(self):
        if getattr(self, "proc", None):
            harness.stop(self.proc)
        if getattr(self, "folder", None):
            self.folder.remove()
        if getattr(self, "x", None):
            self.x.stop()
        if getattr(self, "shots", None):
            self.shots.remove()

    def centre_mouse(self):
        """Far up and left the cursor stops at (0, 0), then to the centre of the screen,
        where the ship does not turn; the match is paused meanwhile."""
        self.key("p")
        for _ in range(12):
            harness.xdotool(self.x.display, "mousemove_relative", "--", "-100", "-100")
            time.sleep(0.05)
        for _ in range(4):
            harness.xdotool(self.x.display, "mousemove_relative", "--", str(WIDTH // 8),
                            str(HEIGHT // 8))
            time.sleep(0.05)
        time.sleep(0.5)
        self.key("p")

    def key(self, name, wait=0.4):
        harness.key(self.x.display, self.window, name, wait=wait)

    def keys(self, *names):
        harness.keys(self.x.display, self.window, *names)

    def shot(self, name):
        return self.shots.take(self.x.display, self.window, name)

    def turn(self, dx):
        """A short turn of the view: the cursor off centre for a moment, then back."""
        harness.xdotool(self.x.display, "mousemove_relative", "--", str(dx), "0")
        time.sleep(0.6)
        harness.xdotool(self.x.display, "mousemove_relative", "--", str(-dx), "0")
        time.sleep(0.3)

    def look(self, name):
        """The magenta bracket pixels, the red chevron pixels and the white label pixels
        above the brackets in a screenshot of the paused match."""
        rgb = self.shot(name)
        brackets = where(rgb, lambda p: near(p, MAGENTA))
        chevrons = where(rgb, red)
        label = []
        if brackets:
            x0, y0, x1, y1 = box(brackets)
            label = [(x, y) for x, y in where(rgb, white)
                     if x0 - 120 <= x <= x1 + 120 and y0 - 60 <= y < (y0 + y1) // 2]
        return brackets, chevrons, label

    def test_the_target_lock_key_brackets_the_ship_ahead(self):
        self.assertIsNone(self.proc.poll(), "the game ended")
        # Lock on, pause and look; until a ship is ahead with another enemy in view, turn a
        # little and lock again.
        for attempt in range(24):
            self.key("t", wait=0.8)  # the brackets close in half a second
            self.key("p", wait=0.5)
            brackets, chevrons, label = self.look(f"attempt-{attempt}")
            if len(brackets) > 20 and len(chevrons) > 3:
                break
            self.key("p")
            self.turn(120 if attempt % 6 < 4 else -200)
            time.sleep(0.5)
        self.assertGreater(len(brackets), 20, "no magenta brackets around a target")
        x0, y0, x1, y1 = box(brackets)
        # The brackets have come to rest around the target: four corners, not a dot.
        self.assertGreater(x1 - x0, 4)
        self.assertGreater(y1 - y0, 4)
        self.assertGreater(len(chevrons), 3, "no red chevrons beside the enemies in view")
        # The call-sign above the target: white text pixels spread along a row.
        self.assertGreater(len(label), 5, f"no white label above the target {x0, y0, x1, y1}")
        xs = [x for x, _ in label]
        self.assertGreater(max(xs) - min(xs), 15, "the white pixels above the target are no label")
        self.assertIsNone(self.proc.poll(), "the game ended")

if __name__ == "__main__":
    unittest.main()
