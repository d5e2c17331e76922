#!/usr/bin/env python3
"""Whole-process timings of the game's start-up, run on demand:

  version  the launcher's "-version" probe (process start to exit, no display)
  start    process start to the first frame of the main loop, under a private Xvfb

Usage: bench/startup/startup_bench.py [--runs N] [--build DIR] [version|start ...]
The build folder defaults to ./build (the game folder is <build>/data)."""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))


def report(name, samples):
    ms = sorted(s * 1000.0 for s in samples)
    print(f"{name:8s} runs={len(ms):3d}  median={statistics.median(ms):8.2f} ms  "
          f"min={ms[0]:8.2f} ms  max={ms[-1]:8.2f} ms")


def bench_version(harness, runs):
    folder = harness.GameFolder()
    try:
        env = folder.env()
        env.pop("DISPLAY", None)
        samples = []
        for _ in range(runs):
            t0 = time.perf_counter()
            out = subprocess.run([folder.file("korvane"), "-version"], cwd=folder.path, env=env,
                                 capture_output=True, check=True).stdout
            samples.append(time.perf_counter() - t0)
            if not out.startswith(b"version="):
                raise RuntimeError(f"unexpected answer {out!r}")
        report("version", samples)
    finally:
        folder.remove()


def bench_start(harness, runs):
    xserver = harness.Xserver()
    folder = harness.GameFolder()
    try:
        env = folder.env(DISPLAY=xserver.display, KORVANE_STARTUP_MARKER="1")
        samples = []
        for _ in range(runs):
            t0 = time.perf_counter()
            proc = folder.start("korvane", env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            line = proc.stderr.readline()
            samples.append(time.perf_counter() - t0)
            harness.stop(proc, signal.SIGTERM)
            proc.stderr.close()
            if line != b"korvane: first frame\n":
                raise RuntimeError(f"the game did not reach its first frame: {line!r}")
        report("start", samples)
    finally:
        folder.remove()
        xserver.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--build", default=os.path.join(HERE, "..", "..", "build"))
    parser.add_argument("which", nargs="*", help="version, start (default: both)")
    args = parser.parse_args()
    which_all = args.which or ["version", "start"]
    for which in which_all:
        if which not in ("version", "start"):
            parser.error(f"unknown benchmark {which!r}")
    os.environ.setdefault("KORVANE_BUILD_DIR", os.path.abspath(args.build))
    os.environ.setdefault("KORVANE_DATA_DIR", os.path.join(os.path.abspath(args.build), "data"))
    import harness  # reads the folders above when imported
    for which in which_all:
        {"version": bench_version, "start": bench_start}[which](harness, args.runs)


if __name__ == "__main__":
    main()
