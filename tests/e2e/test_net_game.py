"""Two games on loopback, each with its own X server, game folder and call-sign: one starts
with "-host -port" and hosts a free-for-all from the host screen, the other joins with
"-server 127.0.0.1 -port". The client is taken in, each side mirrors the other's ship, the
host sees the client leave when its window closes, and a client whose host ends the game
leaves it too."""

import os
import socket
import time
import unittest

import harness


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Player:
    """One game process with its X server, folder and stderr log."""

    def __init__(self, name, args, callsign, match_server="127.0.0.1:9", options=None,
                 **env_extra):
        self.x = harness.Xserver(800, 600)
        self.folder = harness.GameFolder()
        self.folder.configure(name=callsign, options=options)
        self.log_path = os.path.join(self.folder.root, name + ".err")
        self.log = open(self.log_path, "w")
        # Public games are announced to a match server that refuses at once, unless the
        # test names one.
        env = self.folder.env(DISPLAY=self.x.display, KORVANE_NET_MARKER="1",
                              KORVANE_MATCH_SERVER=match_server, **env_extra)
        self.proc = self.folder.start("korvane", args, env=env, stderr=self.log)
        self.window = None

    def text(self):
        with open(self.log_path, encoding="latin-1") as f:
            return f.read()

    def key(self, name):
        harness.key(self.x.display, self.window, name, wait=0.0)

    def wait_for(self, line, timeout=90.0):
        return harness.wait_for(lambda: line in self.text(), timeout, 0.2)

    def close(self):
        if self.window and self.proc.poll() is None:
            harness.close_window(self.x.display, self.window)
        return harness.stop(self.proc, timeout=30.0)

    def remove(self):
        if self.proc.poll() is None:
            harness.stop(self.proc)
        self.log.close()
        self.folder.remove()
        self.x.stop()


class PlayerGames:
    """For a test case that keeps its games in self.players: start runs one more and finds
    its window."""

    def start(self, name, callsign, *args, options=None):
        p = Player(name, list(args), callsign, options=options)
        self.players.append(p)
        p.window = harness.find_window(p.x.display, "Korvane")
        self.assertIsNotNone(p.window, f"the {name} window did not appear")
        return p


def host_from_the_host_screen(test, port, callsign="Hosty", options=None):
    """A game started with "-host -port" shows the host screen; ENTER on its first item
    starts a free-for-all."""
    host = test.start("host", callsign, "-host", "-port", str(port), options=options)
    harness.xdotool(host.x.display, "windowfocus", "--sync", host.window)
    time.sleep(3)
    for _ in range(20):
        host.key("Return")
        if host.wait_for(f"korvane: net: hosting on port {port}", 3):
            break
    test.assertIn(f"korvane: net: hosting on port {port}", host.text())
    return host


class NetGame(PlayerGames, unittest.TestCase):

    def setUp(self):
        self.port = free_udp_port()
        self.players = []

    def tearDown(self):
        for p in self.players:
            p.remove()

    def join(self):
        host = host_from_the_host_screen(self, self.port)
        client = self.start("client", "Joiner", "-server", "127.0.0.1", "-port", str(self.port))
        self.assertTrue(client.wait_for("korvane: net: entered the game in slot"),
                        "the client was not taken in:\n" + client.text() + "\n" + host.text())
        return host, client

    def test_client_enters_ships_mirror_and_leaving_shows(self):
        host, client = self.join()
        # With AI fill on, the newcomer takes the first AI-held ship.
        self.assertIn("korvane: net: accepted Joiner into slot 1", host.text())
        self.assertIn("korvane: net: entered the game in slot 1", client.text())
        # The client hears of the host's ship and mirrors its updates, and the other way.
        self.assertTrue(client.wait_for("korvane: net: ship 0 flown by Hosty", 30), client.text())
        self.assertTrue(client.wait_for("korvane: net: mirroring ship 0", 30), client.text())
        self.assertTrue(host.wait_for("korvane: net: mirroring ship 1", 30), host.text())
        self.assertIn("korvane: net: chat: Joiner has entered the game.", host.text())

        self.assertEqual(client.close(), 0)
        self.assertTrue(host.wait_for("korvane: net: chat: Joiner has left the game.", 30),
                        host.text())
        # With AI fill on an AI pilot takes the slot over.
        self.assertTrue(host.wait_for("(AI) has entered the game.", 30), host.text())
        self.assertIsNone(host.proc.poll(), "the host ended with its client")
        self.assertEqual(host.close(), 0)

    def test_host_ending_the_game_ends_it_for_the_client(self):
        host, client = self.join()
        self.assertEqual(host.close(), 0)
        self.assertTrue(client.wait_for("korvane: net: chat: Host is ending the game. Exiting.", 30),
                        client.text())
        self.assertTrue(client.wait_for("korvane: net: left the network game", 30), client.text())
        self.assertIsNone(client.proc.poll(), "the client stopped with its host")
        self.assertEqual(client.close(), 0)


if __name__ == "__main__":
    unittest.main()
