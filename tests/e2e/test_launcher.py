"""The launcher as a player uses it: started in a private game folder under a private X
server (SDL's graphics check needs one), driven by real X input on the xcb platform, or
left alone on Qt's offscreen platform."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

import harness
import standin

MAIN_TITLE = "Korvane Launcher - Main Window"
OPTIONS_TITLE = "Korvane Launcher - Options Window"
STUB_GAME = os.path.join(harness.BUILD_DIR, "tests", "launcher", "stub_game")
RECORD = "stub_game_record.txt"


def read_bytes(path):
    with open(path, "rb") as source:
        return source.read()


def launcher_windows(display, pid, title):
    out = harness.xdotool(display, "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                          f"^{title}$").stdout.split()
    return out


class LauncherRun(unittest.TestCase):
    def setUp(self):
        if not os.path.exists(os.path.join(harness.DATA_DIR, "launcher")):
            self.skipTest("the launcher is not built")
        self.xserver = harness.Xserver()
        self.addCleanup(self.xserver.stop)
        self.folder = harness.GameFolder()
        self.addCleanup(self.folder.remove)
        # The game is the stub, which records how it was started.
        game = self.folder.file("korvane")
        if os.path.lexists(game):
            os.remove(game)
        shutil.copy(STUB_GAME, game)
        self.procs = []
        self.addCleanup(self.stop_all)
        # The start-up update check (on in the default file) asks a local stand-in, which
        # offers nothing; the multiplayer dialog's game list comes from another.
        self.update_server = standin.StandIn({standin.CHECK_PATH: standin.Answer(
            body=standin.update_document())})
        self.addCleanup(self.update_server.stop)
        self.match_server = standin.StandIn()
        self.addCleanup(self.match_server.stop)

    def stop_all(self):
        for proc in self.procs:
            harness.stop(proc, signal.SIGKILL, 5)

    def start(self, platform="xcb", runtime=None, cwd=None, **extra):
        env = self.folder.env(DISPLAY=self.xserver.display, QT_QPA_PLATFORM=platform,
                              KORVANE_UPDATE_SERVER=self.update_server.host,
                              KORVANE_MATCH_SERVER=self.match_server.host, **extra)
        if runtime:
            env["XDG_RUNTIME_DIR"] = runtime
        proc = subprocess.Popen([self.folder.file("launcher")], cwd=cwd or self.folder.path, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(proc)
        return proc

    def window(self, proc, title=MAIN_TITLE, timeout=30):
        found = harness.wait_for(lambda: launcher_windows(self.xserver.display, proc.pid, title), timeout)
        self.assertTrue(found, f"no window titled {title}")
        # A window just mapped takes a moment before it accepts the focus.
        time.sleep(0.7)
        return found[0]

    def key(self, window, *keys):
        harness.xdotool(self.xserver.display, "windowfocus", "--sync", window)
        time.sleep(0.3)
        harness.xdotool(self.xserver.display, "key", "--clearmodifiers", *keys)

    def config(self):
        return ET.parse(self.folder.file("KRConfig.xml")).getroot()

    def click_main_button(self, window, x, y, width=50, height=14):
        """Clicks the main-window button placed at (x, y, width, height) dialog units; the
        window is 333 by 298 units of its font."""
        geometry = harness.xdotool(self.xserver.display, "getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=") for line in geometry.split())
        px = int(values["X"]) + (x + width / 2) * int(values["WIDTH"]) / 333
        py = int(values["Y"]) + (y + height / 2) * int(values["HEIGHT"]) / 298
        harness.xdotool(self.xserver.display, "mousemove", str(int(px)), str(int(py)))
        harness.xdotool(self.xserver.display, "click", "1")


class TestLauncherFiles(LauncherRun):
    def test_default_file_is_written_at_start(self):
        if os.path.exists(self.folder.file("KRConfig.xml")):
            os.remove(self.folder.file("KRConfig.xml"))
        proc = self.start(platform="offscreen")
        written = harness.wait_for(lambda: os.path.exists(self.folder.file("KRConfig.xml")), 30)
        self.assertTrue(written, "no KRConfig.xml written")
        time.sleep(0.5)
        self.assertIsNone(proc.poll(), "the launcher ended")
        root = self.config()
        self.assertEqual(root.tag, "KRConfig")
        graphics = root.find("Graphics")
        self.assertEqual((graphics.get("width"), graphics.get("height"), graphics.get("depth"),
                          graphics.get("fullscreen")), ("0", "0", "32", "true"))
        self.assertEqual(len(root.find("Input").findall("keymap")), 15)

    def test_closing_without_a_change_keeps_the_file(self):
        path = self.folder.file("KRConfig.xml")
        if not os.path.exists(path):
            # The first run writes the default file.
            first = self.start(platform="offscreen")
            self.assertTrue(harness.wait_for(lambda: os.path.exists(path), 30))
            harness.stop(first, signal.SIGKILL)
        before = read_bytes(path)
        stamp = time.time() - 3600
        os.utime(path, (stamp, stamp))
        proc = self.start()
        main = self.window(proc)
        # Switching to the options mode changes no setting.
        self.key(main, "Tab", "Tab", "Return")  # Options, past Multiplayer
        options = self.window(proc, OPTIONS_TITLE)
        self.key(options, "Escape")
        self.assertEqual(proc.wait(20), 0)
        self.assertEqual(read_bytes(path), before)
        self.assertEqual(int(os.stat(path).st_mtime), int(stamp))

    def test_an_unparsable_file_is_kept_and_reported(self):
        path = self.folder.file("KRConfig.xml")
        with open(path, "w") as out:
            out.write("<KRConfig><Graphics width=")
        proc = self.start()
        box = self.window(proc, "Korvane Launcher")
        with open(self.folder.file("KRConfig.xml.bad")) as kept:
            self.assertEqual(kept.read(), "<KRConfig><Graphics width=")
        self.key(box, "Return")
        self.window(proc)
        self.assertEqual(self.config().find("Graphics").get("depth"), "32")


class TestLauncherGame(LauncherRun):
    def test_single_player_starts_the_game_in_the_launcher_folder(self):
        elsewhere = tempfile.mkdtemp(prefix="korvane-cwd-")
        self.addCleanup(shutil.rmtree, elsewhere, True)
        proc = self.start(cwd=elsewhere)
        main = self.window(proc)
        self.key(main, "Return")
        self.assertEqual(proc.wait(20), 0)
        record = self.folder.file(RECORD)
        self.assertTrue(harness.wait_for(lambda: os.path.exists(record), 20), "the game did not start")
        lines = read_bytes(record).decode().splitlines()
        self.assertEqual(os.path.realpath(lines[0]), os.path.realpath(self.folder.path))
        self.assertEqual(lines[1], "0")
        # The settings file lives beside the game, not where the launcher was started.
        self.assertTrue(os.path.exists(self.folder.file("KRConfig.xml")))
        self.assertFalse(os.path.exists(os.path.join(elsewhere, "KRConfig.xml")))

    def test_a_missing_game_is_reported_and_the_launcher_stays(self):
        os.remove(self.folder.file("korvane"))
        proc = self.start()
        main = self.window(proc)
        self.key(main, "Return")
        box = self.window(proc, "Korvane Launcher")
        self.key(box, "Return")
        gone = harness.wait_for(lambda: not launcher_windows(self.xserver.display, proc.pid,
                                                             "Korvane Launcher"), 10)
        self.assertTrue(gone, "the message box stayed")
        self.assertIsNone(proc.poll(), "the launcher closed")
        self.key(self.window(proc), "Escape")
        self.assertEqual(proc.wait(20), 0)


class TestLauncherKeyCapture(LauncherRun):
    """Real X key events through the Input dialog's key capture."""

    def open_input(self, proc):
        main = self.window(proc)
        self.key(main, "Tab", "Tab", "Return")  # Options, past Multiplayer
        options = self.window(proc, OPTIONS_TITLE)
        self.click_main_button(options, 11, 44)  # Input
        return options, self.window(proc, "Input")

    def capture_on_first_command(self, proc, dialog, *keys):
        # From the first control, eight tab stops lead to the first command's Set button.
        self.key(dialog, *(["Tab"] * 8), "space")
        capture = self.window(proc, "Command Mapping")
        self.key(capture, *keys)
        time.sleep(0.3)
        self.key(capture, "Return")

    def test_typed_keys_are_bound_and_duplicates_refused(self):
        proc = self.start()
        options, dialog = self.open_input(proc)
        # Shift held while typing a letter captures Shift, which another command has.
        self.capture_on_first_command(proc, dialog, "shift+a")
        box = self.window(proc, "Key in use")
        self.key(box, "Return")
        self.assertTrue(harness.wait_for(lambda: not launcher_windows(
            self.xserver.display, proc.pid, "Key in use"), 10))
        # K is free: bound, then OK (16 tab stops on) and close.
        self.capture_on_first_command_again(proc, dialog, "k")
        self.key(dialog, *(["Tab"] * 16), "Return")
        self.assertTrue(harness.wait_for(lambda: not launcher_windows(
            self.xserver.display, proc.pid, "Input"), 10), "the Input dialog stayed open")
        self.key(options, "Escape")
        self.assertEqual(proc.wait(20), 0)
        keys = {keymap.get("command"): keymap.get("input") for keymap in self.config().find("Input")
                if keymap.tag == "keymap"}
        self.assertEqual(keys["offensive modes"], "K")
        self.assertEqual(keys["fire special(alt)"], "shift")

    def capture_on_first_command_again(self, proc, dialog, *keys):
        # The focus is back on the first command's Set button.
        self.key(dialog, "space")
        capture = self.window(proc, "Command Mapping")
        self.key(capture, *keys)
        time.sleep(0.3)
        self.key(capture, "Return")


class TestLauncherLocale(LauncherRun):
    def test_a_comma_locale_still_writes_decimal_points(self):
        locales = os.path.join(self.folder.root, "locales")
        os.makedirs(locales)
        built = subprocess.run(["localedef", "-c", "-i", "de_DE", "-f", "UTF-8",
                                os.path.join(locales, "de_DE.UTF-8")], capture_output=True)
        if not os.path.isdir(os.path.join(locales, "de_DE.UTF-8")):
            self.skipTest("localedef could not build de_DE.UTF-8: " + built.stderr.decode())
        proc = self.start(LOCPATH=locales, LC_ALL="de_DE.UTF-8")
        main = self.window(proc)
        self.key(main, "Tab", "Tab", "Return")  # Options, past Multiplayer
        options = self.window(proc, OPTIONS_TITLE)
        self.click_main_button(options, 11, 71)  # Audio
        audio = self.window(proc, "Audio")
        self.key(audio, "Return")
        self.assertTrue(harness.wait_for(lambda: not launcher_windows(
            self.xserver.display, proc.pid, "Audio"), 10), "the Audio dialog stayed open")
        self.key(options, "Escape")
        self.assertEqual(proc.wait(20), 0)
        audio_settings = self.config().find("Audio")
        self.assertEqual(audio_settings.get("music"), "0.500000")
        self.assertEqual(audio_settings.get("effects"), "1.000000")


class TestLauncherSingleInstance(LauncherRun):
    def stacking(self):
        """The launcher main windows on the screen, top-most first."""
        out = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True,
                             env={**os.environ, "DISPLAY": self.xserver.display}).stdout
        return [int(line.split()[0], 16) for line in out.splitlines() if f'"{MAIN_TITLE}"' in line]

    def test_a_second_launcher_raises_the_first_and_ends(self):
        first = self.start()
        first_window = int(self.window(first))
        # A launcher of another session covers it.
        other_runtime = os.path.join(self.folder.root, "other-runtime")
        os.makedirs(other_runtime, mode=0o700)
        other = self.start(runtime=other_runtime)
        other_window = int(self.window(other))
        harness.xdotool(self.xserver.display, "windowraise", str(other_window))
        self.assertTrue(harness.wait_for(lambda: self.stacking()[:1] == [other_window], 10))

        second = self.start()
        self.assertEqual(second.wait(20), 0)
        self.assertTrue(harness.wait_for(lambda: self.stacking()[:1] == [first_window], 10),
                        "the first launcher did not come forward")
        self.assertIsNone(first.poll())
        self.assertIsNone(other.poll())

    def test_a_launcher_that_died_does_not_block_the_next(self):
        socket = os.path.join(self.folder.runtime, "korvane-launcher.socket")
        crashed = self.start(platform="offscreen")
        self.assertTrue(harness.wait_for(lambda: os.path.exists(socket), 30))
        crashed.kill()
        crashed.wait(10)
        # Its lock file and socket are left behind.
        self.assertTrue(os.path.exists(os.path.join(self.folder.runtime, "korvane-launcher.lock")))
        following = self.start()
        self.window(following)
        self.assertIsNone(following.poll())

    def test_a_second_launcher_ends_on_the_offscreen_platform(self):
        first = self.start(platform="offscreen")
        self.assertTrue(harness.wait_for(
            lambda: os.path.exists(os.path.join(self.folder.runtime, "korvane-launcher.socket")), 30))
        second = self.start(platform="offscreen")
        self.assertEqual(second.wait(20), 0)
        self.assertIsNone(first.poll())


if __name__ == "__main__":
    unittest.main()
