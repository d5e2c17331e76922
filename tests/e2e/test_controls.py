"""The player's controls as a player uses them, under Xvfb with real X input: a local
free-for-all started from the keyboard alone, pause, the view key, the mouse steering in
joystick mode without a stick, and a rebound key. (Thrust is seen in test_ship_effects: the
own ship's flames while W is held; a still mouse, a turn and the ship flown by W on an empty
battlefield are in test_controls_alone.)"""

import time
import unittest

import harness

WIDTH, HEIGHT = 800, 600


def changed(a, b, step=7):
    """The share of sampled pixels that differ clearly between two screenshots."""
    n = d = 0
    for i in range(0, min(len(a), len(b)), step):
        n += 1
        if sum(abs(x - y) for x, y in zip(a[i], b[i])) > 60:
            d += 1
    return d / max(n, 1)


# Where the chase view puts the own ship: below the centre of the screen, above the HUD's
# radar discs (from y 507 at 800x600) and between them.
SHIP_BOX = (280, 400, 520, 505)


def changed_in(a, b, box):
    """The share of a box's pixels that differ clearly between two screenshots."""
    return harness.changed_in(a, b, box, WIDTH)


class Controls(unittest.TestCase):

    def start(self, usemouse="true", keymap=None):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        self.folder.configure(WIDTH, HEIGHT, name="ace", usemouse=usemouse, edit=keymap)
        self.shots = harness.Shots("korvane-controls-")
        self.proc, self.window = harness.open_game(self, self.folder, self.x)
        time.sleep(3)
        # Main menu: Single Player Game, then Start Free-for-all (item 2).
        self.keys("Return", "Tab", "Tab", "Return")
        time.sleep(2)
        self.centre_mouse()

    def centre_mouse(self):
        """The cursor counts the mouse's own motion: far up and left it stops at (0, 0),
        then to the centre of the screen, where the ship does not turn. The match is paused
        meanwhile, so the ship keeps its heading."""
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

    def tearDown(self):
        if getattr(self, "proc", None):
            harness.stop(self.proc)
        if getattr(self, "folder", None):
            self.folder.remove()
        if getattr(self, "x", None):
            self.x.stop()
        if getattr(self, "shots", None):
            self.shots.remove()

    def key(self, name, wait=0.4):
        harness.key(self.x.display, self.window, name, wait=wait)

    def keys(self, *names):
        harness.keys(self.x.display, self.window, *names)

    def shot(self, name):
        return self.shots.take(self.x.display, self.window, name)

    def test_view_key_and_pause(self):
        self.start()
        self.assertIsNone(self.proc.poll(), "the game ended")

        # Pause first, so that nothing but the player's own input moves the picture.
        self.key("p")
        a = self.shot("paused-a")
        time.sleep(1.0)
        b = self.shot("paused-b")
        self.assertLess(changed(a, b), 0.01, "the paused match moved")
        self.key("p")

        # The view key: the own ship comes into view below the centre, and three presses
        # return to the cockpit.
        cockpit = self.shot("cockpit")
        self.key("v", wait=1.0)
        chase = self.shot("chase")
        self.assertGreater(changed_in(cockpit, chase, SHIP_BOX), 0.08,
                           "the chase view shows no own ship")
        self.key("v", wait=0.3)
        self.key("v", wait=1.0)
        back = self.shot("cockpit-again")
        # Other ships may fly through the box meanwhile: the picture need only be nearer the
        # cockpit's than the chase view's.
        self.assertLess(changed_in(back, cockpit, SHIP_BOX), changed_in(back, chase, SHIP_BOX),
                        "three presses did not return to the cockpit")

        self.assertIsNone(self.proc.poll(), "the game ended")

    def test_mouse_steers_without_a_stick_and_a_rebound_key_takes_over(self):
        # Joystick mode configured with no stick attached: the mouse still steers (a move to
        # the right turns the view). The view command moves from V to B.
        def rebind(text):
            return text.replace('<keymap input="V" default="V" command="view modes" />',
                                '<keymap input="B" default="V" command="view modes" />')
        self.start(usemouse="false", keymap=rebind)
        still = self.shot("start")
        harness.xdotool(self.x.display, "mousemove_relative", "--", "250", "0")
        time.sleep(1.5)
        turned = self.shot("turned")
        harness.xdotool(self.x.display, "mousemove_relative", "--", "-250", "0")
        self.assertGreater(changed(still, turned), 0.2, "the mouse did not steer")
        time.sleep(1.0)
        # The arena fights on meanwhile: a missile or a special that ends the own ship turns
        # the view to the chase camera by itself, so a round that saw that is tried again.
        for attempt in range(3):
            cockpit = self.shot(f"cockpit{attempt}")
            self.key("v", wait=1.0)  # V no longer switches
            unswitched = self.shot(f"unswitched{attempt}")
            self.key("b", wait=1.0)
            chase = self.shot(f"chase{attempt}")
            switched = changed_in(unswitched, chase, SHIP_BOX)
            kept = changed_in(cockpit, unswitched, SHIP_BOX)
            if switched > 0.08 and kept < switched:
                break
            self.keys("b", "b")  # the view cycle back to the cockpit
            time.sleep(3.0)
        self.assertGreater(switched, 0.08, "the rebound view key did not switch the view")
        self.assertLess(kept, switched, "V still switched")


if __name__ == "__main__":
    unittest.main()
