"""Reading what OpenAL Soft's wave-file backend writes, with plain arithmetic.

The backend writes a WAVE_FORMAT_EXTENSIBLE header (68 bytes, which python3's wave module
refuses) whose sizes stay 0xFFFFFFFF until the device closes, so the data chunk is found by
walking the chunks and read as int16 frames to the end of the file. It writes in real time:
the file's length when something happens marks that moment in the recording."""

import array
import math
import sys


def read_wave(path):
    """(channels, rate, offset of the sample data, int16 samples interleaved)."""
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
            if channels is None:
                raise ValueError("data before fmt")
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
    """The RMS of each whole window of the given length."""
    size = int(rate * seconds)
    return [rms(frames[i:i + size]) for i in range(0, len(frames) - size + 1, size)]


def loud_blocks(frames, rate, threshold, block=0.01):
    """One flag per block of 10 ms: its RMS is above threshold."""
    size = int(rate * block)
    return [rms(frames[i:i + size]) > threshold for i in range(0, len(frames) - size + 1, size)]


def silent_wav(seconds=0.1, rate=22050):
    """The bytes of a mono 16-bit PCM WAV file of silence."""
    data = bytes(2 * int(seconds * rate))
    header = (b"RIFF" + (36 + len(data)).to_bytes(4, "little") + b"WAVEfmt " +
              (16).to_bytes(4, "little") + (1).to_bytes(2, "little") + (1).to_bytes(2, "little") +
              rate.to_bytes(4, "little") + (2 * rate).to_bytes(4, "little") +
              (2).to_bytes(2, "little") + (16).to_bytes(2, "little") + b"data" +
              len(data).to_bytes(4, "little"))
    return header + data


def wave_backend_config(conf_path, out_path, rate=44100):
    """Writes an OpenAL Soft configuration that sends all output to out_path; answers the
    environment entries that select it."""
    with open(conf_path, "w") as f:
        f.write("[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\n"
                f"frequency={rate}\nhrtf=false\n\n[wave]\nfile={out_path}\n")
    return {"ALSOFT_DRIVERS": "wave", "ALSOFT_CONF": conf_path}
