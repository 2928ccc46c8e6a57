#!/usr/bin/env python3
"""Writes pet.data, petup.data and PetSkill.data: four pets, 31 levels each.

petup rows are walked by position: for each pet its levels 1..31 in ascending order, pets one
after another. A coin level-up at level L costs pet_cost of row L and gains a random amount in
pet_range of row L; the step to level L + 1 needs pet_exp of row L + 1. The last step, 30 to 31,
costs pet_cost of row 31 in diamonds and needs no experience.
"""

from table_io import whole, write_table

LEVELS = 31
PRESSES_PER_LEVEL = 2.5  # coin level-ups a pet needs on average for one level

PETS = {
    # summon price and release gain in pet fragments; release < summon, so nothing is gained
    1: dict(name="大眼", quality="C", summon=100, release=30, cost_factor=1.0, last_step=100),
    2: dict(name="吞天", quality="C", summon=200, release=60, cost_factor=1.0, last_step=100),
    3: dict(name="仙踪蝇", quality="B", summon=500, release=150, cost_factor=1.5, last_step=150),
    4: dict(name="图图", quality="A", summon=800, release=240, cost_factor=2.0, last_step=200),
}


def coin_cost(pet, level):
    return round((80 + 20 * (level - 1)) * PETS[pet]["cost_factor"] / 10) * 10


def exp_to_reach(level):
    return 0 if level == 1 else 20 + 10 * (level - 2)


def exp_range(level):
    need = exp_to_reach(min(level + 1, LEVELS))
    mean = need / PRESSES_PER_LEVEL
    return f"{round(mean * 0.6)}|{round(mean * 1.4)}"


def number_text(x):
    return f"{round(x, 3):g}"


def skill(pet, level):
    """(value, text) of the pet's skill at that level; the run reads the value by pet id."""
    t = (level - 1) / (LEVELS - 1)
    if pet == 1:
        v = round(2 + 3 * t, 1)
        return v, f"主人倒下时化作一阵疾风，带着主人继续冲刺{number_text(v)}秒。"
    if pet == 2:
        return 0, "吞天是个贪吃的小家伙，一路陪主人冒险，暂时没有战斗技能。"
    if pet == 3:
        v = round(0.05 + 0.15 * t, 3)
        return v, f"围着主人嗡嗡打转，让主人获得能量的速度提高{number_text(v * 100)}%。"
    v = round(0.3 + 0.6 * t, 2)
    return v, f"主人倒下时立即将其救起，原地复活并恢复{number_text(v * 100)}%的生命。"


def main():
    pets, levels, skills = [], [], []
    for pet, p in PETS.items():
        pets.append({"id": pet, "pet_name": p["name"], "pet_quality": p["quality"],
                     "money_Type": 4, "Prop_Price": p["summon"], "pet_drop": p["release"]})
        for level in range(1, LEVELS + 1):
            skill_id = pet * 100 + level
            last = level == LEVELS
            levels.append({
                "id": (pet - 1) * LEVELS + level,
                "pet_id": pet,
                "pet_level": level,
                "pet_cost": p["last_step"] if last else coin_cost(pet, level),
                "pet_range": exp_range(level),
                "pet_exp": exp_to_reach(level),
                "pet_get": skill_id,
            })
            value, text = skill(pet, level)
            skills.append({"skill_id": skill_id, "skill_value": whole(value), "skill_des": text})
    write_table("pet.data", pets, "id")
    write_table("petup.data", levels, "id")
    write_table("PetSkill.data", skills, "skill_id")


if __name__ == "__main__":
    main()
