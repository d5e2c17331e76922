"""A network game as its two players see it, each game on its own X server with its own
folder and call-sign: each radar shows the other's ship and both score lists name both
players, the client's chat line reaches the host's chat box and game log, a kill is scored
on both sides alike, and a standalone host shows the client no ship of its own. The screens
are read in known rectangles and compared with other frames of the same run."""

import os
import subprocess
import time
import unittest

import harness
from test_net_game import PlayerGames, free_udp_port, host_from_the_host_screen

WIDTH, HEIGHT = 800, 600
# The HUD's radar discs at 800x600, inside their frames.
RADAR_DISCS = ((177, 511, 262, 596), (539, 511, 624, 596))
# The chat box of the host: the top of the second quarter of the screen.
CHAT_BOX = (202, 2, 398, 148)
# The score list's rows: 18 pixels apart from y 64, text from x 20.
SCORE_TOP, SCORE_STEP, SCORE_RIGHT = 68, 18, 400

FAKE_PEER = os.path.join(harness.BUILD_DIR, "tests", "net", "korvane_fake_peer")
CLIENT_NAME = "Joiner-with-a-long-call-sign"
CHAT_TEXT = "greetings from the client side"


def score_text(p):
    """The score list's teal (16, 176, 192), also where the chat box's backdrop dims it
    (to about 8, 86, 132)."""
    r, g, b = p
    return r <= 24 and g >= 55 and b >= 90 and 0.55 * b <= g <= b


def enemy_blip(p):
    """The red of an enemy's radar blip (255, 140, 140 at its centre)."""
    r, g, b = p
    return r > 200 and 90 < g < 190 and 90 < b < 190


def white(p):
    return min(p) > 200


def blips(rgb):
    """The enemy blips on both radar discs, as groups of neighbouring blip pixels."""
    groups = []
    for x0, y0, x1, y1 in RADAR_DISCS:
        for y in range(y0, y1):
            for x in range(x0, x1):
                if not enemy_blip(rgb[y * WIDTH + x]):
                    continue
                for g in groups:
                    if any(abs(x - gx) <= 3 and abs(y - gy) <= 3 for gx, gy in g):
                        g.append((x, y))
                        break
                else:
                    groups.append([(x, y)])
    return groups


def discs_drawn(rgb):
    """Whether both radar discs stand on the screen (their teal face lights most pixels)."""
    for x0, y0, x1, y1 in RADAR_DISCS:
        box = [rgb[y * WIDTH + x] for y in range(y0, y1, 3) for x in range(x0, x1, 3)]
        if sum(1 for p in box if max(p) > 40) < len(box) // 2:
            return False
    return True


def score_rows(rgb):
    """The score list as the columns its text takes on each row, down to the first row
    without text: each a set of x."""
    rows = []
    for rank in range(32):
        top = SCORE_TOP + SCORE_STEP * rank
        columns = {x for y in range(top, top + SCORE_STEP) for x in range(SCORE_RIGHT)
                   if score_text(rgb[y * WIDTH + x])}
        if len(columns) < 10:
            break
        rows.append(columns)
    return rows


def same_rows(a, b):
    """Whether two score lists show the same texts: row by row nearly every column of text
    in one has text within a pixel in the other, both ways."""
    def covered(p, q):
        return sum(1 for x in p if x in q or x - 1 in q or x + 1 in q) >= 0.9 * len(p)
    return len(a) == len(b) and all(covered(p, q) and covered(q, p) for p, q in zip(a, b))


def white_in(rgb, box):
    x0, y0, x1, y1 = box
    return [(x, y) for y in range(y0, y1) for x in range(x0, x1) if white(rgb[y * WIDTH + x])]


class NetPlay(PlayerGames, unittest.TestCase):

    def setUp(self):
        self.port = free_udp_port()
        self.players = []
        self.shots = harness.Shots("korvane-netplay-")
        self.count = 0

    def tearDown(self):
        for p in self.players:
            p.remove()
        self.shots.remove()

    def shot(self, player, name):
        self.count += 1
        rgb = self.shots.take(player.x.display, player.window,
                              f"{self._testMethodName[7:19]}-{self.count:02d}-{name}")
        self.assertEqual(len(rgb), WIDTH * HEIGHT, "the game does not fill its 800x600 screen")
        return rgb

    def play(self, host_name="Hosty", bots=False):
        options = None if bots else {"useBots": 0}
        host = host_from_the_host_screen(self, self.port, host_name, options)
        client = self.start("client", CLIENT_NAME, "-server", "127.0.0.1", "-port",
                            str(self.port), options=options)
        self.assertTrue(client.wait_for("korvane: net: entered the game in slot", 60),
                        "the client was not taken in:\n" + client.text() + "\n" + host.text())
        return host, client

    def poll(self, look, timeout=20.0):
        """Looks again (a function answering a result and whether it holds) until it holds
        or the time is up; answers the last result."""
        deadline = time.monotonic() + timeout
        while True:
            result, holds = look()
            if holds or time.monotonic() > deadline:
                return result
            time.sleep(0.5)

    def test_each_sees_the_other_both_are_listed_and_chat_reaches_the_host(self):
        host, client = self.play()
        self.assertTrue(client.wait_for("korvane: net: mirroring ship 0", 30), client.text())
        self.assertTrue(host.wait_for("korvane: net: mirroring ship 1", 30), host.text())

        # Each radar shows one enemy blip: the other player's ship (no AI pilots fly).
        for who in (host, client):
            def look():
                rgb = self.shot(who, "radar")
                return (rgb, len(blips(rgb))), discs_drawn(rgb) and len(blips(rgb)) == 1
            rgb, found = self.poll(look)
            self.assertTrue(discs_drawn(rgb), "no radar discs")
            self.assertEqual(found, 1, "the other player's ship is not on the radar")

        # Both score lists: two rows alike on both screens, the client's long call-sign
        # ranked first (equal scores rank the higher slot first) and much wider.
        def lists():
            ours, theirs = score_rows(self.shot(host, "list")), score_rows(self.shot(client, "list"))
            return (ours, theirs), len(ours) == 2 and same_rows(ours, theirs)
        ours, theirs = self.poll(lists)
        self.assertEqual(len(ours), 2, "the host's score list does not hold both players")
        self.assertEqual(len(theirs), 2, "the client's score list does not hold both players")
        self.assertTrue(same_rows(ours, theirs), "the two score lists differ")
        self.assertGreater(max(ours[0]) - min(ours[0]), 2 * (max(ours[1]) - min(ours[1])),
                           "the first row does not hold the long call-sign")

        # The client types a chat line: ENTER opens the prompt, ENTER sends it.
        before = white_in(self.shot(host, "chat-before"), CHAT_BOX)
        harness.xdotool(client.x.display, "windowfocus", "--sync", client.window)
        client.key("Return")
        time.sleep(0.5)
        harness.xdotool(client.x.display, "type", "--delay", "80", CHAT_TEXT)
        time.sleep(0.5)
        client.key("Return")
        line = f"({client_slot(client)}:{CLIENT_NAME}) {CHAT_TEXT}"
        self.assertTrue(host.wait_for(f"korvane: net: chat: {line}", 20),
                        "the chat line did not reach the host:\n" + host.text())
        log = host.folder.file("gamelog.txt")
        self.assertTrue(harness.wait_for(lambda: line in read(log), 10),
                        "the chat line is not in the host's game log:\n" + read(log))

        # On the host's screen the chat box holds a new white line at its bottom.
        def chat():
            after = white_in(self.shot(host, "chat-after"), CHAT_BOX)
            grown = len(after) - len(before)
            return (after, grown), grown > 150
        after, grown = self.poll(chat, 10)
        self.assertGreater(grown, 150, "no new line in the host's chat box")
        new = set(after) - set(before)
        ys = sorted(y for _, y in new)
        self.assertGreater(ys[len(ys) // 2], CHAT_BOX[3] - 50, "the new line is not the newest")
        self.assertIsNone(host.proc.poll(), "the host ended")
        self.assertIsNone(client.proc.poll(), "the client ended")

    def test_a_kill_is_scored_on_both_sides(self):
        # AI pilots fill the match (eight ships): they fight, and someone soon dies.
        host, client = self.play(bots=True)

        def lists():
            ours, theirs = score_rows(self.shot(host, "list")), score_rows(self.shot(client, "list"))
            return ours, len(ours) == 8 and same_rows(ours, theirs)
        first = self.poll(lists, 30)
        self.assertEqual(len(first), 8, "the score lists do not hold every ship")
        kills = len(kill_texts(host))

        # A kill after that look: its text in both chat logs, then both lists alike again
        # and no longer the ones of before.
        self.assertTrue(harness.wait_for(lambda: len(kill_texts(host)) > kills, 150, 0.5),
                        "nobody was killed:\n" + host.text())
        text = kill_texts(host)[kills]
        self.assertTrue(client.wait_for(f"korvane: net: chat: * {text}", 20),
                        f"the client was not told of {text!r}:\n" + client.text())

        def scored():
            ours, theirs = score_rows(self.shot(host, "list")), score_rows(self.shot(client, "list"))
            alike = len(ours) == 8 and same_rows(ours, theirs)
            return (ours, theirs), alike and not same_rows(ours, first)
        ours, theirs = self.poll(scored, 30)
        self.assertTrue(same_rows(ours, theirs), "the two score lists differ after the kill")
        self.assertFalse(same_rows(ours, first), "the kill changed no score")

    def test_a_standalone_host_shows_the_client_no_ship_of_its_own(self):
        # A host whose call-sign starts with "server" flies no ship.
        host, client = self.play(host_name="serverhost")
        self.assertTrue(client.wait_for("korvane: net: ship 0 flown by serverhost (not shown)", 30),
                        client.text())
        for i in range(5):
            rgb = self.shot(client, "alone")
            self.assertTrue(discs_drawn(rgb), "no radar discs")
            self.assertEqual(blips(rgb), [], "the client's radar shows a ship")
            time.sleep(1.0)

        # Another player who enters is seen at once: the radar shows ships.
        peer = subprocess.Popen([FAKE_PEER, str(self.port), "join", "20"], cwd=host.folder.path,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.assertTrue(client.wait_for("korvane: net: ship 2 flown by FakePeer", 20),
                            client.text())

            def look():
                found = blips(self.shot(client, "peer"))
                return found, len(found) == 1
            self.assertEqual(len(self.poll(look, 10)), 1, "the other player's ship is not seen")
        finally:
            harness.stop(peer, timeout=5)
        self.assertIsNone(host.proc.poll(), "the host ended")


def client_slot(client):
    marker = "korvane: net: entered the game in slot "
    text = client.text()
    return int(text[text.index(marker) + len(marker):].split()[0])


def kill_texts(player):
    """The host's chat lines that tell of a death (not of players coming and going)."""
    marker = "korvane: net: chat: "
    return [line[len(marker):] for line in player.text().splitlines()
            if line.startswith(marker) and not line.endswith("has entered the game.")
            and not line.endswith("has left the game.")]


def read(path):
    try:
        with open(path, encoding="latin-1") as f:
            return f.read()
    except OSError:
        return ""


if __name__ == "__main__":
    unittest.main()
