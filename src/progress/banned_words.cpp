#include "progress/banned_words.h"

namespace game {

const std::unordered_set<std::string>& MaskKeyeData() {
  // Insults and impersonations of the game's staff; none of one character, which would refuse a
  // name at its first keystroke.
  static const std::unordered_set<std::string> words = {
      "傻逼",   "傻B",    "傻b",    "煞笔",   "沙比",   "傻叉",   "二逼",    "装逼", "你妈的",   "他妈的",
      "妈的",   "操你妈", "草泥马", "去死吧", "滚蛋",   "王八蛋", "混蛋",    "贱人", "贱货",     "婊子",
      "狗日的", "狗东西", "畜生",   "杂种",   "野种",   "废物",   "垃圾",    "白痴", "智障",     "脑残",
      "弱智",   "蠢货",   "屌丝",   "人渣",   "死全家", "管理员", "客服",    "官方", "系统消息", "GM",
      "fuck",   "Fuck",   "FUCK",   "shit",   "Shit",   "bitch",  "asshole", "sb",   "SB",       "nmsl",
  };
  return words;
}

bool isBannedName(std::string_view name) { return MaskKeyeData().count(std::string(name)) > 0; }

}  // namespace game
