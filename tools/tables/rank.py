#!/usr/bin/env python3
"""Writes Top1.data (rivals on the endless board) and Top2.data (rivals on the coins board).

Place P equals the key id; the score F falls from row to row along a geometric curve, so every
stretch of the board is as easy to climb as the next. Level L and stages passed N fall with the
place; the avatar T is one of the five heroes.
"""

import random

from table_io import write_table

ROWS = 100
# (best score of place 1, score of the last place): endless scores and coins held
ENDLESS = (600000, 800)
COINS = (2500000, 1500)
LEVEL = (80, 3)

PREFIX = ("古墓", "寻宝", "夜行", "暴走", "闪电", "无敌", "快乐", "逍遥", "霸气", "萌萌",
          "飞天", "追风", "探险", "沙漠", "雪山", "火山", "深海", "月下", "午夜", "江湖",
          "草原", "铁头", "爱跳的", "不怕鬼的", "会飞的", "路过的", "迷路的", "爱吃鱼的",
          "隔壁", "村口", "山里", "河边", "早起的", "熬夜的", "钓鱼的")
SUFFIX = ("小虎", "猎人", "探险家", "少年", "少女", "大叔", "侠客", "阿飞", "老王", "小白",
          "喵", "骑士", "行者", "旅人", "船长", "队长", "掌柜", "书生", "道长", "猫", "狐狸",
          "兔子", "熊猫", "小龙", "阿强", "老李", "小七", "大王", "团子")


def nice(x):
    """Rounds to two significant digits below 10000 and three above: scores that look real."""
    digits = 3 if x >= 10000 else 2
    step = 10 ** max(0, len(str(int(x))) - digits)
    return int(round(x / step) * step)


def curve(top, bottom, i):
    return top * (bottom / top) ** ((i - 1) / (ROWS - 1))


def board(scores, names, rng):
    rows, last = [], None
    for i in range(1, ROWS + 1):
        f = nice(curve(*scores, i))
        if last is not None and f >= last:
            f = last - max(1, last // 100)
        last = f
        stages = max(1, round(60 * (1 - (i - 1) / (ROWS - 1)) ** 0.8))
        rows.append({"id": i, "P": i, "M": names[i - 1], "F": f, "L": round(curve(*LEVEL, i)),
                     "N": stages, "T": rng.randint(1, 5)})
    return rows


def main():
    rng = random.Random(20240611)
    combos = [p + s for p in PREFIX for s in SUFFIX if len(p + s) <= 7]
    rng.shuffle(combos)
    write_table("Top1.data", board(ENDLESS, combos[:ROWS], rng), "id")
    write_table("Top2.data", board(COINS, combos[ROWS:2 * ROWS], rng), "id")


if __name__ == "__main__":
    main()
