"""A hosted public game announces itself to the match server: a stand-in on loopback
records the request a game sends when it hosts from the host screen; a match server that
accepts and never answers does not stop the host from taking a client in."""

import socket
import threading
import time
import unittest

import harness
from test_net_game import Player, free_udp_port


class MatchStandIn:
    """Accepts connections on 127.0.0.1 and records each request up to its blank line;
    answers 200 or stays silent."""

    def __init__(self, answer):
        self.answer = answer
        self.requests = []
        self.times = []
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(8)
        self.sock.settimeout(0.2)
        self.port = self.sock.getsockname()[1]
        self.open = []
        self.stopping = False
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while not self.stopping:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                continue
            conn.settimeout(5)
            data = b""
            try:
                while b"\r\n\r\n" not in data:
                    piece = conn.recv(1024)
                    if not piece:
                        break
                    data += piece
            except OSError:
                pass
            self.requests.append(data)
            self.times.append(time.monotonic())
            if self.answer:
                conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")
                conn.close()
            else:
                self.open.append(conn)

    def stop(self):
        self.stopping = True
        self.thread.join(2)
        for c in self.open:
            c.close()
        self.sock.close()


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

    def host(self, server, callsign):
        self.servers.append(server)
        p = Player("host", ["-host", "-port", str(self.port)], callsign,
                   match_server=f"127.0.0.1:{server.port}")
        self.players.append(p)
        p.window = harness.find_window(p.x.display, "Korvane")
        self.assertIsNotNone(p.window, "the host window did not appear")
        harness.xdotool(p.x.display, "windowfocus", "--sync", p.window)
        time.sleep(3)
        marker = f"korvane: net: hosting on port {self.port}"
        for _ in range(20):
            p.key("Return")
            if p.wait_for(marker, 3):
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
        self.assertEqual(host.close(), 0)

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
