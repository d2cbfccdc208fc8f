#!/usr/bin/env python3
"""Splits callgrind dumps (one per scene, from `vesko-bench frames --callgrind`) into our code
and the GL driver, in instructions per frame.

Self cost is classed by the object it runs in. Work in the C, C++ and maths runtime is handed
to whoever called it, in proportion to the inclusive cost of the calls from each class (one
level, and through runtime callers up to a few levels)."""
import argparse
import re
import sys
from collections import defaultdict

RUNTIME = "runtime"
CLASSES = ["ours", "GL driver", "SDL+X11", "sound", "harness", "other"]


def object_class(path, source):
    name = path.rsplit("/", 1)[-1]
    if name.startswith("vesko-bench"):
        return "harness" if "/bench/" in source else "ours"
    if re.match(r"(libc|libm|libmvec|libstdc\+\+|libgcc_s|ld-linux|libpthread)[.-]", name):
        return RUNTIME
    if re.match(r"(libGL|libOpenGL|libglapi|libgallium|libLLVM|libdrm|libexpat|libz|libzstd|libsensors|libxshmfence|libelf)", name) \
            or name.endswith("_dri.so") or path in ("???", ""):
        return "GL driver"
    if re.match(r"(libSDL2_mixer|libmpg123|libasound|libpulse|libsndfile|libFLAC|libogg|libvorbis|libopus|libmodplug|libfluidsynth)", name):
        return "sound"
    if re.match(r"(libSDL2|libX|libxcb|libwayland|libdecor|libxkb|libdbus|libICE|libSM)", name):
        return "SDL+X11"
    return "other"


class Dump:
    def __init__(self, path):
        self.label = None
        self.self_cost = defaultdict(int)        # (object, function) -> Ir
        self.source = {}                         # (object, function) -> source file
        self.calls = defaultdict(lambda: defaultdict(int))  # callee -> caller -> inclusive Ir
        self.parse(path)

    def parse(self, path):
        ob = fl = fn = None
        cob = cfn = None
        in_call = False
        with open(path, errors="replace") as lines:
            for line in lines:
                line = line.rstrip("\n")
                if not line:
                    continue
                if line.startswith("desc: Trigger: Client Request: "):
                    self.label = line.split(": ", 2)[2].replace("Client Request: ", "").strip()
                    continue
                key, sep, value = line.partition("=")
                if sep and key in ("ob", "fl", "fi", "fe", "fn", "cob", "cfi", "cfl", "cfn", "calls"):
                    if key == "ob":
                        ob = value
                    elif key == "fl":
                        fl = value
                    elif key == "fn":
                        fn = value
                        cob = None
                        self.source.setdefault((ob, fn), fl or "")
                    elif key == "cob":
                        cob = value
                    elif key == "cfn":
                        cfn = value
                    elif key == "calls":
                        in_call = True
                    continue
                if not line[0].isdigit() and line[0] not in "+-*":
                    continue
                parts = line.split()
                if len(parts) < 2 or fn is None:
                    continue
                cost = int(parts[1])
                if in_call:
                    callee = (cob or ob, cfn)
                    self.calls[callee][(ob, fn)] += cost
                    in_call = False
                    cob = None
                else:
                    self.self_cost[(ob, fn)] += cost

    def class_of(self, function):
        return object_class(function[0] or "", self.source.get(function, ""))

    def shares(self, function, depth=0):
        """Who a runtime function's cost belongs to: class -> fraction."""
        callers = self.calls.get(function)
        if not callers or depth > 4:
            return {"other": 1.0}
        total = float(sum(callers.values()))
        result = defaultdict(float)
        for caller, cost in callers.items():
            if total <= 0:
                break
            klass = self.class_of(caller)
            if klass == RUNTIME:
                for k, f in self.shares(caller, depth + 1).items():
                    result[k] += f * cost / total
            else:
                result[klass] += cost / total
        return result or {"other": 1.0}

    def split(self):
        """Class -> instructions, and our own functions -> instructions (runtime work included)."""
        totals = defaultdict(float)
        ours = defaultdict(float)
        for function, cost in self.self_cost.items():
            klass = self.class_of(function)
            if klass == RUNTIME:
                for k, fraction in self.shares(function).items():
                    totals[k] += cost * fraction
                    if k == "ours":
                        ours[function[1]] += cost * fraction
            else:
                totals[klass] += cost
                if klass == "ours":
                    ours[function[1]] += cost
        return totals, ours


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--frames", type=int, required=True, help="measured frames per scene")
    parser.add_argument("--top", type=int, default=0, help="list each scene's N costliest functions of ours")
    parser.add_argument("--names", required=True, help="the scenes' names in show order, separated by spaces")
    parser.add_argument("dumps", nargs="+")
    args = parser.parse_args()
    scenes = {}
    for path in args.dumps:
        dump = Dump(path)
        if dump.label and dump.label.startswith("scene-"):
            scenes[int(dump.label.split("-")[1])] = dump.split()
    if not scenes:
        sys.exit("no per-scene dumps found (was vesko-bench run with --callgrind?)")
    names = args.names.split()
    print("instructions per frame (thousands), %d frames per scene after warm-up" % args.frames)
    print("  %-18s" % "scene" + "".join("%12s" % c for c in CLASSES) + "%12s %8s" % ("total", "ours %"))
    for index in sorted(scenes):
        totals = scenes[index][0]
        total = sum(totals.values())
        row = "".join("%12.1f" % (totals.get(c, 0) / args.frames / 1e3) for c in CLASSES)
        print("  %-18s%s%12.1f %7.2f%%" % ("%d %s" % (index, names[index]), row, total / args.frames / 1e3,
                                          100.0 * totals.get("ours", 0) / total if total else 0))
    for index in sorted(scenes) if args.top else []:
        print("\n  %d %s: our costliest functions (thousand instructions per frame, C and maths library work included)"
              % (index, names[index]))
        ours = scenes[index][1]
        for name, cost in sorted(ours.items(), key=lambda item: -item[1])[:args.top]:
            print("    %10.1f  %s" % (cost / args.frames / 1e3, name[:110]))


if __name__ == "__main__":
    main()
