"""The collision cache as a player's game folder sees it: the first start writes a tree file
beside every MilkShape model the game loads at start, and the next start uses them as they
are (no file rewritten, none added)."""

import glob
import os
import time
import unittest

import harness

# Models the start-up always loads, whatever else a later start-up adds: the permanent
# ones, the title match's centrepiece and every ship class's model.
ALWAYS_LOADED = ("pylon2.ms3d", "asteroid1.ms3d", "korvane.ms3d")


def ship_models(folder):
    models = []
    with open(folder.file("shipdata/shiplist.txt")) as listing:
        for name in listing.read().split():
            with open(folder.file("shipdata/" + name)) as ship:
                for line in ship:
                    if line.lower().startswith("shipmodelfile:"):
                        models.append(line.split(":", 1)[1].strip())
    return models


class CollisionCache(unittest.TestCase):

    def setUp(self):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        for stale in glob.glob(self.folder.file("MS_Models/*.col")):
            os.remove(stale)

    def tearDown(self):
        self.folder.remove()
        self.x.stop()

    def run_game_once(self):
        proc = self.folder.start("korvane", env=self.folder.env(DISPLAY=self.x.display))
        try:
            # The window is shown at the end of start-up, after the loading.
            self.assertIsNotNone(harness.find_window(self.x.display, "Korvane", timeout=60),
                                 "the game window did not appear")
            time.sleep(1)
        finally:
            self.assertEqual(harness.stop(proc), 0)

    def cache_files(self):
        found = {}
        for path in glob.glob(self.folder.file("MS_Models/*.col")):
            st = os.stat(path)
            with open(path, "rb") as f:
                found[os.path.basename(path)] = (st.st_mtime_ns, st.st_ino, f.read())
        return found

    def test_first_start_writes_every_tree_and_the_second_rewrites_none(self):
        self.run_game_once()
        first = self.cache_files()
        for model in ALWAYS_LOADED + tuple(ship_models(self.folder)):
            self.assertIn(model + ".col", first)
        for name in first:
            model = name[:-len(".col")]
            self.assertTrue(os.path.exists(self.folder.file("MS_Models/" + model)),
                            f"{name} belongs to no model")
            self.assertGreater(len(first[name][2]), 0, f"{name} is empty")

        time.sleep(0.05)  # a rewrite would show as a later mtime
        self.run_game_once()
        self.assertEqual(self.cache_files(), first)


if __name__ == "__main__":
    unittest.main()
