"""Every battlefield the menu offers, as a player starts it: from the single-player screen
the battlefield choice is stepped on and a local free-for-all started, one after another in
one game. At each match's start the cockpit looks from its spawn point toward the centre:
the scenery stands in the middle of the picture, the corners show the battlefield's sky
(bfsky02 blue and purple, bfsky03 copper and teal) and the pickups glow blue."""

import statistics
import time
import unittest

import harness

WIDTH, HEIGHT = 800, 600

# The menu's choices 0..6: battlefield type, sky, and where its scenery shows: "centre" for
# a station in the middle of the picture, "wide" for rocks and wreckage filling much of it,
# None where what is seen depends on the spawn point.
CHOICES = [
    (1, "bfsky02", "centre"),  # Space Station Alpha: the station
    (3, "bfsky02", "centre"),  # Dry Dock: the dock
    (2, "bfsky02", None),      # Asteroid Anomaly: rocks around a well
    (4, "bfsky03", "wide"),    # Push and Pull: rocks between the wells
    (5, "bfsky02", None),      # Space Junkyard: junk about the centre
    (7, "bfsky03", "centre"),  # Mining Outpost: the mining station
    (6, "bfsky03", "wide"),    # Skarn's Tomb: wreckage
]

CENTRE = (300, 200, 500, 400)


def region(rgb, box):
    x0, y0, x1, y1 = box
    return [rgb[y * WIDTH + x] for y in range(y0, y1, 2) for x in range(x0, x1, 2)]


def sky_tint(rgb):
    """Green less blue over the picture's border band, stars left out: well below 0 in the
    blue-purple sky, about 0 in the dark copper-teal one. The median, so that scenery,
    ships or explosions passing through part of the band do not decide it."""
    band = [rgb[y * WIDTH + x] for y in range(0, HEIGHT, 3) for x in range(0, WIDTH, 3)
            if x < 120 or x >= WIDTH - 120 or y < 90 or y >= HEIGHT - 90]
    return statistics.median(p[1] - p[2] for p in band if max(p) < 200)


def is_hull(p):
    """Grey metal, lit or in shadow: the skies are tinted blue, purple, copper or teal."""
    r, g, b = p
    return abs(r - g) < 9 and abs(g - b) < 9 and 12 < max(p) < 235


def is_rock(p):
    r, g, b = p
    return r >= g >= b and r - b > 15 and 30 < r < 220 and g - b < 60


def is_model(p):
    return is_hull(p) or is_rock(p)


def is_glow_blue(p):
    r, g, b = p
    return b > 200 and g > 110 and r < 140 and b - r > 90


class Battlefields(unittest.TestCase):

    def setUp(self):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        # A named player: the game opens on the main menu.
        self.folder.configure(WIDTH, HEIGHT, name="ace")
        self.shots = harness.Shots("korvane-fields-")
        self.proc = None

    def tearDown(self):
        if self.proc:
            harness.stop(self.proc)
        self.folder.remove()
        self.x.stop()
        self.shots.remove()

    def key(self, name):
        harness.key(self.x.display, self.window, name)

    def keys(self, *names):
        harness.keys(self.x.display, self.window, *names)

    def shot(self, name):
        return self.shots.take(self.x.display, self.window, name)

    def test_each_menu_battlefield_starts_with_its_scenery_sky_and_pickups(self):
        self.proc, self.window = harness.open_game(self, self.folder, self.x)
        time.sleep(3)

        tints = {"bfsky02": [], "bfsky03": []}
        for choice, (field, sky, scenery) in enumerate(CHOICES):
            # Main menu, Single Player Game; from the second round on step the battlefield
            # choice ("Choose Battlefield", item 3) once, back to the main menu and in again.
            if choice > 0:
                self.key("Escape")  # the running match's main menu
            self.key("Return")
            if choice > 0:
                self.keys("Tab", "Tab", "Tab", "Return", "Escape", "Return")
            # Start Free-for-all (item 2).
            self.keys("Tab", "Tab", "Return")
            time.sleep(2.5)
            rgb = self.shot(f"field{field}")
            self.assertIsNone(self.proc.poll(), "the game ended")

            tints[sky].append((sky_tint(rgb), field))
            if scenery == "centre":
                seen = sum(1 for p in region(rgb, CENTRE) if is_model(p))
                self.assertGreater(seen, 1000, f"type {field}: no scenery at the centre")
            elif scenery == "wide":
                seen = sum(1 for p in region(rgb, (0, 0, WIDTH, HEIGHT)) if is_model(p))
                self.assertGreater(seen, 8000, f"type {field}: no rocks or wreckage in view")
            glow = sum(1 for p in rgb if is_glow_blue(p))
            self.assertGreater(glow, 10, f"type {field}: no pickup glows")

        # Every blue-purple sky is bluer at the border than every copper-teal one.
        self.assertLess(max(tints["bfsky02"]), min(tints["bfsky03"]), tints)


if __name__ == "__main__":
    unittest.main()
