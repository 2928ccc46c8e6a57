#!/usr/bin/env python3
"""Writes drop.data: weighted drop groups. Row ids run 1..N in the order of the groups below.

A row is (item text "type-id-count", weight). Run groups (what enemies and bosses scatter) use
type 0: the id is the drop kind of a run (1-4 coins of that coin type, 5 chest key, 6 treasure
bag, 7 blood) and the count the number of pieces. Every other group holds reward items. A shop
chest group totals exactly 1000, since the shop draws from 1 to 1000.
"""

from table_io import write_table

COIN1, COIN2, COIN3, BIG_COIN, KEY, BAG, BLOOD = 1, 2, 3, 4, 5, 6, 7


def run(kind, n, weight):
    return (f"0-{kind}-{n}", weight)


GROUPS = {
    # --- run drops ---
    2: [run(COIN1, 3, 50), run(COIN2, 2, 25), run(COIN3, 1, 10), run(BLOOD, 1, 8),
        run(KEY, 1, 4), run(BAG, 1, 3)],                                  # common enemy
    3: [run(COIN1, 5, 30), run(COIN2, 3, 25), run(COIN3, 2, 20), run(BLOOD, 1, 10),
        run(BAG, 1, 10), run(KEY, 1, 5)],                                 # tougher enemy
    4: [run(BIG_COIN, 2, 30), run(COIN3, 5, 25), run(BAG, 1, 20), run(BLOOD, 1, 15),
        run(KEY, 1, 10)],                                                 # boss, drawn 6 times
    5: [run(KEY, 1, 1)],                                                  # placed: a chest key
    6: [run(BAG, 1, 1)],                                                  # placed: a treasure bag
    8: [run(BLOOD, 1, 1)],                                                # placed: blood
    9: [run(BIG_COIN, 3, 1)],                                             # placed: big coins
    # --- free card of the card-flip chest, by grade (7 is the fallback) ---
    7: [("99-1-300", 40), ("99-1-600", 20), ("99-3-1", 15), ("2-5001-10", 15), ("2-3001-1", 10)],
    10: [("99-1-200", 40), ("99-1-400", 25), ("2-5001-5", 20), ("99-3-1", 15)],                 # C
    11: [("99-1-400", 35), ("99-1-800", 20), ("2-5001-10", 20), ("99-3-1", 15),
         ("2-3001-1", 10)],                                                                      # B
    12: [("99-1-800", 30), ("99-1-1500", 20), ("2-5001-20", 20), ("99-3-2", 15),
         ("2-3001-1", 10), ("99-5-1", 5)],                                                       # A
    13: [("99-1-1500", 30), ("99-1-3000", 15), ("2-5001-30", 20), ("99-3-3", 15),
         ("2-3001-2", 10), ("99-5-1", 8), ("99-2-10", 2)],                                       # S
    14: [("99-1-3000", 30), ("99-1-5000", 15), ("2-5001-50", 20), ("99-3-5", 10),
         ("2-3006-1", 10), ("99-5-1", 10), ("99-2-20", 5)],                                      # SS
    15: [("99-1-5000", 25), ("99-1-10000", 15), ("2-5001-100", 20), ("99-3-8", 10),
         ("2-3006-2", 10), ("99-5-2", 10), ("99-2-30", 5), ("4-3-1", 5)],                        # SSS
    # --- pet draw ---
    19: [("4-1-1", 8), ("4-2-1", 6), ("4-3-1", 3), ("4-4-1", 1), ("2-5001-10", 35),
         ("2-5001-20", 25), ("2-5001-50", 10), ("99-5-1", 6), ("99-4-30", 6)],
    # --- priced cards of the card-flip chest (20-22 also the fallback) ---
    20: [("2-3002-1", 30), ("2-3005-1", 30), ("2-3001-1", 40)],
    21: [("2-5001-20", 50), ("2-5001-50", 30), ("99-4-30", 20)],
    22: [("99-3-3", 50), ("99-3-5", 30), ("99-5-1", 20)],
    23: [("2-3003-1", 30), ("2-3004-1", 30), ("2-3006-1", 20), ("2-3001-2", 20)],
    24: [("2-5001-100", 40), ("4-2-1", 30), ("4-1-1", 30)],
    25: [("99-3-10", 40), ("99-5-2", 30), ("99-2-10", 30)],
    26: [("2-3006-2", 30), ("2-3004-2", 30), ("2-3003-2", 20), ("2-3001-5", 20)],
    27: [("2-5001-200", 40), ("4-3-1", 35), ("4-4-1", 25)],
    28: [("99-3-20", 30), ("99-5-3", 40), ("99-2-30", 30)],
    # --- shop chests (weights in thousandths) ---
    30: [("99-1-1500", 300), ("99-1-3000", 150), ("2-3002-1", 120), ("2-3005-1", 100),
         ("2-3004-1", 90), ("2-3003-1", 90), ("2-5001-30", 100), ("99-3-5", 50)],
    31: [("99-1-3000", 250), ("99-1-6000", 100), ("2-3001-3", 150), ("2-3006-2", 100),
         ("2-5001-60", 150), ("99-3-10", 100), ("99-5-1", 100), ("4-2-1", 50)],
    32: [("99-1-8000", 200), ("2-5001-150", 200), ("99-5-3", 150), ("2-3001-6", 150),
         ("99-3-20", 100), ("4-2-1", 120), ("4-3-1", 80)],
    33: [("99-1-15000", 200), ("2-5001-300", 200), ("99-5-5", 170), ("2-3006-5", 200),
         ("4-3-1", 150), ("4-4-1", 80)],
}


def main():
    rows = []
    for group, items in GROUPS.items():
        for item, weight in items:
            kind, item_id, count = (int(x) for x in item.split("-"))
            rows.append({"id": len(rows) + 1, "drop_id": group, "drop_type": kind,
                         "drop_propId": item_id, "drop_num": count, "drop_mul": weight})
    write_table("drop.data", rows, "id")


if __name__ == "__main__":
    main()
