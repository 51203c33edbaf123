#!/usr/bin/env python3
# run_all.py -- every benchmark on a real map as it is and on its 16- and 64-tile tilings (the
# 4 x 4 and 8 x 8 copies of bench/tilemap.py), in alternating rounds, each figure printed beside
# its reference from the same rounds (wc -w for the first read, cp for the save, the reader alone
# for the GUI open) with the machine's load, as the median of the rounds with [min-max]. Beside
# them, what neither reference does: a copy put on the disk, as the save does before it replaces
# the file (cp and a sync of the copy), and what the memory a first read fills costs a page here
# (bench_pages).
# Run from the program folder's build under the project's Wine set-up, for example
#   ZEK_BUILD=$PWD/build tools/wine-env python3 bench/run_all.py <real.map> [--rounds 5] [--busy 4]
# --busy N keeps N more processes busy beside the benchmarks, as a compile in the background does;
# --cores N runs the benchmarks and their references on the first N processors alone.
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
from bigmap import blocks  # noqa: E402

LINE = re.compile(r"^(\w+) (-?[\d.]+)$")

# each benchmark with its arguments after the game and the map
BENCHES = [
    ("bench_map", ["{out}"]),
    ("bench_open", []),
    ("bench_edit", []),
    ("bench_hover", []),
    ("bench_planview", []),
    ("bench_render", ["800", "600", "soft", "textured"]),
    ("bench_render", ["800", "600", "gl", "textured"]),
]

# figure, its reference, the goal as a multiple of the reference or in milliseconds at 18.7k and
# 75k brushes
GOALS = [
    ("bench_map.first_read_ms", "wc_w_ms", "<= 3x"),
    ("bench_map.first_write_ms", "cp_ms", "<= 3x"),
    ("bench_map.write_ms", "cp_ms", "<= 3x"),
    ("bench_map.first_write_ms", "cp_sync_ms", "none: the copy on the disk, for comparison"),
    ("bench_map.kb_per_brush", None, "<= 2.5"),
    ("bench_open.open_ms", "bench_open.read_ms", "<= 2x"),
    ("bench_edit.select_ms", None, "<= 8 / 16.7"),
    ("bench_edit.nudge_ms", None, "<= 8 / 16.7"),
    ("bench_edit.undo_ms", None, "<= 8 / 16.7"),
    ("bench_edit.redraw_ms", None, "<= 8 / 16.7"),
    ("bench_hover.hover_ms", None, "<= 8 / 16.7"),
    ("bench_planview.draw_ms", None, "<= 16.7 / 33"),
    ("bench_render.soft.frame_ms", None, "<= 16.7 / 33"),
    ("bench_render.gl.frame_ms", None, "<= 16.7 / 33"),
]


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def pinned(command, cores):
    return ["taskset", "-c", "0-%d" % (cores - 1)] + command if cores else command


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000


def run_bench(bindir, name, args, cores):
    command = pinned(["wine", os.path.join(bindir, name + ".exe")] + args, cores)
    done = subprocess.run(command, cwd=bindir, capture_output=True, text=True)
    if done.returncode != 0:
        print("  %s %s failed: %s" % (name, " ".join(args), done.stderr.strip()[-300:]), flush=True)
        return {}
    figures = {}
    for line in done.stdout.splitlines():
        m = LINE.match(line.strip())
        if m:
            figures[m.group(1)] = float(m.group(2))
    return figures


def tilings(source, folder):
    world = len(blocks(open(source).read())[0][1])
    maps = [("as it is", source)]
    for label, copies in (("4x4", 16), ("8x8", 64)):
        out = os.path.join(folder, "tiles%d.map" % copies)
        subprocess.run([sys.executable, os.path.join(here, "tilemap.py"), source, out, str(world * copies)],
                       stdout=subprocess.DEVNULL, check=True)
        maps.append((label, out))
    return maps


def summary(values):
    if not values:
        return "-"
    return "%.3f [%.3f-%.3f]" % (statistics.median(values), min(values), max(values))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("map")
    parser.add_argument("--game", default="quake")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--bin", default=os.path.join(os.environ.get("ZEK_BUILD", "build"), "bin"))
    parser.add_argument("--busy", type=int, default=0,
                        help="processes that keep a core each busy beside the benchmarks (a compile)")
    parser.add_argument("--cores", type=int, default=0,
                        help="processors the benchmarks and their references run on (the first ones)")
    options = parser.parse_args()
    bindir = os.path.abspath(options.bin)
    folder = tempfile.mkdtemp(prefix="zekbench")
    busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(options.busy)]
    if busy:
        print("%d busy processes beside the benchmarks" % len(busy), flush=True)
    if options.cores:
        print("on processors 0-%d alone" % (options.cores - 1), flush=True)
    try:
        maps = tilings(os.path.abspath(options.map), folder)
        out = os.path.join(folder, "out.map")
        copy = os.path.join(folder, "copy.map")
        results = {label: {} for label, _ in maps}
        machine = {}
        loads = []
        for r in range(options.rounds):
            print("round %d, load %s" % (r + 1, load()), flush=True)
            for figure, value in run_bench(bindir, "bench_pages", [], options.cores).items():
                machine.setdefault(figure, []).append(value)
            for label, path in maps:
                figures = results[label]
                loads.append(float(load()))
                figures.setdefault("wc_w_ms", []).append(timed(pinned(["wc", "-w", path], options.cores)))
                figures.setdefault("cp_ms", []).append(timed(pinned(["cp", path, copy], options.cores)))
                figures.setdefault("cp_sync_ms", []).append(
                    timed(pinned(["sh", "-c", 'cp "$0" "$1" && sync "$1"', path, copy], options.cores)))
                for name, args in BENCHES:
                    key = name + (".soft" if "soft" in args else ".gl" if "gl" in args else "")
                    got = run_bench(bindir, name, [options.game, path] + [a.format(out=out) for a in args],
                                    options.cores)
                    for figure, value in got.items():
                        figures.setdefault(key + "." + figure, []).append(value)
        print("load over the rounds: median %.2f [%.2f-%.2f], now %s" %
              (statistics.median(loads), min(loads), max(loads), open("/proc/loadavg").read().strip()))
        print("memory never used before, a page: " +
              ", ".join("%s %s" % (figure, summary(machine[figure])) for figure in sorted(machine)))
        for label, _ in maps:
            figures = results[label]
            brushes = figures.get("bench_map.brushes", [0])[0]
            print("\n%s (%d brushes)" % (label, brushes))
            for figure, reference, goal in GOALS:
                line = "%s %s" % (figure, summary(figures.get(figure, [])))
                if reference:
                    line += "  reference %s %s" % (reference, summary(figures.get(reference, [])))
                    if figures.get(figure) and figures.get(reference):
                        line += "  ratio %.2f" % (statistics.median(figures[figure]) /
                                                   max(statistics.median(figures[reference]), 1e-9))
                print(line + "  goal " + goal)
            print("all figures:")
            for figure in sorted(figures):
                print("  %s %s" % (figure, summary(figures[figure])))
    finally:
        for p in busy:
            p.kill()
        shutil.rmtree(folder, ignore_errors=True)


main()
