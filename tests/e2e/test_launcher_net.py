"""The launcher's network side as a player meets it: the update check at start, an update
downloaded, checked and run, and the multiplayer dialog's host and connect starts, against
local stand-ins for the update and match servers."""

import hashlib
import os
import stat
import time
import unittest

import harness
import standin
from test_launcher import RECORD, LauncherRun, launcher_windows, read_bytes


def update_script():
    """A 2048-byte update that leaves a marker where it runs."""
    script = b"#!/bin/sh\ntouch update_ran\n#"
    return script + b"x" * (2047 - len(script)) + b"\n"


class LauncherNetRun(LauncherRun):
    def offer(self, motd="", files=()):
        self.update_server.routes[standin.CHECK_PATH] = standin.Answer(
            body=standin.update_document(motd, files))

    def list_games(self, games):
        body = "<XML><GAMELIST>" + "".join(
            f'<GAME IP="{ip}" PORT="{port}"><HOST>{host}</HOST><LEVEL>Nebula</LEVEL>'
            f"<GAMETYPE>deathmatch</GAMETYPE><NUM_PLAYERS>1</NUM_PLAYERS>"
            f"<MAX_PLAYERS>8</MAX_PLAYERS><VERSION>{version}</VERSION></GAME>"
            for ip, port, host, version in games) + "</GAMELIST></XML>"
        self.match_server.routes[standin.GAME_LIST_PATH] = standin.Answer(body=body)

    def gone(self, proc, title, timeout=10):
        return harness.wait_for(lambda: not launcher_windows(self.xserver.display, proc.pid, title),
                                timeout)

    def record(self):
        path = self.folder.file(RECORD)
        if not harness.wait_for(lambda: os.path.exists(path), 20):
            return None
        return read_bytes(path).decode().splitlines()[2:]


class TestStartUpCheck(LauncherNetRun):
    def test_the_check_asks_with_the_games_version_and_keeps_the_answer(self):
        self.offer(motd="Fly &lt;b&gt;safe&lt;/b&gt;\\ntonight")
        proc = self.start(platform="offscreen")
        self.assertTrue(self.update_server.wait_for_request(standin.CHECK_PATH), "no update check")
        au = self.folder.file("au.xml")
        expected = self.update_server.routes[standin.CHECK_PATH].body
        self.assertTrue(harness.wait_for(lambda: os.path.exists(au) and read_bytes(au) == expected, 10))
        self.assertEqual(self.update_server.requests, [standin.CHECK_PATH])
        self.assertIsNone(proc.poll())

    def test_a_silent_server_holds_the_main_window_back_only_a_few_seconds(self):
        self.update_server.routes[standin.CHECK_PATH] = standin.Answer(silent=True)
        started = time.monotonic()
        proc = self.start()
        box = self.window(proc, "Download")
        self.assertLess(time.monotonic() - started, 20)
        self.key(box, "Return")
        self.window(proc)
        self.assertIsNone(proc.poll())
        self.assertFalse(os.path.exists(self.folder.file("au.xml")))


class TestUpdateDownload(LauncherNetRun):
    def offer_update(self, body, checksum):
        self.update_server.routes["/files/update.sh"] = standin.Answer(body=body)
        self.offer(files=[{"NAME": "update.sh", "DESC": "The next version",
                           "CHECKSUM": checksum, "ACCESS": self.update_server.host + "/files/update.sh",
                           "SIZE": str(len(body))}])

    def download_first_entry(self, proc):
        listing = self.window(proc, "Korvane Updates")
        # The list has the focus on its first line: select it, then Download.
        self.key(listing, "space", "Tab", "space")
        return listing

    def test_a_verified_update_is_confirmed_then_run_and_the_launcher_ends(self):
        body = update_script()
        self.offer_update(body, hashlib.sha256(body).hexdigest().upper())
        proc = self.start()
        self.download_first_entry(proc)
        confirm = self.window(proc, "Run Update")
        self.key(confirm, "Return")
        self.assertEqual(proc.wait(20), 0)
        self.assertTrue(harness.wait_for(lambda: os.path.exists(self.folder.file("update_ran")), 20),
                        "the update did not run")
        update = self.folder.file("update.sh")
        self.assertEqual(read_bytes(update), body)
        self.assertEqual(stat.S_IMODE(os.stat(update).st_mode), 0o700)
        self.assertTrue(os.path.exists(self.folder.file("KRConfig.xml")))
        self.assertIn("/files/update.sh", self.update_server.requests)

    def test_a_wrong_digest_deletes_the_file_and_runs_nothing(self):
        body = update_script()
        self.offer_update(body, hashlib.sha256(b"something else").hexdigest())
        proc = self.start()
        listing = self.download_first_entry(proc)
        error = self.window(proc, "Download Error")
        # The file was fetched, so the box is the failed check, not an empty selection.
        self.assertIn("/files/update.sh", self.update_server.requests)
        self.key(error, "Return")
        self.assertTrue(self.gone(proc, "Download Error"))
        self.key(listing, "Escape")
        self.window(proc)
        self.assertIsNone(proc.poll())
        leftovers = [name for name in os.listdir(self.folder.path) if "update.sh" in name]
        self.assertEqual(leftovers, [])
        self.assertFalse(os.path.exists(self.folder.file("update_ran")))


class TestMultiplayer(LauncherNetRun):
    def open_multiplayer(self, proc):
        main = self.window(proc)
        self.click_main_button(main, 11, 44)
        return self.window(proc, "Multiplayer")

    def test_host_game_now_saves_the_port_and_starts_the_host(self):
        proc = self.start()
        dialog = self.open_multiplayer(proc)
        # The port edit has the focus; Default Port and Host Game Now follow it.
        self.key(dialog, "ctrl+a", "6", "1", "0", "0", "Tab", "Tab", "space")
        self.assertEqual(proc.wait(20), 0)
        self.assertEqual(self.record(), ["-host"])
        self.assertEqual(self.config().find("Network").get("port"), "6100")
        self.assertEqual(self.match_server.requests, [standin.GAME_LIST_PATH])

    def test_connect_now_joins_a_listed_game_of_the_same_version(self):
        self.list_games([("1.2.3.4", "5012", "Ace", "1.00.12")])
        proc = self.start()
        dialog = self.open_multiplayer(proc)
        # Past Default Port, Host Game Now and the mode: the list; select its first line and
        # activate it.
        self.key(dialog, "Tab", "Tab", "Tab", "Tab", "space", "Return")
        self.assertEqual(proc.wait(20), 0)
        self.assertEqual(self.record(), ["-server", "1.2.3.4", "-port", "5012"])

    def test_a_game_of_another_version_is_refused(self):
        self.list_games([("5.6.7.8", "6000", "Far", "1.01.0")])
        proc = self.start()
        dialog = self.open_multiplayer(proc)
        self.key(dialog, "Tab", "Tab", "Tab", "Tab", "space", "Return")
        box = self.window(proc, "Version Mis-match")
        self.key(box, "Return")
        self.assertTrue(self.gone(proc, "Version Mis-match"))
        self.assertIsNone(proc.poll())
        self.assertFalse(os.path.exists(self.folder.file(RECORD)))


if __name__ == "__main__":
    unittest.main()
