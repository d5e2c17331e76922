#!/usr/bin/env python3
"""Frame pacing of a public host around its announcements, run on demand.

The game hosts a public free-for-all (started with "-host -port P", ENTER on the host
screen) under a private Xvfb, its match server a stand-in on loopback that accepts each
connection and never answers. With KORVANE_FRAME_MARKER set the game writes one line per
frame with the monotonic time; the stand-in notes when each announcement arrives on the
same clock. For each announcement the longest frame interval in the 5 s around it is set
against the median frame interval of the whole hosted run:

  announce 1 at   0.10 s  frames= 500  longest=  41.20 ms  ratio= 1.24
  ...
  baseline at  30.10 s  ...            (the same measure where nothing is sent)
  ratio 1.24 (goal at most 1.5)

The first announcement goes out as hosting starts, so its window also holds the frames
that start the match.

Usage: bench/announce/announce_bench.py [--seconds S] [--build DIR]
The build folder defaults to ./build (the game folder is <build>/data); S (default 130)
covers the first announcement and the two that follow a minute apart."""

import argparse
import os
import re
import socket
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from standin import MatchStandIn

WINDOW = 5.0  # seconds around each announcement


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def frames(log_path):
    with open(log_path, encoding="latin-1") as f:
        return [float(m.group(1)) for m in re.finditer(r"^korvane: frame ([0-9.]+)$", f.read(),
                                                         re.M)]


def run(harness, seconds):
    server = MatchStandIn(answer=False)
    x = harness.Xserver(800, 600)
    folder = harness.GameFolder()
    port = free_udp_port()
    proc = None
    try:
        with open(folder.file("player.opt"), "w") as f:
            f.write("name:Bench Host\n")
        log_path = os.path.join(folder.root, "host.err")
        log = open(log_path, "w")
        env = folder.env(DISPLAY=x.display, KORVANE_NET_MARKER="1", KORVANE_FRAME_MARKER="1",
                         KORVANE_MATCH_SERVER=f"127.0.0.1:{server.port}")
        proc = folder.start("korvane", ["-host", "-port", str(port)], env=env, stderr=log)
        window = harness.find_window(x.display, "Korvane")
        if not window:
            raise RuntimeError("the game window did not appear")
        harness.xdotool(x.display, "windowfocus", "--sync", window)
        time.sleep(3)
        marker = f"korvane: net: hosting on port {port}"

        def hosting():
            with open(log_path, encoding="latin-1") as f:
                return marker in f.read()
        for _ in range(20):
            harness.xdotool(x.display, "keydown", "--window", window, "Return")
            time.sleep(0.15)
            harness.xdotool(x.display, "keyup", "--window", window, "Return")
            if harness.wait_for(hosting, 3, 0.1):
                break
        if not hosting():
            raise RuntimeError("the game did not start hosting")
        hosted = time.monotonic()
        time.sleep(seconds)
        ended = time.monotonic()
        harness.close_window(x.display, window)
        harness.stop(proc, timeout=30.0)
        log.close()
        stamps = [t for t in frames(log_path) if hosted - 1.0 <= t <= ended]
        return server.accepted, stamps, hosted
    finally:
        if proc and proc.poll() is None:
            harness.stop(proc)
        folder.remove()
        x.stop()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=130.0)
    parser.add_argument("--build", default=os.path.join(os.getcwd(), "build"))
    args = parser.parse_args()
    os.environ.setdefault("KORVANE_BUILD_DIR", os.path.abspath(args.build))
    os.environ.setdefault("KORVANE_DATA_DIR", os.path.join(os.environ["KORVANE_BUILD_DIR"], "data"))
    import harness

    announcements, stamps, hosted = run(harness, args.seconds)
    if len(stamps) < 10:
        print(f"too few frames ({len(stamps)}); is KORVANE_FRAME_MARKER in this build?")
        return 1
    if not announcements:
        print("no announcement reached the stand-in")
        return 1
    intervals = [(b, b - a) for a, b in zip(stamps, stamps[1:])]
    median = statistics.median(d for _, d in intervals)
    def longest_around(t):
        near = [(d, end) for end, d in intervals if t - WINDOW / 2 <= end <= t + WINDOW / 2]
        if not near:
            return 0, 0.0, 0.0
        d, end = max(near)
        return len(near), d, end - t

    worst = 0.0
    for i, t in enumerate(announcements, 1):
        count, longest, when = longest_around(t)
        worst = max(worst, longest)
        print(f"announce {i} at {t - hosted:6.2f} s  frames={count:4d}  "
              f"longest={longest * 1000:8.2f} ms (ending {when:+5.2f} s)  "
              f"ratio={longest / median:5.2f}")
    # The same measure half-way between announcements, where nothing is sent: how long the
    # longest frame of 5 s is on this machine anyway.
    for t in announcements:
        if t + 30.0 + WINDOW / 2 < stamps[-1]:
            count, longest, when = longest_around(t + 30.0)
            print(f"baseline at {t + 30.0 - hosted:6.2f} s  frames={count:4d}  "
                  f"longest={longest * 1000:8.2f} ms (ending {when:+5.2f} s)  "
                  f"ratio={longest / median:5.2f}")
    print(f"frames={len(stamps)}  median={median * 1000:8.2f} ms  "
          f"longest={worst * 1000:8.2f} ms")
    print(f"ratio {worst / median:.2f} (goal at most 1.5)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
