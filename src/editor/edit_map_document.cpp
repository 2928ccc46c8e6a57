/*
 * Turns a stored stage module into editable ground pieces and objects, and back again. Objects
 * placed by hand and objects loaded from a module both enter through `addObject`, which refuses
 * what `makesObject` does not accept; the flag it takes decides whether defaults are filled in.
 * `buildModule` works on copies, so saving leaves the map as it was. Piece positions come from
 * `groundX` when its size matches the ground list and are otherwise computed from the records.
 * `countsText` reads the objects and the coin patterns to sum up the map as text.
 */
#include "editor/edit_map_document.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "editor/editor_numbers.h"
#include "stage/tuning.h"

namespace game {
namespace {

constexpr int kRope = 1;
constexpr int kSpring = 2;
constexpr int kGuide = 99;
// A ground piece type, compared only in `pieceX`; the three above are machine types.
constexpr int kHole = 4;

bool oneOf(int v, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

// The record as the module file holds it: only the fields of its kind.
ElementRecord written(const ElementRecord& r) {
  // Starts from the fields common to all kinds, so a field not copied below is left out of the
  // saved module.
  ElementRecord out{.uTp = r.uTp, .tp = r.tp, .offset = {truncated(r.offset.x), truncated(r.offset.y)}};
  const int tp = r.tp.value_or(1);
  switch (r.uTp) {
    case ElementKind::Enemy:
      out.para = r.para;
      break;
    case ElementKind::Machine:
      // A loaded record keeps exactly the fields it had; a new one got its defaults when placed.
      if (tp == kRope) {
        // An absent size stays absent instead of being written as a number.
        if (r.LineWidth) out.LineWidth = truncated(*r.LineWidth);
        if (r.LineHeight) out.LineHeight = truncated(*r.LineHeight);
      } else if (tp == kSpring) {
        out.SpringImpulse = r.SpringImpulse;
        out.RotateInfo = r.RotateInfo;
      } else if (tp == kGuide) {
        out.GuidInd = r.GuidInd;
        out.para = r.para;
      }
      break;
    default:
      break;
  }
  return out;
}

}  // namespace

bool makesObject(ElementKind kind, int tp, const CoinPatterns& patterns) {
  switch (kind) {
    case ElementKind::Coins:
      // The answer depends on the table passed in: the same type can be accepted with one set of
      // patterns and refused with another.
      return patterns.CoinTypeDefine.count(tp) != 0;
    case ElementKind::PickUp:
      return oneOf(tp, {1, 2, 3, 11, 12, 13});
    case ElementKind::Trap:
    case ElementKind::FlyTool:
      return true;
    case ElementKind::Enemy:
      return tp >= 1 && tp <= 13;
    case ElementKind::Machine:
      return oneOf(tp, {kRope, kSpring, kGuide});
    case ElementKind::Goal:
      return tp == 1 || tp == 2;
    case ElementKind::Ground:
      return false;
  }
  // Reached only by a kind value that no case above names.
  return false;
}

void EditMapDocument::addGround(int tp) { ground.push_back(GroundRecord{.tp = tp}); }

bool EditMapDocument::deleteGround(int64_t n) {
  if (n < 1 || n > static_cast<int64_t>(ground.size())) return false;
  // Piece 1 is the first entry, hence n - 1; the pieces after it each move down one number.
  ground.erase(ground.begin() + (n - 1));
  return true;
}

std::optional<GroundEdit> EditMapDocument::groundPreset(int64_t n) const {
  if (n < 1 || n > static_cast<int64_t>(ground.size())) return std::nullopt;
  const GroundRecord& r = ground[static_cast<size_t>(n - 1)];
  return GroundEdit{.x = r.offset.x, .y = r.offset.y, .mapPara = r.mapPara.value_or(0)};
}

bool EditMapDocument::modifyGround(int64_t n, const GroundEdit& edit) {
  if (n < 1 || n > static_cast<int64_t>(ground.size())) return false;
  GroundRecord& r = ground[static_cast<size_t>(n - 1)];
  r.offset = {edit.x, edit.y};
  // The parameter is present from here on, even when the edit only hands back the 0 that
  // `groundPreset` gave for an absent one.
  r.mapPara = edit.mapPara;
  return true;
}

std::optional<int> EditMapDocument::addObject(ElementRecord record, const CoinPatterns& patterns, bool fresh) {
  if (record.uTp == ElementKind::Ground) return std::nullopt;
  // A record without a type makes the first type of its kind; a trap needs one.
  if (!record.tp) {
    // Must come before the default below: `makesObject` takes a trap of any type, so an untyped
    // one would otherwise pass as type 1.
    if (record.uTp == ElementKind::Trap || record.uTp == ElementKind::Coins) return std::nullopt;
    record.tp = 1;
  }
  if (!makesObject(record.uTp, *record.tp, patterns)) return std::nullopt;
  // Defaults fill only absent fields, so a rope given a width of 300 keeps it. Loaded records skip
  // this step, or saving them would add fields they never had.
  if (fresh && record.uTp == ElementKind::Machine) {
    if (*record.tp == kRope) {
      record.LineWidth = record.LineWidth.value_or(600);
      record.LineHeight = record.LineHeight.value_or(0);
    } else if (*record.tp == kSpring) {
      record.SpringImpulse = record.SpringImpulse.value_or(eng::Vec2{0, 100});
      record.RotateInfo = record.RotateInfo.value_or(0);
    } else if (*record.tp == kGuide) {
      record.para = record.para.value_or(1);
    }
  }
  // Ids only count up, and `clear` does not reset them, so an id held from before a load finds
  // nothing rather than another object.
  const int id = nextId_++;
  objects.push_back({.id = id, .record = std::move(record)});
  return id;
}

// The pointer is valid until `objects` is next added to or erased from.
EditObject* EditMapDocument::find(int id) {
  for (EditObject& o : objects)
    if (o.id == id) return &o;
  return nullptr;
}

// The cast only shares the search, which changes nothing; the result is const again for the
// caller.
const EditObject* EditMapDocument::find(int id) const { return const_cast<EditMapDocument*>(this)->find(id); }

void EditMapDocument::moveObject(int id, eng::Vec2 delta) {
  // An id that is no longer on the map is ignored.
  if (EditObject* o = find(id)) o->record.offset = o->record.offset + delta;
}

void EditMapDocument::setPosition(int id, eng::Vec2 position) {
  if (EditObject* o = find(id)) o->record.offset = position;
}

bool EditMapDocument::removeObject(int id) {
  auto it = std::find_if(objects.begin(), objects.end(), [id](const EditObject& o) { return o.id == id; });
  if (it == objects.end()) return false;
  // Erasing keeps the order of the rest, which `buildModule` relies on for objects with equal x.
  objects.erase(it);
  return true;
}

std::vector<double> EditMapDocument::pieceX() const {
  if (groundX.size() == ground.size()) return groundX;
  std::vector<double> xs;
  double cursor = GuanKaBaseSet::m_StartDisX;
  for (const GroundRecord& r : ground) {
    // A hole shifts by twice its offset, and each shift carries on to the pieces after it. With
    // start S and unit width W, a first hole of offset 10 stands at S + 20, and a next ordinary
    // piece of offset 5 at S + W + 25.
    const double shift = r.tp == kHole ? 2 * r.offset.x : r.offset.x;
    xs.push_back(cursor + shift);
    cursor += GuanKaBaseSet::m_MapUnitWidth + shift;
  }
  return xs;
}

std::optional<EditorModule> EditMapDocument::buildModule() const {
  if (ground.empty()) return std::nullopt;
  // The pieces in the order of their x, by the same exchange sort as the elements.
  std::vector<double> xs = pieceX();
  // Sorts indexes rather than records, so that `xs` still matches the ground list while the order
  // changes.
  std::vector<size_t> order(ground.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // This sort does not keep ties in order: x values 5, 5, 3 give piece 3, then 2, then 1. A stable
  // sort would number such pieces differently.
  for (size_t p = 0; p + 1 < order.size(); ++p)
    for (size_t q = p + 1; q < order.size(); ++q)
      if (xs[order[p]] > xs[order[q]]) std::swap(order[p], order[q]);

  EditorModule module;
  for (size_t i = 0; i < order.size(); ++i) {
    GroundRecord r = ground[order[i]];
    // Numbers the sorted copy from 1, replacing whatever index the record carried.
    r.mapIdx = static_cast<int64_t>(i + 1);
    module.ground.push_back(std::move(r));
  }
  // The objects in the order the map holds them (a loaded module's own order first), ordered by x
  // with ties kept in that order, so that a module loaded and saved unedited is written as it was.
  for (const EditObject& o : objects) module.elements.push_back(written(o.record));
  // The offsets are already truncated here, so objects at 10.9 and 10.2 both count as 10 and keep
  // the map's order.
  std::stable_sort(module.elements.begin(), module.elements.end(),
                   [](const ElementRecord& a, const ElementRecord& b) { return a.offset.x < b.offset.x; });
  return module;
}

void EditMapDocument::load(const EditorModule& module, const CoinPatterns& patterns) {
  // Also empties `groundX`, so positions are computed from the new records until the view fills it
  // again.
  clear();
  ground = module.ground;
  for (const ElementRecord& e : module.elements) addObject(e, patterns, false);
}

void EditMapDocument::clear() {
  ground.clear();
  objects.clear();
  groundX.clear();
}

// ---- the counts line ----

std::string countsText(const EditMapDocument& doc, const CoinPatterns& patterns) {
  // Entry i names type i + 1; the name lists must stay as long as the counters below, since one
  // index serves both.
  static constexpr std::array<const char*, 10> kTraps = {"尖刺坑", "老鼠夹", "落石", "刀板",   "滚木",
                                                         "尖刺板", "火盆",   "拒马", "钟乳石", "古鼎"};
  static constexpr std::array<const char*, 12> kEnemies = {"尸蹩",   "蹩王", "猪脸蝙蝠", "螭蛊",   "口中猴", "烙铁头",
                                                           "哲罗蛙", "蚰蜒", "大粽子",   "肉粽子", "海猴子", "粽子"};
  int gold = 0, silver = 0, copper = 0, ropes = 0, springs = 0;
  std::array<int, 10> traps{};
  std::array<int, 12> enemies{};
  for (const EditObject& o : doc.objects) {
    const int tp = o.record.tp.value_or(1);
    switch (o.record.uTp) {
      case ElementKind::Coins: {
        auto it = patterns.CoinTypeDefine.find(tp);
        // Leaves only the switch: a group whose pattern is not in the table adds no coins.
        if (it == patterns.CoinTypeDefine.end()) break;
        for (const auto& item : it->second) {
          if (const auto* p = std::get_if<CoinPoint>(&item)) {
            const int t = p->tp.value_or(1);
            // Every other type counts as gold, including a point without a type, which is taken as
            // 1.
            if (t == 2 || t == 12)
              ++silver;
            else if (t == 3 || t == 13)
              ++copper;
            else
              ++gold;
          } else {
            // Adds one for each cell equal to 1, so cells 1, 0, 1 add 2.
            for (int cell : std::get<CoinRow>(item).cells) gold += cell == 1;
          }
        }
        break;
      }
      case ElementKind::Trap:
        // Type 3 goes to slot 2; a type outside 1 to 10 goes to slot 0, which keeps the index
        // inside the array.
        ++traps[tp >= 1 && tp <= 10 ? tp - 1 : 0];
        break;
      case ElementKind::Enemy:
        ++enemies[tp >= 1 && tp <= 12 ? tp - 1 : 0];
        break;
      case ElementKind::Machine:
        ropes += tp == kRope;
        springs += tp == kSpring;
        break;
      default:
        break;
    }
  }
  auto entry = [](const char* name, int count) {
    // A count of 0 gives no text at all, while the coin totals below are shown even at 0.
    return count == 0 ? std::string() : std::string(name) + ":" + std::to_string(count) + "个 ";
  };
  std::string text = "关卡信息：金币：" + std::to_string(gold) + "个 银币：" + std::to_string(silver) + "个 铜币：" +
                     std::to_string(copper) + "个\n";
  for (size_t i = 0; i < traps.size(); ++i) {
    text += entry(kTraps[i], traps[i]);
    // The break comes after the fifth type whether or not anything was printed, so the text has
    // six lines for any map.
    if (i == 4) text += "\n";
  }
  text += "\n";
  for (size_t i = 0; i < enemies.size(); ++i) {
    text += entry(kEnemies[i], enemies[i]);
    if (i == 5) text += "\n";
  }
  text += "\n";
  text += entry("吊绳", ropes) + entry("弹簧", springs) + "\n";
  return text;
}

}  // namespace game
