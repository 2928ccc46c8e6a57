"""Coin patterns 9-103 for assets/stages/CoinTypeDefine.txt (1-8 are kept as they stand).

Points are relative to the element's offset: x 0 is where the shape starts, y 0 is the hero's
centre when he runs on the ground under it (surface + 50), so a pattern sits on the line the
hero's body passes through. Coin types: 1 = 10 points, 2 = 20, 3 = 30, 4 = the big coin.
"""

import math

PATTERNS = {}   # number -> list of (tp, x, y) or grid rows
NAMED = {}      # name -> number
_next = [9]


def add(name, points):
    n = _next[0]
    _next[0] += 1
    PATTERNS[n] = points
    NAMED[name] = n
    return n


def line(n, tp, pitch=50, y=0):
    return [(tp, i * pitch, y) for i in range(n)]


def jump_arc(travel, height, n, tp, rise=0):
    """The hero's centre over a jump: a parabola from 0 to `travel`, `height` at its top, landing
    `rise` higher than it took off (a step up), sampled at n coins."""
    pts = []
    for i in range(n):
        t = i / (n - 1)
        y = 4 * height * t * (1 - t) + rise * t
        pts.append((tp, round(t * travel), round(y)))
    return pts


def build():
    for tp in (1, 2, 3):                       # 9-32: straight lines of 3 to 10
        for n in range(3, 11):
            add(f"line{n}_{tp}", line(n, tp))
    add("arc1_1", jump_arc(420, 150, 7, 1))    # 33-35: one jump over a hole
    add("arc1_2", jump_arc(420, 150, 7, 2))
    add("arc1_3", jump_arc(420, 150, 7, 3))
    add("arc2_1", jump_arc(720, 290, 11, 1))   # 36-38: a double jump over two holes
    add("arc2_2", jump_arc(720, 290, 11, 2))
    add("arc2_3", jump_arc(720, 290, 11, 3))
    add("arc2long_2", jump_arc(860, 300, 13, 2))            # 39
    add("spring_2", jump_arc(775, 330, 12, 2))              # 40: a spring's throw
    add("up110_1", jump_arc(420, 160, 7, 1, rise=110))      # 41-46: steps and ledges
    add("up110_2", jump_arc(420, 160, 7, 2, rise=110))
    add("up55_1", jump_arc(360, 110, 6, 1, rise=55))
    add("down110_1", jump_arc(420, 60, 6, 1, rise=-110))
    add("down55_1", jump_arc(360, 80, 6, 1, rise=-55))
    add("ledge_up_3", jump_arc(560, 300, 9, 3, rise=272))
    add("lure_col_3", [(3, 0, 160), (3, 0, 210), (3, 0, 260)])                 # 47-52: lures
    add("lure_diamond_3", [(3, 0, 200), (3, 40, 240), (3, 80, 200), (3, 40, 160), (3, 40, 200)])
    add("big_1", [(4, 0, 220)])
    add("big_ring", [(4, 0, 220)] + [(3, round(60 * math.cos(a)), 220 + round(60 * math.sin(a)))
                                     for a in (0, 1.57, 3.14, 4.71)])
    add("lure_block_3", [(3, x, y) for x in (0, 50, 100) for y in (230, 280)])
    add("col5_2", [(2, 0, 60 + 50 * i) for i in range(5)])
    for name, slope, n, tp in (("rope0_2", 0, 10, 2), ("rope1_2", 0.1, 10, 2),   # 53-58: ropes
                               ("rope2_2", 0.2, 10, 2), ("ropem1_2", -0.1, 10, 2),
                               ("rope0_3", 0, 10, 3), ("rope0long_2", 0, 16, 2)):
        add(name, [(tp, 60 * i, round(60 * i * slope)) for i in range(n)])
    for tp in (1, 2, 3):                                                        # 59-64: waves
        add(f"wave_{tp}", [(tp, 45 * i, round(60 * math.sin(i * math.pi / 5)) + 60) for i in range(16)])
        add(f"zigzag_{tp}", [(tp, 45 * i, 40 + (i % 4 if i % 8 < 4 else 4 - i % 4) * 40) for i in range(16)])
    heart = [(0, 1), (1, 2), (2, 1), (3, 2), (4, 1), (0, 0), (4, 0), (1, -1), (3, -1), (2, -2)]
    add("heart_3", [(3, 45 * x, 120 + 40 * y) for x, y in heart])               # 65-72: shapes
    add("ring_2", [(2, 120 + round(100 * math.cos(a * math.pi / 6)), 130 + round(100 * math.sin(a * math.pi / 6)))
                   for a in range(12)])
    add("cross_2", [(2, 100, 30 + 45 * i) for i in range(5)] + [(2, 100 + d, 120) for d in (-90, -45, 45, 90)])
    add("triangle_1", [(1, 50 * x + 25 * r, 40 * r) for r in range(4) for x in range(4 - r)])
    add("square_2", [(2, 50 * x, 40 + 50 * y) for x in range(4) for y in range(3)])
    add("arrow_3", [(3, 45 * i, 60) for i in range(5)] + [(3, 135, 110), (3, 135, 10), (3, 180, 60)])
    add("stairs_up_2", [(2, 60 * i, 20 * i) for i in range(12)])
    add("stairs_down_2", [(2, 60 * i, 220 - 20 * i) for i in range(12)])
    grids = {                                                                   # 73-80: grids
        "grid_block": ["11111", "11111", "11111"],
        "grid_double_row": ["1111111111", "1111111111"],
        "grid_checker": ["10101010", "01010101", "10101010", "01010101"],
        "grid_pyramid": ["0000100000", "0001110000", "0011111000", "0111111100"],
        "grid_frame": ["111111", "100001", "100001", "111111"],
        "grid_high_row": ["11111111", "00000000", "00000000", "00000000"],
        "grid_x": ["10001", "01010", "00100", "01010", "10001"],
        "grid_wide": ["1" * 20, "0" * 20, "1" * 20],
    }
    for name, rows in grids.items():
        add(name, [[int(c) for c in row] for row in rows])
    for tp in (2, 3):                                                           # 81-90: long runs
        add(f"line20_{tp}", line(20, tp))
        add(f"twin20_{tp}", line(20, tp) + line(20, tp, y=50))
        add(f"high20_{tp}", line(20, tp, y=230))
        add(f"stairs5_{tp}", [(tp, 50 * i, (i // 5) * 55) for i in range(25)])
        add(f"valley_{tp}", [(tp, 50 * i, round(abs(i - 12) * 18)) for i in range(25)])
    add("stomp_2", jump_arc(200, 130, 5, 2))                  # 91: the bounce off an enemy
    add("air_attack_3", line(5, 3, y=260))                   # 92: where a double-jump strike goes
    add("spring_ledge_3", jump_arc(700, 400, 12, 3, rise=272))  # 93
    add("drop_ledge_2", jump_arc(420, 40, 7, 2, rise=-272))   # 94: off a ledge
    add("rack_over_2", jump_arc(700, 300, 11, 2))             # 95: the knife rack's double
    add("low_tunnel_1", line(8, 1, y=-10))                   # 96: under a flying board
    add("board_hop_2", jump_arc(420, 160, 7, 2))              # 97
    add("arc1short_1", jump_arc(330, 120, 6, 1))              # 98: a short gap
    add("big_trail", [(3, 50 * i, 0) for i in range(6)] + [(4, 320, 0)])   # 99
    add("rope_rise_3", [(3, 60 * i, round(60 * i * 0.15)) for i in range(14)])  # 100
    add("up_down_2", jump_arc(420, 160, 7, 2, rise=110) + [(2, 420 + 50 * i, 110) for i in range(1, 4)])
    add("ledge_line_3", line(5, 3))                          # 102
    add("finale_ring_3", [(3, 150 + round(130 * math.cos(a * math.pi / 8)), 150 + round(130 * math.sin(a * math.pi / 8)))
                          for a in range(16)] + [(4, 150, 150)])  # 103
    assert _next[0] == 104, _next[0]


build()


def coins_of(number):
    """(tp, dx, dy) of every coin of a pattern, as the conversion lays them (grids at pitch 50)."""
    p = PATTERNS[number]
    if p and isinstance(p[0], list):
        out = []
        rows = len(p)
        for pos, row in enumerate(p, 1):
            r = rows - pos + 1
            for c, cell in enumerate(row, 1):
                if cell:
                    out.append((1, c * 50, r * 50))
        return out
    return list(p)


def pattern_text(number):
    p = PATTERNS[number]
    if p and isinstance(p[0], list):
        rows = []
        for i, row in enumerate(p, 1):
            cells = ",".join(f"[{j}]={c}" for j, c in enumerate(row, 1))
            rows.append(f"[{i}]={{{cells}}}")
        return "{" + ",".join(rows) + "}"
    return "{" + ",".join(f"[{i}]={{tp={tp},x={x},y={y}}}" for i, (tp, x, y) in enumerate(p, 1)) + "}"
