"""A real hosting game against a hostile peer on loopback (tests/net/FakePeer.cpp):
malformed packets, forged host-to-client types, out-of-range indices, NaN and infinite
placements and bad chat lines change nothing; the host keeps running, answers a valid
entry request with its 808-byte set-up and relays chat; and 32 links that never ask to
enter do not lock a real client out."""

import os
import subprocess
import unittest

import harness
from test_net_game import PlayerGames, free_udp_port, host_from_the_host_screen

FAKE_PEER = os.path.join(harness.BUILD_DIR, "tests", "net", "korvane_fake_peer")


class FakePeer(PlayerGames, unittest.TestCase):

    def setUp(self):
        self.port = free_udp_port()
        self.players = []
        self.host = host_from_the_host_screen(self, self.port)

    def tearDown(self):
        for p in self.players:
            p.remove()

    def fake_peer(self, *args, **popen):
        return subprocess.Popen([FAKE_PEER, str(self.port), *args], cwd=self.host.folder.path,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                **popen)

    def test_hostile_packets_change_nothing(self):
        peer = self.fake_peer("hostile")
        out, _ = peer.communicate(timeout=60)
        self.assertEqual(peer.returncode, 0, out + self.host.text())
        self.assertIn("fakepeer: ok", out)
        self.assertIsNone(self.host.proc.poll(), "the host ended")
        self.assertIn("korvane: net: accepted FakePeer into slot 1", self.host.text())
        # The forged raw line came through as a plain one, shown with its sender.
        self.assertIn("korvane: net: chat: (1:FakePeer) raw line", self.host.text())
        # A real client still gets in.
        client = self.start("client", "Joiner", "-server", "127.0.0.1", "-port", str(self.port))
        self.assertTrue(client.wait_for("korvane: net: entered the game in slot"),
                        client.text() + self.host.text())
        self.assertEqual(self.host.close(), 0)

    def test_links_that_never_ask_to_enter_do_not_lock_a_client_out(self):
        idle = self.fake_peer("idle", "32", "25")
        client = self.start("client", "Joiner", "-server", "127.0.0.1", "-port", str(self.port))
        self.assertTrue(client.wait_for("korvane: net: entered the game in slot", 60),
                        client.text() + self.host.text())
        out, _ = idle.communicate(timeout=60)
        self.assertIn("dropped by the host", out)
        linked, dropped = [int(w) for w in out.split() if w.isdigit()][:2]
        self.assertEqual(linked, dropped, out)
        self.assertIsNone(self.host.proc.poll(), "the host ended")


if __name__ == "__main__":
    unittest.main()
