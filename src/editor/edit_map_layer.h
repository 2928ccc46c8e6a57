#pragma once
// The stage-module editor: a designer lays ground pieces left to right and places coin groups,
// tools, traps, monsters, flying items, machines and targets over them, each a real fight entity
// in its still editor form, and saves the map as a module of the editor's module table. The map's
// content is an EditMapDocument; the entities are its view and are rebuilt from it.

#include <map>
#include <memory>
#include <optional>

#include "editor/edit_map_document.h"
#include "engine/render/color_layer.h"
#include "engine/render/draw_node.h"
#include "engine/scene/handle.h"
#include "engine/text/label.h"
#include "engine/text/text_field.h"
#include "fight/entities/entity_host.h"
#include "fight/logic/entity_factory.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class FightLogic;
class BasicMapUnits;
class ModuleTableFile;

class EditMapLayer : public Screen, public EntityHost {
 public:
  explicit EditMapLayer(const ScreenArg& arg = {});
  ~EditMapLayer() override;

  eng::Node& hostNode() override { return *this; }
  void onEnter() override;
  void onExit() override;
  void MoveKeyBod(int direction) override;

  // ---- the controls' operations ----
  // Adds an object of the kind's type field at the map point shown at (127.5, 55); nothing for a
  // type that makes no object.
  std::optional<int> addObject(ElementKind kind, int tp);
  void addGround(int tp);
  void deleteGround(int64_t n);
  void modifyGround(int64_t n, const GroundEdit& edit);
  // Removes the object touched last, a rope with its end post.
  void deleteSelected();
  // 0.1 smaller each press, down to 0.1.
  void zoomOut();
  void togglePhysicsShapes();
  // True when written; the toast tells the outcome.
  bool saveFile(int64_t id);
  void loadFile(int64_t id);
  void flush();
  void preViewMap();
  void closePreview();
  void showDialog(int number);
  // "返回": the physics bodies go first, then the nodes, then the hub opens. The back key does
  // nothing here.
  void leaveEditor();

  // ---- state ----
  EditMapDocument doc;
  ModuleTable AllMapInfos;
  int64_t DealMapInd = 1;
  int CoinType = 1, ToolsType = 1, PitfallsType = 1, EnemysType = 1, FlyToolsType = 1, MachinesType = 1, MubiaoType = 1,
      MapsType = 1;
  int64_t DelMapsInd = 1, ModMapsInd = 1;
  GroundEdit EditMapEdit;
  std::optional<int> SelectCoin;
  bool ShowPh = false;
  int ScaleTenths = 10;  // the zoom in whole tenths

  eng::Handle<eng::ColorLayer> map;
  eng::Handle<eng::Label> CopyInfos;
  eng::Handle<eng::Node> preViewNode;
  std::vector<eng::Handle<BasicMapUnits>> mapUnits;
  std::map<int, eng::Handle<eng::Node>> objectNodes;

 private:
  void buildControls();
  std::shared_ptr<eng::Node> makeEntity(const ElementRecord& record, bool editing, EntityFactory& plain);
  std::shared_ptr<eng::Node> addCoinsByDefineType(int pattern, EntityFactory& plain);
  // Puts the object's entity on the map: z-order 10 when a control added it, 9 when a module was
  // laid.
  void placeObject(int id, int z);
  void addEditMove(eng::Node& handle, int id, bool endPost);
  // The hero's drag: no record, no selection.
  void addMove(eng::Node& hero);
  void addInputs(eng::Node& entity, int id);
  // Lays the ground records from (0, 235) on `parent`; the x of each piece.
  std::vector<double> layGround(eng::Node& parent, const std::vector<GroundRecord>& records, bool editing);
  void flushMap();
  void rebuildObjects();
  // The preview's objects: made as a rebuild makes them, with no drag, selection or machine input.
  void addPreviewObjects(eng::Node& content, const std::vector<ElementRecord>& elements);
  void flushObj();
  void startPhysics();
  void onFrame();
  void refreshCounts();
  void toastText(const std::string& text);
  std::shared_ptr<eng::TextField> input(eng::Node& parent, eng::Vec2 at, std::string text, std::string placeholder,
                                        std::function<void(const std::string&)> onReturn);
  ModuleTableFile* table() const;
  EntityFactory plainFactory(GroundBuilder& ground);

  GroundBuilder ground_;
  std::unique_ptr<FightLogic> logic_;
  eng::Handle<eng::DrawNode> shapes_;
  eng::Handle<eng::TextField> coinInput_, delMapInput_, modMapInput_;
  bool physicsRunning_ = false;
};

}  // namespace game
