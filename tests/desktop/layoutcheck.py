#!/usr/bin/env python3
"""Checks the layout report of a desktop run (stovenic --layout FILE): the whole kitchen stayed in
view while the chefs walked into the kitchen's four corners.

    layoutcheck.py REPORT

In every frame of the level, the camera's blends from one chef to the other included: every
station and chef rectangle lies inside the window and overlaps no shown HUD element, order card,
key hint or the banner, and the game itself reports no fault. Over the run: each chef, while in control, stood in each of the four corners, and
order cards, HUD and the banner were on screen.

Exits 1 with a line per failed check (the first few of each kind); standard library only.
"""
import sys

KITCHEN = ("station", "chef")
# Overlaps and overhangs narrower than this (pixels) are rounding.
SLIVER = 1.0
# A chef whose feet are this far out from the kitchen's middle on both axes stands in a corner
# (the floor between the counters reaches about 2.5 m out).
CORNER = 1.9
MIN_STATIONS = 14


def read_frames(path):
    frames = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split(" ")
            if parts[0] == "frame":
                frames.append({"time": float(parts[1]), "width": float(parts[2]),
                               "height": float(parts[3]),
                               "chefs": [], "entries": [], "faults": []})
            elif parts[0] == "feet":
                frames[-1]["chefs"].append({"x": float(parts[1]), "z": float(parts[2]),
                                            "active": parts[3] == "active",
                                            "name": " ".join(parts[4:])})
            elif parts[0] == "fault":
                frames[-1]["faults"].append(" ".join(parts[1:]))
            elif len(parts) >= 7:
                x, y, w, h = (float(v) for v in parts[1:5])
                frames[-1]["entries"].append({"kind": parts[0], "x": x, "y": y, "w": w, "h": h,
                                              "shown": parts[5] == "shown",
                                              "name": " ".join(parts[6:])})
    return frames


def overlap(a, b):
    width = min(a["x"] + a["w"], b["x"] + b["w"]) - max(a["x"], b["x"])
    height = min(a["y"] + a["h"], b["y"] + b["h"]) - max(a["y"], b["y"])
    return width > SLIVER and height > SLIVER


def inside(e, width, height):
    return (e["x"] >= -SLIVER and e["y"] >= -SLIVER and e["x"] + e["w"] <= width + SLIVER
            and e["y"] + e["h"] <= height + SLIVER)


def frame_problems(frame):
    kitchen = [e for e in frame["entries"] if e["kind"] in KITCHEN]
    covers = [e for e in frame["entries"] if e["kind"] not in KITCHEN and e["shown"]]
    at = f"at {frame['time']:.3f} s"
    problems = []
    stations = sum(e["kind"] == "station" for e in kitchen)
    if stations < MIN_STATIONS:
        problems.append(f"only {stations} stations reported {at}")
    if sum(e["kind"] == "chef" for e in kitchen) != 2:
        problems.append(f"not both chefs reported {at}")
    for kind in ("hud", "banner"):
        if not any(c["kind"] == kind for c in covers):
            problems.append(f"no {kind} reported {at}")
    for k in kitchen:
        if not inside(k, frame["width"], frame["height"]):
            problems.append(f"{k['name']} off the window {at}: {k}")
        for c in covers:
            if overlap(k, c):
                problems.append(f"{k['name']} under {c['kind']} {c['name']} {at}")
    problems += [f"the game reports {fault} {at}" for fault in frame["faults"]]
    return problems


def corners_reached(frames):
    reached = set()
    for frame in frames:
        for chef in frame["chefs"]:
            if chef["active"] and abs(chef["x"]) >= CORNER and abs(chef["z"]) >= CORNER:
                reached.add((chef["name"], chef["x"] > 0, chef["z"] > 0))
    return reached


def main(path):
    frames = read_frames(path)
    failures = []
    if len(frames) < 600:
        failures.append(f"only {len(frames)} frames of the level in {path}")
    problems = [p for f in frames for p in frame_problems(f)]
    failures += problems[:20]
    if len(problems) > 20:
        failures.append(f"... and {len(problems) - 20} more")
    if not any(e["kind"] == "card" for f in frames for e in f["entries"]):
        failures.append("no order card was on screen")
    chefs = sorted({c["name"] for f in frames for c in f["chefs"]})
    reached = corners_reached(frames)
    for name in chefs:
        for east in (False, True):
            for north in (False, True):
                if (name, east, north) not in reached:
                    corner = ("north" if north else "south") + ("east" if east else "west")
                    failures.append(f"{name} never stood in the {corner} corner while in control")
    for line in failures:
        print(f"{path}: {line}")
    if failures:
        return 1
    print(f"{path}: {len(frames)} frames, {len(chefs)} chefs in all four corners each, "
          "the whole kitchen in view")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
