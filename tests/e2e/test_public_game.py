"""A hosted public game announces itself to the match server: a stand-in on loopback
records the request a game sends when it hosts from the host screen and the next one a
minute later; a match server that accepts and never answers, one that resets, one that is
not listening and a name that does not resolve do not stop the host from taking players
in at once."""

import os
import re
import socket
import subprocess
import time
import unittest

import harness
from standin import MatchStandIn
from test_net_game import Player, free_udp_port

FAKE_PEER = os.path.join(harness.BUILD_DIR, "tests", "net", "korvane_fake_peer")


class PublicGame(unittest.TestCase):

    def setUp(self):
        self.port = free_udp_port()
        self.players = []
        self.servers = []

    def tearDown(self):
        for p in self.players:
            p.remove()
        for s in self.servers:
            s.stop()

    def host(self, server, callsign, match_server=None, step=0.2):
        """A game hosting from the host screen; answers it and the time its marker came,
        polled each step."""
        if server:
            self.servers.append(server)
        p = Player("host", ["-host", "-port", str(self.port)], callsign,
                   match_server=match_server or f"127.0.0.1:{server.port}")
        self.players.append(p)
        p.window = harness.find_window(p.x.display, "Korvane")
        self.assertIsNotNone(p.window, "the host window did not appear")
        harness.xdotool(p.x.display, "windowfocus", "--sync", p.window)
        time.sleep(3)
        marker = f"korvane: net: hosting on port {self.port}"
        for _ in range(20):
            p.key("Return")
            if harness.wait_for(lambda: marker in p.text(), 3, step):
                break
        self.assertIn(marker, p.text())
        return p, time.monotonic()

    def test_hosting_sends_one_announcement_naming_the_game(self):
        server = MatchStandIn(answer=True)
        host, hosted = self.host(server, "Two Words")
        self.assertTrue(harness.wait_for(lambda: server.requests, 5), "no announcement came")
        self.assertLess(server.times[0] - hosted, 2.0)
        request = server.requests[0].decode("latin-1")
        lines = request.split("\r\n")
        target = (f"GET http://127.0.0.1:{server.port}/cgi-bin/kr_publicgame.py?"
                  f"playername=Two_Words&hostaddr=127.0.0.1&mapid=")
        self.assertTrue(lines[0].startswith(target), lines[0])
        self.assertIn(f"&port={self.port}&gametype=ffa&num_players=1&max_players=", lines[0])
        self.assertRegex(lines[0], r"&version=[0-9][0-9A-Za-z._-]* HTTP/1\.1$")
        self.assertEqual(lines[1], f"Host: 127.0.0.1:{server.port}")
        self.assertEqual(lines[2], "Connection: close")
        self.assertEqual(lines[3:], ["", ""])
        time.sleep(2)
        self.assertEqual(len(server.requests), 1, "more than one announcement at the start")

        # A minute on, the game is announced again, the same way: an answered announcement
        # keeps the posting on. The connections tell when each announcement began (the
        # stand-in's own time stamps may lag a few milliseconds).
        self.assertTrue(harness.wait_for(lambda: len(server.requests) > 1, 66, 0.05),
                        "no second announcement")
        apart = server.accepted[1] - server.accepted[0]
        self.assertGreaterEqual(apart, 58.99)
        self.assertLessEqual(apart, 61.0)
        self.assertEqual(server.requests[1], server.requests[0])
        self.assertEqual(host.close(), 0)

    def test_a_hostile_match_server_does_not_hold_up_a_peer_joining_at_once(self):
        # The peer asks to enter as soon as the game says it hosts, in the frame that starts
        # the match and sends the first announcement: it waits for what is left of the
        # match's start, never for the match server.
        closed = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        closed.bind(("127.0.0.1", 0))  # bound, never listening: connections are refused
        self.addCleanup(closed.close)
        cases = [
            ("accepts and never answers", MatchStandIn(answer=False), None),
            ("resets", MatchStandIn(answer=False, reset=True), None),
            ("is not listening", None, f"127.0.0.1:{closed.getsockname()[1]}"),
            ("does not resolve", None, "match.korvane.invalid"),
        ]
        for what, server, name in cases:
            with self.subTest(server=what):
                self.port = free_udp_port()
                host, _ = self.host(server, "Hosty", name, step=0.01)
                peer = subprocess.run([FAKE_PEER, str(self.port), "join", "0"],
                                      cwd=host.folder.path, capture_output=True, text=True,
                                      timeout=30)
                self.assertEqual(peer.returncode, 0, peer.stdout)
                taken = float(re.search(r"set-up after ([0-9.]+) s", peer.stdout).group(1))
                self.assertLess(taken, 1.0, f"the set-up took {taken} s")
                if server:
                    self.assertTrue(harness.wait_for(lambda: server.accepted, 5),
                                    "the game did not reach the match server")
                self.assertIsNone(host.proc.poll(), "the host ended")
                self.assertEqual(host.close(), 0)
                self.players.remove(host)
                host.remove()

    def test_a_silent_match_server_does_not_hold_the_host_up(self):
        server = MatchStandIn(answer=False)
        host, _ = self.host(server, "Hosty")
        client = Player("client", ["-server", "127.0.0.1", "-port", str(self.port)], "Joiner")
        self.players.append(client)
        client.window = harness.find_window(client.x.display, "Korvane")
        self.assertTrue(client.wait_for("korvane: net: entered the game in slot", 60),
                        client.text() + host.text())
        self.assertTrue(server.requests, "no announcement came")
        self.assertEqual(host.close(), 0)


if __name__ == "__main__":
    unittest.main()
