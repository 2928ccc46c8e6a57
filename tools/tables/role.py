#!/usr/bin/env python3
"""Writes assets/tables/role.data: 5 heroes x 30 levels, row id = (hero - 1) * 30 + level.

Each hero's numbers run in a straight line from level 1 to level 30 (the pairs below); the
level-up prices follow hero 1's list, scaled per hero. A price of 10000 or more is cut to a
multiple of 10000, since the upgrade button shows it as "Nw".
"""

import math

from table_io import whole, write_table

LEVELS = 30

# Coins that take hero 1 from level L - 1 to L, for L = 2..30: 900 + 150 (L - 2), rounded to 100
# (sum 87300). Level 2 costs 500: the tutorial's fourth step levels hero 1 up with the coins of
# the first three stages. With about four fifths of a player's coins going to the hero, stage s
# is played at about level s / 2.2, which keeps every boss at 10 hits or fewer.
HERO1_LEVEL_COST = [500] + [(900 + 150 * (level - 2) + 50) // 100 * 100 for level in range(3, 31)]

TALENT_LEVELS = (5, 15, 25)  # a talent slot opens at each of these levels

HEROES = {
    1: dict(name="虎叔", bname="虎叔", grade="C", unlock=(0, 1), cost_factor=1.0,
            describe="外冷内热的酷大叔，勇往直前的探险家，他的梦想就是探索一切未知的神秘。",
            hp=(100, 250), atk=(10, 51), regain=(0.10, 0.20), coin_power=(0.3, 0.6),
            drain=(0.5, 0.4), charges=((1, 1), (15, 2)), talents=(2, 4, 3),
            yq=(0.02, 0.30), super_add=(0.05, 0.50), sco=(0.05, 0.50), kill=(1, 10)),
    2: dict(name="小Q", bname="小Q", grade="C", unlock=(10000, 1), cost_factor=1.2,
            describe="机灵鬼马的少年，身手敏捷，最爱在古墓里翻跟头，总能找到别人看不见的小路。",
            hp=(90, 230), atk=(11, 55), regain=(0.12, 0.24), coin_power=(0.35, 0.7),
            drain=(0.5, 0.4), charges=((1, 1), (10, 2)), talents=(10, 13, 7),
            yq=(0.03, 0.32), super_add=(0.06, 0.55), sco=(0.06, 0.55), kill=(1, 11)),
    3: dict(name="咪咪咖", bname="咪咪", grade="B", unlock=(30000, 1), cost_factor=1.5,
            describe="古灵精怪的猫耳少女，跑得飞快，爪子一挥就能撂倒一排怪物。",
            hp=(110, 280), atk=(12, 60), regain=(0.10, 0.22), coin_power=(0.4, 0.8),
            drain=(0.45, 0.35), charges=((1, 1), (10, 2)), talents=(11, 10, 1),
            yq=(0.04, 0.35), super_add=(0.08, 0.60), sco=(0.07, 0.60), kill=(2, 12)),
    4: dict(name="小哥", bname="小哥", grade="A", unlock=(300, 2), cost_factor=1.8,
            describe="热血的武术少年，拳脚功夫了得，梦想成为天下第一的冒险家。",
            hp=(120, 300), atk=(14, 66), regain=(0.15, 0.28), coin_power=(0.3, 0.6),
            drain=(0.4, 0.3), charges=((1, 2),), talents=(5, 1, 14),
            yq=(0.05, 0.40), super_add=(0.10, 0.65), sco=(0.08, 0.65), kill=(2, 14)),
    5: dict(name="雪莉", bname="雪莉姐", grade="A", unlock=(500, 2), cost_factor=2.0,
            describe="爽朗的冒险家少女，精通各种机关术，再复杂的古墓机关也难不倒她。",
            hp=(130, 320), atk=(15, 70), regain=(0.12, 0.26), coin_power=(0.35, 0.7),
            drain=(0.4, 0.3), charges=((1, 2),), talents=(8, 13, 3),
            yq=(0.05, 0.40), super_add=(0.10, 0.70), sco=(0.10, 0.70), kill=(3, 15)),
}

# Shared by every hero: gauge size, attack costs, the dash time (ms; with the 0.5 s run skill a
# dash lasts 3 s, as the death-dash toast says) and the magnet and shield times (ms).
GAUGE = 100
ATTACK_COST = 0.5
BERSERK_ATTACK_COST = 1
BERSERK_HIT_COST = 5
DASH_MS = 2500
MAGNET_MS = (5000, 8000)
SHIELD_MS = (4000, 6000)


def line(pair, level, digits=None):
    a, b = pair
    v = a + (b - a) * (level - 1) / (LEVELS - 1)
    return round(v) if digits is None else round(v, digits)


def level_cost(hero, level):
    """Coins from level - 1 to level (level 2..30)."""
    price = round(HERO1_LEVEL_COST[level - 2] * HEROES[hero]["cost_factor"] / 100) * 100
    return price // 10000 * 10000 if price >= 10000 else price


def charges(hero, level):
    n = 0
    for from_level, count in HEROES[hero]["charges"]:
        if level >= from_level:
            n = count
    return n


def talents(hero, level):
    ids = [t if level >= at else 0 for t, at in zip(HEROES[hero]["talents"], TALENT_LEVELS)]
    return "|".join(str(i) for i in ids)


def clamp_star(x):
    return max(0, min(5, x))


def row(hero, level):
    h = HEROES[hero]
    hp, atk = line(h["hp"], level), line(h["atk"], level)
    regain = line(h["regain"], level, 3)
    drain = line(h["drain"], level, 3)
    if level == 1:
        cost, cost_type = h["unlock"]
    else:
        cost, cost_type = level_cost(hero, level), 1
    rest = sum(level_cost(hero, k) for k in range(max(level, 2), LEVELS + 1))
    grow = {"C": 2, "B": 3, "A": 4}[h["grade"]] + (1 if level >= 20 else 0)
    return {
        "id": (hero - 1) * LEVELS + level,
        "role_num": 1000 + hero,
        "role_level": level,
        "role_name": h["name"],
        "role_bname": h["bname"],
        "role_describe": h["describe"],
        "role_cost": cost,
        "role_cost_type": cost_type,
        "role_allcost": math.ceil(rest / 1000) * 10,
        "rloe_HP": hp,
        "role_atk": atk,
        "role_Yq": line(h["yq"], level, 2),
        "super_add": line(h["super_add"], level, 2),
        "energy_add": whole(round(regain / 0.1 - 1, 2)),
        "role_scoMul": line(h["sco"], level, 2),
        "role_killMul": line(h["kill"], level),
        "star_attack": clamp_star(round(atk / 14)),
        "star_hp": clamp_star(round(hp / 65)),
        "star_super": clamp_star(1 + charges(hero, level) + round((0.5 - drain) * 10)),
        "star_grow": clamp_star(grow),
        "role_talent": talents(hero, level),
        "super_max_value": GAUGE,
        "normal_add_value": whole(regain),
        "super_gold_ratio": line(h["coin_power"], level, 3),
        "normal_attack_reduce": ATTACK_COST,
        "super_reduce_value": whole(drain),
        "super_attackreduce": BERSERK_ATTACK_COST,
        "super_reduce_ratio": BERSERK_HIT_COST,
        "super_max_num": charges(hero, level),
        "role_ParkourTimes": DASH_MS,
        "role_MagnetTimes": line(MAGNET_MS, level, -2),
        "role_ShieldTimes": line(SHIELD_MS, level, -2),
    }


def main():
    rows = [row(h, lv) for h in sorted(HEROES) for lv in range(1, LEVELS + 1)]
    for r in rows:
        for k, v in r.items():
            r[k] = whole(v)
    write_table("role.data", rows, "id")


if __name__ == "__main__":
    main()
