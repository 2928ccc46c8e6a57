#pragma once
// The coin-pattern editor: coins of a chosen type are placed, dragged one by one or as a
// box-selected group, nudged with the arrow keys, and saved as a pattern of the coin-pattern
// file; a pattern can be loaded back from a strip of previews. The coins are a
// CoinPatternDocument; the coin entities are its view.

#include <map>

#include "editor/coin_pattern_document.h"
#include "engine/render/color_layer.h"
#include "engine/scene/handle.h"
#include "fight/logic/entity_factory.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class CoinTools;

class TestLayer : public Screen {
 public:
  explicit TestLayer(const ScreenArg& arg = {});
  void MoveKeyBod(int direction) override;

  int addCoin(int coinType, eng::Vec2 at);
  // True when written; a failure is toasted, a success shows nothing.
  bool saveFile(int64_t number);
  void loadFile(int64_t number);
  void deleteSelected();
  void clearMap();
  void showDialog(int kind);
  // Moves the coin nodes to where the document has them, tinting the selection.
  void syncView();

  CoinPatternDocument doc;
  int64_t ModCoinInd = 1;
  int CoinType = 1;
  eng::Handle<eng::ColorLayer> map;
  std::map<int, eng::Handle<eng::Node>> coinNodes;

 private:
  void makeCoinNode(int id);
  void addBoxSelection();
  eng::Rect coinBox(const eng::Node& map, const EditCoin& coin);
  eng::Handle<eng::Node> box_;
};

}  // namespace game
