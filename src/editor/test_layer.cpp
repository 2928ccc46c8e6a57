/*
 * Lets coins be placed, dragged, box-selected and deleted on a wide map, and keeps the picture in
 * step with the data. The document `doc` is the truth; `coinNodes` maps a coin's id to its drawn
 * entity. Touches and keys change `doc` first, and syncView then carries positions and tint over
 * to the nodes. Adding and loading make nodes through makeCoinNode, which also attaches the drag.
 * The number dialog leads to saveFile or loadFile, which work on the current FightData.
 */
#include "editor/test_layer.h"

#include <cmath>

#include "editor/editor_numbers.h"
#include "editor/editor_store.h"
#include "editor/editor_widgets.h"
#include "engine/text/label.h"
#include "fight/entities/tools.h"
#include "shell/my_app.h"
#include "stage/fight_data.h"
#include "ui/common_list_layer.h"
#include "ui/dialog_child_layer.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// A coin's box on the map, its children included; a coin without a node counts 40 x 40 around it.
eng::Rect coinBoxOf(const eng::Node& map, const eng::Node* coin, eng::Vec2 at) {
  if (!coin) return {{at.x - 20, at.y - 20}, {40, 40}};
  const eng::Rect r = coin->worldBoundsWithChildren();
  // Two opposite corners are converted and then sorted, so the size stays positive even if the
  // conversion swaps them.
  const eng::Vec2 a = map.convertToNodeSpace(r.origin), b = map.convertToNodeSpace({r.maxX(), r.maxY()});
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}};
}

EntityFactory coinFactory() { return EntityFactory(FactoryContext{.random = &app().engine().random()}); }

}  // namespace

TestLayer::TestLayer(const ScreenArg&) {
  auto mapLayer = eng::Node::create<eng::ColorLayer>(eng::Color4B{250, 250, 250, 30}, eng::Size{38400, 720});
  addChild(mapLayer, 0);
  map = mapLayer;
  // Needs `map` to be set already, since the touch is attached to that node.
  addBoxSelection();
  auto title = eng::Node::create<eng::Label>("金币编辑界面", eng::LabelStyle{.size = 48});
  title->setAnchorPoint({0.5, 0.5});
  title->setPosition(490, 670);
  addChild(title, 2);
  addChild(guideGrid(), 1);
  numberInput(*this, {190, 620}, "1", "", [this](const std::string& t) {
    // A text that is no whole number leaves the earlier type in force.
    if (auto v = readWhole(t)) CoinType = static_cast<int>(*v);
  });
  textButton(
      *this, "添加金币", {100, 620},
      [this] {
        addCoin(CoinType, {50, 50});
      },
      3);
  // Kind 101 saves; showDialog treats any other kind, such as 102 below, as loading.
  textButton(
      *this, "保存", {300, 620}, [this] { showDialog(101); }, 3);
  textButton(
      *this, "读取", {400, 620}, [this] { showDialog(102); }, 3);
  textButton(
      *this, "删除", {600, 620}, [this] { deleteSelected(); }, 3);
  textButton(
      *this, "清空", {800, 620}, [this] { clearMap(); }, 3);
  textButton(
      *this, "返回", {1000, 620}, [] { app().gotoLayer("MainLayer"); }, 3);
}

void TestLayer::addBoxSelection() {
  // Shared, because the callback has to remember the start of the press between its calls and
  // cannot change a value captured by copy.
  auto start = std::make_shared<eng::Vec2>();
  addImageTouch(std::shared_ptr<eng::Node>(map.lock()),
                {.callBackType = CallBackType::Raw, .raw = [this, start](const ImageTouchEvent& e) {
                   eng::Node* m = map.get();
                   if (!m) return false;
                   const eng::Vec2 p = m->convertToNodeSpace(e.point);
                   if (e.phase == ImageTouchPhase::Began) {
                     // A box left over from an earlier press goes first, so there is one at most.
                     if (auto* old = box_.get()) old->removeFromParent();
                     *start = p;
                     auto box = eng::Node::create<eng::ColorLayer>(eng::Color4B{128, 128, 0, 100}, eng::Size{1, 1});
                     box->setPosition(p);
                     m->addChild(box, 100);
                     box_ = box;
                     return true;
                   }
                   if (e.phase == ImageTouchPhase::Moved) {
                     const eng::Vec2 d = p - *start;
                     if (auto* box = box_.get()) {
                       // The box stays at the starting point and is mirrored towards the pointer:
                       // dragging from x 300 to x 200 gives width 100 and scale -1.
                       box->setContentSize({std::fabs(d.x), std::fabs(d.y)});
                       box->setScaleX(d.x < 0 ? -1 : 1);
                       box->setScaleY(d.y < 0 ? -1 : 1);
                     }
                     // The selection is made anew on each move, from a rectangle put in order:
                     // start (300, 200) and pointer (200, 260) give origin (200, 200) and size 100
                     // x 60.
                     doc.select({{std::min(p.x, start->x), std::min(p.y, start->y)}, {std::fabs(d.x), std::fabs(d.y)}},
                                [this, m](const EditCoin& c) { return coinBox(*m, c); });
                     syncView();
                     return true;
                   }
                   // The end of the touch removes only the box. The selection made by the moves
                   // stays, and a press without a move does not change it.
                   if (auto* box = box_.get()) box->removeFromParent();
                   return true;
                 }});
}

int TestLayer::addCoin(int coinType, eng::Vec2 at) {
  const int id = doc.addCoin(coinType, at);
  // The id is returned even when no node could be made for the coin.
  makeCoinNode(id);
  return id;
}

void TestLayer::makeCoinNode(int id) {
  EditCoin* coin = doc.find(id);
  eng::Node* m = map.get();
  if (!coin || !m) return;
  auto node = coinFactory().createCoins(ElementRecord{.uTp = ElementKind::Coins, .tp = coin->coinType});
  // Such a coin stays in `doc` without a picture; coinBox still gives it a box, so it can be
  // selected.
  if (!node) return;
  node->setPosition(coin->position);
  m->addChild(node, 10);
  coinNodes[id] = node;
  struct Drag {
    eng::Vec2 touch, start;
  };
  auto drag = std::make_shared<Drag>();
  addImageTouch(std::shared_ptr<eng::Node>(node),
                {.callBackType = CallBackType::Raw, .raw = [this, id, drag](const ImageTouchEvent& e) {
                   eng::Node* m = map.get();
                   // Looked up by id on every event, since the coin may have been deleted or the
                   // map cleared since the node was made.
                   EditCoin* c = doc.find(id);
                   if (!m || !c) return false;
                   const eng::Vec2 p = m->convertToNodeSpace(e.point);
                   if (e.phase == ImageTouchPhase::Began) {
                     doc.beginDrag(id);
                     drag->touch = p;
                     drag->start = c->position;
                     return true;
                   }
                   // The whole distance since the press is passed along with the starting
                   // position, not the step since the last event: a press at (100, 100) and a
                   // pointer at (130, 90) give (30, -10). The release comes through here too.
                   doc.drag(id, p - drag->touch, drag->start);
                   syncView();
                   return true;
                 }});
}

eng::Rect TestLayer::coinBox(const eng::Node& map, const EditCoin& coin) {
  auto it = coinNodes.find(coin.id);
  // An id without an entry and a handle whose node is gone both end in the 40 x 40 box.
  return coinBoxOf(map, it == coinNodes.end() ? nullptr : it->second.get(), coin.position);
}

// Drops entries whose coin has left `doc` or whose node is gone, and updates the rest. It makes no
// nodes, so a coin new to `doc` needs makeCoinNode as well.
void TestLayer::syncView() {
  for (auto it = coinNodes.begin(); it != coinNodes.end();) {
    EditCoin* c = doc.find(it->first);
    eng::Node* node = it->second.get();
    if (!c || !node) {
      if (node) node->removeFromParent();
      // erase returns the next entry, so the loop must not step on again here.
      it = coinNodes.erase(it);
      continue;
    }
    node->setPosition(c->position);
    // White leaves the sprite's own colours unchanged.
    node->setColor(doc.isSelected(c->id) ? eng::Color3B{150, 0, 0} : eng::Color3B{255, 255, 255});
    ++it;
  }
}

void TestLayer::MoveKeyBod(int direction) {
  doc.MoveKeyBod(direction);
  syncView();
}

void TestLayer::deleteSelected() {
  doc.deleteSelected();
  syncView();
}

void TestLayer::clearMap() {
  // Empties the picture, the id table and the document together; ids left in the table would point
  // at coins that no longer exist. A selection box on the map goes too.
  if (eng::Node* m = map.get()) m->removeAllChildren();
  coinNodes.clear();
  doc.clear();
}

bool TestLayer::saveFile(int64_t number) {
  FightData* data = FightData::current();
  if (!data) return false;
  const SaveOutcome outcome = savePattern(data->coinPatternFile(), number, doc.save());
  if (outcome == SaveOutcome::Saved) return true;
  app().addTextDialog(failureText(outcome, data->coinPatternFile().path()));
  return false;
}

void TestLayer::loadFile(int64_t number) {
  FightData* data = FightData::current();
  if (!data) return;
  const CoinPatterns& all = data->CoinTypeDefine();
  auto it = all.CoinTypeDefine.find(number);
  // An unknown number falls back to pattern 1. If that is missing as well, the map is left empty,
  // since it has been cleared by then.
  if (it == all.CoinTypeDefine.end()) it = all.CoinTypeDefine.find(1);
  clearMap();
  if (it == all.CoinTypeDefine.end()) return;
  doc.load(it->second, all.CoinTypeDefineOffset);
  for (const EditCoin& c : doc.Coins) makeCoinNode(c.id);
}

void TestLayer::showDialog(int kind) {
  const bool saving = kind == 101;
  const std::string text = saving ? "输入保存的金币编号" : "输入读取的金币编号";
  // Starts empty and is filled further down: the dialog wants its confirm function before the
  // input which that function reads can be put on its panel.
  auto field = std::make_shared<eng::Handle<eng::TextField>>();
  auto dialog = numberDialog(text, [this, field, saving] {
    eng::TextField* f = field->get();
    if (!f) return true;
    // Text still in the input method is taken into the field first, or it would be missing from
    // the number.
    f->commitComposition();
    // A text that is no pattern number closes the dialog and changes nothing.
    auto number = readId(f->text());
    if (!number) return true;
    ModCoinInd = *number;
    // The dialog closes whatever the save returns, as saveFile shows the failure itself.
    if (saving)
      saveFile(*number);
    else
      loadFile(*number);
    return true;
  });
  eng::Node* panel = dialog->ViewBg.get();
  if (!panel) return;
  *field = numberInput(
      *panel, {180, 0}, std::to_string(ModCoinInd), text, [](const std::string&) {}, 10);
  // Only loading offers the strip of previews below.
  if (saving) return;
  FightData* data = FightData::current();
  if (!data) return;
  CommonListLayer::Items cells;
  std::vector<std::shared_ptr<eng::Node>> areas;
  EntityFactory factory = coinFactory();
  for (const auto& [number, pattern] : data->CoinTypeDefine().CoinTypeDefine) {
    auto preview = eng::Node::create();
    for (const ElementRecord& r : layCoins(pattern, {0, 0}, data->CoinTypeDefine().CoinTypeDefineOffset)) {
      ElementRecord coin = r;
      // A record without a type is drawn as type 1.
      if (!coin.tp) coin.tp = 1;
      if (auto node = factory.createCoins(coin)) {
        node->setPosition(r.offset);
        preview->addChild(node);
      }
    }
    // A pattern that fits the frame gives a cell 1280 - 300 = 980 wide and, below, a tap area of
    // 880.
    auto cell = eng::Node::create<eng::ColorLayer>(eng::Color4B{100, 100, 100, 100},
                                                   eng::Size{pickerCellWidth(*preview, 300), 600});
    cell->addChild(preview);
    auto label = eng::Node::create<eng::Label>("金币编号：" + std::to_string(number), eng::LabelStyle{.size = 32});
    label->setAnchorPoint({0, 0.5});  // from the cell's left edge, not cut by the list's window
    label->setPosition(30, 480);
    cell->addChild(label);
    // The part of the cell that takes the tap is 100 narrower than the cell.
    auto area = eng::Node::create();
    area->setContentSize({pickerCellWidth(*preview, 400), 600});
    cell->addChild(area);
    const int64_t n = number;
    // A tap only fills in the number; loading waits for the confirm button.
    addImageTouch(area, {.listener = [this, field, n](int) {
                    ModCoinInd = n;
                    if (auto* f = field->get()) f->setText(std::to_string(n));
                  }});
    areas.push_back(area);
    cells.push_back(cell);
  }
  auto list = CommonListLayer::createWithNodes(cells, CommonListLayer_listType::CommonList_Move_TYPE_H, {-450, -300},
                                               {1280, 720}, {3, 1}, false);
  // Both lists were filled in the same pass, so equal indexes belong together.
  for (size_t i = 0; i < cells.size(); ++i) addListLayerBtn(cells[i].get(), areas[i].get());
  panel->addChild(list, 1);
}

}  // namespace game
