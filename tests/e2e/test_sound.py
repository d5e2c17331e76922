"""The game's sound as a player hears it: OpenAL Soft's wave-file backend records what the
game plays under a private X server. Every sound effect but "button.wav" is replaced by
silence in the test's game folder, so that the title match's ships make no sound."""

import os
import select
import subprocess
import sys
import threading
import time
import unittest

import harness

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sound"))
from wavefile import mono, read_wave, silent_wav, wave_backend_config, window_rms  # noqa: E402

RATE = 44100


def config_xml(music_muted):
    return ('<?xml version="1.0" ?>\n<KRConfig version="1.0">\n'
            '    <Graphics width="640" height="480" depth="32" fullscreen="false" />\n'
            '    <Input usemouse="true" />\n'
            f'    <Audio music="1.0000" effects="1.0000" musicmute="{"true" if music_muted else "false"}" />\n'
            '</KRConfig>\n')


class GameSound(unittest.TestCase):
    def setUp(self):
        self.x = harness.Xserver()
        self.folder = harness.GameFolder()
        sounds = self.folder.file("sounds")
        for name in os.listdir(sounds):
            if name.lower().endswith(".wav") and name.lower() != "button.wav":
                with open(os.path.join(sounds, name), "wb") as f:
                    f.write(silent_wav())
        self.wave = os.path.join(self.folder.root, "out.wav")
        audio = wave_backend_config(os.path.join(self.folder.root, "alsoft.conf"), self.wave, RATE)
        self.env = self.folder.env(DISPLAY=self.x.display, KORVANE_STARTUP_MARKER="1", **audio)
        self.proc = None

    def tearDown(self):
        if self.proc:
            harness.stop(self.proc)
            self.proc.stderr.close()
        self.x.stop()
        self.folder.remove()

    def start(self, music_muted):
        """Starts the game; answers its window and the recording's length at its first frame."""
        with open(self.folder.file("KRConfig.xml"), "w") as f:
            f.write(config_xml(music_muted))
        # A named player starts on the main menu.
        self.folder.configure(name="Pilot")
        self.proc = self.folder.start("korvane", env=self.env, stderr=subprocess.PIPE)
        window = harness.find_window(self.x.display, "Korvane")
        self.assertIsNotNone(window, "no window titled Korvane")
        ready, _, _ = select.select([self.proc.stderr], [], [], 60)
        self.assertTrue(ready, "no first frame")
        self.assertEqual(self.proc.stderr.readline(), b"korvane: first frame\n")
        mark = os.path.getsize(self.wave)
        threading.Thread(target=lambda: self.proc.stderr.read(), daemon=True).start()
        return window, mark

    def stop_and_read(self, window):
        """Closes the game (closing the device finishes the file); the recording as mono."""
        harness.close_window(self.x.display, window)
        self.assertEqual(self.proc.wait(30), 0)
        channels, rate, start, samples = read_wave(self.wave)
        self.assertEqual((channels, rate), (2, RATE))
        return start, mono(samples, channels)

    def test_with_music_muted_the_game_is_silent(self):
        window, mark = self.start(music_muted=True)
        time.sleep(5.0)
        start, frames = self.stop_and_read(window)
        heard = frames[max(0, (mark - start) // 4):]
        # The device was open from start-up on: the recording runs the whole time.
        self.assertGreater(len(heard), int(4.5 * RATE))
        self.assertLess(max(abs(v) for v in heard), 64)

    def test_a_menu_selection_is_heard_at_once(self):
        window, first_frame = self.start(music_muted=True)
        harness.xdotool(self.x.display, "windowfocus", "--sync", window)
        time.sleep(3.0)
        pressed = os.path.getsize(self.wave)
        harness.key(self.x.display, window, "Return", wait=1.5)
        start, frames = self.stop_and_read(window)
        first = max(0, (first_frame - start) // 4)
        press = max(0, (pressed - start) // 4)
        self.assertGreater(press - first, int(2.5 * RATE))
        before = max(abs(v) for v in frames[first:press])
        self.assertLess(before, 64, "sound before the selection")
        after = max(abs(v) for v in frames[press:press + RATE // 2])
        self.assertGreater(after, 500, "the selection was not heard within 500 ms")

    def test_music_is_heard_from_the_title_screen_on(self):
        window, mark = self.start(music_muted=False)
        time.sleep(20.5)
        start, frames = self.stop_and_read(window)
        heard = frames[max(0, (mark - start) // 4):][:20 * RATE]
        windows = window_rms(heard, RATE, 0.25)
        self.assertGreaterEqual(len(windows), 78)
        loud = sum(1 for w in windows if w > 100.0)
        self.assertGreater(loud, 0.8 * len(windows), f"{loud} of {len(windows)} windows with music")


if __name__ == "__main__":
    unittest.main()
