#!/usr/bin/env python3
"""Frame time across the show as an SVG: the page in each engine, stepped (a running mean over
60 frames, a second of the show, of the intervals between its buffer swaps) and in real time (a running median over 15 frames), beside the native
program's median per scene (vesko-bench under Xvfb), with the scenes' starts and 16.7 ms marked.

    plot.py <folder with ENGINE.json and native.tsv> <out.svg>
"""
import json
import statistics
import sys
from pathlib import Path

WIDTH, PANEL_HEIGHT, LEFT, RIGHT, TOP, GAP = 960, 260, 60, 210, 30, 50
TOP_MS = 60.0
COLOURS = {"chromium": "#1f77b4", "firefox": "#d95f02", "webkit": "#7570b3", "native": "#222222"}


def running(values, average, window=15):
    half = window // 2
    return [average(values[max(0, i - half):i + half + 1]) for i in range(len(values))]


def main(folder, out):
    runs = [json.loads(p.read_text()) for p in sorted(Path(folder).glob("*.json"))]
    if not runs:
        sys.exit(f"no ENGINE.json in {folder}")
    starts, show_end = runs[0]["starts"], runs[0]["showEnd"]
    native = {}
    native_file = Path(folder) / "native.tsv"
    if native_file.exists():
        for line in native_file.read_text().splitlines():
            fields = line.split("\t")
            if len(fields) > 4 and int(fields[1]) >= 0:
                native[int(fields[1])] = float(fields[4])  # the scene's median
    ends = starts[1:] + [show_end]
    plot_width = WIDTH - LEFT - RIGHT
    svg = []

    def x(seconds):
        return LEFT + plot_width * min(max(seconds, 0.0), show_end) / show_end

    def panel(index, mode, average, window, title):
        top = TOP + index * (PANEL_HEIGHT + GAP)

        def y(ms):
            return top + PANEL_HEIGHT * (1 - min(ms, TOP_MS) / TOP_MS)

        svg.append(f'<text x="{LEFT}" y="{top - 8}" font-size="13" font-weight="bold">{title}</text>')
        svg.append(f'<rect x="{LEFT}" y="{top}" width="{plot_width}" height="{PANEL_HEIGHT}" fill="none" stroke="#999"/>')
        for ms in range(0, int(TOP_MS) + 1, 10):
            svg.append(f'<line x1="{LEFT - 4}" x2="{LEFT}" y1="{y(ms):.1f}" y2="{y(ms):.1f}" stroke="#999"/>')
            svg.append(f'<text x="{LEFT - 8}" y="{y(ms) + 4:.1f}" font-size="10" text-anchor="end">{ms}</text>')
        svg.append(f'<line x1="{LEFT}" x2="{LEFT + plot_width}" y1="{y(1000 / 60):.1f}" y2="{y(1000 / 60):.1f}" '
                   'stroke="#2a2" stroke-dasharray="4 3"/>')
        svg.append(f'<text x="{LEFT + plot_width + 4}" y="{y(1000 / 60) + 4:.1f}" font-size="10" fill="#2a2">16.7 ms</text>')
        for start in starts:
            svg.append(f'<line x1="{x(start):.1f}" x2="{x(start):.1f}" y1="{top}" y2="{top + PANEL_HEIGHT}" stroke="#ddd"/>')
            svg.append(f'<text x="{x(start) + 3:.1f}" y="{top + PANEL_HEIGHT + 14}" font-size="10">{start:g} s</text>')
        for run in runs:
            frames = [f for f in run[mode] if f["at"] <= show_end]
            if not frames:
                continue
            smooth = running([f["interval"] for f in frames], average, window)
            points = " ".join(f"{x(f['at']):.1f},{y(v):.1f}" for f, v in zip(frames, smooth))
            svg.append(f'<polyline points="{points}" fill="none" stroke="{COLOURS.get(run["engine"], "#000")}" '
                       'stroke-width="1.2"/>')
        for scene, median in native.items():
            svg.append(f'<line x1="{x(starts[scene]):.1f}" x2="{x(ends[scene]):.1f}" y1="{y(median):.1f}" '
                       f'y2="{y(median):.1f}" stroke="{COLOURS["native"]}" stroke-width="2"/>')
        svg.append(f'<text x="{LEFT + plot_width / 2}" y="{top + PANEL_HEIGHT + 28}" font-size="11" '
                   'text-anchor="middle">show time (s)</text>')
        svg.append(f'<text x="{LEFT - 40}" y="{top + PANEL_HEIGHT / 2}" font-size="11" text-anchor="middle" '
                   f'transform="rotate(-90 {LEFT - 40} {top + PANEL_HEIGHT / 2})">frame time (ms)</text>')

    panel(0, "stepped", statistics.mean, 60, "Stepped 1/60 s a frame, as fast as drawn (running mean of 60 frames)")
    panel(1, "real", statistics.median, 15, "Real time, at the browser's animation frames (running median of 15 frames)")
    legend = [run["engine"] for run in runs] + (["native"] if native else [])
    for i, name in enumerate(legend):
        ly = TOP + 20 + i * 18
        label = "native (Xvfb, scene median)" if name == "native" else name
        svg.append(f'<line x1="{WIDTH - RIGHT + 40}" x2="{WIDTH - RIGHT + 60}" y1="{ly}" y2="{ly}" '
                   f'stroke="{COLOURS.get(name, "#000")}" stroke-width="2"/>')
        svg.append(f'<text x="{WIDTH - RIGHT + 64}" y="{ly + 4}" font-size="10">{label}</text>')
    height = TOP + 2 * (PANEL_HEIGHT + GAP) + 10
    Path(out).write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{height}" '
                         f'font-family="sans-serif"><rect width="100%" height="100%" fill="white"/>'
                         + "".join(svg) + "</svg>\n")


if __name__ == "__main__":
    main(*sys.argv[1:3])
