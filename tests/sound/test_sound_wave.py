"""The sound library heard through OpenAL Soft's wave-file backend.

Runs sound_wave_probe with the wave backend writing to a file of our own, then measures the
file (wavefile.py). The probe's "mark" lines give the file length at the moment of an input.

usage: test_sound_wave.py <sound_wave_probe> <game folder>
"""

import array
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from wavefile import channel, loud_blocks, mono, read_wave, rms, wave_backend_config, window_rms

PROBE = None
DATA = None
RATE = 44100
WINDOW = 0.25


class WaveRun:
    """One probe run with the wave backend writing into a private folder."""

    def __init__(self, mode, folder, *args):
        self.dir = tempfile.mkdtemp(prefix="korvane-wave-")
        self.out = os.path.join(self.dir, "out.wav")
        env = dict(os.environ, **wave_backend_config(os.path.join(self.dir, "alsoft.conf"),
                                                      self.out, RATE))
        result = subprocess.run([PROBE, mode, self.out, folder or self.dir, *map(str, args)],
                                env=env, capture_output=True, text=True, timeout=120)
        if result.returncode != 0:
            raise AssertionError(f"probe {mode} failed ({result.returncode}): {result.stderr}")
        self.marks = {}
        self.song = None
        for line in result.stdout.splitlines():
            parts = line.split()
            if parts[0] == "mark":
                self.marks[parts[1]] = int(parts[2])
            elif parts[0] == "song":
                self.song = (int(parts[1]), int(parts[2]))
        self.channels, self.rate, self.data_start, self.samples = read_wave(self.out)

    def frame_at(self, mark):
        """The frame of the recording at which the mark was taken."""
        return max(0, (self.marks[mark] - self.data_start) // (2 * self.channels))

    def reference(self):
        """The song as the probe decoded it, as mono frames, with its rate."""
        channels, rate = self.song
        ref = array.array("h")
        with open(self.out + ".ref", "rb") as f:
            ref.frombytes(f.read())
        return mono(ref, channels), rate

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


class SoundWaveTest(unittest.TestCase):
    def run_probe(self, mode, folder, *args):
        run = WaveRun(mode, folder, *args)
        self.addCleanup(run.remove)
        self.assertEqual(run.channels, 2)
        self.assertEqual(run.rate, RATE)
        return run

    def test_a_sound_to_the_right_is_louder_on_the_right(self):
        for x, louder, quieter in ((20.0, 1, 0), (-20.0, 0, 1)):
            with self.subTest(x=x):
                run = self.run_probe("pan", DATA, x)
                start = run.frame_at("play") * 2
                heard = run.samples[start:start + int(0.5 * RATE) * 2]
                loud = rms(channel(heard, 2, louder))
                quiet = rms(channel(heard, 2, quieter))
                self.assertGreater(loud, 100.0, "the sound was not heard")
                self.assertGreater(loud, 10.0 * quiet, f"loud {loud:.1f}, quiet {quiet:.1f}")

    def test_the_title_song_streams_without_gaps_across_a_stalled_frame(self):
        seconds, stall_at, stall_length = 9.0, 3.0, 1.5
        run = self.run_probe("stream", DATA, seconds, stall_at, stall_length)
        ref, ref_rate = run.reference()
        self.assertEqual(ref_rate, RATE)
        peak = max(abs(v) for v in ref[:ref_rate * 10])
        threshold = peak * 0.02

        rec = mono(run.samples, 2)
        start = run.frame_at("start")
        # Audio reaches the file a mixing period or two after the song started.
        onset = next((i for i in range(start, min(len(rec), start + RATE // 2))
                      if abs(rec[i]) > threshold), None)
        self.assertIsNotNone(onset, "no music after the song started")
        ref_onset = next(i for i, v in enumerate(ref) if abs(v) > threshold)
        rec = rec[onset:]

        # While the loop stalls the queued buffers may run out: the silence that follows, up
        # to the restart, is no part of the song. Cut it out, then the song must go on.
        stall = run.frame_at("stall") - onset
        resume = run.frame_at("resume") - onset
        blocks = loud_blocks(rec, RATE, threshold * 0.3)
        block = int(RATE * 0.01)
        first = stall // block
        gap_start = next((b for b in range(first, min(len(blocks), resume // block + 20))
                          if not blocks[b]), None)
        if gap_start is not None:
            gap_end = gap_start
            while gap_end < len(blocks) and not blocks[gap_end]:
                gap_end += 1
            self.assertLess(gap_end, len(blocks), "the music never came back after the stall")
            self.assertLess((gap_end - gap_start) * 0.01, stall_length + 0.3)
            rec = rec[:gap_start * block] + rec[gap_end * block:]

        played = (run.frame_at("end") - run.frame_at("start")) / RATE - stall_length - 1.0
        song_windows = window_rms(ref[ref_onset:], ref_rate, WINDOW)
        rec_windows = window_rms(rec, RATE, WINDOW)
        compared = 0
        for k in range(int(played / WINDOW)):
            if song_windows[k] > threshold:
                compared += 1
                got = rec_windows[k] if k < len(rec_windows) else 0.0
                self.assertGreater(got, song_windows[k] * 0.1,
                                   f"window {k} ({k * WINDOW:.2f} s) is silent")
        self.assertGreater(compared, int(played / WINDOW) // 2)

    def test_a_song_shorter_than_one_buffer_plays_out_and_repeats(self):
        run = self.run_probe("short", None, 3.6)
        ref, ref_rate = run.reference()
        threshold = max(abs(v) for v in ref) * 0.05
        song_length = sum(loud_blocks(ref, ref_rate, threshold))
        rec = mono(run.samples, 2)[run.frame_at("start"):]
        blocks = loud_blocks(rec, RATE, threshold * 0.3)
        bursts = []
        length = 0
        for loud in blocks + [False]:
            if loud:
                length += 1
            elif length:
                bursts.append(length)
                length = 0
        self.assertGreaterEqual(len(bursts), 3, f"bursts of 10 ms blocks: {bursts}")
        for burst in bursts[:3]:
            self.assertGreaterEqual(burst, song_length - 3, f"{bursts} against {song_length}")
            self.assertLessEqual(burst, song_length + 6, f"{bursts} against {song_length}")


if __name__ == "__main__":
    PROBE, DATA = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
