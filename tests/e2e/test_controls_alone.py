"""The cockpit view and the own ship's thrust on an empty battlefield, where nothing else
moves: a game started with "-host -port" hosts a free-for-all from the host screen with
the AI pilots off and no client joining, so the own ship is alone at Space Station Alpha,
looking from its spawn point at the station. A still mouse leaves the picture still while a
mouse move to the right turns the view; holding W flies the ship at the station (it grows
in the picture) where the same wait without W leaves it as it was."""

import time
import unittest

import harness
from test_net_game import PlayerGames, free_udp_port, host_from_the_host_screen

WIDTH, HEIGHT = 800, 600
# The picture above the HUD's panels and radar discs (from y 400 at 800x600): the sky, the
# station ahead and nothing the HUD draws but the sight.
VIEW = (0, 0, WIDTH, 400)
# The middle of it, where the station stands seen from every spawn point.
CENTRE = (200, 0, 600, 400)


def changed(a, b, box=VIEW):
    """The share of a box's pixels that differ clearly between two screenshots."""
    return harness.changed_in(a, b, box, WIDTH)


def parts_changed(a, b):
    """How many of the view's 32 parts (8 across, 4 down) changed in a tenth or more: a turn
    changes nearly all, an asteroid drifting by or a pylon's lightning flashing a few."""
    return sum(1 for y in range(0, 400, 100) for x in range(0, WIDTH, 100)
               if changed(a, b, (x, y, x + 100, y + 100)) > 0.1)


def station(rgb, box=VIEW):
    """How much of the picture the station takes: its grey hull's pixels, lit or in shadow
    (the sky is blue, purple or near black, its stars and dust white)."""
    x0, y0, x1, y1 = box
    count = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            r, g, b = rgb[y * WIDTH + x]
            if abs(r - g) < 9 and abs(g - b) < 9 and 12 < max(r, g, b) < 235:
                count += 1
    return count


class ControlsAlone(PlayerGames, unittest.TestCase):

    def setUp(self):
        self.players = []
        self.shots = harness.Shots("korvane-alone-")
        self.host = host_from_the_host_screen(self, free_udp_port(), "Loner", {"useBots": 0})
        self.display, self.window = self.host.x.display, self.host.window

    def tearDown(self):
        for p in self.players:
            p.remove()
        self.shots.remove()

    def shot(self, name):
        rgb = self.shots.take(self.display, self.window, f"{self._testMethodName[5:12]}-{name}")
        self.assertEqual(len(rgb), WIDTH * HEIGHT, "the game does not fill its 800x600 screen")
        return rgb

    def settle(self):
        """The match settles in (the first frames after the start): two pictures alike."""
        settled = harness.wait_for(lambda: changed(self.shot("settle-a"), self.shot("settle-b"))
                                   < 0.01, 15, 0.5)
        self.assertTrue(settled, "the empty battlefield does not keep still")
        before = self.shot("before")
        self.assertGreater(station(before, CENTRE), 1000, "no station ahead of the spawn point")
        return before

    def test_a_still_mouse_keeps_the_view_and_a_move_to_the_right_turns_it(self):
        # A still mouse for three seconds: the same picture but for a few parts where an
        # asteroid drifted by or a pylon's lightning flashed.
        # A loaded machine may catch a passing flash on either picture: the wait is tried up
        # to three times, while a mouse that steered on its own would move every one.
        before = self.settle()
        for attempt in range(3):
            time.sleep(3.0)
            still = self.shot(f"still{attempt}")
            moved = parts_changed(before, still)
            if moved < 12:
                break
            before = still
        self.assertLess(moved, 12, "the view moved with a still mouse")

        # The mouse moved to the right: the view turns, sky and station shift everywhere.
        self.move_mouse(250)
        time.sleep(1.5)
        turned = self.shot("turned")
        self.move_mouse(-250)
        self.assertGreater(parts_changed(still, turned), 24, "a mouse move did not turn the view")
        self.assertIsNone(self.host.proc.poll(), "the game ended")

    def test_holding_w_flies_the_ship_at_the_station_ahead(self):
        # Three seconds without W: the station ahead keeps its size. Three seconds holding W:
        # the ship flies at it and it grows in the picture.
        # An asteroid crossing the middle may spoil the wait without W: it is tried again, up
        # to three times, until the middle kept still.
        before = self.settle()
        for attempt in range(3):
            time.sleep(3.0)
            still = self.shot(f"still{attempt}")
            if changed(before, still, CENTRE) < 0.03:
                break
            before = still
        harness.xdotool(self.display, "keydown", "--window", self.window, "w")
        time.sleep(3.0)
        harness.xdotool(self.display, "keyup", "--window", self.window, "w")
        thrust = self.shot("thrust")
        grown_alone = station(still, CENTRE) - station(before, CENTRE)
        grown = station(thrust, CENTRE) - station(still, CENTRE)
        # An asteroid drifting by or a flash changes a little in either wait: W must change
        # the picture clearly more than the wait without it.
        self.assertGreater(changed(still, thrust, CENTRE), changed(before, still, CENTRE) + 0.04,
                           "holding W moved the view no more than the wait without W")
        self.assertGreater(grown, abs(grown_alone) + 500,
                           "the station ahead grew no more than without W")
        self.assertIsNone(self.host.proc.poll(), "the game ended")

    def move_mouse(self, dx):
        """A move of the X pointer, which the game counts as mouse motion; the pointer
        starts at the screen's centre, so 250 pixels either way stay on the screen."""
        harness.xdotool(self.display, "mousemove_relative", "--", str(dx), "0")


if __name__ == "__main__":
    unittest.main()
