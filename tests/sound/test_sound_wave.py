"""The sound library heard through OpenAL Soft's wave-file backend.

Runs sound_wave_probe with the wave backend writing to a file of our own, then measures the
file with plain arithmetic. OpenAL Soft writes a WAVE_FORMAT_EXTENSIBLE header whose sizes
stay 0xFFFFFFFF until the device closes, so the reader finds the data chunk itself and reads
int16 frames to the end of the file. The backend writes in real time: the probe's "mark"
lines give the file length at the moment of an input.

usage: test_sound_wave.py <sound_wave_probe> <game folder>
"""

import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

PROBE = None
DATA = None
RATE = 44100
WINDOW = 0.25


def read_wave(path):
    """(channels, rate, data offset, int16 samples interleaved) of a wave file."""
    with open(path, "rb") as f:
        raw = f.read()
    if raw[:4] != b"RIFF" or raw[8:12] != b"WAVE":
        raise ValueError("not a RIFF WAVE file")
    at = 12
    channels = rate = None
    while at + 8 <= len(raw):
        kind = raw[at:at + 4]
        size = int.from_bytes(raw[at + 4:at + 8], "little")
        if kind == b"fmt ":
            channels = int.from_bytes(raw[at + 10:at + 12], "little")
            rate = int.from_bytes(raw[at + 12:at + 16], "little")
            bits = int.from_bytes(raw[at + 22:at + 24], "little")
            if bits != 16:
                raise ValueError(f"{bits}-bit samples")
        if kind == b"data":
            start = at + 8
            end = len(raw) if size == 0xFFFFFFFF else min(len(raw), start + size)
            end -= (end - start) % (2 * channels)
            samples = array.array("h")
            samples.frombytes(raw[start:end])
            if sys.byteorder != "little":
                samples.byteswap()
            return channels, rate, start, samples
        at += 8 + size + (size & 1)
    raise ValueError("no data chunk")


def channel(samples, channels, which):
    return samples[which::channels]


def rms(values):
    if not values:
        return 0.0
    return math.sqrt(sum(v * v for v in values) / len(values))


def mono(samples, channels):
    """The mean of the channels, frame by frame."""
    if channels == 1:
        return list(samples)
    return [sum(samples[i:i + channels]) / channels for i in range(0, len(samples), channels)]


def window_rms(frames, rate, seconds):
    size = int(rate * seconds)
    return [rms(frames[i:i + size]) for i in range(0, len(frames) - size + 1, size)]


def loud_blocks(frames, rate, threshold, block=0.01):
    """One flag per 10 ms block: its RMS is above threshold."""
    size = int(rate * block)
    return [rms(frames[i:i + size]) > threshold for i in range(0, len(frames) - size + 1, size)]


class WaveRun:
    """One probe run with the wave backend writing into a private folder."""

    def __init__(self, mode, folder, *args):
        self.dir = tempfile.mkdtemp(prefix="korvane-wave-")
        self.out = os.path.join(self.dir, "out.wav")
        conf = os.path.join(self.dir, "alsoft.conf")
        with open(conf, "w") as f:
            f.write("[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\n"
                    f"frequency={RATE}\nhrtf=false\n\n[wave]\nfile={self.out}\n")
        env = dict(os.environ, ALSOFT_DRIVERS="wave", ALSOFT_CONF=conf)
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
