#!/usr/bin/env python3
"""Summarises the rows that `vesko-bench frames --tsv` appended over several runs.

Per stack and scene: median over the runs of each run's median and 99th percentile, the
smallest run median, the mean CPU time per frame of the whole process (every thread) and of the
main thread alone, frames a second at the median, and the ratio to that run's floor."""
import statistics
import sys
from collections import OrderedDict

TARGET_FPS = 60.0


def main(path):
    groups = OrderedDict()
    with open(path) as rows:
        for row in rows:
            label, scene, name, count, median, p99, worst, mean, ratio, cpu, main_cpu = row.rstrip("\n").split("\t")
            groups.setdefault((label, int(scene), name), []).append(
                (int(count), float(median), float(p99), float(worst), float(mean), float(ratio), float(cpu),
                 float(main_cpu)))
    header = "  %-26s %4s %7s %9s %9s %9s %9s %9s %9s %8s %8s" % (
        "frame time (ms)", "runs", "frames", "median", "min med", "p99", "mean", "cpu mean", "main cpu", "fps",
        "x floor")
    last_label = None
    for (label, scene, name), runs in groups.items():
        if label != last_label:
            print("\n%s (median over runs)" % label)
            print(header)
            last_label = label
        median = statistics.median(r[1] for r in runs)
        best = min(r[1] for r in runs)
        p99 = statistics.median(r[2] for r in runs)
        mean = statistics.median(r[4] for r in runs)
        cpu = statistics.median(r[6] for r in runs)
        main_cpu = statistics.median(r[7] for r in runs)
        ratio = statistics.median(r[5] for r in runs)
        fps = 1000.0 / median if median > 0 else 0.0
        note = ""
        if scene >= 0 and label.startswith("xvfb"):
            note = "  meets 60 fps" if fps >= TARGET_FPS else "  BELOW 60 fps"
        print("  %-26s %4d %7d %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %8.1f %8s%s" % (
            name, len(runs), runs[0][0], median, best, p99, mean, cpu, main_cpu, fps,
            "%.2f" % ratio if ratio > 0 else "", note))


if __name__ == "__main__":
    main(sys.argv[1])
