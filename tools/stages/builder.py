"""Lays a module from a line of tokens, the way a designer walks the ground piece by piece.

Ground tokens lay pieces (centre of piece i = the cursor; a piece is 255 wide):
  F<n>  n pieces at the current level with a coin line;  f<n> the same without coins
  B L U        the level for the following pieces: base (flat 180), low step (235), high step (290)
  H<n>  a hole n pieces wide with the jump's coin arc;   h<n> without coins
  G<px> a gap of px before the next piece (no hole piece)
  T<n>[^p]     n two-level pieces, their ledge p higher than 452.5, with coins on the ledge
Element tokens wait for the next piece and stand on it (@dx moves them along it, ^dy up):
  e<id>[d<drop>]  enemy     t<tp> trap       s<ix>,<iy> spring   r<w>,<h> rope (^ = height
  above the surface, 210 by default)          k key   b bag   p<tp> power-up   o<tp> goal object
  c<pattern>|c<name> coins  $ a high lure     g<kind>,<step> tutorial trigger
"""

import re

import coin_patterns as cp

SURFACE = {1: 180, 2: 235, 3: 290}
# Node y above the surface that puts each enemy's body bottom just above the ground.
ENEMY_Y = {1: 35, 2: 60, 3: 60, 4: 60, 5: 10, 6: 20, 7: 10, 8: 0, 9: 55, 10: 95, 11: 55, 12: 45, 13: 45}
TRAP_Y = {1: -2, 2: -35, 3: 17, 4: 50, 5: 5, 6: 17, 7: 6, 8: -35, 9: 17, 10: -35}
TOKEN = re.compile(r"^([A-Za-z$])(\d*|[a-z][a-z0-9_]*)(?:,(-?\d+))?(?:\^(-?\d+))?(?:@(-?\d+))?(?:d(\d+))?$")


class Module:
    def __init__(self, mid, style=1):
        self.id = mid
        self.style = style            # coin value of the chapter: 1, 2 or 3
        self.line_len = 3
        self.ground = []              # dicts as the file holds them
        self.elements = []
        self.cursor = 0.0
        self.level = 1
        self.gap = 0
        self.waiting = []
        self.solid = []               # (left, right, surface) of every piece with a body
        self.last_surface = 180

    # ---- ground ----
    def piece(self, tp, para=None):
        g = self.gap
        self.gap = 0
        rec = {"mapIdx": len(self.ground) + 1, "offset": (g, 0), "tp": tp, "uTp": 1}
        if para is not None:
            rec["mapPara"] = para
        self.ground.append(rec)
        if tp == 4:
            centre = self.cursor + 2 * g
            self.cursor += 255 + 2 * g
            return centre, None
        centre = self.cursor + g
        self.cursor += 255 + g
        surf = SURFACE.get(tp, 180)
        self.solid.append((centre - 125.5, centre + 125.5, surf))
        self.last_surface = surf
        for tok in self.waiting:
            self.place(tok, centre, surf)
        self.waiting = []
        return centre, surf

    def coins(self, name, x, y):
        number = cp.NAMED[name] if not str(name).isdigit() else int(name)
        self.elements.append({"offset": (round(x), round(y)), "tp": number, "uTp": 2})

    def line_name(self, n=None):
        return f"line{n or self.line_len}_{self.style}"

    def run(self, n, with_coins, tp=None):
        for _ in range(n):
            before = self.last_surface
            centre, surf = self.piece(tp or self.level)
            if with_coins:
                if surf > before + 30:
                    self.coins("up110_2" if surf - before > 80 else "up55_1", centre - 127 - 300, before + 50)
                elif surf < before - 30:
                    self.coins("down110_1" if before - surf > 80 else "down55_1", centre - 127 - 250, before + 50)
                else:
                    self.coins(self.line_name(), centre - 25 * (self.line_len - 1), surf + 50)

    def hole(self, n, with_coins):
        left = self.solid[-1][1] if self.solid else self.cursor - 127.5
        surf = self.last_surface
        for _ in range(n):
            self.piece(4)
        right = self.cursor - 127.5
        if with_coins:
            mid = (left + right) / 2
            if n == 1:
                self.coins(f"arc1_{self.style}", mid - 210, surf + 50)
            elif n == 2:
                self.coins(f"arc2_{self.style}", mid - 360, surf + 50)

    def ledge(self, n, para):
        for _ in range(n):
            centre, _ = self.piece(5, para if para else None)
            self.coins(f"line3_{min(3, self.style + 1)}", centre - 50, 452.5 + (para or 0) + 50)

    # ---- elements ----
    def place(self, tok, centre, surf):
        kind, arg, arg2, up, dx, drop = tok
        x = centre + (dx or 0)
        el = None
        if kind == "e":
            eid = int(arg)
            el = {"offset": (x, surf + ENEMY_Y[eid] + (up or 0)), "tp": eid, "uTp": 5}
            if drop:
                el["para"] = int(drop)
        elif kind == "t":
            tp = int(arg)
            y = surf + TRAP_Y[tp] + (up or 0)
            el = {"offset": (x, y), "tp": tp, "uTp": 4}
        elif kind == "s":
            self.coins("spring_2", x - 15, surf + 103)
            el = {"SpringImpulse": (int(arg), int(arg2)), "offset": (x, surf + 20), "tp": 2, "uTp": 7}
        elif kind == "r":
            slope = int(arg2 or 0) / int(arg)
            name = {0: "rope0_2", 1: "rope1_2", 2: "rope2_2", -1: "ropem1_2"}.get(round(slope * 10), "rope0_2")
            self.coins(name, x + 60, surf + (up if up is not None else 210) - 80 + 6 * slope)
            el = {"LineHeight": int(arg2 or 0), "LineWidth": int(arg), "offset": (x, surf + (up if up is not None else 210)),
                  "tp": 1, "uTp": 7}
        elif kind in "kbp":
            tp = {"k": 3, "b": 2}.get(kind) or int(arg)
            el = {"offset": (x, surf + (up if up is not None else 60)), "tp": tp, "uTp": 3}
        elif kind == "o":
            el = {"offset": (x, surf + (up if up is not None else 60)), "tp": int(arg), "uTp": 8}
        elif kind == "c":
            self.coins(arg, x, surf + 50 + (up or 0))
        elif kind == "$":
            self.coins(f"lure_col_3" if self.style < 3 else "lure_diamond_3", x, surf + 50 + (up or 0))
        elif kind == "g":
            el = {"GuidInd": int(arg), "offset": (x, surf + 100), "para": int(arg2), "tp": 99, "uTp": 7}
        else:
            raise ValueError(f"module {self.id}: unknown element {kind}")
        if el:
            self.elements.append(el)

    def lay(self, text):
        for word in text.split():
            m = TOKEN.match(word)
            if not m:
                raise ValueError(f"module {self.id}: bad token {word}")
            kind, arg, arg2, up, dx, drop = m.groups()
            up = int(up) if up is not None else None
            dx = int(dx) if dx is not None else None
            num = int(arg) if arg.isdigit() else 1
            if kind in "Ff":
                self.run(num, kind == "F")
            elif kind in "Hh":
                self.hole(num, kind == "H")
            elif kind == "G":
                self.gap = num
            elif kind == "T":
                self.ledge(num, up or 0)
            elif kind in "BLU" and not arg:
                self.level = {"B": 1, "L": 2, "U": 3}[kind]
            else:
                self.waiting.append((kind, arg, arg2, up, dx, drop))
        if self.waiting:
            raise ValueError(f"module {self.id}: elements after the last piece")

    @property
    def length(self):
        return self.cursor

    # ---- the file's text ----
    def text(self):
        records = [dict(r) for r in self.ground]
        els = sorted(self.elements, key=lambda e: e["offset"][0])
        return "{" + ",".join(f"[{i}]={record_text(r)}" for i, r in enumerate(records + els, 1)) + "}"


def num(v):
    if isinstance(v, float) and v.is_integer():
        v = int(v)
    return format(v, ".14g") if isinstance(v, float) else str(v)


def record_text(r):
    parts = []
    for key in sorted(r):
        v = r[key]
        if isinstance(v, tuple):
            parts.append(f"{key}={{x={num(v[0])},y={num(v[1])}}}")
        else:
            parts.append(f"{key}={num(v)}")
    return "{" + ",".join(parts) + "}"
