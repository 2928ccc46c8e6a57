/*
 * Edits a stage map through an EditMapDocument: the controls change the document, and the map's
 * nodes are made from its records. Object nodes are found by document id in objectNodes, and
 * ground pieces are laid again from the first whenever the ground changes. Drags and number inputs
 * write back into the records, so a rebuild keeps what was edited. Loading fills the document
 * first, then lays ground, then objects. The shared edit-mode flag is raised before entities are
 * built, and physics starts 1.5 seconds after entry.
 */
#include "editor/edit_map_layer.h"

#include <algorithm>

#include "data/table_text.h"
#include "editor/editor_numbers.h"
#include "editor/editor_store.h"
#include "editor/editor_widgets.h"
#include "engine/action/perform_with_delay.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite.h"
#include "fight/entities/enemy_roles.h"
#include "fight/entities/machines.h"
#include "fight/entities/map_units.h"
#include "fight/entities/pitfalls.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/tools.h"
#include "fight/logic/fight_logic.h"
#include "fight/rules/physics_manager.h"
#include "shell/my_app.h"
#include "stage/fight_data.h"
#include "stage/tuning.h"
#include "ui/common_list_layer.h"
#include "ui/dialog_child_layer.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr eng::Vec2 kGroundStart{0, GuanKaBaseSet::m_StartDisY};
constexpr double kStep = 0.096;  // physics per frame, as the editor has always stepped
// The machine types with editing of their own: a rope gets a second drag handle at its end post, a
// spring is dragged by its MoveNode, and springs and guides get number inputs. Other machines only
// get the plain drag.
constexpr int kRope = 1, kSpring = 2, kGuide = 99;
constexpr double kPreviewScale = 0.4;

FightData* fightData() { return FightData::current(); }

// Returns a reference, so the fallback for a missing FightData is a static empty table that
// outlives the call. Lookups in it find nothing, and callers need no null check.
const CoinPatterns& patterns() {
  static const CoinPatterns none;
  FightData* data = fightData();
  return data ? data->CoinTypeDefine() : none;
}

void setEditMode(bool on) {
  if (FightData* data = fightData()) data->Fight_IsEditMode = on;
}

}  // namespace

EditMapLayer::EditMapLayer(const ScreenArg&) {
  // Raised before anything else here, since entities built later in the editor depend on the flag
  // being on. Without a current FightData the call does nothing.
  setEditMode(true);
  if (ModuleTableFile* file = table()) {
    // The file is read only when its content is still empty, so opening the editor again reuses
    // what was loaded. A table marked damaged is not read again. AllMapInfos is the layer's own
    // copy, renewed after each successful save.
    if (file->content().empty() && !file->isDamaged()) file->load();
    AllMapInfos = file->content();
  }
  eng::App& engine = app().engine();
  logic_ = std::make_unique<FightLogic>(engine.random(), engine.platform());
  // The rules model is there from the start, so that machines and targets can be added at once;
  // it is started, with the hero, when the physics starts.
  logic_->_delegate = this;
  // A plain pointer to the model that logic_ owns; it must not be deleted through this name.
  fightLogic = logic_.get();

  // The map is 38400 wide, thirty times the 1280 of the scroll strip. Ground, objects and physics
  // outlines are its children, so moving this one node scrolls them together, while the controls
  // and the hero are children of the layer and stay put.
  auto mapLayer = eng::Node::create<eng::ColorLayer>(eng::Color4B{250, 250, 250, 30}, eng::Size{38400, 720});
  addChild(mapLayer, 0);
  map = mapLayer;
  addChild(guideGrid(), 1);
  buildControls();
  // Drawn at z-order 50, above the ground pieces at 9 and the objects at 9 or 10, so that the
  // outlines are not hidden by the pictures they belong to.
  auto shapes = eng::Node::create<eng::DrawNode>();
  mapLayer->addChild(shapes, 50);
  shapes_ = shapes;
}

EditMapLayer::~EditMapLayer() { setEditMode(false); }

ModuleTableFile* EditMapLayer::table() const {
  FightData* data = fightData();
  return data ? &data->editorTable() : nullptr;
}

// The factory keeps a pointer to the builder, not a copy. Callers therefore declare the builder
// before the factory and keep it in scope for as long as the factory is used.
EntityFactory EditMapLayer::plainFactory(GroundBuilder& ground) {
  return EntityFactory(FactoryContext{.ground = &ground, .random = &app().engine().random()});
}

void EditMapLayer::toastText(const std::string& text) { app().addTextDialog(text); }

void EditMapLayer::buildControls() {
  auto title = eng::Node::create<eng::Label>("地图编辑界面", eng::LabelStyle{.size = 48});
  title->setPosition(590, 760);
  addChild(title, 3);

  // Top row, spread over the frame left of the right strip, with room between the captions for
  // their pressed size.
  constexpr double kTopY = 640, kLeft = 8, kRight = 1212;
  std::vector<std::pair<std::shared_ptr<eng::Node>, double>> row;
  // Each button is made at x 0 and noted with its caption's width; the real x can only be worked
  // out once the widths of the whole row are known.
  auto top = [&](const char* caption, std::function<void()> fn) {
    auto button = textButton(*this, caption, {0, kTopY}, std::move(fn), 3);
    row.emplace_back(button, button->titleLabel().contentSize().width);
  };
  top("可视化选择金币类型", [this] { showDialog(1); });
  top("添加金币", [this] { addObject(ElementKind::Coins, CoinType); });
  coinInput_ = numberInput(*this, {0, kTopY}, numberText(CoinType), "", [this](const std::string& t) {
    if (auto v = readWhole(t)) CoinType = static_cast<int>(*v);
  });
  // The input has no caption to measure, so it takes a fixed 40 of the row.
  row.emplace_back(coinInput_.lock(), 40);
  top("保存", [this] { showDialog(101); });
  top("读取", [this] { showDialog(102); });
  top("刷新", [this] { flush(); });
  top("删除", [this] { deleteSelected(); });
  top("物理框", [this] { togglePhysicsShapes(); });
  top("缩放", [this] { zoomOut(); });
  top("预览", [this] { preViewMap(); });
  top("返回", [this] { leaveEditor(); });
  double used = 0;
  for (const auto& [node, width] : row) used += width;
  // The free width is shared among the gaps, up to 24 each. The row has 11 nodes and 1204 to fill:
  // captions using 1004 leave gaps of 20, and captions using 900 would give 30.4, which is cut to
  // 24, so the row ends before the right edge.
  const double gap = std::min(24.0, (kRight - kLeft - used) / static_cast<double>(row.size() - 1));
  double x = kLeft;
  for (const auto& [node, width] : row) {
    // The nodes are placed by their middle, hence half the width; x itself runs along the left
    // edges.
    node->setPositionX(x + width / 2);
    x += width + gap;
  }

  // Left column.
  struct Add {
    const char* caption;
    ElementKind kind;
    // Points at the layer's member rather than holding its value, so that a button press uses the
    // number typed last and not the one present when the controls were built.
    int* type;
    const char* help;
  };
  const Add adds[] = {
      {"添加道具", ElementKind::PickUp, &ToolsType, "道具类型定义：1-随机道具 2-宝箱 3-钥匙 11-磁铁 12-冲刺 13-护盾"},
      {"添加陷阱", ElementKind::Trap, &PitfallsType,
       "陷阱类型定义：1-尖刺坑 2-老鼠夹 3-落石 4-刀板 5-滚木 6-尖刺板 7-火盆 8-拒马 9-钟乳石 10-古鼎"},
      {"添加怪物", ElementKind::Enemy, &EnemysType,
       "怪物类型定义：1-尸蹩 2-蹩王 3-猪脸蝙蝠 4-螭蛊 5-口中猴 6-烙铁头 7-哲罗蛙 8-蚰蜒 9-大粽子 10-肉粽子 11-海猴子 "
       "12-粽子"},
      {"添加飞行道具", ElementKind::FlyTool, &FlyToolsType, ""},
      {"添加机关", ElementKind::Machine, &MachinesType, "机关类型定义：1-吊绳 2-弹簧 99-新手教学"},
      {"添加目标物", ElementKind::Goal, &MubiaoType, "目标物品类型定义：1-三魂 2-大金币"},
  };
  double y = 570;
  for (const Add& a : adds) {
    // The kind and the pointer are copied into the callback, because the adds array is gone by the
    // time a button is pressed. The six rows run from y 570 down to 270.
    textButton(
        *this, a.caption, {110, y}, [this, kind = a.kind, type = a.type] { addObject(kind, *type); }, 3);
    numberInput(*this, {230, y}, numberText(*a.type), a.help, [type = a.type](const std::string& t) {
      // Text that is not a whole number leaves the former type in force; the same holds for the
      // other type and number inputs of the screen.
      if (auto v = readWhole(t)) *type = static_cast<int>(*v);
    });
    y -= 60;
  }

  // Bottom row.
  textButton(
      *this, "添加地形", {90, 30}, [this] { addGround(MapsType); }, 3);
  numberInput(*this, {180, 30}, numberText(MapsType), "地图类型定义：1-平地 2-低地 3-高地 4-坑 5-双排高地",
              [this](const std::string& t) {
                if (auto v = readWhole(t)) MapsType = static_cast<int>(*v);
              });
  textButton(
      *this, "删除地形", {300, 30}, [this] { deleteGround(DelMapsInd); }, 3);
  // The field is kept so that touching a ground piece can write its number here; the field of the
  // modify button is kept for the same reason.
  delMapInput_ = numberInput(*this, {390, 30}, numberText(static_cast<double>(DelMapsInd)), "要删除的地形编号",
                             [this](const std::string& t) {
                               if (auto v = readWhole(t)) DelMapsInd = *v;
                             });
  textButton(
      *this, "修改地形", {510, 30}, [this] { showDialog(201); }, 3);
  modMapInput_ = numberInput(*this, {600, 30}, numberText(static_cast<double>(ModMapsInd)), "要修改的地形编号",
                             [this](const std::string& t) {
                               if (auto v = readWhole(t)) ModMapsInd = *v;
                             });

  // Lines set closer than the font's own spacing, so that the seven lines around the label's
  // middle stay clear of the top row.
  auto counts = eng::Node::create<eng::Label>("关卡信息：",
                                              eng::LabelStyle{.size = 32, .color = {255, 20, 20}, .lineSpacing = -10});
  counts->setAnchorPoint({0, 0.5});
  counts->setPosition(250, 480);
  addChild(counts, 4);
  CopyInfos = counts;

  // The scroll strips: the top one moves the map along x, the right one along y.
  auto strip = [this](eng::Vec2 at, eng::Size size, bool alongX) {
    auto layer = eng::Node::create<eng::ColorLayer>(eng::Color4B{60, 60, 80, 160}, size);
    layer->setPosition(at);
    auto picture = ZKcreateSprite(std::string(alongX ? "test/1.png" : "test/2.png"));
    picture->setAnchorPoint({0, 0});
    picture->setContentSize(size);
    layer->addChild(picture);
    // Shared storage, since the callback must remember these two points from one touch event to
    // the next. Each strip has its own pair.
    auto start = std::make_shared<eng::Vec2>();
    auto mapStart = std::make_shared<eng::Vec2>();
    addImageTouch(std::shared_ptr<eng::Node>(layer),
                  {.callBackType = CallBackType::Raw, .raw = [this, start, mapStart, alongX](const ImageTouchEvent& e) {
                     eng::Node* m = map.get();
                     if (!m) return false;
                     if (e.phase == ImageTouchPhase::Began) {
                       *start = e.point;
                       *mapStart = m->position();
                       return true;
                     }
                     const eng::Vec2 d = e.point - *start;
                     // The position is worked out from where the touch began, not from the last
                     // event, so no error adds up, and the other axis keeps its starting value.
                     // With the map at x -300, a drag from 500 to 420 puts it at -380.
                     m->setPosition(alongX ? eng::Vec2{mapStart->x + d.x, mapStart->y}
                                           : eng::Vec2{mapStart->x, mapStart->y + d.y});
                     return true;
                   }});
    addChild(layer, 100);
  };
  strip({0, 670}, {1280, 60}, true);
  strip({1220, 0}, {60, 720}, false);
}

void EditMapLayer::onEnter() {
  Screen::onEnter();
  // The delayed call may come after another start, so startPhysics checks the flag again itself.
  if (!physicsRunning_) eng::performWithDelay(this, 1.5, [this] { startPhysics(); });
  scheduleUpdate([this](double) { onFrame(); });
  // Counts are polled twice a second, so the operations that change the document need not update
  // the label themselves.
  schedule([this](double) { refreshCounts(); }, 0.5);
}

void EditMapLayer::onExit() {
  // Leaving the editor ends its edit mode, so that the next run builds live entities.
  setEditMode(false);
  // The world pointer is cleared together with the purged manager, because onFrame and leaveEditor
  // test it before use.
  PhysicsManager::purgeInstance();
  world = nullptr;
  Screen::onExit();
}

void EditMapLayer::startPhysics() {
  if (physicsRunning_) return;
  world = PhysicsManager::getInstance();
  // Set even if the hero cannot be made below; stepping and the outline view need only the world.
  physicsRunning_ = world != nullptr;
  if (!logic_) return;
  // The rules model starts as for stage 1, with the player's selected hero. The hero has no body
  // here: it stands on the screen itself, out of the map's scroll, for a rope to follow; its pet
  // is not placed.
  logic_->InitData();
  // InitData has to come first, as it prepares the model for the hero. With no hero the method
  // ends here, and playerInfo is not set.
  auto made = logic_->InitPlayerData();
  if (!made.hero) return;
  made.hero->removeBody();
  made.hero->setPosition(640, 380);
  addChild(made.hero, 2);
  // It stands here: no running dust at its feet.
  if (auto* dust = made.hero->runEf.get()) dust->setVisible(false);
  playerInfo = made.hero;
  addMove(*made.hero);
}

void EditMapLayer::onFrame() {
  // One fixed step per frame whatever time the frame took, so the simulation's speed follows the
  // frame rate.
  if (physicsRunning_ && world) world->DoStep(kStep);
  eng::DrawNode* shapes = shapes_.get();
  if (!shapes) return;
  // Cleared before the test of ShowPh, so that switching the outlines off also wipes the ones
  // drawn last.
  shapes->clear();
  if (!ShowPh || !world || !world->world()) return;
  eng::Node* m = map.get();
  for (const auto& s : world->world()->outlines())
    shapes->drawSegment(m->convertToNodeSpace(s.from), m->convertToNodeSpace(s.to), 2, s.color);
}

void EditMapLayer::refreshCounts() {
  if (auto* label = CopyInfos.get()) label->setText(countsText(doc, patterns()));
}

// ---- objects ----

std::shared_ptr<eng::Node> EditMapLayer::addCoinsByDefineType(int pattern, EntityFactory& plain) {
  // An unknown pattern gives an empty group, not null, so callers can place the result without a
  // check. The coins lie relative to the group's origin, and moving the group moves the whole
  // pattern.
  auto group = eng::Node::create();
  group->setCascadeColorEnabled(true);
  const CoinPatterns& all = patterns();
  auto it = all.CoinTypeDefine.find(pattern);
  if (it == all.CoinTypeDefine.end()) return group;
  for (const ElementRecord& coin : layCoins(it->second, {0, 0}, all.CoinTypeDefineOffset)) {
    ElementRecord r = coin;
    if (!r.tp) r.tp = 1;
    if (auto node = plain.createCoins(r)) {
      node->setPosition(coin.offset);
      group->addChild(node);
    }
  }
  return group;
}

// Turns a record into a node without a parent; the caller positions and adds it. Null means that
// nothing can be made: a ground record, which layGround handles, or a machine or target without
// the rules model. A missing type counts as 1.
std::shared_ptr<eng::Node> EditMapLayer::makeEntity(const ElementRecord& r, bool editing, EntityFactory& plain) {
  const int tp = r.tp.value_or(1);
  switch (r.uTp) {
    case ElementKind::Coins:
      return addCoinsByDefineType(tp, plain);
    case ElementKind::PickUp:
      return plain.createGameTools(r);
    case ElementKind::Trap:
      return plain.createPitfall(r);
    case ElementKind::Enemy:
      return plain.createEnemy(tp, r.para, true);
    case ElementKind::FlyTool:
      return eng::Node::create<FlyTools>(ToolParams{.toolType = tp});
    case ElementKind::Machine: {
      auto machine = logic_ ? logic_->createMachines(r) : nullptr;
      // The spring's edit view is refreshed through an action rather than right here, because the
      // spring has neither its position nor its parent yet. The action holds a handle and tests
      // it, so a spring removed in the meantime is left alone. The preview passes editing as false
      // and skips this.
      if (auto* spring = dynamic_cast<SpringMachines*>(machine.get()); spring && editing)
        eng::performWithDelay(spring, 0,
                              [h = eng::Handle<SpringMachines>(std::static_pointer_cast<SpringMachines>(machine))] {
                                if (auto* s = h.get()) s->FlushEditView();
                              });
      return machine;
    }
    case ElementKind::Goal:
      return logic_ ? logic_->createTargets(r) : nullptr;
    case ElementKind::Ground:
      break;
  }
  return nullptr;
}

std::optional<int> EditMapLayer::addObject(ElementKind kind, int tp) {
  eng::Node* m = map.get();
  if (!m) return std::nullopt;
  // Taking away the map's position keeps the new object at the same place in the view however far
  // the map is scrolled. With the map at x -1000, the object's map x is 1000 greater than on an
  // unscrolled map.
  const eng::Vec2 at{GuanKaBaseSet::m_MapUnitWidth / 2 - m->position().x,
                     GuanKaBaseSet::m_MapUnitHeight / 2 - m->position().y};
  auto id = doc.addObject(ElementRecord{.uTp = kind, .tp = tp, .offset = at}, patterns());
  if (id) placeObject(*id, 10);
  return id;
}

void EditMapLayer::placeObject(int id, int z) {
  EditObject* object = doc.find(id);
  eng::Node* m = map.get();
  if (!object || !m) return;
  GroundBuilder scratch;
  EntityFactory plain = plainFactory(scratch);
  auto node = makeEntity(object->record, true, plain);
  if (!node) {
    // A record without an entity would be saved though nobody could see or select it, so it is
    // dropped from the document.
    doc.removeObject(id);
    return;
  }
  node->setPosition(object->record.offset);
  m->addChild(node, z);
  objectNodes[id] = node;
  const ElementKind kind = object->record.uTp;
  const int tp = object->record.tp.value_or(1);
  if (kind == ElementKind::Coins) {
    // Each coin takes the touch, but the drag looks up the node by id and finds the group, so
    // pulling one coin moves them all.
    for (const auto& coin : node->children()) addEditMove(*coin, id, false);
  } else if (kind == ElementKind::Machine && tp == kSpring) {
    auto* spring = dynamic_cast<SpringMachines*>(node.get());
    // Only the MoveNode of a spring takes the drag; it still moves the whole machine, since the
    // handler moves the node stored under the id.
    if (eng::Node* handle = spring ? spring->MoveNode.get() : nullptr) addEditMove(*handle, id, false);
  } else {
    addEditMove(*node, id, false);
  }
  if (kind == ElementKind::Machine && tp == kRope) {
    auto* rope = dynamic_cast<StropMachines*>(node.get());
    if (rope) {
      // The rope works on its own copy of the record. The copy gets 600 for a missing width and 0
      // for a missing height, so both values are there when the end post is dragged.
      rope->paraInfo = object->record;
      rope->paraInfo->LineWidth = object->record.LineWidth.value_or(600);
      rope->paraInfo->LineHeight = object->record.LineHeight.value_or(0);
    }
    // A rope has two handles under one id: the body moves the machine, the post alone changes the
    // rope's length and rise.
    if (eng::Node* post = rope ? rope->EndStrop.get() : nullptr) addEditMove(*post, id, true);
  }
  if (kind == ElementKind::Machine || kind == ElementKind::Enemy) addInputs(*node, id);
}

void EditMapLayer::addEditMove(eng::Node& handle, int id, bool endPost) {
  struct Drag {
    eng::Vec2 touch;
    eng::Vec2 start;
  };
  auto drag = std::make_shared<Drag>();
  std::shared_ptr<eng::Node> self(handle.shared_from_this());
  addImageTouch(self, {.callBackType = CallBackType::Raw, .raw = [this, id, endPost, drag](const ImageTouchEvent& e) {
                         // The node is looked up at every event instead of being captured, because
                         // a rebuild replaces the nodes and a deletion removes them. With no entry
                         // the touch is refused.
                         auto it = objectNodes.find(id);
                         eng::Node* node = it == objectNodes.end() ? nullptr : it->second.get();
                         eng::Node* m = map.get();
                         if (!node || !m) return false;
                         // Touching is also selecting: this is the id that deleteSelected removes.
                         SelectCoin = id;
                         eng::Node* moved = node;
                         auto* rope = dynamic_cast<StropMachines*>(node);
                         if (endPost && rope) moved = rope->EndStrop.get();
                         if (!moved || !moved->parent()) return false;
                         // Measured in the space of the moved node's parent, so the node stays
                         // under the finger at any zoom. At a scale of 0.5, a finger move of 10 on
                         // the screen is 20 in map units.
                         const eng::Vec2 local = moved->parent()->convertToNodeSpace(e.point);
                         if (e.phase == ImageTouchPhase::Began) {
                           drag->touch = local;
                           drag->start = moved->position();
                           return true;
                         }
                         moved->setPosition(drag->start + (local - drag->touch));
                         if (endPost && rope) {
                           // The rope writes its new length and rise into its record.
                           rope->FlushEditView();
                           EditObject* o = doc.find(id);
                           if (o && rope->paraInfo) {
                             o->record.LineWidth = rope->paraInfo->LineWidth;
                             o->record.LineHeight = rope->paraInfo->LineHeight;
                           }
                         } else {
                           // The record follows the node on each move, so a save or a rebuild at
                           // any moment has the current place.
                           doc.setPosition(id, node->position());
                         }
                         return true;
                       }});
}

void EditMapLayer::addMove(eng::Node& hero) {
  struct Drag {
    eng::Vec2 touch;
    eng::Vec2 start;
  };
  auto drag = std::make_shared<Drag>();
  // The callback is attached to the hero itself, so it holds a handle; a shared pointer would make
  // the hero own itself and never be freed.
  eng::Handle<eng::Node> self = hero.handle();
  addImageTouch(std::shared_ptr<eng::Node>(hero.shared_from_this()),
                {.callBackType = CallBackType::Raw, .raw = [self, drag](const ImageTouchEvent& e) {
                   eng::Node* h = self.get();
                   if (!h || !h->parent()) return false;
                   const eng::Vec2 local = h->parent()->convertToNodeSpace(e.point);
                   if (e.phase == ImageTouchPhase::Began) {
                     drag->touch = local;
                     drag->start = h->position();
                     return true;
                   }
                   h->setPosition(drag->start + (local - drag->touch));
                   return true;
                 }});
}

void EditMapLayer::addInputs(eng::Node& entity, int id) {
  EditObject* object = doc.find(id);
  if (!object) return;
  const ElementRecord& r = object->record;
  // Wraps a small writer for one record field into an input callback. The object is looked up by
  // id when the text arrives, so an input that outlives its object does nothing, and unreadable
  // text leaves the record as it was.
  auto setField = [this, id](auto apply) {
    return [this, id, apply](const std::string& t) {
      auto v = readNumber(t);
      EditObject* o = doc.find(id);
      if (!v || !o) return;
      apply(o->record, *v);
      auto it = objectNodes.find(id);
      // A spring keeps its own impulse and rotation, so they are copied from the record with the
      // same defaults the inputs show, and its view is redrawn. For other entities the record
      // alone is changed.
      if (auto* spring = dynamic_cast<SpringMachines*>(it == objectNodes.end() ? nullptr : it->second.get())) {
        spring->SpringImpulse = o->record.SpringImpulse.value_or(eng::Vec2{0, 100});
        spring->RotateInfo = o->record.RotateInfo.value_or(0);
        spring->FlushEditView();
      }
    };
  };
  const int tp = r.tp.value_or(1);
  if (r.uTp == ElementKind::Enemy) {
    // Inputs give a double, and the cast to a whole number cuts the fraction: 7.9 is stored as 7.
    numberInput(entity, {0, 0}, numberText(static_cast<double>(r.para.value_or(0))), "掉落ID",
                setField([](ElementRecord& rec, double v) { rec.para = static_cast<int64_t>(v); }), 20);
  } else if (tp == kSpring) {
    const eng::Vec2 impulse = r.SpringImpulse.value_or(eng::Vec2{0, 100});
    numberInput(entity, {-60, 100}, numberText(impulse.x), "X力度", setField([](ElementRecord& rec, double v) {
                  // Only one component is typed, so the other is carried over. On a spring with no
                  // impulse set, entering 50 for X stores (50, 100), the 100 coming from the
                  // default.
                  rec.SpringImpulse = eng::Vec2{v, rec.SpringImpulse.value_or(eng::Vec2{0, 100}).y};
                }),
                20);
    numberInput(entity, {60, 100}, numberText(impulse.y), "Y力度", setField([](ElementRecord& rec, double v) {
                  rec.SpringImpulse = eng::Vec2{rec.SpringImpulse.value_or(eng::Vec2{0, 100}).x, v};
                }),
                20);
    numberInput(entity, {0, -60}, numberText(r.RotateInfo.value_or(0)), "",
                setField([](ElementRecord& rec, double v) { rec.RotateInfo = v; }), 20);
  } else if (tp == kGuide) {
    numberInput(entity, {-30, 120}, numberText(static_cast<double>(r.GuidInd.value_or(1))),
                "引导机关定义：101-引导开启  100-引导结束 1-一跳 2-二跳 3-攻击 4-跳攻击 5-剧情",
                setField([](ElementRecord& rec, double v) { rec.GuidInd = static_cast<int64_t>(v); }), 20);
    numberInput(entity, {30, 120}, numberText(static_cast<double>(r.para.value_or(1))), "",
                setField([](ElementRecord& rec, double v) { rec.para = static_cast<int64_t>(v); }), 20);
  }
}

// Node, map entry and record go together. With nothing selected, only the sweep of flushObj is
// done.
void EditMapLayer::deleteSelected() {
  if (SelectCoin) {
    auto it = objectNodes.find(*SelectCoin);
    if (it != objectNodes.end()) {
      if (auto* node = it->second.get()) node->removeFromParent();
      objectNodes.erase(it);
    }
    doc.removeObject(*SelectCoin);
  }
  SelectCoin.reset();
  flushObj();
}

void EditMapLayer::flushObj() {
  // Drops the records of objects whose node no longer exists. The iterator moves on through the
  // result of erase, as the erased one is no longer valid.
  for (auto it = objectNodes.begin(); it != objectNodes.end();) {
    if (it->second.get()) {
      ++it;
      continue;
    }
    doc.removeObject(it->first);
    it = objectNodes.erase(it);
  }
}

// ---- ground ----

std::vector<double> EditMapLayer::layGround(eng::Node& parent, const std::vector<GroundRecord>& records, bool editing) {
  GroundBuilder builder;
  EntityFactory plain = plainFactory(builder);
  eng::Vec2 cursor = kGroundStart;
  std::vector<double> xs;
  for (size_t i = 0; i < records.size(); ++i) {
    auto piece = plain.createUnitMapByType(records[i]);
    if (!piece) {
      // A record that makes no piece still gets an x, the current cursor, so that the returned
      // list has one entry per record and its indexes match theirs.
      xs.push_back(cursor.x);
      continue;
    }
    const eng::Vec2 offset = piece->posOffset;
    // The offset shifts the piece and also what follows it. With the cursor at 0, an offset of 20
    // and a width of 300, the piece stands at 20 and the next one starts from 320, so the pieces
    // still join.
    piece->setPosition(cursor + offset);
    xs.push_back(piece->position().x);
    if (editing) {
      auto number = eng::Node::create<eng::Label>(std::to_string(i + 1), eng::LabelStyle{.size = 48});
      number->setPosition(120, 250);
      piece->addChild(number, 20);
      if (auto picture = piece->viewPic.lock()) {
        // Ground numbers count from 1, as shown on the piece. A touch sets both the delete and the
        // modify number, and their fields too, so that text and value agree.
        const int64_t n = static_cast<int64_t>(i + 1);
        addImageTouch(std::shared_ptr<eng::Node>(picture), {.listener = [this, n](int) {
                        DelMapsInd = ModMapsInd = n;
                        if (auto* f = delMapInput_.get()) f->setText(std::to_string(n));
                        if (auto* f = modMapInput_.get()) f->setText(std::to_string(n));
                      }});
      }
      // Only pieces of the edited map are listed, so a later flushMap does not remove those laid
      // for the preview.
      mapUnits.push_back(piece);
    }
    parent.addChild(piece, 9);
    cursor.x += piece->contentSize().width + offset.x;
  }
  return xs;
}

void EditMapLayer::flushMap() {
  for (auto& piece : mapUnits)
    if (auto* p = piece.get()) p->removeFromParent();
  mapUnits.clear();
  // The document takes the x positions from this laying, so a change to its ground list should be
  // followed by a call of this method.
  if (eng::Node* m = map.get()) doc.groundX = layGround(*m, doc.ground, true);
}

void EditMapLayer::rebuildObjects() {
  for (auto& [id, node] : objectNodes)
    if (auto* n = node.get()) n->removeFromParent();
  objectNodes.clear();
  // The selected id may stand for another object, or none, after a load.
  SelectCoin.reset();
  std::vector<int> ids;
  // The ids are collected first because placeObject can remove a record that makes no entity,
  // which would upset a loop running over the document's own list.
  for (const EditObject& o : doc.objects) ids.push_back(o.id);
  for (int id : ids) placeObject(id, 9);
}

void EditMapLayer::addGround(int tp) {
  doc.addGround(tp);
  flushMap();
}

void EditMapLayer::deleteGround(int64_t n) {
  doc.deleteGround(n);
  flushMap();
}

void EditMapLayer::modifyGround(int64_t n, const GroundEdit& edit) {
  // The ground is laid again only when the document accepted the change; a refused number leaves
  // the view alone.
  if (doc.modifyGround(n, edit)) flushMap();
}

// ---- view ----

void EditMapLayer::zoomOut() {
  // Counting in whole tenths avoids the rounding error of repeated subtraction: 10 becomes 9,
  // shown as 0.9, and the count stops at 1.
  ScaleTenths = std::max(1, ScaleTenths - 1);
  setScale(ScaleTenths / 10.0);
}

void EditMapLayer::togglePhysicsShapes() {
  if (!physicsRunning_) return;
  ShowPh = !ShowPh;
}

void EditMapLayer::MoveKeyBod(int direction) {
  eng::Node* content = preViewNode.get();
  if (!content) return;
  // 40 in the content's own units, 16 on the screen.
  constexpr double kStepY = 40 * kPreviewScale;
  if (direction == 3) content->setPositionY(content->position().y + kStepY);
  if (direction == 4) content->setPositionY(content->position().y - kStepY);
}

void EditMapLayer::leaveEditor() {
  if (world)
    if (auto* w = world->world()) w->removeAllBodies();
  removeAllChildren();
  app().gotoLayer("MainLayer");
}

// ---- the module file ----

bool EditMapLayer::saveFile(int64_t id) {
  auto module = doc.buildModule();
  ModuleTableFile* file = table();
  // A document that yields no module, or a missing table, ends here with false and without a
  // toast.
  if (!module || !file) return false;
  const SaveOutcome outcome = game::saveModule(*file, id, *module);
  if (outcome != SaveOutcome::Saved) {
    toastText(failureText(outcome, file->path()));
    return false;
  }
  // Loading and previewing read this copy, so it must be renewed for the module just saved to be
  // found.
  AllMapInfos = file->content();
  toastText("保存成功");
  return true;
}

void EditMapLayer::loadFile(int64_t id) {
  auto it = AllMapInfos.find(id);
  if (it == AllMapInfos.end()) {
    toastText("地图模块编号：" + std::to_string(id) + "不存在");
    return;
  }
  const EditorModule module = it->second;
  // The document has to be filled before the two rebuilds, because both read nothing else.
  doc.load(module, patterns());
  flushMap();
  rebuildObjects();
}

void EditMapLayer::flush() {
  auto module = doc.buildModule();
  if (!module) return;  // a map without ground stays as it is
  // Passes the document through its module form and back, so the map is shown as a save followed
  // by a load would show it, without touching the file.
  doc.load(*module, patterns());
  flushMap();
  rebuildObjects();
}

// ---- the preview ----

void EditMapLayer::preViewMap() {
  // Shows the stored module whose number was last entered in a save or load dialog, not the
  // unsaved state of the map. An unknown number or an open preview makes this do nothing.
  auto it = AllMapInfos.find(DealMapInd);
  if (it == AllMapInfos.end() || preViewNode.get()) return;
  EditorModule shown;
  for (const GroundRecord& g : it->second.ground) {
    // A user-defined record stands for another module and is replaced by that module's ground in
    // the same place: 1, a reference to a module of 2 and 3, then 4 becomes 1, 2, 3, 4. This goes
    // one level deep, and a reference to a missing module is left out.
    if (g.tp != static_cast<int>(FightMapTypeData::UserDefined)) {
      shown.ground.push_back(g);
      continue;
    }
    auto ref = AllMapInfos.find(g.ind.value_or(0));
    if (ref == AllMapInfos.end()) continue;
    shown.ground.insert(shown.ground.end(), ref->second.ground.begin(), ref->second.ground.end());
    shown.elements.insert(shown.elements.end(), ref->second.elements.begin(), ref->second.elements.end());
  }
  shown.elements.insert(shown.elements.end(), it->second.elements.begin(), it->second.elements.end());

  // The module is laid at full size on a content node scaled 0.4, the one cell of a list that
  // scrolls along x; the holder is the cell, as wide as the laid module shows.
  auto content = eng::Node::create();
  content->setScale(kPreviewScale);
  content->setPosition(0, 450 * kPreviewScale);
  layGround(*content, shown.ground, false);
  // The farthest right edge of the ground, in unscaled units; it is measured before the objects
  // are added, so they do not widen the list. A length of 6000 gives a cell 2400 wide, and an
  // empty module still gets a width of 1.
  double length = 0;
  for (const auto& piece : content->children())
    length = std::max(length, piece->position().x + piece->contentSize().width);
  addPreviewObjects(*content, shown.elements);
  auto holder = eng::Node::create();
  holder->setContentSize({std::max(1.0, kPreviewScale * length), 3600});
  holder->addChild(content);
  auto list = CommonListLayer::createWithNodes({holder}, CommonListLayer_listType::CommonList_Move_TYPE_H, {0, 0},
                                               {1280, 3600}, {1, 1}, false);
  auto cover = eng::Node::create<eng::ColorLayer>(eng::Color4B{0, 0, 0, 255}, eng::Size{1280, 720});
  cover->addChild(list);
  textButton(
      *cover, "返回", {1200, 680}, [this] { closePreview(); }, 5);
  cover->setName("preview");
  addChild(cover, 200);
  preViewNode = content;
  // Lowered only after the preview's entities are built, so they were made with edit mode on.
  // closePreview raises it again, which must happen before more objects are added.
  setEditMode(false);
}

void EditMapLayer::addPreviewObjects(eng::Node& content, const std::vector<ElementRecord>& elements) {
  GroundBuilder scratch;
  EntityFactory plain = plainFactory(scratch);
  for (const ElementRecord& r : elements) {
    // Asked up front because there is no document entry to remove here when a type makes nothing.
    if (!makesObject(r.uTp, r.tp.value_or(1), patterns())) continue;
    auto node = makeEntity(r, false, plain);
    if (!node) continue;
    node->setPosition(r.offset);
    content.addChild(node, 10);
    // A monster shows its drop-ID input here too, always with 0; it changes nothing.
    if (r.uTp == ElementKind::Enemy)
      numberInput(
          *node, {0, 0}, "0", "掉落ID", [](const std::string&) {}, 20);
  }
}

void EditMapLayer::closePreview() {
  // The content node lies under the cover and goes with it; resetting preViewNode then lets the
  // next preview open.
  if (eng::Node* cover = getChildByName("preview")) cover->removeFromParent();
  preViewNode.reset();
  setEditMode(true);
}

// ---- dialogs ----

void EditMapLayer::showDialog(int number) {
  if (number == 101 || number == 102) {
    const bool saving = number == 101;
    const std::string text = saving ? "输入保存的关卡编号" : "输入读取的关卡编号";
    // The field can only be made once the dialog's panel exists, yet the dialog's callback needs
    // it. Both share this handle, which is empty now and filled below.
    auto field = std::make_shared<eng::Handle<eng::TextField>>();
    auto dialog = numberDialog(text, [this, field, saving] {
      eng::TextField* f = field->get();
      if (!f) return true;
      // Text still being composed by an input method is not part of the field's text until it is
      // committed, so this comes before reading.
      f->commitComposition();
      auto id = readId(f->text());
      if (!id) return false;  // not a module number: the dialog stays
      // Kept for the next dialog's starting text and as the module that the preview opens.
      DealMapInd = *id;
      if (saving)
        saveFile(*id);
      else
        loadFile(*id);
      return true;
    });
    if (auto* panel = dialog->ViewBg.get())
      *field = numberInput(
          *panel, {0, 0}, std::to_string(DealMapInd), text, [](const std::string&) {}, 10);
    return;
  }
  if (number == 201) {
    const auto preset = doc.groundPreset(ModMapsInd);
    // The inputs below write into this draft alone; the document changes only when the dialog is
    // confirmed. Without a piece of that number the draft starts from default values.
    EditMapEdit = preset.value_or(GroundEdit{});
    // Copied so that the confirmation changes the piece the dialog was opened for, even if
    // ModMapsInd has been changed since.
    const int64_t n = ModMapsInd;
    auto dialog = numberDialog("编辑物理模型", [this, n] {
      modifyGround(n, EditMapEdit);
      return true;
    });
    eng::Node* panel = dialog->ViewBg.get();
    if (!panel) return;
    if (auto* b = dialog->LeftBtn.get()) b->setPositionY(-300);
    if (auto* b = dialog->RightBtn.get()) b->setPositionY(-300);
    GroundBuilder scratch;
    // The number counts from 1 and the list from 0, hence the minus 1. The list is indexed only
    // when a preset was found for the number.
    GroundRecord copy = preset ? doc.ground[static_cast<size_t>(n - 1)] : GroundRecord{};
    auto piece = plainFactory(scratch).createUnitMapByType(copy);
    if (!piece) return;
    piece->setPosition(200, 0);
    panel->addChild(piece, 5);
    // The inputs stand left of the copy on the panel's open field, clear of its text and buttons.
    numberInput(
        *piece, {-240, 60}, numberText(EditMapEdit.x), "X坐标偏移",
        [this](const std::string& t) {
          if (auto v = readNumber(t)) EditMapEdit.x = *v;
        },
        20);
    numberInput(
        *piece, {-160, 60}, numberText(EditMapEdit.y), "Y坐标偏移",
        [this](const std::string& t) {
          if (auto v = readNumber(t)) EditMapEdit.y = *v;
        },
        20);
    auto label = eng::Node::create<eng::Label>("附加参数:", eng::LabelStyle{.size = 32, .color = {0, 0, 0}});
    label->setAnchorPoint({1, 0.5});
    label->setPosition(-190, -60);
    piece->addChild(label, 20);
    numberInput(
        *piece, {-160, -60}, numberText(EditMapEdit.mapPara), "附加参数，例如双层模块高度",
        [this](const std::string& t) {
          if (auto v = readNumber(t)) EditMapEdit.mapPara = *v;
        },
        20);
    return;
  }
  if (number == 1) {
    auto dialog = numberDialog("", [] { return true; });
    eng::Node* panel = dialog->ViewBg.get();
    if (!panel) return;
    if (auto* b = dialog->LeftBtn.get()) b->setPositionY(-300);
    if (auto* b = dialog->RightBtn.get()) b->setPositionY(-300);
    GroundBuilder scratch;
    EntityFactory plain = plainFactory(scratch);
    CommonListLayer::Items cells;
    for (const auto& [pattern, coins] : patterns().CoinTypeDefine) {
      auto drawing = addCoinsByDefineType(static_cast<int>(pattern), plain);
      auto cell = eng::Node::create<eng::ColorLayer>(eng::Color4B{100, 100, 100, 100},
                                                     eng::Size{pickerCellWidth(*drawing, 400), 600});
      cell->addChild(drawing);
      auto label = eng::Node::create<eng::Label>("金币编号：" + std::to_string(pattern), eng::LabelStyle{.size = 32});
      label->setAnchorPoint({0, 0.5});  // from the cell's left edge, not cut by the list's window
      label->setPosition(30, 480);
      cell->addChild(label);
      const int number = static_cast<int>(pattern);
      // Touching a cell makes the choice at once, and the confirm callback above has nothing left
      // to do. The value and the top row's field are set together so that they agree.
      addImageTouch(std::shared_ptr<eng::Node>(cell), {.listener = [this, number](int) {
                      CoinType = number;
                      if (auto* f = coinInput_.get()) f->setText(std::to_string(number));
                    }});
      cells.push_back(cell);
    }
    auto list = CommonListLayer::createWithNodes(cells, CommonListLayer_listType::CommonList_Move_TYPE_H, {-450, -350},
                                                 {1280, 720}, {3, 1}, false);
    for (auto& cell : cells) addListLayerBtn(cell.get(), cell.get());
    panel->addChild(list, 6);
  }
}

}  // namespace game
