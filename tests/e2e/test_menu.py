"""The menu as a new player meets it: the first start shows the options screen with the
default name, the name is changed through its dialog and kept in player.opt, ESC reaches
the main menu, and Single Player Game then Start Free-for-all starts a local match. The
screens are checked in screenshots inside known rectangles; keys are held a few frames as
a player holds them."""

import os
import time
import unittest

import harness

WIDTH, HEIGHT = 800, 600
ROW_TOP = 120  # 0.2 x 600
ROW_STEP = 41


def near(p, colour, tolerance):
    return all(abs(p[i] - colour[i]) <= tolerance for i in range(3))


def count(rgb, box, test):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(max(y0, 0), min(y1, HEIGHT)) for x in range(max(x0, 0), min(x1, WIDTH))
               if test(rgb[y * WIDTH + x]))


def beige(p):  # item labels, 0xffd5c796
    return near(p, (0xd5, 0xc7, 0x96), 24)


def yellow(p):  # hovered item labels, 0xffffff00
    return p[0] > 200 and p[1] > 200 and p[2] < 90


def cyan(p):  # the choices beside the host and single-player columns, 0xff30d0ff
    return near(p, (0x30, 0xd0, 0xff), 50)


def white(p):
    return p[0] > 200 and p[1] > 200 and p[2] > 200


def face(row):
    """The rectangle of an item of the left column."""
    top = ROW_TOP + ROW_STEP * row
    return (0, top, 180, top + 40)


class MenuScreens(unittest.TestCase):

    def setUp(self):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        self.folder.configure(WIDTH, HEIGHT)
        self.shots = harness.Shots("korvane-menu-")
        self.proc = None

    def tearDown(self):
        if self.proc:
            harness.stop(self.proc)
        self.folder.remove()
        self.x.stop()
        self.shots.remove()

    def shot(self, name):
        time.sleep(0.8)  # a few frames for the screen to settle
        return self.shots.take(self.x.display, self.window, name)

    def key(self, name):
        harness.key(self.x.display, self.window, name)

    def move(self, dx, dy):
        harness.xdotool(self.x.display, "mousemove_relative", "--", str(dx), str(dy))
        time.sleep(0.15)

    def keys(self, *names):
        harness.keys(self.x.display, self.window, *names)

    def assert_items(self, rgb, rows, hovered, skipped=()):
        """A face with a label on each row; the keyboard item's label yellow, the others
        beige; skipped rows hold nothing."""
        for row in rows:
            box = face(row)
            if row == hovered:
                self.assertGreater(count(rgb, box, yellow), 60, f"row {row} is not lit")
            else:
                self.assertGreater(count(rgb, box, beige), 60, f"row {row} has no label")
                self.assertLess(count(rgb, box, yellow), 5, f"row {row} is lit")
        for row in skipped:
            box = face(row)
            self.assertLess(count(rgb, box, beige) + count(rgb, box, yellow), 20,
                            f"row {row} is not free")

    def options(self):
        with open(self.folder.file("player.opt")) as f:
            return f.read()

    def test_first_start_rename_and_a_local_match(self):
        self.proc, self.window = harness.open_game(self, self.folder, self.x)
        self.assertTrue(harness.wait_for(lambda: os.path.exists(self.folder.file("player.opt")), 60))
        time.sleep(3)

        # Screen 8: the default name, the panels and the preview box, items 0, 1 and 5 in
        # the column (the others beside the preview), item 0 lit.
        rgb = self.shot("options")
        self.assertIn("name:Player\n", self.options())
        self.assert_items(rgb, [0, 1, 5], hovered=0)
        self.assertGreater(count(rgb, (266, 15, 420, 60), white), 30, "no call-sign shown")
        self.assertTrue(near(rgb[300 * WIDTH + 256], (188, 169, 117), 12), "no panel edge")
        self.assertTrue(near(rgb[480 * WIDTH + 790], (12, 12, 24), 8), "no options panel")
        self.assertTrue(near(rgb[105 * WIDTH + 430], (6, 6, 12), 8), "no preview box")

        # "Change Name" is item 4: TAB four times, ENTER; the dialog takes the typing.
        self.keys("Tab", "Tab", "Tab", "Tab", "Return")
        time.sleep(0.5)
        self.keys(*(["BackSpace"] * 6), "a", "c", "e", "Return")
        self.assertTrue(harness.wait_for(lambda: "name:ace\n" in self.options(), 10),
                        self.options())

        # ESC: the main menu, its five items with the first lit.
        self.key("Escape")
        rgb = self.shot("main")
        self.assert_items(rgb, range(5), hovered=0)

        # Multiplayer Game, Host: the host set-up leaves row 2 free and shows its choices
        # at x 184 beside the rows of their items.
        self.keys("Tab", "Return")
        self.keys("Return")
        rgb = self.shot("host")
        # "Start Team Battle" is the mouse's to refuse: its label is dark.
        self.assert_items(rgb, [0, 3, 4, 5, 6, 7, 8, 9], hovered=0, skipped=[1, 2])
        for row in (3, 4, 5, 6, 7, 8):
            top = ROW_TOP + ROW_STEP * row
            self.assertGreater(count(rgb, (184, top, 420, top + 40), cyan), 15,
                               f"no choice beside row {row}")

        # Back to the main menu, Single Player Game: its choices beside rows 3 and 4.
        self.key("Escape")
        self.keys("Return")
        rgb = self.shot("single")
        self.assert_items(rgb, range(6), hovered=0)
        for row in (3, 4):
            top = ROW_TOP + ROW_STEP * row
            self.assertGreater(count(rgb, (184, top, 420, top + 40), cyan), 15)

        # Start Free-for-all (item 2): the menu closes and the match runs.
        self.keys("Tab", "Tab", "Return")
        time.sleep(4)
        rgb = self.shot("match")
        for row in range(6):
            box = face(row)
            self.assertLess(count(rgb, box, beige) + count(rgb, box, yellow), 20,
                            "the menu stayed open")
        self.assertIsNone(self.proc.poll(), "the game ended")

        # ESC opens the main menu again; the mouse over "Options" lights it, and a click
        # chooses it.
        self.key("Escape")
        # The cursor counts the mouse's own motion: far up and left it stops at (0, 0),
        # then onto row 2.
        for _ in range(12):
            self.move(-100, -100)
        for _ in range(2):
            self.move(45, 111)
        rgb = self.shot("mouse")
        self.assert_items(rgb, [0, 1, 3, 4], hovered=-1)
        self.assertGreater(count(rgb, face(2), yellow), 60, "the mouse did not light Options")
        harness.xdotool(self.x.display, "click", "1")
        rgb = self.shot("clicked")
        # A new screen lights its first item again until the mouse moves over another.
        self.assert_items(rgb, [0, 1, 5], hovered=0)
        self.assertTrue(near(rgb[105 * WIDTH + 430], (6, 6, 12), 8), "Options did not open")

        # "Exit Korvane" ends the game through the menu's quit request (the mouse moved off
        # the column first: resting on an item it keeps that item as the choice).
        self.move(400, 0)
        self.key("Escape")
        self.keys("Tab", "Tab", "Tab", "Tab", "Return")
        self.assertEqual(self.proc.wait(30), 0)
        self.proc = None


if __name__ == "__main__":
    unittest.main()
