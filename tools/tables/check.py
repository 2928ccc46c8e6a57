#!/usr/bin/env python3
"""Checks that the static tables under assets/tables hold together.

  check.py [--tables DIR] [--banned FILE]

Every rule below is one that a screen, a model or the run relies on: keys, gapless runs of ids,
required fields, reward strings that name existing items, drop groups that exist and can be
drawn, prices that leave no currency loop. Prints one line per fault, "<file>:<key>:<field>: why",
and exits 1 when there is any.
"""

import argparse
import json
import re
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

REGISTRY = {  # table name: (file under fileData/, key field)
    "task": ("task.data", "task_id"), "prop": ("prop.data", "id"), "role": ("role.data", "id"),
    "copyPoint": ("levels.data", "id"), "money": ("money.data", "money_id"),
    "plot": ("plot.data", "plot_num"), "tips": ("tips.data", "id"),
    "xing1": ("name_xing1.data", "id"), "ming1": ("name_ming1.data", "id"),
    "dayRw": ("LogIn.data", "id"), "starGift": ("star.data", "id"),
    "expression1": ("expression1.data", "id"), "expression2": ("expression2.data", "id"),
    "enemyAi": ("Ai.data", "out_ai"), "enemy": ("Monster.data", "id"),
    "trap": ("trap.data", "Prop_ID"), "mall": ("mall.data", "goods_id"),
    "settlement": ("settlement.data", "settlement_id"), "drop": ("drop.data", "id"),
    "rank1": ("Top1.data", "id"), "rank2": ("Top2.data", "id"), "ItemOdds": ("ItemOdds.data", "id"),
    "score": ("Score.data", "id"), "box": ("Box.data", "id"), "pet": ("pet.data", "id"),
    "petup": ("petup.data", "id"), "petSkill": ("PetSkill.data", "skill_id"),
    "skill": ("skill.data", "skill_id"), "funprops": ("funprops.data", "Prop_ID"),
    "activity": ("activity.data", "id"), "onLine": ("Line.data", "id"),
}
# Tables whose readers walk them by position 1, 2, ... up to the first missing key.
WALKED = ("tips", "role", "drop", "onLine", "prop", "xing1", "ming1", "rank1", "rank2", "mall",
          "petup", "dayRw", "starGift")

HERO_NAMES = {2: "小Q", 3: "咪咪咖", 4: "小哥", 5: "雪莉"}
PET_NAMES = {1: "大眼", 2: "吞天", 3: "仙踪蝇", 4: "图图"}
TALENTS = {1, 2, 3, 4, 5, 7, 8, 10, 11, 13, 14}  # talent ids that something acts on
TALENT_LEVELS = (5, 15, 25)
PROP_SLOT_BY_ID = {1: 6, 2: 1, 3: 4, 4: 3, 5: 2, 6: 5}  # the icons go by row number
STAGE_BOSSES = {5: 1, 10: 2, 15: 3, 20: 4, 25: 5, 30: 6, 35: 1, 40: 1, 45: 2, 50: 2, 55: 4, 60: 4}
UNCOUNTED_BOSSES = {6}
GOAL_TYPES = {1, 2, 5, 6, 8}  # type 3 never holds
PLOT_ENEMY_ROLES = {1, 2, 3, 4, 5, 6, 100001, 100002, 100003}  # those with a figure of their own
GRADES = ("C", "B", "A", "S", "SS", "SSS")
FIXED_DROP_GROUPS = (2, 4, 7, 19, 20, 21, 22)
FALLBACK_FREE, FALLBACK_PRICED = "7-1", "20-1|21-1|22-1"
PET_DRAW_GROUP = 19
PET_DRAW_DIAMONDS = 20
START_COINS = 1000
PRICE_TYPES = {1, 2, 4}  # coins, diamonds, pet fragments
SHOP_CHEST_TOTAL = 1000
BUILTIN_BANNED = ("傻逼", "傻瓜", "笨蛋", "混蛋", "王八蛋", "垃圾", "废物", "白痴", "去死", "滚蛋")


class Report:
    def __init__(self):
        self.faults = []

    def __call__(self, file, key, field, why):
        line = f"{file}:{key}:{field}: {why}"
        if line not in self.faults:  # a group named by several rows is reported once
            self.faults.append(line)


fault = Report()
T = {}      # table name -> {key: row}
FILE = {}   # table name -> file name


def is_int(x):
    return isinstance(x, int) and not isinstance(x, bool)


def is_num(x):
    return isinstance(x, (int, float)) and not isinstance(x, bool)


def load(tables_dir):
    for name, (file, key) in REGISTRY.items():
        FILE[name] = file
        T[name] = {}
        path = tables_dir / file
        if not path.exists():
            fault(file, "-", "-", "missing file")
            continue
        try:
            doc = json.loads(path.read_text(encoding="utf-8"))
        except (UnicodeDecodeError, json.JSONDecodeError) as e:
            fault(file, "-", "-", f"not a UTF-8 JSON document ({e})")
            continue
        if not isinstance(doc, list):
            fault(file, "-", "-", "not a JSON array")
            continue
        last = None
        for i, row in enumerate(doc, 1):
            if not isinstance(row, dict):
                fault(file, f"#{i}", "-", "a row is not an object")
                continue
            k = row.get(key)
            if not is_int(k):
                fault(file, f"#{i}", key, "key missing or not a whole JSON number")
                continue
            if k in T[name]:
                fault(file, k, key, "duplicate key")
            if last is not None and k <= last:
                fault(file, k, key, "rows not in ascending key order")
            last = k
            T[name][k] = row


def need(name, key, row, field, kind, allow_empty=False):
    """The field exists with the kind (int, num, str); returns its value or None."""
    v = row.get(field)
    ok = {"int": is_int, "num": is_num, "str": lambda x: isinstance(x, str)}[kind](v)
    if not ok:
        fault(FILE[name], key, field, f"missing or not {kind}")
        return None
    if kind == "str" and not allow_empty and not v:
        fault(FILE[name], key, field, "empty text")
    return v


def check_walked():
    for name in WALKED:
        keys = sorted(T[name])
        if keys and keys != list(range(1, len(keys) + 1)):
            fault(FILE[name], "-", REGISTRY[name][1], "keys must run 1..N without a gap")


# ---------------------------------------------------------------- reward items and prices

def parse_items(text, sep="|", fields=3):
    """A reward string as [(type, id, count)], or None when it is not well formed."""
    if not isinstance(text, str) or not text:
        return None
    items = []
    for part in text.split(sep):
        f = part.split("-")
        if len(f) != fields or not all(re.fullmatch(r"\d+", x) for x in f):
            return None
        items.append(tuple(int(x) for x in f))
    return items


def credited(item):
    """Whether the reward helpers credit the item (and it is an item a reward may hold)."""
    t, i, n = item
    if n < 1:
        return False
    if t == 99:
        return 1 <= i <= 5
    if t == 2:
        return 3001 <= i <= 3006 or i == 5001
    if t == 4:
        return 1 <= i <= 4 and n == 1   # one copy whatever the count: keep the count honest
    if t == 5:
        return 1002 <= i <= 1005
    return False


def unit_price(item):
    """(currency type, unit price) of an item, as the price lookup gives it, or None."""
    t, i, _ = item
    if t in (2, 3, 4):
        row = T[{2: "funprops", 3: "prop", 4: "pet"}[t]].get(i)
        if row is None:
            return None
        return row.get("money_Type", 1), row.get("Prop_Price", 0)
    if t == 5:
        for row in T["role"].values():
            if row.get("role_num") == i:
                return row.get("role_cost_type", 1), row.get("role_cost", 0)
        return None
    if t == 99:
        row = T["money"].get(i)
        return None if row is None else (row.get("money_Type", 1), row.get("money_Price", 0))
    return None


def check_reward(name, key, field, text, max_items=6, allowed=credited, what="an item the "
                 "reward helpers credit"):
    items = parse_items(text)
    if items is None:
        fault(FILE[name], key, field, f"not a reward string: {text!r}")
        return []
    if len(items) > max_items:
        fault(FILE[name], key, field, f"{len(items)} items; at most {max_items} fit")
    for item in items:
        if not allowed(item):
            fault(FILE[name], key, field, f"{'-'.join(map(str, item))} is not {what}")
    return items


# ---------------------------------------------------------------- tasks

def event_ok(kind, sub, value):
    """Whether some task event of the game can count a condition (kind, sub-kind, value)."""
    if kind == 1:
        return 0 <= sub <= 20 and value == 0
    if kind == 2:
        return sub in (2, 3, 4) and value == 0
    if kind == 3:
        if sub in (2, 3, 9, 10, 11, 14, 15, 16):
            return value == 0
        if sub == 7:
            return value == 0 or 100101 <= value <= 100160
        if sub == 8:
            return value in (0, 1)
        if sub == 13:
            return 0 <= value <= 20
        return False
    if kind == 4:
        if sub == 1:
            return 0 <= value <= 20
        if sub == 2:
            return value in (0, 1, 4)
        if sub == 4:
            return value == 0
    return False


def has_goto(kind, sub):
    if kind in (1, 2, 4):
        return True
    return kind == 3 and sub in (2, 3, 7, 8, 9, 13, 14, 15, 16)


def check_tasks():
    name, sets = "task", defaultdict(list)
    for key, row in T[name].items():
        ttype = need(name, key, row, "task_type", "int")
        cond = need(name, key, row, "task_condition", "str")
        dsp = need(name, key, row, "task_dsp", "str")
        reward = need(name, key, row, "task_ptype", "str")
        if None in (ttype, cond, dsp, reward):
            continue
        parts = cond.split("-")
        if len(parts) != 4 or not all(re.fullmatch(r"\d+", p) for p in parts):
            fault(FILE[name], key, "task_condition", f"not kind-sub-value-target: {cond!r}")
            continue
        kind, sub, value, target = map(int, parts)
        if not event_ok(kind, sub, value):
            fault(FILE[name], key, "task_condition", f"{cond}: no task event counts it")
        if target < 1:
            fault(FILE[name], key, "task_condition", "target below 1")
        sets[ttype].append((key, kind, sub, value, target))
        if ttype == 1:
            need(name, key, row, "task_name", "str")
            need(name, key, row, "task_tips", "str")
            if len(dsp.split("-")) > 3:
                fault(FILE[name], key, "task_dsp", "more than 3 segments: the dialog shows none")
            if not has_goto(kind, sub):
                fault(FILE[name], key, "task_condition", "a main-line task needs a go-to")
            check_reward(name, key, "task_ptype", reward, max_items=3)
        elif ttype in (2, 3):
            if "-" in dsp:
                fault(FILE[name], key, "task_dsp", "daily and achievement texts hold no '-'")
            if dsp[0] in "，。！？、：；":
                fault(FILE[name], key, "task_dsp", "must read on after '恭喜您！成功'")
            check_reward(name, key, "task_ptype", reward, max_items=1)
            if ttype == 2 and (kind, sub) == (3, 8):
                fault(FILE[name], key, "task_condition", "no hero-level task among the dailies")
        else:
            fault(FILE[name], key, "task_type", "1 main line, 2 daily, 3 achievement")
    main = sorted(sets[1])
    if [k for k, *_ in main] != list(range(1, len(main) + 1)):
        fault(FILE[name], "-", "task_id", "main-line ids must run 1..N in chain order")
    if len(main) < 49:
        fault(FILE[name], "-", "task_type", f"{len(main)} main-line tasks; the hub expects 49")
    wanted = {k: (3, 7, 100100 + k, 1) for k in range(1, 6)}
    wanted[6] = (3, 9, 0, 1)
    for k, (kind, sub, value, target) in wanted.items():
        got = next((r[1:] for r in main if r[0] == k), None)
        if got != (kind, sub, value, target):
            fault(FILE[name], k, "task_condition", f"the tutorial needs {kind}-{sub}-{value}-{target}")
    if len(sets[2]) != 6:
        fault(FILE[name], "-", "task_type", f"{len(sets[2])} daily tasks; exactly 6 are used")
    for ttype, rows in sets.items():
        seen, seen_value = {}, {}
        for key, kind, sub, value, target in rows:
            if (kind, sub, value, target) in seen:
                fault(FILE[name], key, "task_condition", f"same condition as {seen[(kind, sub, value, target)]}")
            seen[(kind, sub, value, target)] = key
            if value != 0:
                if (kind, sub, value) in seen_value:
                    fault(FILE[name], key, "task_condition",
                          f"same kind, sub-kind and value as {seen_value[(kind, sub, value)]}")
                seen_value[(kind, sub, value)] = key


# ---------------------------------------------------------------- heroes, skills, pets, props

def check_roles():
    name = "role"
    fields_int = ("role_num", "role_level", "role_cost", "role_cost_type", "role_allcost",
                  "star_attack", "star_hp", "star_super", "star_grow", "super_max_num",
                  "role_ParkourTimes", "role_MagnetTimes", "role_ShieldTimes")
    fields_num = ("rloe_HP", "role_atk", "role_Yq", "super_add", "energy_add", "role_scoMul",
                  "role_killMul", "super_max_value", "normal_add_value", "super_gold_ratio",
                  "normal_attack_reduce", "super_reduce_value", "super_attackreduce",
                  "super_reduce_ratio")
    fields_str = ("role_name", "role_bname", "role_describe", "role_talent")
    by_hero = defaultdict(dict)
    for key, row in T[name].items():
        vals = {f: need(name, key, row, f, "int") for f in fields_int}
        vals.update({f: need(name, key, row, f, "num") for f in fields_num})
        vals.update({f: need(name, key, row, f, "str") for f in fields_str})
        if None in vals.values():
            continue
        hero, level = vals["role_num"] - 1000, vals["role_level"]
        if key != (hero - 1) * 30 + level:
            fault(FILE[name], key, "id", "ids run hero by hero, level 1 first")
        by_hero[hero][level] = row
        for f in ("star_attack", "star_hp", "star_super", "star_grow"):
            if not 0 <= row[f] <= 5:
                fault(FILE[name], key, f, "stars run 0 to 5")
        if row["role_cost_type"] not in (1, 2):
            fault(FILE[name], key, "role_cost_type", "1 coins or 2 diamonds")
        if row["role_cost"] >= 10000 and row["role_cost"] % 10000:
            fault(FILE[name], key, "role_cost", "a price from 10000 up is shown as Nw: use a multiple of 10000")
        if level > 1 and row["role_cost_type"] != 1:
            fault(FILE[name], key, "role_cost_type", "level-ups are paid in coins")
        if not 1 <= row["super_max_num"] <= 2:
            fault(FILE[name], key, "super_max_num", "the HUD shows two charge icons: 1 or 2")
        if hero in HERO_NAMES and row["role_name"] != HERO_NAMES[hero]:
            fault(FILE[name], key, "role_name", f"hero {hero} is {HERO_NAMES[hero]}")
    if sorted(by_hero) != [1, 2, 3, 4, 5]:
        fault(FILE[name], "-", "role_num", "heroes 1001 to 1005")
    for hero, levels in by_hero.items():
        if sorted(levels) != list(range(1, 31)):
            fault(FILE[name], "-", "role_level", f"hero {hero} needs levels 1..30 without a gap")
            continue
        top = levels[30]
        for f in ("rloe_HP", "role_atk", "role_Yq", "super_add", "energy_add", "role_scoMul",
                  "role_killMul"):
            if not top[f] > 0:
                fault(FILE[name], top["id"], f, "top-level value must be above 0 (bars divide by it)")
        ids = [int(x) for x in top["role_talent"].split("|") if x.strip("0")]
        if len(ids) != 3 or len(set(ids)) != 3:
            fault(FILE[name], top["id"], "role_talent", "a hero has exactly 3 talents")
        for i in ids:
            if i not in TALENTS or i not in T["skill"]:
                fault(FILE[name], top["id"], "role_talent", f"talent {i} has no effect or no skill row")
        for level, row in levels.items():
            expect = "|".join(str(t if level >= at else 0) for t, at in zip(ids, TALENT_LEVELS))
            if row["role_talent"] != expect:
                fault(FILE[name], row["id"], "role_talent", f"at level {level} the run reads {expect!r}")
            if level > 1 and row["role_cost"] <= 0:
                fault(FILE[name], row["id"], "role_cost", "a level-up costs something")
        regain, cost = levels[1]["normal_add_value"], levels[1]["normal_attack_reduce"]
        if not 10 * regain > cost:
            fault(FILE[name], levels[1]["id"], "normal_add_value",
                  "a fresh hero must have power for an attack within a second (tutorial: hero 4)")
    if 1 in by_hero and 2 in by_hero[1] and by_hero[1][2]["role_cost"] > START_COINS:
        fault(FILE[name], 2, "role_cost", "the tutorial levels hero 1 up with at most 1000 coins")


def check_skills():
    name, runs = "skill", defaultdict(list)
    for key, row in T[name].items():
        need(name, key, row, "skill_value", "num")
        if key in TALENTS:
            for f in ("skill_icon", "skill_name", "skill_des"):
                need(name, key, row, f, "str")
            if "skill_num" in row:
                fault(FILE[name], key, "skill_num", "a talent row carries no run-skill number")
        elif "skill_num" in row:
            runs[row["skill_num"]].append(key)
            if row.get("skill_level") != 1:
                fault(FILE[name], key, "skill_level", "run skills are asked for at level 1")
        else:
            fault(FILE[name], key, "skill_id", "neither a talent nor a run skill")
    for t in TALENTS - set(T[name]):
        fault(FILE[name], t, "skill_id", "talent row missing")
    for n in (1, 2, 3):
        if len(runs[n]) != 1:
            fault(FILE[name], "-", "skill_num", f"run skill {n} needs one level-1 row")


def check_pets():
    name = "pet"
    if sorted(T[name]) != [1, 2, 3, 4]:
        fault(FILE[name], "-", "id", "pets 1 to 4")
    for key, row in T[name].items():
        if need(name, key, row, "pet_name", "str") != PET_NAMES.get(key):
            fault(FILE[name], key, "pet_name", f"pet {key} is {PET_NAMES.get(key)}")
        if need(name, key, row, "pet_quality", "str") not in ("C", "B", "A"):
            fault(FILE[name], key, "pet_quality", "C, B or A")
        if need(name, key, row, "money_Type", "int") != 4:
            fault(FILE[name], key, "money_Type", "4: pets are summoned for fragments")
        price = need(name, key, row, "Prop_Price", "int")
        release = need(name, key, row, "pet_drop", "int")
        if price and release is not None and not 0 < release < price:
            fault(FILE[name], key, "pet_drop", "a release must give fewer fragments than a summon costs")
    name, walk = "petup", defaultdict(list)
    for key, row in T[name].items():
        vals = [need(name, key, row, f, "int") for f in ("pet_id", "pet_level", "pet_cost", "pet_exp", "pet_get")]
        rng = need(name, key, row, "pet_range", "str")
        if None in vals or rng is None:
            continue
        pet, level, cost, exp, get = vals
        walk[pet].append(level)
        if cost <= 0:
            fault(FILE[name], key, "pet_cost", "above 0")
        if level >= 2 and exp <= 0:
            fault(FILE[name], key, "pet_exp", "the exp bar divides by it: above 0")
        m = re.fullmatch(r"(\d+)\|(\d+)", rng)
        if not m or not 0 < int(m[1]) <= int(m[2]):
            fault(FILE[name], key, "pet_range", f"'low|high' with 0 < low <= high: {rng!r}")
        if get not in T["petSkill"]:
            fault(FILE[name], key, "pet_get", f"no PetSkill row {get}")
    for pet in (1, 2, 3, 4):
        if walk[pet] != list(range(1, 32)):
            fault(FILE[name], "-", "pet_level", f"pet {pet}: levels 1..31 in ascending order")
    for key, row in T["petSkill"].items():
        need("petSkill", key, row, "skill_des", "str")
        need("petSkill", key, row, "skill_value", "num")


def check_props():
    name = "prop"
    if sorted(T[name]) != list(range(1, 7)):
        fault(FILE[name], "-", "id", "ids 1 to 6 (six icons)")
    for key, row in T[name].items():
        if need(name, key, row, "prop_level", "int") != 1:
            fault(FILE[name], key, "prop_level", "the list shows level 1")
        if need(name, key, row, "prop_num", "int") != PROP_SLOT_BY_ID.get(key):
            fault(FILE[name], key, "prop_num", f"the icon of row {key} is slot {PROP_SLOT_BY_ID.get(key)}")
        if (need(name, key, row, "prop_cost", "int") or 0) <= 0:
            fault(FILE[name], key, "prop_cost", "above 0")
        need(name, key, row, "prop_name", "str")
        need(name, key, row, "prop_describe", "str")
    for name, ids in (("funprops", list(range(3001, 3009)) + [5001]), ("money", [1, 2, 3, 4, 5])):
        if sorted(T[name]) != ids:
            fault(FILE[name], "-", REGISTRY[name][1], f"ids {ids}")
        ptype, price = ("money_Type", "Prop_Price") if name == "funprops" else ("money_Type", "money_Price")
        for key, row in T[name].items():
            if need(name, key, row, ptype, "int") not in PRICE_TYPES:
                fault(FILE[name], key, ptype, "1 coins, 2 diamonds or 4 fragments")
            if (need(name, key, row, price, "int") or 0) <= 0:
                fault(FILE[name], key, price, "above 0")


# ---------------------------------------------------------------- drops, chests, shop

def drop_groups():
    groups = defaultdict(list)
    for key, row in T["drop"].items():
        vals = [need("drop", key, row, f, "int") for f in ("drop_id", "drop_type", "drop_propId", "drop_num", "drop_mul")]
        if None in vals:
            continue
        group, t, i, n, w = vals
        if w < 0 or n < 1:
            fault("drop.data", key, "drop_mul", "weights 0 or more, counts 1 or more")
        groups[group].append((key, (t, i, n), w))
    return groups


def drop_list_groups(file, key, field, text):
    items = parse_items(text, fields=2)
    if items is None:
        fault(file, key, field, f"not a drop list 'group-count|...': {text!r}")
        return []
    return items


def check_drops():
    groups = drop_groups()
    run = {g for g, rows in groups.items() if all(item[0] == 0 for _, item, _ in rows)}
    for g, rows in groups.items():
        if sum(w for *_, w in rows) < 1:
            fault("drop.data", rows[0][0], "drop_mul", f"group {g} weighs nothing")
        if g in run:
            for key, (t, i, n), _ in rows:
                if i < 1:
                    fault("drop.data", key, "drop_propId", "a run drop kind is 1 to 4 coins, 5 key, 6 bag, 7+ blood")
        else:
            for key, item, _ in rows:
                if not credited(item):
                    fault("drop.data", key, "drop_type", f"{'-'.join(map(str, item))} is not a creditable reward item")
    for g in FIXED_DROP_GROUPS:
        if g not in groups:
            fault("drop.data", "-", "drop_id", f"group {g} must exist")
    for g in (2, 4):
        if g not in run:
            fault("drop.data", "-", "drop_id", f"group {g} is a run drop (type 0)")
    for key, item, _ in groups.get(PET_DRAW_GROUP, []):
        if not (item[0] in (4, 99) or item[:2] == (2, 5001)):
            fault("drop.data", key, "drop_type", "the pet draw holds pets, currencies and 2-5001 only")

    def priced_ok(g):
        for rkey, item, _ in groups.get(g, []):
            price = unit_price(item)
            if price is None or price[0] not in PRICE_TYPES or price[1] <= 0 or item[0] == 5:
                fault("drop.data", rkey, "drop_type", f"priced card {'-'.join(map(str, item))} needs a price above 0 (and no hero)")

    def list_yields(file, key, field, text, at_least, priced):
        total = 0
        for g, n in drop_list_groups(file, key, field, text):
            if g not in groups:
                fault(file, key, field, f"drop group {g} does not exist")
            elif g in run:
                fault(file, key, field, f"drop group {g} is a run drop")
            else:
                total += n
                if priced:
                    priced_ok(g)
        if total < at_least:
            fault(file, key, field, f"yields {total} picks; {at_least} needed")

    list_yields("check.py", "fallback", "free", FALLBACK_FREE, 1, False)
    list_yields("check.py", "fallback", "priced", FALLBACK_PRICED, 3, True)
    grades = []
    for key, row in T["box"].items():
        grades.append(need("box", key, row, "Score_type", "str"))
        list_yields("Box.data", key, "Box_drop", need("box", key, row, "Box_drop", "str") or "", 1, False)
        list_yields("Box.data", key, "box_drops", need("box", key, row, "box_drops", "str") or "", 3, True)
    if sorted(grades, key=str) != sorted(GRADES):
        fault("Box.data", "-", "Score_type", f"one row per grade {GRADES}")
    for key, row in T["enemy"].items():
        out = row.get("Monster_out")
        if out is None:
            continue
        for g, n in drop_list_groups("Monster.data", key, "Monster_out", out):
            if g not in run:
                fault("Monster.data", key, "Monster_out", f"group {g} is not a run drop group")
    # the shop
    by_type, first_coin = defaultdict(int), None
    for key, row in T["mall"].items():
        t = need("mall", key, row, "goods_type", "int")
        num = need("mall", key, row, "goods_num", "int")
        if need("mall", key, row, "goods_costTp", "int") != 2:
            fault("mall.data", key, "goods_costTp", "every price is paid in diamonds: show the diamond")
        cost = need("mall", key, row, "goods_costVal", "int")
        if t not in (1, 2, 4):
            fault("mall.data", key, "goods_type", "1 stamina, 2 coins, 4 chests")
            continue
        by_type[t] += 1
        if t == 2 and first_coin is None:
            first_coin = (num, cost, key)
        if t == 4:
            g = need("mall", key, row, "drop_id", "int")
            if g not in groups or g in run:
                fault("mall.data", key, "drop_id", f"no reward group {g}")
            elif sum(w for *_, w in groups[g]) != SHOP_CHEST_TOTAL:
                fault("drop.data", "-", "drop_mul", f"shop chest group {g} must total {SHOP_CHEST_TOTAL}")
    for t, n in by_type.items():
        if n > 4:
            fault("mall.data", "-", "goods_type", f"{n} rows of type {t}; there are 4 cell pictures")
    if first_coin is None or first_coin[:2] != (1000, 10):
        fault("mall.data", first_coin[2] if first_coin else "-", "goods_num",
              "the first coin row is 1000 coins for 10 diamonds (the tutorial buys it)")
    return groups, run


# ---------------------------------------------------------------- stages and story

def check_stages():
    name = "copyPoint"
    if sorted(T[name]) != list(range(1, 61)):
        fault(FILE[name], "-", "id", "stages 1 to 60, nothing else")
    plotends = 0
    for key, row in T[name].items():
        v = need(name, key, row, "victory", "str")
        d = need(name, key, row, "describe", "str")
        need(name, key, row, "Task Prompt", "str")
        for f in ("levels_V",):
            if (need(name, key, row, f, "num") or 0) <= 0:
                fault(FILE[name], key, f, "above 0")
        for f in ("monster_att", "monster_hp"):
            if (need(name, key, row, f, "num") or 0) < 0:
                fault(FILE[name], key, f, "0 or more")
        o2 = need(name, key, row, "levels_over2", "int")
        o3 = need(name, key, row, "levels_over3", "int")
        if o2 is not None and o3 is not None and not 0 < o2 < o3:
            fault(FILE[name], key, "levels_over3", "0 < levels_over2 < levels_over3")
        if v is None or d is None:
            continue
        goals = []
        for g in v.split("|"):
            f = g.split("-")
            if not 1 <= len(f) <= 4 or not all(re.fullmatch(r"\d+", x) for x in f):
                fault(FILE[name], key, "victory", f"not type-arg-count-x: {g!r}")
                continue
            goals.append([int(x) for x in f] + [0] * (4 - len(f)))
        if len(goals) > 3:
            fault(FILE[name], key, "victory", "at most 3 goals (3 rows on the cards)")
        if len(d.split("|")) != len(goals):
            fault(FILE[name], key, "describe", "one text per goal")
        types = [g[0] for g in goals]
        for g in goals:
            if g[0] not in GOAL_TYPES:
                fault(FILE[name], key, "victory", f"goal type {g[0]} never holds")
            if g[0] != 1 and g[2] < 1:
                fault(FILE[name], key, "victory", "a counted goal needs a count of 1 or more")
            if g[0] == 5 and g[1] > 100000 and g[1] - 100000 in UNCOUNTED_BOSSES:
                fault(FILE[name], key, "victory", "this boss's death is never counted")
            if g[0] == 5 and g[1] < 100000 and g[1] not in range(1, 14):
                fault(FILE[name], key, "victory", f"no enemy {g[1]}")
        if 1 not in types:
            fault(FILE[name], key, "victory", "every stage needs goal 1, or its finish is laid early")
        boss = STAGE_BOSSES.get(key)
        if boss and boss not in UNCOUNTED_BOSSES and [5, 100000 + boss] not in [g[:2] for g in goals]:
            fault(FILE[name], key, "victory", f"a boss stage asks for the kill of boss {boss}")
        bags = row.get("levels_Rewards2", "")
        total = 0
        for entry in bags.split("|") if bags else []:
            f = entry.split("-")
            if len(f) != 3 or not all(re.fullmatch(r"\d+", x) for x in f):
                fault(FILE[name], key, "levels_Rewards2", f"not type-id-percent: {entry!r}")
                continue
            t, i, pct = map(int, f)
            total += pct
            if t == 3 and not 1 <= T["prop"].get(i, {}).get("prop_num", 0) <= 5:
                fault(FILE[name], key, "levels_Rewards2", f"prop {i} fills no fight-item slot")
            if t not in (1, 3):
                fault(FILE[name], key, "levels_Rewards2", "only types 1 and 3 are credited")
        if total > 100:
            fault(FILE[name], key, "levels_Rewards2", "the percentages add up past 100")
        for f in ("levels_plot", "levels_plotend"):
            if f in row:
                plotends += f == "levels_plotend"
                for pid in str(row[f]).split("-"):
                    if not pid.isdigit() or int(pid) not in T["plot"]:
                        fault(FILE[name], key, f, f"no plot line {pid}")
    if not 0 < plotends < 60:
        fault(FILE[name], "-", "levels_plotend", "some stages, not all: the others walk off")
    want = set(range(10001, 10061)) | {20001}
    if set(T["settlement"]) != want:
        fault("settlement.data", "-", "settlement_id", "10001..10060 and 20001")
    for key, row in T["settlement"].items():
        for f in ("settlement_pitMul", "settlement_coinMul"):
            if (need("settlement", key, row, f, "num") or 0) <= 0:
                fault("settlement.data", key, f, "above 0")
    lines = [T["score"].get(i, {}).get("Score_line") for i in range(2, 7)]
    if None in lines or any(not b > a for a, b in zip(lines, lines[1:])) or lines[0] <= 0:
        fault("Score.data", "-", "Score_line", "rows 2..6 with rising bounds above 0")


def check_plot():
    name = "plot"
    for key, row in T[name].items():
        kind = need(name, key, row, "plot_role_type", "int")
        role = need(name, key, row, "plot_role", "int")
        text = need(name, key, row, "plot_description", "str")
        act = need(name, key, row, "description_ACT", "int")
        if row.get("plot_direction", 1) not in (1, 2, 5):
            fault(FILE[name], key, "plot_direction", "1 left, 2 right, 5 above")
        if None in (kind, role, text, act):
            continue
        if len(text) > 52:
            fault(FILE[name], key, "plot_description", f"{len(text)} characters; two rows hold 52")
        if act not in (0, 1, 2, 7) or (act == 7 and kind != 1):
            fault(FILE[name], key, "description_ACT", "0, 1, 2, or 7 for a hero")
        if kind == 1:
            if not 0 <= role <= 4:
                fault(FILE[name], key, "plot_role", "a hero is 0 (the selected one) or 1-4 after it")
            if role == 0 and "#" in text:
                fault(FILE[name], key, "plot_description", "'#' names the selected hero, who speaks here")
        else:
            if role not in PLOT_ENEMY_ROLES:
                fault(FILE[name], key, "plot_role", "this role has no figure of its own")
            need(name, key, row, "plot_role_name", "str")


# ---------------------------------------------------------------- the rest

def check_rewards_tables():
    for key, row in T["starGift"].items():
        check_reward("starGift", key, "star_Rewards", row.get("star_Rewards"), max_items=4,
                     allowed=lambda it: it[0] == 99 and credited(it), what="a currency")
    nums = [T["starGift"][k].get("star_nums", 0) for k in sorted(T["starGift"])]
    if any(not b > a for a, b in zip(nums, nums[1:])) or (nums and nums[0] <= 0):
        fault("star.data", "-", "star_nums", "rising, from above 0")
    if nums and nums[-1] > 180:
        fault("star.data", "-", "star_nums", "60 stages give 180 stars at most")
    days = [T["onLine"][k].get("LogIn_days") for k in sorted(T["onLine"])]
    if len(days) != 8:
        fault("Line.data", "-", "id", "8 chests")
    if any(not is_int(d) or d % 60 for d in days) or any(not b > a for a, b in zip(days, days[1:])):
        fault("Line.data", "-", "LogIn_days", "rising whole minutes, in seconds")
    for key, row in T["onLine"].items():
        check_reward("onLine", key, "LogIn_Rewards", row.get("LogIn_Rewards"), max_items=4)
    if sorted(T["dayRw"]) != list(range(1, 32)):
        fault("LogIn.data", "-", "id", "one row per day 1..31")
    for key, row in T["dayRw"].items():
        check_reward("dayRw", key, "LogIn_Rewards", row.get("LogIn_Rewards"), max_items=4)
    row = T["activity"].get(2)
    if row is None:
        fault("activity.data", 2, "id", "row 2 is the first-win reward of every fifth stage")
    else:
        check_reward("activity", 2, "LogIn_Rewards", row.get("LogIn_Rewards"), max_items=6,
                     allowed=lambda it: credited(it) and (it[0] == 99 or it[:2] == (2, 5001)),
                     what="a currency or 2-5001")


def check_boards():
    for name in ("rank1", "rank2"):
        rows = [T[name][k] for k in sorted(T[name])]
        if not 16 <= len(rows) < 4995:
            fault(FILE[name], "-", "id", "16 to 4994 rows")
        last = None
        for row in rows:
            key = row["id"]
            if row.get("P") != key:
                fault(FILE[name], key, "P", "the place shown is the key")
            f = need(name, key, row, "F", "int")
            if f is not None and last is not None and not f < last:
                fault(FILE[name], key, "F", "scores fall from row to row")
            last = f
            if not 1 <= (need(name, key, row, "T", "int") or 0) <= 5:
                fault(FILE[name], key, "T", "avatars 1 to 5")
            if not 1 <= (need(name, key, row, "N", "int") or 0) <= 60:
                fault(FILE[name], key, "N", "stages passed 1 to 60")
            if (need(name, key, row, "L", "int") or 0) < 1:
                fault(FILE[name], key, "L", "a level of 1 or more")
            m = need(name, key, row, "M", "str")
            if m and len(m) > 8:
                fault(FILE[name], key, "M", "longer than the row shows")


def banned_words(extra):
    words = set(BUILTIN_BANNED)
    paths = [Path(extra)] if extra else []
    for p in list(ROOT.glob("assets/**/*banned*")) + list(ROOT.glob("assets/**/*MaskKey*")):
        paths.append(p)
    for p in paths:
        if p.is_file():
            text = p.read_text(encoding="utf-8")
            try:
                doc = json.loads(text)
                words.update(doc if isinstance(doc, list) else doc.keys())
            except json.JSONDecodeError:
                words.update(line.strip("\r\n") for line in text.splitlines() if line.strip())
    return words


def check_names(banned_file):
    xs = [need("xing1", k, r, "xing", "str") for k, r in T["xing1"].items()]
    ms = [need("ming1", k, r, "ming", "str") for k, r in T["ming1"].items()]
    if len(xs) < 20 or len(ms) < 20:
        fault("name_xing1.data", "-", "id", "too few names for random nicknames")
    banned = banned_words(banned_file)
    for x in xs:
        for m in ms:
            if x and m and x + m in banned:
                fault("name_ming1.data", "-", "ming", f"{x}{m} is a banned word")


def check_enemies_traps():
    commons, bosses = set(range(1, 14)), {100000 + i for i in range(1, 13)}
    if set(T["enemy"]) != commons | bosses:
        fault("Monster.data", "-", "id", "enemies 1..13 and bosses 100001..100012")
    max_hp_factor = 1 + max((r.get("monster_hp", 0) for r in T["copyPoint"].values()), default=0)
    for key, row in T["enemy"].items():
        need("enemy", key, row, "Monster_name", "str")
        need("enemy", key, row, "Monster_describe", "str")
        hp = need("enemy", key, row, "Monster_Hp", "num")
        need("enemy", key, row, "Monster_hit", "num")
        need("enemy", key, row, "Monster_courage", "num")
        if key in commons and hp and hp * max_hp_factor > 100:
            fault("Monster.data", key, "Monster_Hp", "times the stage factor above 100: a dash would not kill it")
        if key in bosses:
            need("enemy", key, row, "Monster_LV", "int")
    ref = T["enemy"].get(100012, {})
    for f in ("Monster_Hp", "Monster_hit"):
        top = max((r.get(f, 0) for r in T["enemy"].values()), default=0)
        if not ref.get(f, 0) > 0 or ref.get(f, 0) < top:
            fault("Monster.data", 100012, f, "the help bars divide by this row: the largest, above 0")
    if set(T["trap"]) != {1, 2, 3, 4} | set(range(7, 17)):
        fault("trap.data", "-", "Prop_ID", "coins 1..4 and traps 7..16")
    for key, row in T["trap"].items():
        if (need("trap", key, row, "Prop_pit", "int") or 0) % 10:
            fault("trap.data", key, "Prop_pit", "a multiple of 10, or the coin bonus adds nothing")
        need("trap", key, row, "Prop_crg", "num")
        if key >= 7:
            need("trap", key, row, "Prop_namu", "str")
            need("trap", key, row, "Prop_The", "str")
            need("trap", key, row, "Attack", "num")
    ref = T["trap"].get(14, {})
    top = max((r.get("Attack", 0) for r in T["trap"].values()), default=0)
    if not ref.get("Attack", 0) > 0 or ref.get("Attack", 0) < top:
        fault("trap.data", 14, "Attack", "the help bar divides by this row: the largest, above 0")
    ai = T["enemyAi"].get(10001)
    if ai is None:
        fault("Ai.data", 10001, "out_ai", "every boss reads row 10001")
    else:
        m = re.fullmatch(r"(\d+)-(\d+)", str(ai.get("Time_ai", "")))
        if not m or int(m[1]) > int(m[2]):
            fault("Ai.data", 10001, "Time_ai", "'low-high' whole numbers")
        if (need("enemyAi", 10001, ai, "atttime_ai", "int") or 0) < 1:
            fault("Ai.data", 10001, "atttime_ai", "1 or more")
    for key, row in T["tips"].items():
        t = need("tips", key, row, "tips_description", "str")
        if t and len(t) > 34:
            fault("tips.data", key, "tips_description", f"{len(t)} characters; one line holds 34")
    for name in ("expression1", "expression2", "ItemOdds"):
        if T[name]:
            fault(FILE[name], "-", "-", "nothing reads it: keep it empty")


def check_economy():
    """No currency comes back larger than it went in."""
    coin_rates = [r["goods_num"] / r["goods_costVal"] for r in T["mall"].values()
                  if r.get("goods_type") == 2 and r.get("goods_costVal")]
    diamond = T["money"].get(2, {})
    if coin_rates and diamond.get("money_Type") == 1 and diamond.get("money_Price", 0) <= max(coin_rates):
        fault("money.data", 2, "money_Price", "diamonds bought with coins must cost more coins than the shop gives for them")
    # (table, key, price field, the currency the item itself is): selling a currency for less of
    # itself than it gives would make it out of nothing
    for name, key, price, own in (("money", 1, "money_Price", 1), ("money", 4, "money_Price", 4),
                                  ("funprops", 5001, "Prop_Price", 4)):
        row = T[name].get(key, {})
        if row.get("money_Type") == own and row.get(price, 0) < 1:
            fault(FILE[name], key, price, "sold for less of itself than it is")
    free_draw = T["money"].get(5, {})
    if free_draw.get("money_Type") == 2 and free_draw.get("money_Price", 0) < PET_DRAW_DIAMONDS:
        fault("money.data", 5, "money_Price", "a free draw sold below the price of a paid draw")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--tables", default=str(ROOT / "assets" / "tables"))
    ap.add_argument("--banned", default=None, help="a banned-word list (JSON or one word a line)")
    args = ap.parse_args()
    load(Path(args.tables))
    check_walked()
    check_tasks()
    check_roles()
    check_skills()
    check_pets()
    check_props()
    check_drops()
    check_stages()
    check_plot()
    check_rewards_tables()
    check_boards()
    check_names(args.banned)
    check_enemies_traps()
    check_economy()
    for line in fault.faults:
        print(line)
    if fault.faults:
        print(f"{len(fault.faults)} faults", file=sys.stderr)
        return 1
    print(f"ok: {len(REGISTRY)} tables, {sum(len(t) for t in T.values())} rows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
