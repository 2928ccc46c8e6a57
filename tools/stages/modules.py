#!/usr/bin/env python3
"""Writes assets/stages/GuanKaUserDefineModel.txt (the map modules) and CoinTypeDefine.txt.

Each module below is one idea: an intro that shows it safely, phrases that develop it (laid in
turn, harder each round, with short runs between) and a twist before the flat exit. Every module
starts and ends on two flat pieces at height 0, so any module can follow any other. Modules the
editor made and this script does not name (the side-map fillers 97-99) are kept as they are.

    python3 tools/stages/modules.py          # writes both files and prints the lengths
"""

import sys
from pathlib import Path

import coin_patterns as cp
from builder import Module
from stage_list import chapter_of

ROOT = Path(__file__).resolve().parents[2]
STAGES = ROOT / "assets/stages"

# id: (coin style, target pieces, intro, [phrases], twist)
M = {}


def mod(ids, style, pieces, intro, phrases, twist=""):
    for i, mid in enumerate(ids if isinstance(ids, (list, tuple)) else [ids]):
        # Modules that share a description lay its phrases from a different start.
        ph = phrases[i % len(phrases):] + phrases[:i % len(phrases)]
        M[mid] = (style, pieces, intro, ph, twist)


# ---- chapter 1: running, steps and holes; the first enemy; the beetle king's arena ----
mod(2, 1, 86, "F4 $ F2 H1 F3 H1 F3", ["F1 H1 F2", "L F2 B F2", "F1 H1 F1 H1 F2", "U F2 B F2", "F1 h1 $ F2"],
    "F2 H2 F3")
mod(3, 1, 86, "F3 e1@60 F3 F2 e1 F3", ["F2 e1 F2", "F1 H1 F1 e1 F2", "F1 L F1 e1 F2 B F1", "e1 F1 e1@100 F2",
                                      "F1 H1 e1 F2"], "e1 F1 H1 e1 F2")
mod(4, 1, 86, "F3 L F2 U F3 B F2", ["L F1 U F2 B F2", "F1 H2 F3", "U F2 H1 U F2 B F2", "F1 e1 L F2 B F1",
                                   "F2 H1 F1 H2 F2"], "U F1 H1 U F2 H2 B F3")
mod(5, 1, 86, "F3 e2 F3 H1 F2", ["e2 F2 H1 F2", "L F1 e1 F1 U F2 B F1", "F1 H2 F1 e2 F2", "e1 F1 e2@80 F2 H1 F1",
                                "U F1 e1 F2 B F1 H1 F2"], "e2 F1 H2 e1 F2")
mod(1, 1, 42, "F4", ["F2 H1 F2", "e1 F3", "L F2 B F2", "F1 e1 F2 H1 F2"], "F3")

# ---- chapter 2: the ledges, and enemies that fly: hover (2), bat (3), shooter (4) ----
mod(10000005, 1, 88, "F3 T3 F3", ["F1 T2 F2", "e2 F1 T3 F1", "F1 e3^40 F2 T2 F1", "T1 H1 T2 F2", "e1 F1 T3 e2^300 F1"],
    "T2 H1 T3 F2 b F2")
mod(10000002, 1, 44, "F3 e3^30 F2 k F3 p12 F2", ["F1 e3^30 F2", "e3^160 F1 H1 F2", "F1 T2 e3^300 F2"], "e3^30 F1 e3^180@120 F2")
mod(87001, 1, 44, "F3 e2^150 F2 H1 F2", ["F1 e2^150 H1 F2", "T2 e2^340 F1 F2", "F1 H2 e2 F2"], "e2^150 H1 e2^150 H1 F2")
mod(10000003, 1, 44, "F3 e3 F2 F1 k F3", ["e3 F2 H1 F1", "F1 e3^200 F1 e3 F2", "T2 e3^330 F2"], "e3 F1 e3@120 F1 e3@200 F2 F1 t10 F3")
mod(87002, 1, 44, "F3 e4 F4", ["F1 e4^150 F3", "T2 e4^330 F2", "F1 H1 e4 F3"], "e4 F1 T3 F2")
mod(87004, 1, 44, "F3 T1 F1 T1 F2", ["T2 H1 T2 F1", "F1 T1 e1 F1 T1 F1", "L F1 T2 B F2"], "T1 H1 T1 H1 T1 F2")
mod(10000004, 1, 44, "F3 e1 F2 e2 F2 p13 F1 F1 k F3", ["e4^120 F2 H1 F1", "F1 e1 F2 e3^40 F2", "T2 e2^320 F1 e1 F1"],
    "e4 F1 e2^150 F1 e1 F2")
mod(10000001, 1, 42, "F3 k F3", ["F2 e1 F2", "F1 H1 F2 e2 F1", "L F2 B F1 e1 F1", "F1 b F2 H1 F2"], "F1 p11 F3")

# ---- chapter 3: traps, one at a time: spikes, snare, falling stone, fire basin, rack, log ----
mod(87005, 1, 44, "F3 t1 F3 t1 F2", ["F1 t1@-40 F1 t1@60 F2", "t1 F1 H1 F2", "F1 t1 F1 e1 F2"], "t1 F1 t1 F1 t1 F2")
mod(10011, 1, 46, "F3 t2 F3", ["F1 t2 F2 t1 F1", "t2@-50 F1 H1 F2", "L F1 t2 F2 B F1"], "t2 F1 t1 F1 t2 F2")
mod(10012, 1, 46, "F3 t3 F3 o2 F2", ["F1 t3 F2", "o2^200 F1 t3 F2", "F1 t3 F1 H1 F2", "t3 F1 o2 F2"],
    "t3 F1 t3 F1 t3 F2")
mod(9, 1, 44, "F3 t7 F3", ["t7 F2 o2 F1", "F1 t7@-60 F1 t7@80 F2", "L F1 t7 F2 B F1"], "t7 F1 H1 t7 F2")
mod(10013, 1, 46, "F3 t8 c95 F4", ["F2 t8 c95 F2", "F1 t8 c95 F2 e1 F1", "T2 t8 F2"], "F1 t8 c95 F2 H1 F2 t8 c95 F2")
mod(10, 1, 44, "F4 t5 F4", ["t5 F3", "F1 t5 F1 t1 F2", "F1 H1 t5 F3"], "t5 F2 t5 F3")
mod(10000007, 1, 46, "F3 e5 F3", ["e5 F2 t1 F1", "F1 e5 F1 H1 F1", "e5 F1 t2 F2"], "e5 F2 e5 F2 e5 F2")
mod(20020001, 1, 44, "F3 e5 F3 t3 F2", ["e5 F2 t7 F1", "F1 t3 F2 e5 F2", "H1 F1 e5 F2"], "t1 F1 e5 F1 t7 F2")
mod(10000010, 1, 42, "F3 k F3", ["F2 t1 F2", "F1 e5 F2", "F1 H1 F2", "t7 F2 e1 F1"], "F1 b F3")

# ---- chapter 4: springs and ropes ----
mod(10015, 1, 46, "F3 s170,250 F1 h3 F3", ["F1 s170,250 F1 h3 F2", "F1 s132,280 F1 h2 T2 F1", "F2 s170,250 F2"],
    "s170,250 F1 h3 F1 s170,250 F1 h3 F2")
mod(20020002, 1, 44, "F3 r700,0 F1 h2 F2 F2", ["r700,0 c53^-80@40 F1 h2 F3", "F1 r900,80 F1 h3 F3", "e2^160 F2 H1 F1"],
    "r700,0 F1 h2 F1 F1 r700,0 F1 h2 F3")
mod(10016, 1, 46, "F3 o1 F2 s170,250 F1 h3 F2", ["o1^300 F1 s170,250 F1 h3 F2", "F1 o1 F2 H1 F1",
                                                  "F1 s150,260 T3 F1"], "o1 F1 s170,250 F1 h3 o1 F2")
mod(20010003, 1, 44, "F3 r800,0 F1 h2 F3", ["F1 r800,80 F1 h2 F3", "e1 F2 r700,0 F1 h2 F2", "F2 H1 F2"],
    "r700,0 F1 h2 F1 r700,-60 F1 h2 F3")
mod(10017, 1, 46, "F3 s120,250 T3 F2", ["F1 s130,250 T3 F1 h1 T2 F1", "F2 s170,250 F1 h3 F1", "e7 F3"],
    "s140,250 T3 h1 T2 F2")
mod(20030001, 1, 44, "F3 r900,160 F1 h2 F1 T2 F2", ["F1 r800,120 F1 h2 F1 T1 F2", "F2 e7 F2", "r700,0 F1 h2 F3"],
    "r900,160 F1 h2 F1 T3 F2")
mod(10000006, 1, 44, "F3 e7 F3", ["e7 F2 H1 F1", "F1 r700,0 F1 h2 F2 e7 F1", "F1 e7 F1 e7@100 F2"],
    "e7 F1 r700,0 F1 h2 e7 F2")
mod(20030003, 1, 44, "F3 e7 F2 r700,0 F1 h2 F2", ["e7 F1 H1 F2", "F1 r800,0 F1 h2 e7 F2", "F2 e7 F1 e7 F1"],
    "e7 F1 e7 F1 e7 F2")
mod(10018, 1, 44, "F3", ["F2 r600,0 F1 h2 F2", "F1 e7 F2 H1 F1", "s170,250 F1 h3 F2"], "F3")

# ---- chapter 5: flying boards and falling spike boards; the rusher (8) ----
mod([10019, 10020, 10021, 10022], 2, 46, "F4 t4^180 F3", ["F1 t4^180 c96^-60 F2", "t6 F2 e8 F1",
                                                        "F1 t4^360 F3", "H1 F1 t6 F2", "F1 e8 F1 t4^180 F2"],
    "t4^180 F1 t6 F1 e8 F2")
mod(87006, 2, 44, "F3 e8 F3", ["e8 F2 H1 F1", "F1 e8 T2 F1", "t6 F1 e8 F2"], "e8 F1 e8 F1 t6 F2")
mod(20030002, 2, 44, "F3 t6 F3", ["t6@-60 F1 t6@60 F2", "F1 t6 H1 F2", "T2 t6 F2"], "t6 F1 t6 F1 t6 F2")
mod(20010001, 2, 42, "F3 t4^180 F3", ["F1 e8 F2", "t4^180 F1 H1 F2", "F1 t4^360 F2 e1 F1"], "t4^180 F1 t4^360 F3")
mod(20010002, 2, 42, "F3 e8 F2", ["t6 F2 e2 F1", "F1 H1 e8 F2", "e4^150 F2 t6 F1"], "e8 F1 t6 F1 e8 F2")

# ---- chapter 6: rope chains over long chasms; the coffin zombie (12) ----
mod(10023, 2, 46, "F3 r900,0 F1 h3 F3", ["F1 r900,0 c58^-80@60 F1 h3 F2", "e12 F3", "F1 r800,100 F1 h2 r600,0 F1 h2 F2"],
    "r900,0 F1 h3 F1 r900,0 F1 h3 F2")
mod(20020003, 2, 44, "F3 e12 F3", ["e12 F2 H1 F1", "F1 r700,0 F1 h2 F2", "e12 F1 e4^150 F2"], "e12 F1 e12 F3")
mod(100, 2, 42, "F3 e12 F3", ["e12 F2 H1 F2", "F1 e1 F2 e12 F1", "L F2 B F2"], "e12 F1 e12 F2")
mod(10024, 2, 46, "F3 e12 F2 r800,0 F1 h2 F2", ["e12 F2 r700,0 F1 h2 F2", "F1 e12 F1 H1 F2", "T2 e12 F2"],
    "e12 F1 r800,0 F1 h2 e12 F2")
mod(101, 2, 42, "F3 k F3", ["F2 e12 F2", "F1 H1 F2", "e4^140 F3", "F1 p13 F2 H1 F1"], "F1 b F3")
mod(10025, 2, 46, "F3 r700,120 F1 h2 F1 T2 F2", ["F1 r800,140 F1 h2 F1 T2 F2", "e12 F2 H1 F1", "F1 r900,0 F1 h3 F2"],
    "r700,120 F1 h2 F1 T3 F2")
mod(102, 2, 42, "F3 o2 F3", ["F2 o2 F2 H1 F1", "e12 F2 o2^200 F1", "L F2 B F2"], "o2 F3")
mod(10026, 2, 46, "F3 o2 F2 r800,0 F1 h2 F2", ["o2^200 F1 r800,0 F1 h2 F2", "F1 e12 F2 o2 F1", "F2 H2 F2"],
    "o2 F1 r700,0 F1 h2 o2 F2")
mod(10027, 2, 44, "F3", ["F2 H1 F2", "F1 e12 F2", "r700,0 F1 h2 F2"], "F3")

# ---- chapter 7: the iron heads' tomb: slabs that fall onto the ledges; the iron head (6) ----
# 10028 teaches the falling slab on a ledge and twists it into two slabs over one run of ledges.
mod(10028, 2, 46, "F3 T2 t9^270 T2 F2", ["F2 T1 t9^270 T2 F2", "F2 T3 F2", "F2 H1 F2 T2 F2"],
    "F2 T2 t9^270 T1 t9^270 T2 F2")
# 10029: iron heads on open ground, then one before a step and one behind a hole.
mod(10029, 2, 46, "F3 e6 F4", ["F2 e6 F3", "F2 H1 F3 e6 F3", "F2 L F2 e6 F2 B F2"], "F2 e6 F2 e6@100 F3")
# 10030: the hunt (stage 33 asks for five iron heads): iron heads spaced out, a shield to fight with.
mod(10030, 2, 46, "F3 e6 F4", ["F2 e6 F3 T2 F2", "F3 e6 F3", "F2 e6 F2 p13 F2", "F3 e6 F3"], "F2 e6 F3 e6 F3")
# 10031: slabs above, iron heads below; the twist puts an iron head on a ledge.
mod(10031, 2, 46, "F3 T2 F2 e6 F3", ["F2 T1 t9^270 T2 F3", "F3 e6 F3", "F2 T2 e6^275 T1 F3"],
    "F2 T2 t9^270 T1 F2 e6 F3")
mod(10032, 2, 44, "F3", ["F2 e6 F2", "T2 F2 H1 F1", "F1 t9 F2"], "F3")

# ---- chapter 8: the fat zombies' hall: springs up to the ledges; the big corpse (10) ----
# Springs stand three pieces or more after an enemy, so that the hero meets them from the ground.
# 87020: springboards onto the ledges, then a spring onto ledges split by a hole.
mod(87020, 2, 44, "F3 s130,300 T3 F3", ["F3 s130,300 T3 F3", "F2 H1 F3", "F3 e10 F4"], "F3 s140,300 T2 h1 T2 F3")
# 87021: fat zombies on the road: one alone, one behind a hole, one on a step.
mod(87021, 2, 44, "F3 e10 F4", ["F3 e10 F3", "F2 H1 F3", "F2 L F2 e10 F2 B F2"], "F3 e10 F2 e10@100 F3")
# 87022: the trapped friends of stage 38, some on the ground, some a jump above it.
mod(87022, 2, 44, "F3 o1 F3 s130,300 T3 F3", ["F3 o2 F3", "F3 s130,300 T3 F3", "F2 o1 F3", "F3 e10 F3"],
    "F2 o2 F2 H1 F2 o1 F3")
# 10033: springs over wide pits, twice in a row at the end.
mod(10033, 2, 44, "F3 s170,250 F1 h3 F3", ["F3 s170,250 F1 h3 F3", "F3 e10 F4", "F2 H1 F3"],
    "F3 s170,250 F1 h3 F2 s170,250 F1 h3 F3")
# 10034: runs along the ledges, reached by a jump or a spring.
mod(10034, 2, 44, "F3 T2 F3", ["F2 T3 F3", "F3 s130,300 T3 F3", "F3 e10 F3 T2 F2"], "F3 s140,300 T2 h1 T2 F3")
# 10035: friends guarded by the fat zombies.
mod(10035, 2, 44, "F3 o2 F3 e10 F4", ["F3 o1 F3", "F3 e10 F3 o2 F3", "F2 H1 F2 o1 F3"], "F3 o2 F2 o1 F3")
# 10036: fight the zombie or spring past the next one.
mod(10036, 2, 44, "F3 e10 F4 s130,300 T3 F3", ["F3 s130,300 T3 F3", "F3 e10 F4", "F2 L F2 B F2"],
    "F3 e10 F4 s170,250 F1 h3 F3")
# 87024: ledges and pits, a spring at the end.
mod(87024, 2, 44, "F3 T2 F3 H1 F3", ["F3 s170,250 F1 h3 F3", "F2 T2 F3", "F3 e10 F3 H1 F3"],
    "F3 s130,300 T3 F2 H1 F3")
mod(10037, 2, 44, "F3", ["F2 e10 F2", "F1 H1 F2", "L F2 B F2"], "F3")
mod(104, 2, 42, "F3", ["F2 H1 F2", "e1 F3", "L F2 B F2", "F1 e6 F2"], "F3")
mod(200, 2, 42, "F4", ["F1 e1 F2", "F2 H1 F1", "F1 t1 F2", "e6 F3"], "F3")

# ---- chapter 9: the rope gorge: ropes that climb and fall; the great zombie (9) ----
# 87025: level rope bridges, two in a row at the end.
mod(87025, 3, 44, "F3 r700,0 F1 h2 F3", ["F3 r800,0 F1 h2 F3", "F3 e9 F4", "F2 H1 F3"],
    "F3 r700,0 F1 h2 F2 r700,0 F1 h2 F3")
# 87026: ropes that climb to a ledge.
mod(87026, 3, 44, "F3 r800,120 F1 h2 F1 T1 F3", ["F3 r800,120 F1 h2 F1 T1 F3", "F3 e9 F3", "F2 T2 F3"],
    "F3 r900,160 F1 h2 F1 T2 F3")
# 87027: the great zombies of stage 43, with a shield on the way.
mod(87027, 3, 44, "F3 e9 F4", ["F3 e9 F3", "F2 H1 F3 e9 F3", "F3 e9 F2 p13 F2"], "F3 e9 F3 e9 F3")
# 87028: ropes that fall away, then a level one followed by a falling one.
mod(87028, 3, 44, "F3 r700,-60 F1 h2 F3", ["F3 r700,-60 F1 h2 F3", "F3 e9 F4", "F2 L F2 B F2"],
    "F3 r700,0 F1 h2 F2 r700,-60 F1 h2 F3")
# 10038: short ropes over narrow holes, two and then three in a row.
mod(10038, 3, 44, "F3 r600,0 F1 h1 F3", ["F2 r600,0 F1 h1 r600,0 F1 h1 F3", "F3 e9 F3", "F2 H1 F3"],
    "F2 r600,0 F1 h1 r600,0 F1 h1 r600,0 F1 h1 F3")
# 10039: fire basins on the ground before the ropes.
mod(10039, 3, 44, "F3 t5 F3", ["F3 t5 F3", "F3 r700,0 F1 h2 F3", "F3 e9 F3"], "F3 t5 F3 r700,0 F1 h2 F3")
# 10040: great zombies guarding the ropes (stage 43).
mod(10040, 3, 44, "F3 e9 F4", ["F3 e9 F4 r700,0 F1 h2 F3", "F3 e9 F3", "F2 T2 F3"], "F3 e9 F3 e9 F4")
# 10041: a low rope and a climbing one, then both back to back.
mod(10041, 3, 44, "F3 r800,100 F1 h2 F1 T2 F3", ["F3 r800,100 F1 h2 F1 T2 F3", "F3 r700,0 F1 h2 F3", "F3 e9 F3"],
    "F3 r700,0 F1 h2 F2 r800,100 F1 h2 F1 T2 F3")
mod(10042, 3, 44, "F3", ["F2 e9 F2", "F1 H1 F2", "r600,0 F1 h2 F2"], "F3")

# ---- chapter 10: the old tower: staircases, rolling logs and racks; the coffins (13) ----
# 87029: the staircase, up and down, then with a hole in it.
mod(87029, 3, 44, "F3 L F2 U F2 B F3", ["F2 L F1 U F2 B F3", "F2 U F1 H1 U F2 B F3", "F3 e13d9 F3"],
    "F2 L F1 U F1 H1 U F2 B F3")
# 87030: logs that roll down at the hero.
mod(87030, 3, 44, "F3 t8 c95 F4", ["F3 t8 c95 F3", "F2 L F2 t8 c95 F2 B F2", "F3 e13d9 F3"],
    "F3 t8 c95 F2 t8 c95 F3")
# 87031: coffins on the stairs, each holding something.
mod(87031, 3, 44, "F3 e13d9 F3", ["F2 L F2 e13d8 F2 B F2", "F3 e13d6 F3", "F2 U F2 B F3"], "F3 e13 F2 e13@120 F3")
# 87032: stairs over pits.
mod(87032, 3, 44, "F3 L F2 H1 L F2 B F3", ["F2 L F1 H1 L F2 B F3", "F3 t8 c95 F3", "F2 U F1 H1 U F2 B F3"],
    "F2 L F1 H1 L F1 U F1 H1 U F2 B F3")
# 10043: logs that roll down the stairs.
mod(10043, 3, 44, "F3 L F2 t8 c95 F2 B F3", ["F2 L F1 U F1 t8 c95 F2 B F3", "F3 e13d9 F3", "F2 H1 F3"],
    "F2 U F2 t8 c95 F3 t8 c95 F2 B F3")
# 10044: the coffin hoard: coffins in twos and threes, with their drops.
mod(10044, 3, 44, "F3 e13d8 F3", ["F3 e13d9 F2 e13d8 F3", "F2 L F2 e13d6 F2 B F2", "F2 H1 F3"],
    "F3 e13d9 F2 e13d9 F2 e13d9 F3")
# 10045: racks, then a rack and a log.
mod(10045, 3, 44, "F3 t7 F3", ["F3 t7 F3", "F3 t8 c95 F3", "F2 L F2 t7 F2 B F2"], "F3 t7 F3 t8 c95 F3")
# 10046: the climb to the top of the tower.
mod(10046, 3, 44, "F3 U F3 B F3", ["F2 L F1 U F2 B F3", "F3 e13d9 F3 t8 c95 F3", "F2 U F1 H1 U F2 B F3"],
    "F2 L F1 U F1 H1 U F2 B F2 t8 c95 F3")
mod(10047, 3, 44, "F3", ["F2 e13d8 F2", "F1 H1 F2", "L F2 B F2"], "F3")

# ---- chapter 11: the swamp: low ground, sinking holes, stones and snares; the water ape (11) ----
# 87033: the low road, with holes in it.
mod(87033, 3, 44, "F3 L F3 B F3", ["F2 L F1 H1 L F2 B F3", "F3 e11 F3", "F2 L F2 t3 F2 B F2"],
    "F2 L F1 H1 L F1 H1 L F2 B F3")
# 87034: water apes (stage 52 asks for five), a shield on the way.
mod(87034, 3, 44, "F3 e11 F4", ["F3 e11 F3", "F2 L F2 e11 F2 B F2", "F3 e11 F2 p13 F2"], "F3 e11 F3 e11 F3")
# 87035: stones that fall, one, then two close together.
mod(87035, 3, 44, "F3 t3 F3", ["F3 t3 F3", "F2 t3 F2 t3 F3", "F2 L F2 t3 F2 B F2"], "F3 t3 F2 t3 F2 t3 F3")
# 87036: snares in the mud.
mod(87036, 3, 44, "F3 t2 F3", ["F3 t2 F3", "F2 L F1 t2 F2 B F2", "F3 e11 F3"], "F2 L F1 t2 F1 H1 L F2 B F3")
# 87041: holes in the low ground, wider at the end.
mod(87041, 3, 44, "F3 L F2 H1 L F2 B F3", ["F2 L F1 H1 L F1 H1 L F2 B F3", "F3 t3 F3", "F2 H2 F3"],
    "F2 L F1 H2 L F2 B F3")
# 10048: water apes before the holes.
mod(10048, 3, 44, "F3 e11 F4", ["F3 e11 F4 H1 F3", "F2 H1 F3", "F3 t3 F3"], "F3 e11 F3 H2 F3")
# 10049: the ape pack (stage 52).
mod(10049, 3, 44, "F3 e11 F3", ["F3 e11 F3", "F2 L F2 e11 F2 B F2", "F2 H1 F3 e11 F3"], "F3 e11 F2 e11@100 F3")
# 10050: a stone, then a snare, then both.
mod(10050, 3, 44, "F3 t3 F3 t2 F3", ["F3 t2 F3 t3 F3", "F2 L F2 t2 F2 B F2", "F3 e11 F3"], "F3 t3 F2 t2 F2 t3 F3")
# 10051: the deep swamp: long low stretches with apes, holes and stones.
mod(10051, 3, 44, "F3 L F3 B F3", ["F2 L F1 e11 F2 B F3", "F2 L F1 H1 L F1 t3 F2 B F3", "F2 H2 F3"],
    "F2 L F1 H1 L F1 H1 L F1 t3 F1 B F3")
mod(10052, 3, 44, "F3", ["F2 e11 F2", "F1 H1 F2", "L F2 B F2"], "F3")

# ---- chapter 12: the last climb: the hazards met so far, in pairs ----
# 87037: fire basins and racks.
mod(87037, 3, 44, "F3 t5 F3 t7 F3", ["F3 t5 F3", "F3 t7 F3", "F2 t4^180 F3"], "F3 t5 F2 t7 F2 t5 F3")
# 87038: friends to rescue among the fires (stage 57).
mod(87038, 3, 44, "F3 o2 F3 t5 F3", ["F3 o1 F3 t7 F3", "F3 o2 F3 e8 F3", "F2 H1 F2 o1 F3"], "F3 o2 F2 t5 F2 o1 F3")
# 87039: a spring and a rope, then one after the other.
mod(87039, 3, 44, "F3 s170,250 F1 h3 F3", ["F3 s170,250 F1 h3 F3", "F3 r800,0 F1 h2 F3", "F3 e12 F3"],
    "F3 s170,250 F1 h3 F2 r800,0 F1 h2 F3")
# 87040: the treasure road of stage 59: high lures, ledges and a log.
mod(87040, 3, 44, "F3 $ F3 H1 F3", ["F3 e12 F3", "F2 T3 F3", "F3 t8 c95 F3", "F2 $ F2 H1 F3"], "F3 T2 t9^270 T1 F3")
# 10053: the enemies of the last chapters one after another.
mod(10053, 3, 44, "F3 e10 F4", ["F3 e9 F3", "F3 e11 F3", "F3 e12 F3", "F3 e8 F3"], "F3 e6 F2 e10 F3")
# 10054: friends on the heights (stage 57).
mod(10054, 3, 44, "F3 o1 F3 s130,300 T3 F3", ["F3 o2 F3", "F3 s130,300 T3 F3", "F2 o1 F2 H1 F3"], "F3 o2 F2 o1 F3")
# 10055: flying boards and falling spike boards.
mod(10055, 3, 44, "F3 t4^180 F3", ["F3 t6 F3", "F3 t4^360 F3", "F3 e8 F3"], "F3 t4^180 F2 t6 F2 t4^180 F3")
# 10056: the coin trail of stage 59.
mod(10056, 3, 44, "F3 $ F3", ["F2 T3 F3", "F3 r800,0 F1 h2 F3", "F2 $ F2 H1 F3", "F3 e11 F3"], "F3 T2 F2 $ F3")
mod(10057, 3, 44, "F3", ["F2 e9 F2", "F1 H1 F2", "L F2 B F2", "F1 t1 F2"], "F3")

# ---- the endless pool (no springs: any order at any speed) ----
mod(10000008, 2, 40, "F3 e1 F2 k F3", ["F1 H1 F2 e2 F1", "L F2 B F1 t1 F1", "F1 e4^150 F2"], "F1 b F3")
# The rope comes three pieces after the landing of a hole, never straight after an enemy or a rack.
mod(10000009, 2, 40, "F3 t1 F3", ["F1 r700,0 F1 h2 F2", "F1 t7 F2 e1 F2", "e5 F2 H1 F2"], "F1 p1 F3")


# ---- special runs, laid by hand ----
def tutorial():
    """The teaching run: every lesson's forced move alone clears what follows it."""
    return ("f2 g5,1 F3 F2 g1,2@-80 f1 t1@50 F3 g3,3@-60 f1 e1@140 F3 "
            "F1 g1,4@95 f1 h1 F3 F1 g1,5@115 g2,5@285 f1 h2 F4 "
            "F1 g1,6@45 g2,6@215 f1 e2^330@230 h1 F2 t3 F3 "
            "F1 g3,7@-60 f1 e1@140 F3 F1 g3,8@-60 f1 e1@140d8 F1 g5,8 F3 F3 g5,9 F4")


SPECIAL = {
    10000000: (1, tutorial()),
    90001: (1, "f3 F3 H1 F3 H1 F2 H2 F4"),
    90002: (1, "f3 F2 e1 F3 e2 F2 e1 F1 e1@100 F3"),
    90003: (1, "f3 F2 L F2 U F2 B F2 T3 F2 H1 F3"),
    90004: (1, "f3 F2 t1 F3 t2 F2 t7 F3 t8 c95 F3"),
    90005: (1, "f3 F2 s170,250 F1 h3 F2 r700,0 F1 h2 F3 e1 F3"),
    # The treasure side map: 55 pieces of coins and bags; no spring, dash, key or gate.
    40010001: (3, "f3 F2 c85^-50 F4 b F3 H1 F3 c81^60 F4 T3 F2 b F2 c87^-50 F4 p11 F3 H1 F2 c84^120 F3 "
                  "T2 F2 b F1 c89^-50 F3 H1 F3 b F3"),
    # The nightmare side map: 55 pieces of enemies and pits; a fall ends it and costs nothing.
    40010004: (3, "f3 F2 e9 F2 H1 F2 e12 F2 H2 F2 e11 F1 t1 F2 H1 e10 F2 t7 F2 H2 F2 e8 F2 "
                  "p13 F1 H1 F2 e9 F1 e11 F2 H2 F3 e12 F2 t5 F3 b F8"),
}


# (coin type of the lines and arcs, coins in a line) for chapters 1-2, 3-4, ... 11-12.
COIN_SCHEDULE = [(1, 3), (2, 3), (2, 4), (2, 5), (3, 4), (3, 5)]


def build_module(mid):
    if mid in SPECIAL:
        style, text = SPECIAL[mid]
        m = Module(mid, style)
        m.lay(text)
        return m
    style, pieces, intro, phrases, twist = M[mid]
    # Coins grow in value with the chapters, so that the star lines stay within reach.
    tp, n = COIN_SCHEDULE[(chapter_of(mid) - 1) // 2]
    m = Module(mid, tp)
    m.line_len = n
    m.lay("B F2 " + intro)
    twist_len = Module(0, style)
    twist_len.lay(twist + " B F2")
    i = 0
    while len(m.ground) + len(twist_len.ground) < pieces:
        m.lay(phrases[i % len(phrases)] + (" B F1" if i % 3 == 2 else " B"))
        i += 1
    m.lay(twist + " B F2")
    return m


def write(replace=()):
    """Adds the described modules that the file does not hold yet, and rewrites those in `replace`.

    The file is the one source of the modules: what the stage-module editor saved stays as it is
    unless its id is named on the command line."""
    path = STAGES / "GuanKaUserDefineModel.txt"
    kept = {}
    for line in path.read_text("utf-8").splitlines()[1:]:
        mid = int(line.split("[", 1)[1].split("]", 1)[0])
        if mid not in replace:
            kept[mid] = line + "\n"
    modules = {mid: build_module(mid) for mid in sorted(set(M) | set(SPECIAL)) if mid not in kept}
    lines = {mid: f"FightMapUserDefine[{mid}] = {m.text()}\n" for mid, m in modules.items()}
    lines.update(kept)
    path.write_text("FightMapUserDefine = {}\n" + "".join(lines[k] for k in sorted(lines)), "utf-8")

    coins = STAGES / "CoinTypeDefine.txt"
    held = {int(l.split("[")[1].split("]")[0]) for l in coins.read_text("utf-8").splitlines()
            if l.startswith("CoinTypeDefine[")}
    added = "".join(f"CoinTypeDefine[{n}] = {cp.pattern_text(n)}\n" for n in sorted(cp.PATTERNS) if n not in held)
    if added:
        coins.write_text(coins.read_text("utf-8") + added, "utf-8")
    return modules


if __name__ == "__main__":
    mods = write({int(a) for a in sys.argv[1:]})
    for mid, m in mods.items():
        print(f"{mid:>10}  {len(m.ground):3d} pieces  {m.length:7.0f} px  {m.length / 720:5.1f} s", file=sys.stderr)
