/*
 * Runs a plot as a chain in which each step starts the next. InitPlot loads the rows and sets up
 * the bars, then CreatePlotDialog takes one row, brings its actor on and hands over to showLine;
 * typing and taps lead through dismissLine back to CreatePlotDialog until the rows run out.
 * PlotClickCallBack then clears the stage, while SkipPlot cuts the chain short; both finish in
 * runEndCall, which the ended_ flag keeps to one call. Delayed steps that come back to the player
 * go through a handle, since the player may be gone by then.
 */
#include "run/plot_player.h"

#include <cstdlib>

#include "data/data_manager.h"
#include "engine/action/actions.h"
#include "engine/armature/armature.h"
#include "engine/render/color_layer.h"
#include "engine/text/label.h"
#include "fight/entities/actor_tables.h"
#include "progress/copy_map_logic.h"
#include "progress/team_logic.h"
#include "ui/effects.h"
#include "ui/my_image.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr double kStandY = 230;  // the hero's home height
// The strip of each bar that shows while lines are spoken: the bars are as large as the frame and
// only their edge is slid in.
constexpr double kBarHeight = 130;
// Seconds per typed character, so a line of 40 characters stands in full after about two seconds.
constexpr double kTick = 0.05;
constexpr double kWalk = 1;
constexpr int kActorZ = 1;
constexpr int kBarZ = 2;
constexpr int kLineZ = 3;
// The touch area covers the whole frame, so the skip button has to lie above it to get its own
// taps.
constexpr int kTouchZ = 4;
constexpr int kSkipZ = 5;
constexpr eng::Size kFrame{1280, 720};
constexpr eng::Color3B kLineColour{255, 255, 255};

// Height corrections of the heroes 1 to 5.
constexpr double kHeroLift[] = {-10, -15, 5, -15, -10};

// Splits a list such as "12-13" at the dashes into 12 and 13. A part that does not begin with a
// number is dropped, so "5--7" gives 5 and 7, and an empty text gives an empty list.
std::vector<int64_t> plotIds(std::string_view text) {
  std::vector<int64_t> ids;
  size_t start = 0;
  while (start <= text.size()) {
    size_t at = text.find('-', start);
    std::string part(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    char* end = nullptr;
    const long long id = std::strtoll(part.c_str(), &end, 10);
    if (end != part.c_str()) ids.push_back(id);
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return ids;
}

const ActorRow* rowOf(const ActorTable& table, int key) {
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

// Works from the absolute scale, so turning an actor twice to the same side does not flip it back.
void face(eng::Node& actor, bool left) {
  const double s = std::abs(actor.scaleX());
  actor.setScaleX(left ? -s : s);
}

}  // namespace

// With hero 3 selected, role 2 gives hero 5; with hero 4 selected, role 3 would give 7 and falls
// back to 1. Role 0 passes `selected` through unchecked, and resolvePlotActor indexes kHeroLift
// with the result, so `selected` must be 1 to 5.
int plotHeroIndex(int64_t plotRole, int64_t selected) {
  if (plotRole == 0) return static_cast<int>(selected);
  if (plotRole >= 1 && plotRole <= 4) {
    const int64_t hero = selected + plotRole;
    return hero > 5 ? 1 : static_cast<int>(hero);
  }
  return 1;
}

PlotActorSpec resolvePlotActor(const PlotRow& row, PlotKind kind, int64_t selected) {
  PlotActorSpec who;
  const double lift = kind == PlotKind::Closing ? 10 : 0;
  double correction = 0;
  const ActorRow* config = nullptr;
  std::optional<double> scale;
  if (row.plot_role_type == 1) {
    who.hero = true;
    who.heroIndex = plotHeroIndex(row.plot_role, selected);
    // Built from the resolved hero, not from the row's role, so rows that name the same hero in
    // different ways share one actor on stage.
    who.key = 100000 + who.heroIndex;
    config = rowOf(PlayerRoles_AmtInfo(), who.heroIndex);
    correction = kHeroLift[who.heroIndex - 1];
    const RoleRow* role = TeamLogic::getInstance().getUpHeroInfo(who.heroIndex);
    who.name = role && !role->role_name.empty() ? role->role_name : row.plot_role_name;
  } else {
    who.key = row.plot_role_type * 100000 + row.plot_role;
    // The role numbers are not the table's keys: roles 3, 4, 5 and 6 take rows 4, 5, 6 and 3. The
    // scale set for a boss replaces the one in its row.
    switch (row.plot_role) {
      case 1:
        config = rowOf(EnemyRoles_AmtInfo(), 1), correction = -10;
        break;
      case 2:
        config = rowOf(EnemyRoles_AmtInfo(), 2);
        break;
      case 3:
        config = rowOf(EnemyRoles_AmtInfo(), 4);
        break;
      case 4:
        config = rowOf(EnemyRoles_AmtInfo(), 5);
        break;
      case 5:
        config = rowOf(EnemyRoles_AmtInfo(), 6);
        break;
      case 6:
        config = rowOf(EnemyRoles_AmtInfo(), 3);
        break;
      case 100001:
      case 100002:
      case 100003:
        config = rowOf(EnemyBossRoles_AmtInfo(), static_cast<int>(row.plot_role - 100000)), scale = 2;
        break;
      case 100004:
        config = rowOf(EnemyBossRoles_AmtInfo(), 3), scale = 2;
        break;
      default:
        config = rowOf(EnemyRoles_AmtInfo(), 1), correction = -10;
        break;
    }
    who.name = row.plot_role_name;
  }
  // Without a table row the spec keeps its defaults: no armature name, no movements and scale 1.
  if (config) {
    who.armature = config->amtConfigName;
    who.idle = config->waiteAmtName.value_or("");
    who.run = config->runAmtName.value_or("");
    who.jump = config->jumpAmtName.value_or("");
    who.scale = scale.value_or(config->Scale.value_or(1));
  }
  // Hero 3 in a closing plot with plot_Y 0 stands at 230 + 0 + 10 + 5 = 245.
  who.y = kStandY + row.plot_Y + lift + correction;
  return who;
}

std::string plotLineText(std::string_view line, std::string_view address) {
  std::string out;
  // Going byte by byte is enough, because in UTF-8 the byte of "#" never occurs inside a longer
  // character.
  for (char c : line) {
    if (c == '#') {
      out += address;
    } else {
      out += c;
    }
  }
  return out;
}

// For an ASCII letter followed by a two-byte character the lengths go 0, 1, 3. Cutting at 2 would
// hand the label half a character.
size_t nextTypedLength(std::string_view text, size_t shown) {
  if (shown >= text.size()) return text.size();
  size_t at = shown + 1;
  // Continuation bytes (10xxxxxx) belong to the character just begun.
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

PlotPlayer::PlotPlayer(PlotPlayerNodes nodes, int64_t selectPoint)
    : nodes_(std::move(nodes)), selectPoint_(selectPoint) {
  setContentSize(kFrame);
}

void PlotPlayer::runEndCall(double delay) {
  if (ended_) return;
  ended_ = true;
  // Taken out of the member before it runs, because the call may start another plot through
  // InitPlot, which fills the member again.
  auto call = std::move(PlotShowEndCall);
  PlotShowEndCall = {};
  if (!call) return;
  eng::Node* host = nodes_.screen.get();
  // With no delay and a screen, the call runs before this method returns. Otherwise it is bound to
  // the screen, or to the player when there is none.
  if (delay <= 0 && host) {
    call();
    return;
  }
  eng::performWithDelay(host ? host : this, delay, std::move(call));
}

// The end call may already have run when this returns: a stage without a plot calls it at once if
// there is a screen, while a cleared stage defers it. Resetting ended_ lets one player show an
// opening and later a closing plot.
void PlotPlayer::InitPlot(PlotKind kind, std::function<void()> endCall) {
  ended_ = false;
  PlotShowEndCall = std::move(endCall);
  const auto& stars = CopyMapLogic::getInstance().getCopyPointList();
  // Stages count from 1 and the list from 0, so stage 1 reads entry 0. A stage beyond the end of
  // the list counts as not cleared, and its plot plays.
  if (selectPoint_ >= 1 && selectPoint_ <= static_cast<int64_t>(stars.size()) &&
      stars[static_cast<size_t>(selectPoint_ - 1)] >= 1) {
    // Cleared before: the stories are not told again.
    eng::Node* host = nodes_.screen.get();
    ended_ = true;
    eng::performWithDelay(host ? host : this, 0, std::move(PlotShowEndCall));
    PlotShowEndCall = {};
    return;
  }
  PlotShowType = kind;
  const CopyPointRow* stage = getData<CopyPointRow>(selectPoint_);
  const std::optional<std::string>* ids = nullptr;
  if (stage) ids = kind == PlotKind::Opening ? &stage->levels_plot : &stage->levels_plotend;
  if (!ids || !*ids) {
    runEndCall(0);
    return;
  }
  plotData.clear();
  // An id without a row is left out. If no row remains, CreatePlotDialog goes straight to the
  // ending.
  for (int64_t id : plotIds(**ids))
    if (const PlotRow* row = getData<PlotRow>(id)) plotData.push_back(*row);
  plotReadInd = 1;

  auto marker = eng::Node::create();
  marker->setContentSize(kFrame);
  addChild(marker, 0);
  showBg = marker;
  auto bar = [&](double y) {
    auto layer = eng::Node::create<eng::ColorLayer>(eng::Color4B{0, 0, 0, 255}, kFrame);
    layer->setPosition(0, y);
    addChild(layer, kBarZ);
    return layer;
  };
  // The bars start just outside the frame. The bottom one slides from -720 to -590 and, being 720
  // high, then shows 130 pixels.
  showBg1 = bar(-kFrame.height);
  showBg2 = bar(kFrame.height);
  slideBars(kBarHeight, 0.5);
  // This class only hides the HUD; showing it again is up to the caller.
  if (auto* hud = nodes_.hudRoot.get()) hud->setVisible(false);

  auto self = handle<PlotPlayer>();
  auto skip = addButtonTouch(
      ButtonImages{.n = "Ui/GuidLayer/GuidLayer_icon_03a.png", .p = "Ui/GuidLayer/GuidLayer_icon_03b.png"},
      {.listener = [self](int) {
        if (auto* s = self.get()) s->SkipPlot();
      }});
  skip->setPosition(1200, 70);
  skip->setVisible(false);
  addChild(skip, kSkipZ);
  PlotSkipBtn = skip;
  eng::Button* b = skip.get();
  // The delay is bound to the button itself, so the bare pointer is not used after the button has
  // gone.
  eng::performWithDelay(b, 1, [b] { b->setVisible(true); });

  CreatePlotDialog();
}

// The moves are relative, so slides add up. After 130 and another 260 the bottom bar reaches up to
// 390 and the top bar down to 330, so they overlap and cover the frame.
void PlotPlayer::slideBars(double inward, double time) {
  if (auto* bottom = showBg1.get()) bottom->runAction(eng::MoveBy::create(time, {0, inward}));
  if (auto* top = showBg2.get()) top->runAction(eng::MoveBy::create(time, {0, -inward}));
}

void PlotPlayer::CreatePlotDialog() {
  if (plotReadInd > plotData.size()) {
    PlotClickCallBack();
    return;
  }
  const PlotRow row = plotData[plotReadInd - 1];
  // Moved on before the line shows, so after the last row it is one past the size, which is the
  // end test here and in PlotClickCallBack.
  ++plotReadInd;
  const PlotActorSpec who = resolvePlotActor(row, PlotShowType, TeamLogic::getInstance().getSelectRolesInd());
  if (who.hero) lastHeroJump_ = who.jump;

  auto it = PlotRoles.find(who.key);
  // An actor still on stage speaks where it stands. One that has walked off was erased from the
  // map and walks in anew.
  if (it != PlotRoles.end() && it->second.node) {
    showLine(row, who);
    return;
  }
  auto actor = eng::Armature::create(who.armature);
  actor->setScale(who.scale);
  actor->play(who.idle);
  // Actors come from the left unless the row says 2, from the right, or 5, from 700 above their
  // place. All take kWalk seconds to reach plot_distance, and only then does the line begin.
  eng::Vec2 start{-100, who.y};
  bool left = false;
  if (row.plot_direction == 2) {
    start = {1400, who.y};
    left = true;
  } else if (row.plot_direction == 5) {
    start = {row.plot_distance, who.y + 700};
    left = true;
  }
  face(*actor, left);
  actor->setPosition(start);
  addChild(actor, kActorZ);
  PlotRoles[who.key] = Actor{.node = actor, .idle = who.idle, .run = who.run};
  actor->play(who.run);
  auto self = handle<PlotPlayer>();
  actor->runAction(eng::Sequence::create(
      {eng::MoveTo::create(kWalk, {row.plot_distance, who.y}), eng::CallFunc::create([self, row, who] {
         if (auto* s = self.get()) s->showLine(row, who);
       })}));
}

void PlotPlayer::showLine(const PlotRow& row, const PlotActorSpec& who) {
  // Kept for dismissLine, which needs the row's closing movement and the actor's key after the
  // tap.
  line_ = row;
  lineActor_ = who;
  auto self = handle<PlotPlayer>();

  auto area = eng::Node::create();
  area->setContentSize(kFrame);
  addChild(area, kTouchZ);
  addImageTouch(area, {.listener =
                           [self](int) {
                             if (auto* s = self.get()) s->onLineTap();
                           },
                       .touchEffect = false});
  touchArea_ = area;

  auto onStage = PlotRoles.find(who.key);
  if (eng::Armature* actor = onStage != PlotRoles.end() ? onStage->second.node.get() : nullptr) {
    auto marker = eng::Node::create<MyImage>();
    marker->setSprite("Ui/GuidLayer/GuidLayer_icon_04.png");
    if (auto* sprite = marker->getSprite()) sprite->setAnchorPoint({0.5, 0});
    marker->setPosition(actor->contentSize().width / 2, actor->contentSize().height);
    actor->addChild(marker, 10);
    playScaleEffect(marker.get());
    marker_ = marker;
    face(*actor, row.description_XY == 1);
    // Ends the running movement that the walk-in left playing.
    actor->play(who.idle);
  }

  auto name = eng::Node::create<eng::Label>(who.name + ":", eng::LabelStyle{.size = 28, .color = kLineColour});
  name->setAnchorPoint({0, 0});
  name->setPosition(210, 85);
  addChild(name, kLineZ);
  nameLabel_ = name;

  const RoleRow* selected = TeamLogic::getInstance().getUpHeroInfo();
  const std::string address = selected && !selected->role_bname.empty() ? selected->role_bname : "哥";
  text_ = plotLineText(row.plot_description, address);
  auto label =
      eng::Node::create<eng::Label>("", eng::LabelStyle{.size = 28, .color = kLineColour, .dimensions = {740, 0}});
  label->setAnchorPoint({0, 1});
  label->setPosition(310, 80);
  addChild(label, kLineZ);
  lineLabel = label;

  auto holder = eng::Node::create();
  std::vector<std::shared_ptr<eng::Node>> arrows;
  for (const char* picture : {"Ui/GuidLayer/GuidLayer_icon_02a.png", "Ui/GuidLayer/GuidLayer_icon_02b.png"}) {
    auto a = eng::Node::create<MyImage>();
    a->setSprite(picture);
    a->setPosition(1100, 50);
    holder->addChild(a);
    arrows.push_back(a);
  }
  addChild(holder, kLineZ);
  arrow_ = holder;
  playVisibleEffect(arrows, 0.3);

  shown_ = 0;
  complete_ = false;
  // The first character shows at once instead of one tick later. The schedule belongs to the
  // label, so removing the label ends the typing.
  typeTick();
  label->schedule(
      [self](double) {
        if (auto* s = self.get()) s->typeTick();
      },
      kTick);
}

// The line counts as complete one tick after its last character, when this finds nothing left to
// add. Until then a tap still means "finish typing".
void PlotPlayer::typeTick() {
  eng::Label* label = lineLabel.get();
  if (!label || complete_) return;
  if (shown_ >= text_.size()) {
    complete_ = true;
    label->setText(text_);
    label->unscheduleAll();
    return;
  }
  shown_ = nextTypedLength(text_, shown_);
  label->setText(std::string_view(text_).substr(0, shown_));
}

void PlotPlayer::onLineTap() {
  if (!showBg || !line_) return;
  if (!complete_) {
    // Only the count is moved on; the next tick draws the whole text and sets complete_. A second
    // tap before that tick therefore does not dismiss the line.
    shown_ = text_.size();
    return;
  }
  dismissLine();
}

void PlotPlayer::dismissLine() {
  // Copied first, because the reset below destroys the stored row. The reset also makes onLineTap
  // ignore further taps until the next line shows.
  const PlotRow row = *line_;
  const PlotActorSpec who = *lineActor_;
  line_.reset();
  for (eng::Handle<eng::Node>* n : {&marker_, &nameLabel_, &arrow_, &touchArea_})
    if (auto* node = n->get()) node->removeFromParent();
  if (auto* label = lineLabel.get()) label->removeFromParent();

  auto it = PlotRoles.find(who.key);
  eng::Armature* actor = it != PlotRoles.end() ? it->second.node.get() : nullptr;
  if (!actor) {
    CreatePlotDialog();
    return;
  }
  auto self = handle<PlotPlayer>();
  auto next = eng::CallFunc::create([self] {
    if (auto* s = self.get()) s->CreatePlotDialog();
  });
  const int64_t key = who.key;
  // Walks the actor off and drops it from the map, so a later line with the same key brings it in
  // again.
  auto leaveTo = [&](double x, bool left) {
    face(*actor, left);
    actor->play(it->second.run);
    actor->runAction(eng::Sequence::create({eng::MoveTo::create(kWalk, {x, who.y}), eng::CallFunc::create([self, key] {
                                              auto* s = self.get();
                                              if (!s) return;
                                              if (auto* a = s->PlotRoles[key].node.get()) a->removeFromParent();
                                              s->PlotRoles.erase(key);
                                            }),
                                            next}));
  };
  switch (row.description_ACT) {
    case 1:
      leaveTo(-200, true);
      return;
    case 2:
      leaveTo(1400, false);
      return;
    case 7: {
      // An enemy or boss hops with the last hero's jump when its armature has one, else standing.
      const std::string& jump = who.hero ? who.jump : lastHeroJump_;
      if (actor->hasMovement(jump)) actor->play(jump);
      // Copied, because the action runs later and must not depend on the map entry. The two moves
      // of 100 cancel out, so the actor lands at its old height.
      const std::string idle = it->second.idle;
      eng::Armature* a = actor;
      actor->runAction(eng::Sequence::create({eng::MoveBy::create(0.5, {0, 100}), eng::MoveBy::create(0.5, {0, -100}),
                                              eng::CallFunc::create([a, idle] { a->play(idle); }), next}));
      return;
    }
    default:
      // 0, and any other value: nothing, the next line at once.
      CreatePlotDialog();
      return;
  }
}

void PlotPlayer::removeActors() {
  for (auto& [key, actor] : PlotRoles)
    if (auto* a = actor.node.get()) {
      // Stopped first, because a walk or hop still under way ends in a callback that would show a
      // line or start the next one.
      a->stopAllActions();
      a->removeFromParent();
    }
  PlotRoles.clear();
}

void PlotPlayer::PlotClickCallBack() {
  if (plotReadInd <= plotData.size()) {
    CreatePlotDialog();
    return;
  }
  if (auto* skip = PlotSkipBtn.get()) skip->removeFromParent();
  removeActors();
  if (auto* marker = showBg.get()) marker->removeFromParent();
  // From here isPlaying answers false and both taps and SkipPlot find the plot over.
  showBg = {};
  if (PlotShowType == PlotKind::Closing) {
    // After a closing plot the bars stay shut over the stage, and the end call follows half a
    // second after they meet.
    slideBars(2 * kBarHeight, 0.5);
    runEndCall(1);
    return;
  }
  for (eng::Handle<eng::Node>* bar : {&showBg1, &showBg2}) {
    eng::Node* node = bar->get();
    if (!node) continue;
    const double sign = bar == &showBg1 ? 1 : -1;
    // After an opening plot the bars shut, wait and part again, 1.5 seconds in all, and then
    // remove themselves. The end call at 2 seconds comes after that.
    node->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.5, {0, sign * 2 * kBarHeight}), eng::DelayTime::create(0.5),
                               eng::MoveBy::create(0.5, {0, -sign * 360}), eng::RemoveSelf::create()}));
  }
  runEndCall(2);
}

void PlotPlayer::SkipPlot() {
  if (auto* skip = PlotSkipBtn.get()) skip->setVisible(false);
  removeActors();
  // Empty once the plot has run to its own end, and then no second ending may start.
  if (!showBg) return;
  // Taps on the line wait no longer: the plot is over.
  line_.reset();
  if (auto* area = touchArea_.get()) area->removeFromParent();
  auto self = handle<PlotPlayer>();
  eng::Node* host = nodes_.screen.get();
  eng::performWithDelay(host ? host : this, 0.1, [self] {
    auto* s = self.get();
    // The end call may have run during the delay, and the bars must not be moved again then.
    if (!s || s->ended_) return;
    if (s->PlotShowType == PlotKind::Opening) {
      // The opening's bars and texts go at once so that play can start, while a closing plot
      // slides its bars shut as the end call runs.
      s->removeAllChildren();
      s->showBg = {};
      s->runEndCall(0);
    } else {
      s->slideBars(2 * kBarHeight, 0.5);
      s->runEndCall(0);
    }
  });
}

}  // namespace game
