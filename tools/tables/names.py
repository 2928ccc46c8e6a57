#!/usr/bin/env python3
"""Writes name_xing1.data and name_ming1.data: the family and given names of random nicknames.

A random nickname is one family name followed by one given name. Given names have two
characters, so a name has three or four and stays within the 12-character hint.
"""

from table_io import write_table

FAMILY = (
    "赵钱孙李周吴郑王冯陈卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻"
    "柏水章云苏潘葛范彭郎鲁韦马苗凤花方俞任袁柳鲍史唐费薛雷贺倪汤滕罗"
    "郝安常乐于傅齐康伍余顾孟黄穆萧尹姚邵汪祁毛米贝明夏"
)
DOUBLE_FAMILY = ("欧阳", "上官", "司马", "诸葛", "慕容", "东方", "令狐", "南宫")

GIVEN = (
    "逍遥 云飞 若雪 星河 小满 子墨 一鸣 天佑 浩然 思远 "
    "晓风 雨桐 青山 明月 长风 知秋 念安 书瑶 子轩 梓萱 "
    "北辰 南风 锦程 嘉树 乐天 向阳 听雨 飞扬 晨曦 可乐 "
    "豆豆 糖糖 果果 阿福 小虎 大宝 跳跳 乐乐 团团 圆圆 "
    "无忌 冲霄 破浪 凌云 追风 摘星 踏雪 惊鸿 探幽 寻宝 "
    "夜行 疾风 闪电 铁柱 石头 金刚 猛虎 小龙 飞侠 少侠 "
    "一刀 三少 七郎 九歌 百川 千帆 万里 半仙 道长 掌柜 "
    "不凡 无双 有才 多福 如意 吉祥 平安 顺心 开心 暖暖 "
    "墨白 青衫 白衣 紫霞 丹枫 碧波 苍松 翠竹 寒梅 秋水 "
    "亦然 如风 若水 清欢 未央 长歌 怀瑾 望舒 扶摇 星野"
).split()


def main():
    family = list(FAMILY) + list(DOUBLE_FAMILY)
    assert len(family) == len(set(family)) == 100, len(family)
    assert len(GIVEN) == len(set(GIVEN)) == 100, len(GIVEN)
    write_table("name_xing1.data", [{"id": i, "xing": x} for i, x in enumerate(family, 1)], "id")
    write_table("name_ming1.data", [{"id": i, "ming": m} for i, m in enumerate(GIVEN, 1)], "id")


if __name__ == "__main__":
    main()
