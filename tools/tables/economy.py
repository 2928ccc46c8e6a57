#!/usr/bin/env python3
"""The economy of the stages, played in order: what a player earns, the hero level it buys and how
long each boss then takes; and the checks that hold it together.

    python3 tools/tables/economy.py        # prints the curve and "ok: ..." or the faults, exits 1

The player of the curve wins every stage once with a score on its two-star line (the least that a
fair run gives), takes the main-task rewards of the stages won, the star gifts (two stars a stage)
and the first-win reward of every fifth stage, and spends four fifths of the coins on hero 1's
levels before each stage; it replays the stage before each boss REPLAYS times, and more where the
boss would still take more than BOSS_HITS hits (a number may be given on the command line). Checks:
  - the tutorial's hero upgrade (level 2) is paid by the first three stages' coins and tasks;
  - no chapter needs more than MAX_REPLAYS replays;
  - nothing that can be bought can be sold again for more than it cost.
"""

import json
import math
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TABLES = ROOT / "assets" / "tables"

# The most hits a boss may take at the level a player can have: 5 s of striking.
BOSS_HITS = int(sys.argv[1]) if len(sys.argv) > 1 else 20
REPLAYS = 1          # replays a chapter that every player makes (of the stage before the boss)
MAX_REPLAYS = 3      # replays a chapter that the curve may need
HERO_SHARE = 0.8     # of the coins, spent on the hero
ATTACK_CYCLE = 0.25  # s from one strike to the next while the boss stands within reach
TUTORIAL_LEVEL = 2   # the tutorial's upgrade step buys this level of hero 1 after stage 3

faults = []


def table(name):
    return json.loads((TABLES / name).read_text("utf-8"))


def reward_coins(text, currency=1):
    """The amount of currency 99-<currency> in a reward string."""
    total = 0
    for item in (text or "").split("|"):
        parts = item.split("-")
        if len(parts) == 3 and parts[0] == "99" and int(parts[1]) == currency:
            total += int(parts[2])
    return total


def boss_hp():
    """Stage -> boss hit points, from the stage list."""
    text = (ROOT / "src/stage/stage_list.cpp").read_text("utf-8")
    return {int(s): int(hp) for s, hp in re.findall(r'data\[(\d+)\] = bossStage\(\d+, "\d+-(\d+)"', text)}


def main():
    levels = {r["id"]: r for r in table("levels.data")}
    coin_mul = {r["settlement_id"] - 10000: r["settlement_coinMul"] for r in table("settlement.data")
                if 10001 <= r["settlement_id"] <= 10060}
    heroes = table("role.data")
    hero1 = [r for r in heroes if r["role_num"] == 1001]
    atk = {r["role_level"]: r["role_atk"] for r in hero1}
    cost = {r["role_level"]: r["role_cost"] for r in hero1}  # coins from the level below
    tasks = table("task.data")
    win_task = {}
    for t in tasks:
        m = re.fullmatch(r"3-7-1001(\d\d)-1", t["task_condition"])
        if t["task_type"] == 1 and m:
            win_task[int(m.group(1))] = reward_coins(t["task_ptype"])
    other_main = {t["task_id"]: t for t in tasks if t["task_type"] == 1 and t["task_id"] not in win_task}
    level_tasks = {int(t["task_condition"].split("-")[3]): reward_coins(t["task_ptype"])
                   for t in other_main.values() if t["task_condition"].startswith("3-8-")}
    stars = [(r["star_nums"], reward_coins(r["star_Rewards"])) for r in table("star.data")]
    fifth = {r["id"]: r for r in table("activity.data")}.get(2, {}).get("LogIn_Rewards", "")
    bosses = boss_hp()

    def stage_coins(s):
        return math.trunc(levels[s]["levels_over2"] * coin_mul[s])

    coins = 0.0
    spent_share = 0.0
    level = 1
    star_count = 0
    paid_level_tasks = set()
    rows = []
    replays_by_chapter = {}

    def buy():
        nonlocal level, coins, spent_share
        while level < 30 and spent_share >= cost[level + 1]:
            spent_share -= cost[level + 1]
            coins -= cost[level + 1]
            level += 1
            if level in level_tasks and level not in paid_level_tasks:
                paid_level_tasks.add(level)
                earn(level_tasks[level])

    def earn(amount):
        nonlocal coins, spent_share
        coins += amount
        spent_share += amount * HERO_SHARE

    for s in range(1, 61):
        chapter = (s - 1) // 5 + 1
        if s in bosses:
            # Replays before the boss until it falls within BOSS_HITS hits.
            hp = bosses[s] * (1 + levels[s].get("monster_hp", 0))
            replays = 0
            while (replays < REPLAYS or math.ceil(hp / atk[level]) > BOSS_HITS) and replays < 20:
                earn(stage_coins(s - 1))
                buy()
                replays += 1
            replays_by_chapter[chapter] = replays
            if replays > MAX_REPLAYS:
                faults.append(f"chapter {chapter}: {replays} replays before the boss of stage {s}")
            if math.ceil(hp / atk[level]) > BOSS_HITS:
                faults.append(f"stage {s}: the boss takes {math.ceil(hp / atk[level])} hits at level {level}")
        got = stage_coins(s) + win_task.get(s, 0)
        star_count += 2
        for need, amount in stars:
            if star_count - 2 < need <= star_count:
                got += amount
        if s % 5 == 0:
            got += reward_coins(fifth)
        level_before = level
        earn(got)
        if s == 3:
            # The tutorial's upgrade step: hero 1 to level 2 with what stages 1 to 3 paid.
            if coins < sum(cost[l] for l in range(2, TUTORIAL_LEVEL + 1)):
                faults.append(f"the tutorial's upgrade costs {cost[2]} but stages 1-3 pay {coins:.0f}")
            spent_share = max(spent_share, cost[2])
        buy()
        hits = time = None
        if s in bosses:
            hp = bosses[s] * (1 + levels[s].get("monster_hp", 0))
            hits = math.ceil(hp / atk[level_before])
            time = hits * ATTACK_CYCLE
        rows.append((s, level_before, got, hits, time))

    print("stage  hero level  coins earned  boss hits  boss hitting time")
    for s, lv, got, hits, time in rows:
        boss = f"{hits:9d}  {time:6.1f} s" if hits else ""
        print(f"{s:5d}  {lv:10d}  {got:12d}  {boss}")
    print("replays before each boss, by chapter:", replays_by_chapter)

    check_no_gain()
    if faults:
        print("\n".join(faults))
        sys.exit(1)
    print(f"ok: hero level {level} after stage 60, {sum(replays_by_chapter.values())} replays in all")


def check_no_gain():
    """Things bought with a currency that give back more of it when sold or opened."""
    for pet in table("pet.data"):
        if pet["pet_drop"] >= pet["Prop_Price"]:
            faults.append(f"pet {pet['id']}: a release gives {pet['pet_drop']} fragments, a summon costs "
                          f"{pet['Prop_Price']}")
    drops = {}
    for r in table("drop.data"):
        drops.setdefault(r["drop_id"], []).append(r)
    currency_of_cost = {2: 2}  # mall cost type 2: diamonds (currency 99-2)
    for goods in table("mall.data"):
        paid = currency_of_cost.get(goods["goods_costTp"])
        if goods["goods_type"] == 4:  # a chest: no outcome may pay back its own currency
            for r in drops.get(goods.get("drop_id"), []):
                if r["drop_type"] == 99 and r["drop_propId"] == paid and r["drop_num"] >= goods["goods_costVal"]:
                    faults.append(f"mall {goods['goods_id']}: a chest for {goods['goods_costVal']} may hold "
                                  f"{r['drop_num']} of what it costs")
    # The shop sells coins for diamonds and nothing buys diamonds back; a bigger pack may be
    # cheaper per coin, never dearer.
    packs = sorted((g["goods_costVal"], g["goods_num"]) for g in table("mall.data") if g["goods_type"] == 2)
    # A diamond drawn on a card is priced in coins (money.data); the shop must never give more
    # coins for a diamond than that price.
    diamond = next(m["money_Price"] for m in table("money.data") if m["money_id"] == 2)
    best = max(n / c for c, n in packs)
    if best >= diamond:
        faults.append(f"mall: {best:.0f} coins a diamond, a card's diamond costs {diamond} coins")
    for (c1, n1), (c2, n2) in zip(packs, packs[1:]):
        if n2 / c2 < n1 / c1:
            faults.append(f"mall: {n2} coins for {c2} diamonds are dearer than {n1} for {c1}")


if __name__ == "__main__":
    main()
