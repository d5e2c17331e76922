"""The HUD as a player sees it: a local free-for-all shows the power and effects frames,
both radar discs and the score at 800x600 and 1024x768; a campaign opens with its
cutscene, the pilot's portrait in the bottom-left corner and his line beside it; and the
options' "Best Scores" in a fresh folder creates an empty best-score file and no save
file."""

import os
import time
import unittest

import harness


def lit(p):
    return max(p) > 40


def white(p):
    return p[0] > 190 and p[1] > 190 and p[2] > 190


class HudRuns(unittest.TestCase):

    def start(self, width, height, player_name=None):
        self.width, self.height = width, height
        self.x = harness.Xserver(width + 256, height + 256)
        self.folder = harness.GameFolder()
        self.folder.configure(width, height, name=player_name)
        self.proc, self.window = harness.open_game(self, self.folder, self.x)
        time.sleep(4)

    def setUp(self):
        self.proc = None
        self.x = None
        self.folder = None
        self.shots = harness.Shots("korvane-hud-")

    def tearDown(self):
        if self.proc:
            harness.stop(self.proc)
        if self.folder:
            self.folder.remove()
        if self.x:
            self.x.stop()
        self.shots.remove()

    def key(self, name):
        harness.key(self.x.display, self.window, name, wait=0.5)

    def shot(self, name):
        time.sleep(0.8)
        return self.shots.take(self.x.display, self.window, name)

    def share(self, rgb, box, test):
        x0, y0, x1, y1 = box
        total = hits = 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                total += 1
                hits += 1 if test(rgb[y * self.width + x]) else 0
        return hits / max(total, 1)

    def check_match_hud(self, width, height):
        self.start(width, height, player_name="ace")
        # Main menu: Single Player Game, then Start Free-for-all (its third item).
        self.key("Return")
        self.key("Tab")
        self.key("Tab")
        self.key("Return")
        time.sleep(5)
        rgb = self.shot(f"match-{width}")
        self.assertIsNone(self.proc.poll(), "the game ended")
        w, h = width, height
        frame_w = 220 * w // 1024
        disc_w, disc_h = 120 * w // 1024, 120 * h // 768
        boxes = {
            "power frame": (4, h - h // 3 + 4, frame_w - 4, h - 4),
            "effects frame": (w - frame_w + 4, h - h // 3 + 4, w - 4, h - 4),
            "front disc": (frame_w + 2 + 4, h - disc_h + 4, frame_w + 2 + disc_w - 4, h - 4),
            "rear disc": (w - frame_w - disc_w - 1 + 4, h - disc_h + 4, w - frame_w - 1 - 4, h - 4),
        }
        for name, box in boxes.items():
            self.assertGreater(self.share(rgb, box, lit), 0.25, f"{name} is dark at {w}x{h}")
        self.assertGreater(self.share(rgb, (4, 4, 88, 20), white), 0.08,
                           f"no score caption at {w}x{h}")
        self.assertGreater(self.share(rgb, (86, 4, 101, 20), white), 0.08,
                           f"no score digit at {w}x{h}")

    def test_local_match_hud_at_800x600(self):
        self.check_match_hud(800, 600)

    def test_local_match_hud_at_1024x768(self):
        self.check_match_hud(1024, 768)

    def test_campaign_opens_with_its_cutscene(self):
        self.start(800, 600, player_name="ace")
        # Main menu: Single Player Game, then Start Campaign (its first item).
        self.key("Return")
        self.key("Return")
        time.sleep(4)
        rgb = self.shot("cutscene")
        side = 800 // 6
        self.assertGreater(self.share(rgb, (2, 600 - side + 2, side - 2, 598), lit), 0.5,
                           "no portrait in the corner")
        self.assertGreater(self.share(rgb, (side + 4, 600 - side + side // 4, 795, 598), white),
                           0.01, "no line beside the portrait")

    def test_best_scores_in_a_fresh_folder(self):
        self.start(800, 600)
        self.assertFalse(os.path.exists(self.folder.file("hiscores.dat")))
        # The first start opens the options: "Best Scores" is the second item.
        self.key("Tab")
        self.key("Return")
        self.assertTrue(harness.wait_for(lambda: os.path.exists(self.folder.file("hiscores.dat")),
                                         10), "no hiscores.dat")
        with open(self.folder.file("hiscores.dat"), "rb") as f:
            self.assertEqual(f.read(), bytes(120))
        self.assertFalse(os.path.exists(self.folder.file("saves.dat")))


if __name__ == "__main__":
    unittest.main()
