"""Weapons in network games on loopback. Two real games, each with its own X server, game
folder and XDG_RUNTIME_DIR: a client joins a host that fills the match with AI pilots, and a
minute of missiles, mines and specials ends with both games alive, closing cleanly, with no
error on stderr and an empty memory.log. And the fake peer (tests/net/FakePeer.cpp) enters a
host's game as a client and records what the host sends: every AI missile announced before
its states and exploding once, MIRV and special mines announced, specials announced, and
damage effects for its own ships parked beside AI ring and laser-beam ships."""

import os
import re
import subprocess
import time
import unittest

import harness
from test_net_game import Player, free_udp_port, host_from_the_host_screen

FAKE_PEER = os.path.join(harness.BUILD_DIR, "tests", "net", "korvane_fake_peer")

# The fake peer's recording ends once every check has what it needs, or after this long.
RECORD_SECONDS = 80
# The peer can park links under AI saucers for a diamond's damage effect too ("diamonds"),
# but one large diamond flies at a time, a saucer charges 15 s for it, and it misses a ship
# parked under the saucer now and then: in 80 s that check fails about one run in four, so
# it is left to runs by hand.
DIAMONDS = False

# What a game must never write to stderr: sanitizer reports, crashes, failed checks (chat
# lines, with their players' names, aside).
TROUBLE = re.compile(r"ERROR|runtime error|Sanitizer|Segmentation fault|Aborted|Assertion")
CHAT = "korvane: net: chat: "


class WeaponsNet(unittest.TestCase):

    def setUp(self):
        self.port = free_udp_port()
        self.players = []

    def tearDown(self):
        for p in self.players:
            p.remove()

    def start(self, name, callsign, *args, options=None):
        p = Player(name, list(args), callsign, options=options)
        self.players.append(p)
        p.window = harness.find_window(p.x.display, "Korvane")
        self.assertIsNotNone(p.window, f"the {name} window did not appear")
        return p

    def assert_clean(self, player):
        text = player.text()
        trouble = [line for line in text.splitlines()
                   if TROUBLE.search(line) and not line.startswith(CHAT)]
        self.assertEqual(trouble, [], f"{player.folder.path} stderr:\n{text[-3000:]}")
        memory_log = player.folder.file("memory.log")
        log = ""
        if os.path.exists(memory_log):
            with open(memory_log, errors="replace") as f:
                log = f.read()
        self.assertEqual(log, "", "memory.log: " + log[:500])

    def test_a_minute_of_combat_with_ai_fill_ends_cleanly_on_both_sides(self):
        bots = {"useBots": "1", "maxShips": "12"}
        host = host_from_the_host_screen(self, self.port, options=bots)
        client = self.start("client", "Joiner", "-server", "127.0.0.1", "-port", str(self.port))
        self.assertTrue(client.wait_for("korvane: net: entered the game in slot"),
                        client.text() + host.text())
        # With bots on the newcomer takes an AI-held ship and the AI fly the others.
        self.assertIn("korvane: net: accepted Joiner into slot 1", host.text())
        self.assertTrue(client.wait_for("korvane: net: mirroring ship 2", 30), client.text())
        start = time.monotonic()
        while time.monotonic() - start < 60:
            time.sleep(5)
            self.assertIsNone(host.proc.poll(), "the host ended:\n" + host.text()[-3000:])
            self.assertIsNone(client.proc.poll(), "the client ended:\n" + client.text()[-3000:])
        self.assertNotIn("client disconnected", client.text())
        # The fight went on: the client heard of kills (its chat box shows them).
        kills = [line for line in client.text().splitlines()
                 if line.startswith(CHAT) and "the game" not in line]
        self.assertTrue(kills, "the client heard of no kill:\n" + client.text()[-3000:])
        self.assertEqual(client.close(), 0)
        self.assertTrue(host.wait_for("korvane: net: chat: Joiner has left the game.", 30),
                        host.text())
        self.assertEqual(host.close(), 0)
        self.assert_clean(host)
        self.assert_clean(client)

    def test_fake_peer_records_the_weapons_traffic_of_ai_pilots(self):
        # A full match of AI pilots, so that every special flies from the start.
        host = host_from_the_host_screen(self, self.port,
                                         options={"useBots": "1", "maxShips": "32"})
        args = [FAKE_PEER, str(self.port), "record", str(RECORD_SECONDS)]
        if DIAMONDS:
            args.append("diamonds")
        peer = subprocess.run(args, cwd=host.folder.path, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, timeout=RECORD_SECONDS + 60)
        print(peer.stdout)
        self.assertEqual(peer.returncode, 0, peer.stdout + host.text()[-3000:])
        self.assertIn("fakepeer: ok", peer.stdout)
        self.assertIsNone(host.proc.poll(), "the host ended:\n" + host.text()[-3000:])
        self.assertEqual(host.close(), 0)
        self.assert_clean(host)


if __name__ == "__main__":
    unittest.main()
