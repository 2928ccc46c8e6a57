#!/usr/bin/env python3
"""Checks the map modules against the rules of the runs and draws them.

    python3 tools/stages/check_modules.py            # prints "ok: ..." or the faults, exits 1
    python3 tools/stages/check_modules.py --draw DIR # also writes one PNG per module into DIR
"""

import json
import os
import subprocess
import sys
from pathlib import Path

import coin_patterns as cp
import modules as md
from stage_list import BOSS_MAPS, STAGES

IDS = ([1, 2, 3, 4, 5, 9, 10, 100, 101, 102, 104, 200] + list(range(10011, 10014)) + list(range(10015, 10058))
       + [87001, 87002, 87004, 87005, 87006, 87020, 87021, 87022] + list(range(87024, 87042))
       + list(range(90001, 90006)) + list(range(10000000, 10000011)) + [20010001, 20010002, 20010003, 20020001,
                                                                         20020002, 20020003, 20030001, 20030002,
                                                                         20030003, 40010001, 40010004])
ARENAS = {1, 2, 3, 4, 100, 101, 102, 104, 200, 10000001, 10000010}
ENDLESS = {101, 20010001, 20010002, 20010003, 20020001, 20020002, 20020003} | set(range(10000001, 10000011))
SIDE = {40010001, 40010004}
# Goals beyond the finish (tools/tables/levels.py): stage -> ("kill", enemy, n) or ("goal", n).
GOALS = {8: ("kill", 3, 3), 12: ("goal", 3), 14: ("kill", 5, 3), 17: ("goal", 3), 19: ("kill", 7, 5),
         27: ("kill", 12, 3), 29: ("goal", 5), 33: ("kill", 6, 3), 38: ("goal", 5), 43: ("kill", 9, 5),
         52: ("kill", 11, 5), 57: ("goal", 5)}
POINTS = {1: 10, 2: 20, 3: 30, 4: 100}

faults = []


def fault(mid, what):
    faults.append(f"module {mid}: {what}")


def coin_points(m):
    total = 0
    for e in m.elements:
        if e["uTp"] == 2:
            total += sum(POINTS[tp] for tp, _, _ in cp.coins_of(e["tp"]))
    return total


def check(mid, m):
    g = m.ground
    kinds = [(e["uTp"], e["tp"]) for e in m.elements]
    if any(r["tp"] in (9, 11) for r in g) or any(k == 6 for k, _ in kinds):
        fault(mid, "ground tp 9/11 or uTp 6")
    if mid != 10000000 and any(k == 7 and t == 99 for k, t in kinds):
        fault(mid, "a tutorial trigger outside the teaching run")
    ends = 3 if mid in SIDE else 2
    for r in g[:ends] + g[-2:]:
        if r["tp"] != 1 or r["offset"] != (0, 0):
            fault(mid, "does not start and end on flat pieces at 0")
            break
    if mid in ARENAS and (any(k == 7 and t == 2 for k, t in kinds) or any(r["tp"] == 5 for r in g)):
        fault(mid, "a boss arena with a spring or a ledge")
    if mid in ENDLESS and any(k == 7 and t == 2 for k, t in kinds):
        fault(mid, "a spring in the endless pool")
    if mid in SIDE:
        if len(g) != 55:
            fault(mid, f"{len(g)} pieces, not 55")
        if any((k == 7 and t == 2) or (k == 3 and t in (1, 12, 3)) or (k == 4 and t == 10) for k, t in kinds):
            fault(mid, "a spring, dash, key or gate in a side map")
    # A gap wider than two holes needs a spring or a rope just before it.
    run = 0
    for i, r in enumerate(g):
        run = run + 1 if r["tp"] == 4 else 0
        if run == 3:
            x0 = sum(255 for _ in range(i - 3))
            before = [e for e in m.elements if e["uTp"] == 7 and x0 - 600 <= e["offset"][0] <= x0 + 260]
            if not before:
                fault(mid, f"a three-piece hole at piece {i - 1} without a spring or a rope")
    # Gates and keys stand with flat ground around them (the run resumes on that spot).
    for e in m.elements:
        if (e["uTp"], e["tp"]) in ((4, 10), (3, 3)):
            near = [s for s in m.solid if abs((s[0] + s[1]) / 2 - e["offset"][0]) < 400]
            if len(near) < 3 or any(s[2] != 180 for s in near):
                fault(mid, f"{'gate' if e['uTp'] == 4 else 'key'} at x {e['offset'][0]} without flat ground around")


def main():
    mods = {mid: md.build_module(mid) for mid in sorted(set(md.M) | set(md.SPECIAL))}
    missing = [i for i in IDS if i not in mods]
    if missing:
        faults.append(f"missing modules {missing}")
    for mid, m in mods.items():
        check(mid, m)
    pool = [mods[i] for i in range(10000001, 10000006)]
    for what, test in (("keys", lambda e: (e["uTp"], e["tp"]) == (3, 3)), ("bags", lambda e: (e["uTp"], e["tp"]) == (3, 2)),
                       ("power-ups", lambda e: e["uTp"] == 3 and e["tp"] not in (2, 3)),
                       ("gates", lambda e: (e["uTp"], e["tp"]) == (4, 10))):
        n = sum(1 for m in pool for e in m.elements if test(e))
        if n < (3 if what == "keys" else 1):
            faults.append(f"endless modules 10000001-5: only {n} {what}")
    seen = {(e["uTp"], e["tp"]) for m in mods.values() for e in m.elements} | {(1, r["tp"]) for m in mods.values()
                                                                                for r in m.ground}
    need = ([(1, t) for t in (1, 2, 3, 4, 5)] + [(4, t) for t in range(1, 11)] + [(5, t) for t in range(1, 14)]
            + [(7, 1), (7, 2), (7, 99)] + [(3, t) for t in (1, 2, 3, 11, 12, 13)] + [(8, 1), (8, 2)])
    absent = [k for k in need if k not in seen]
    if absent:
        faults.append(f"kinds that no module holds: {absent}")
    print("stage  seconds  coin points")
    points = {}
    for s, ids in STAGES.items():
        ms = [mods[i] for i in ids] + ([mods[BOSS_MAPS[s]]] if s in BOSS_MAPS else [])
        length = sum(m.length for m in ms)
        pts = sum(coin_points(m) for m in ms)
        over2 = int(round((1200 + 130 * (s - 1)) / 50.0) * 50)
        over3 = int(round(over2 * 1.4 / 50.0) * 50)
        points[s] = pts
        print(f"{s:5d}  {length / 720:7.1f}  {pts:6d}  (star lines {over2}/{over3})")
        if not 21600 <= length <= 54000:
            faults.append(f"stage {s}: {length:.0f} px")
        goal = GOALS.get(s)
        if goal:
            if goal[0] == "kill":
                n = sum(1 for m in ms for e in m.elements if (e["uTp"], e["tp"]) == (5, goal[1]))
            else:
                n = sum(1 for m in ms for e in m.elements if e["uTp"] == 8)
            if n < goal[-1] + 1:
                faults.append(f"stage {s}: goal {goal} has only {n} in its modules")
    # levels.py keeps the star lines within what the stage's coins are worth.
    out = Path(os.environ.get("STAGE_POINTS_OUT", Path(__file__).parent))
    (out / "stage_points.json").write_text(json.dumps(points, indent=0) + "\n")
    if len(sys.argv) > 2 and sys.argv[1] == "--draw":
        out = Path(sys.argv[2])
        out.mkdir(parents=True, exist_ok=True)
        for mid, m in mods.items():
            draw(m, out / f"{mid}.png")
    if faults:
        print("\n".join(faults))
        sys.exit(1)
    print(f"ok: {len(mods)} modules")


COLOURS = {5: "#c0392b", 4: "#8e44ad", 7: "#16a085", 3: "#2980b9", 8: "#f39c12", 2: "#f1c40f"}


def draw(m, path):
    """The whole module at a fifth of its size, in two rows when long."""
    scale = 0.2
    width = m.length * scale
    rows = max(1, int(width // 2400) + 1)
    row_w = width / rows + 40
    h = 160
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{row_w:.0f}" height="{h * rows}">',
             f'<rect width="100%" height="100%" fill="#eef3f7"/>']
    for r in range(rows):
        x0 = r * (width / rows) / scale
        parts.append(f'<g transform="translate({-x0 * scale + 20:.1f},{h * r})">')
        for left, right, surf in m.solid:
            parts.append(f'<rect x="{left * scale:.1f}" y="{h - surf * scale:.1f}" width="{(right - left) * scale:.1f}" '
                         f'height="{surf * scale:.1f}" fill="#7a5a3a"/>')
        x = 0
        for g in m.ground:
            if g["tp"] == 5:
                c = x + g["offset"][0]
                top = 452.5 + g.get("mapPara", 0)
                parts.append(f'<rect x="{(c - 122) * scale:.1f}" y="{h - top * scale:.1f}" width="{245 * scale:.1f}" '
                             f'height="{55 * scale:.1f}" fill="#a0785a"/>')
            x += 255 + g["offset"][0] * (2 if g["tp"] == 4 else 1)
        for e in m.elements:
            ex, ey = e["offset"]
            if e["uTp"] == 2:
                for tp, dx, dy in cp.coins_of(e["tp"]):
                    parts.append(f'<circle cx="{(ex + dx) * scale:.1f}" cy="{h - (ey + dy) * scale:.1f}" r="2" '
                                 f'fill="{["", "#d4a017", "#c0c0c0", "#ff8c00", "#ff0000"][tp]}"/>')
            elif e["uTp"] == 7 and e["tp"] == 1:
                w, lh = e["LineWidth"], e["LineHeight"]
                parts.append(f'<line x1="{ex * scale:.1f}" y1="{h - ey * scale:.1f}" x2="{(ex + w) * scale:.1f}" '
                             f'y2="{h - (ey + lh) * scale:.1f}" stroke="#16a085" stroke-width="2"/>')
            else:
                col = COLOURS.get(e["uTp"], "#000")
                label = {3: "P", 4: "T", 5: "E", 7: "S", 8: "G"}.get(e["uTp"], "?") + str(e["tp"])
                parts.append(f'<rect x="{ex * scale - 5:.1f}" y="{h - ey * scale - 5:.1f}" width="10" height="10" fill="{col}"/>'
                             f'<text x="{ex * scale - 6:.1f}" y="{h - ey * scale - 8:.1f}" font-size="9">{label}</text>')
        parts.append("</g>")
    parts.append(f'<text x="4" y="12" font-size="11">module {m.id}: {len(m.ground)} pieces, {m.length:.0f} px</text></svg>')
    svg = path.with_suffix(".svg")
    svg.write_text("".join(parts))
    subprocess.run(["rsvg-convert", str(svg), "-o", str(path)], check=True)
    svg.unlink()


if __name__ == "__main__":
    main()
