"""The ships' effects as a player sees them: seen from behind in the chase view, the own ship
of a local match shows no flame while it stands, white-hot engine flames (four times the
flame texture's brightness) while it thrusts, and none again once it coasts."""

import subprocess
import threading
import time
import unittest

import harness

WIDTH, HEIGHT = 640, 480


def white(p):
    """A flame's core: at full thrust four times the flame texture saturates every channel."""
    return min(p) >= 250


# Behind the own ship in the chase view: where its engines are seen.
ENGINES = (270, 360, 370, 460)


def count(rgb, test, box=(0, 0, WIDTH, HEIGHT)):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(rgb[y * WIDTH + x]))


class ShipEffects(unittest.TestCase):

    def setUp(self):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        # A named player: the game opens on the main menu.
        self.folder.configure(WIDTH, HEIGHT, name="Pilot")
        self.shots = harness.Shots("korvane-shipfx-")
        self.proc = None

    def tearDown(self):
        if self.proc is not None and self.proc.poll() is None:
            harness.stop(self.proc)
        self.folder.remove()
        self.x.stop()
        self.shots.remove()

    def shot(self, name):
        return self.shots.take(self.x.display, self.window, name)

    def key(self, name):
        harness.key(self.x.display, self.window, name)

    def test_the_own_ships_engines_flame_while_it_thrusts(self):
        self.proc = self.folder.start("korvane", env=self.folder.env(DISPLAY=self.x.display),
                                      stderr=subprocess.PIPE)
        threading.Thread(target=lambda: self.proc.stderr.read(), daemon=True).start()
        self.window = harness.find_window(self.x.display, "Korvane")
        self.assertIsNotNone(self.window, "the game window did not appear")
        time.sleep(3)
        # Single Player Game, then Start Free-for-all: the match starts at once.
        self.key("Return")
        self.key("Tab")
        self.key("Tab")
        harness.key(self.x.display, self.window, "Return", wait=0.0)
        # The chase view, then full thrust.
        time.sleep(0.3)
        self.key("v")
        # Standing still at first: no flame behind the ship.
        still = count(self.shot("standing"), white, ENGINES)
        harness.xdotool(self.x.display, "keydown", "--window", self.window, "w")
        time.sleep(2.5)
        thrust = [count(self.shot(f"thrust{i}"), white, ENGINES) for i in range(3)]
        harness.xdotool(self.x.display, "keyup", "--window", self.window, "w")
        # Without thrust the glow dies within half a second and the flames go. The fewest of
        # six looks over two seconds: a blast, a bolt or another ship's flames passing behind
        # the own ship light the box for a moment.
        time.sleep(1.5)
        looks = []
        for i in range(6):
            looks.append(count(self.shot(f"coast{i}"), white, ENGINES))
            time.sleep(0.3)
        coast = min(looks)
        self.assertIsNone(self.proc.poll(), "the game ended")
        self.assertTrue(all(n > 250 for n in thrust), f"flames while thrusting: {thrust}")
        self.assertLess(still, min(thrust) / 3, f"flames {thrust} against standing {still}")
        self.assertLess(coast, min(thrust) / 3, f"flames {thrust} against coasting {coast}")


if __name__ == "__main__":
    unittest.main()
