#!/usr/bin/env python3
"""Writes levels.data (the 60 stages) and settlement.data (score and coin factors).

The curve, per stage s (1..60):
  2-star line       over2 = 1200 + 130 (s - 1), rounded to 50; 3-star line = 1.4 x over2
  coins of a win    coinMul x score: 0.12, 0.15 on a boss stage (about 150 at stage 1 and
                    1300 at stage 60 when the score sits on the 2-star line)
  enemy damage      x (1 + 0.02 (s - 1))
  enemy hit points  x (1 + 0.015 (s - 5)) from stage 6 on; the strongest common enemy (50)
                    stays under the dash's 100 at stage 60
  map speed         x 1 to stage 30, x 1.05 to stage 45, x 1.1 to stage 60
The goals, names, story scenes and bag tables below are hand-written.
"""

import json

from table_io import TABLES, whole, write_table

CHAPTERS = [
    "山门石阶 云中栈道 天宫外殿 机关长廊 甲虫王座",
    "神庙前庭 八阵石林 木牛机关道 藏兵暗室 尸王大殿",
    "迷雾沼泽 蛇岭古道 毒瘴洼地 腐木栈桥 血尸巢穴",
    "海棠林道 落花古冢 潮声石窟 沉船残骸 鬼婆金殿",
    "鬼寨寨门 吊脚楼群 绿灯长街 鬼市夜巷 鬼王宝座",
    "烟雨墓道 石马神道 水下暗河 蛇蜕洞窟 蛇王巢穴",
    "旧祠前院 祖先牌楼 金粉回廊 地下祠堂 金甲虫王",
    "梅林小径 老庙山门 长明灯殿 钟楼暗道 金灯密室",
    "北邙古道 地宫入口 万棺长廊 镇墓兽阵 尸王地宫",
    "古楼底层 回旋楼梯 藏书阁 机关楼层 古楼之巅",
    "荒沼边缘 枯木林 泥潭迷阵 骷髅渡口 鬼婆沼宫",
    "火山脚下 熔岩裂谷 寒冰峭壁 阴阳天桥 烛龙祭坛",
]
STAGE_NAMES = [name for chapter in CHAPTERS for name in chapter.split()]

# The boss of every fifth stage, as the stage list names it (boss id, name).
BOSSES = {5: (1, "甲虫王"), 10: (2, "千年尸王"), 15: (3, "血魔尸"), 20: (4, "黄金鬼婆"),
          25: (5, "鬼王"), 30: (6, "冠羽蛇王"), 35: (1, "甲虫王"), 40: (1, "甲虫王"),
          45: (2, "千年尸王"), 50: (2, "千年尸王"), 55: (4, "黄金鬼婆"), 60: (4, "黄金鬼婆")}
# Boss 6 is never counted as a kill, so stage 30 asks only for the finish.
UNCOUNTED_BOSSES = {6}

# Goals beyond the finish line: (type, argument, count, text). Type 2 and 8 count the goal
# objects of the stage's modules, type 5 the kills of one enemy kind, type 6 the score.
EXTRA_GOALS = {
    8: (5, 3, 3, "击败3只自爆蝙蝠"),
    12: (2, 0, 3, "收集3件宝物"),
    14: (5, 5, 3, "击败3只守墓石猴"),
    17: (8, 0, 3, "救出3个被困的小伙伴"),
    19: (5, 7, 5, "击败5只刺背蟾"),
    23: (6, 0, 4000, "积分达到4000"),
    27: (5, 12, 3, "击败3只棺中尸"),
    29: (2, 0, 5, "收集5件宝物"),
    33: (5, 6, 3, "击败3只铁头僵尸"),
    38: (8, 0, 5, "救出5个被困的小伙伴"),
    43: (5, 9, 5, "击败5只大力僵尸"),
    47: (6, 0, 8000, "积分达到8000"),
    52: (5, 11, 5, "击败5只水猴怪"),
    57: (2, 0, 5, "收集5件宝物"),
    59: (6, 0, 8500, "积分达到8500"),
}

# Treasure bags: fight items (prop ids 2-6, never the random row 1) and goods, per chapter
# group; the percentages add up along the list, the rest is the goods 4001.
BAGS = {
    range(1, 4): "3-2-8|3-5-8|3-4-6|3-3-6|3-6-4|1-4002-20",
    range(4, 7): "3-2-10|3-5-10|3-4-8|3-3-8|3-6-6|1-4002-20|1-4003-5",
    range(7, 10): "3-2-12|3-5-12|3-4-10|3-3-10|3-6-8|1-4002-15|1-4003-8",
    range(10, 13): "3-2-14|3-5-14|3-4-12|3-3-12|3-6-10|1-4002-10|1-4003-10",
}


def round50(x):
    return int(round(x / 50.0) * 50)


def stage_row(s):
    chapter = (s - 1) // 5 + 1
    # The curve, held within what the stage's coins are worth (tools/stages/stage_points.json):
    # two stars at 55 % of them at most, three at 80 %.
    worth = STAGE_POINTS[s]
    over2 = min(round50(1200 + 130 * (s - 1)), round50(0.55 * worth))
    over3 = min(round50(over2 * 1.4), round50(0.8 * worth))
    goals = [(1, 0, 0, "到达终点")]
    if s in BOSSES and BOSSES[s][0] in UNCOUNTED_BOSSES:
        goals = [(1, 0, 0, f"撑到{BOSSES[s][1]}力竭，到达终点")]
    if s in BOSSES and BOSSES[s][0] not in UNCOUNTED_BOSSES:
        boss, name = BOSSES[s]
        goals.append((5, 100000 + boss, 1, f"击败{name}"))
    if s in EXTRA_GOALS:
        goals.append(EXTRA_GOALS[s])
    row = {
        "id": s,
        "Task Prompt": f"第{s}关 {STAGE_NAMES[s - 1]}",
        "describe": "|".join(g[3] for g in goals),
        "victory": "|".join(f"{t}-{a}-{n}-0" for t, a, n, _ in goals),
        "levels_V": 1 if s <= 30 else (1.05 if s <= 45 else 1.1),
        "monster_att": whole(round(0.02 * (s - 1), 3)),
        "monster_hp": whole(round(0.015 * max(0, s - 5), 3)),
        "levels_over2": over2,
        "levels_over3": over3,
        "levels_Rewards2": next(t for r, t in BAGS.items() if chapter in r),
    }
    # Story scenes (plot.data, ids chapter x 100 + 1..): the chapter's opening on its first
    # stage, the boss's entrance and its defeat on its last stage. Other stages walk off.
    base = chapter * 100
    if s % 5 == 1:
        row["levels_plot"] = scene_ids(base + 1)
    if s % 5 == 0:
        row["levels_plot"] = scene_ids(base + 11)
        row["levels_plotend"] = scene_ids(base + 21)
    return row


def scene_ids(first):
    """The plot ids first, first + 1, ... that plot.data holds: the lines of one scene."""
    ids = []
    while first + len(ids) in PLOT_IDS:
        ids.append(first + len(ids))
    return "-".join(str(i) for i in ids)


STAGE_POINTS = {int(k): v for k, v in json.loads(
    (TABLES.parent.parent / "tools/stages/stage_points.json").read_text("utf-8")).items()}
PLOT_IDS = {row["plot_num"] for row in json.loads((TABLES / "plot.data").read_text("utf-8"))}


def settlement_rows():
    rows = [{"settlement_id": 10000 + s, "settlement_pitMul": 1,
             "settlement_coinMul": 0.15 if s % 5 == 0 else 0.12} for s in range(1, 61)]
    rows.append({"settlement_id": 20001, "settlement_pitMul": 1, "settlement_coinMul": 0.04})
    return rows


def main():
    write_table("levels.data", [stage_row(s) for s in range(1, 61)], "id")
    write_table("settlement.data", settlement_rows(), "settlement_id")


if __name__ == "__main__":
    main()
