#!/usr/bin/env python3
"""Measures the desktop game beside the bare floor of its graphics stack, interleaved under one
Xvfb: the time from start to the first frame on screen (on a fresh and on an existing data
folder), the peak resident memory, and the processor time at rest in the menu, the menu with the
daily gift's countdown, and mid-match. Prints the medians of the runs as a Markdown table.

    scripts/compare-desktop.py [--build build/release] [--runs 5]

The floor is yatzy-bare-window (bench/bare_window.cpp): a GLFW window with an OpenGL ES 3.0
context through EGL, cleared and swapped 60 times a second. The marks are measured against it. A
second line runs it with --shaded (one quad drawn with a trivial shader every frame): what any
shaded draw costs on this renderer, beside what the game adds over that. All say on standard
output when their first frame is on screen (the game with --frames); the time is taken when that
line arrives.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WINDOW = "540x960"
REST_FROM, REST_TO = 3.0, 8.0  # seconds after the start, start-up left out
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


def peak_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def run(args, env):
    """Starts a program, waits for its first frame, measures it at rest, stops it."""
    start = time.monotonic()
    p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                         text=True)
    first = None
    for line in p.stdout:
        if "first frame on screen" in line:
            first = time.monotonic() - start
            break
    if first is None:
        p.wait()
        sys.exit(f"{args[0]} ended before its first frame")
    time.sleep(max(0.0, start + REST_FROM - time.monotonic()))
    a, ta = cpu_seconds(p.pid), time.monotonic()
    time.sleep(max(0.0, start + REST_TO - time.monotonic()))
    b, tb = cpu_seconds(p.pid), time.monotonic()
    peak = peak_mb(p.pid)
    p.terminate()
    p.wait()
    return {"first": first, "peak": peak, "rest": (b - a) / (tb - ta)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--runs", type=int, default=5)
    opts = parser.parse_args()
    game = os.path.join(opts.build, "main", "yatzy")
    floor = os.path.join(opts.build, "bench", "yatzy-bare-window")
    for program in (game, floor):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: cmake --build --preset release")

    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten",
                             "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    display = xvfb.stdout.readline().strip()
    env = dict(os.environ, DISPLAY=":" + display)
    env.pop("WAYLAND_DISPLAY", None)
    work = tempfile.mkdtemp(prefix="yatzy-compare-")
    close_gift = os.path.join(work, "close_gift.txt")
    with open(close_gift, "w") as f:
        f.write("advance 1\nclick DailyReward.close_gift\n")
    existing = os.path.join(work, "existing")
    results = {}

    def note(name, r):
        results.setdefault(name, []).append(r)

    try:
        def yatzy(data, *more):
            return [game, "--data-dir", data, "--window", WINDOW, "--frames", "1000000", *more]

        # The existing data folder: one earlier start that made the store and took the gift.
        subprocess.run([game, "--data-dir", existing, "--window", WINDOW, "--frames", "30"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, check=True)
        for i in range(opts.runs):
            note("floor", run([floor, "--window", WINDOW], env))
            note("shaded", run([floor, "--window", WINDOW, "--shaded"], env))
            fresh = os.path.join(work, f"fresh-{i}")
            note("fresh", run(yatzy(fresh), env))  # the gift's panel counts down
            note("menu", run(yatzy(existing, "--script", close_gift), env))
            note("match", run(yatzy(existing, "--scene", "game"), env))
            shutil.rmtree(fresh, ignore_errors=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    med = {k: {m: statistics.median(r[m] for r in v) for m in ("first", "peak", "rest")}
           for k, v in results.items()}
    fl = med["floor"]
    sh = med["shaded"]
    print(f"medians of {opts.runs} interleaved runs, window {WINDOW}\n")
    print("| program | first frame on screen | peak resident memory | processor time at rest |")
    print("|---|---:|---:|---:|")
    print(f"| bare GLES window, 60 fps | {fl['first']:.3f} s | {fl['peak']:.0f} MB | "
          f"{fl['rest']:.3f} core |")
    print(f"| the same drawing one shaded quad | {sh['first']:.3f} s | {sh['peak']:.0f} MB "
          f"(+{sh['peak'] - fl['peak']:.0f}) | {sh['rest']:.3f} core |")
    g = med["menu"]
    print(f"| the game | {g['first']:.3f} s ({med['fresh']['first']:.3f} s fresh; "
          f"{g['first'] / fl['first']:.2f} x the floor) | "
          f"{max(g['peak'], med['fresh']['peak'], med['match']['peak']):.0f} MB "
          f"(+{max(g['peak'], med['fresh']['peak'], med['match']['peak']) - fl['peak']:.0f}) | "
          f"menu {g['rest']:.4f}; gift countdown {med['fresh']['rest']:.4f}; "
          f"mid-match {med['match']['rest']:.4f} core |")
    print(f"\npeak resident memory by run: menu {g['peak']:.1f} MB, fresh data folder (the gift's "
          f"panel) {med['fresh']['peak']:.1f} MB, mid-match {med['match']['peak']:.1f} MB; "
          f"the floor {fl['peak']:.1f} MB, with one shaded quad {sh['peak']:.1f} MB")


if __name__ == "__main__":
    main()
