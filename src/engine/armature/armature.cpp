/*
 * Plays movements on a bone pose and draws the parts that hang on it. Construction resolves the
 * pictures, then measures the box, which fixes the shift from skeleton space to node space. Once
 * the node has entered a scene, each update moves the time, evaluates the pose, places attached
 * nodes and reports events; draw reads that pose and gathers quads per texture. Callbacks may
 * change the movement in the middle of a step, so a generation number tells the step when to stop.
 */
#include "engine/armature/armature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/armature/armature_library.h"
#include "engine/base/log.h"
#include "engine/render/quad.h"

namespace eng {
namespace {

// Frame times are sums of 1/60 steps; without slack a 0.5 s movement would take 31 steps.
constexpr double kTimeSlack = 1e-9;
// A stalled frame may cover several loops; reporting each of them would only flood the game.
constexpr int kMaxLoopReports = 4;

// The factor is clamped to 0..1 and the result rounded: 255 at 0.5 gives 128.
uint8_t scaled(uint8_t v, double f) { return static_cast<uint8_t>(std::lround(v * std::clamp(f, 0.0, 1.0))); }

}  // namespace

const SpriteFrame* Armature::Part::pictureFor(std::string_view swap) const {
  // A known swap whose picture was not found gives null, which hides the part; an unknown swap
  // name falls back to the part's own frame.
  if (!swap.empty())
    for (auto& [name, picture] : swaps)
      if (name == swap) return picture ? &*picture : nullptr;
  return frame ? &*frame : nullptr;
}

Armature::Armature() : Armature(nullptr) {}

Armature::Armature(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)) {
  setAnchorPoint({0.5, 0.5});
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  if (!data_) return;
  pose_.emplace(*data_);
  // Needs to come before measureBox, which reads both the resolved pictures and the pose.
  resolveParts();
  measureBox();
}

std::shared_ptr<Armature> Armature::create(std::string_view name) {
  ArmatureLibrary* library = ArmatureLibrary::current();
  std::shared_ptr<const ArmatureData> data = library ? library->find(name) : nullptr;
  if (!data) logError("armature not registered: " + std::string(name));
  return Node::create<Armature>(std::move(data));
}

void Armature::resolveParts() {
  SpriteFrameCache* cache = SpriteFrameCache::current();
  auto lookUp = [cache](const std::string& frame) -> std::optional<SpriteFrame> {
    std::optional<SpriteFrame> found = cache ? cache->find(frame) : std::nullopt;
    if (!found) logMissingFile("#" + frame);
    return found;
  };
  parts_.reserve(data_->parts.size());
  for (const PartData& p : data_->parts) {
    // The part points into data_, which this node shares ownership of and which therefore outlives
    // it.
    Part part{&p, lookUp(p.frame), {}};
    for (auto& [swap, frame] : p.swaps) part.swaps.emplace_back(swap, lookUp(frame));
    parts_.push_back(std::move(part));
  }
}

void Armature::measureBox() {
  Rect box = data_->box;
  if (!data_->hasBox) {
    box = {};
    for (const Part& part : parts_) {
      const SpriteFrame* f = part.pictureFor({});
      if (!f || !f->texture) continue;
      // Uses the untrimmed size, so trimming a picture does not change the box. A picture 200
      // pixels wide at 2 pixels per unit, with offset x 10, spans -40 to 60 in bone space.
      const double ppu = f->texture->pixelsPerUnit();
      const Size size{f->originalSize.width / ppu, f->originalSize.height / ppu};
      const Rect local{{part.data->offset.x - size.width / 2, part.data->offset.y - size.height / 2}, size};
      box = box.unite(pose_->bone(part.data->bone).world.applyRect(local));
    }
  }
  // Moves the box's lower-left corner to the node's (0, 0): a box starting at x -50 shifts
  // everything by +50.
  skeletonToNode_ = Affine::translation(-box.origin.x, -box.origin.y);
  setContentSize(box.size);
}

bool Armature::hasMovement(std::string_view movement) const {
  return data_ && data_->findMovement(movement) != nullptr;
}

bool Armature::play(std::string_view movement) {
  const MovementData* m = data_ ? data_->findMovement(movement) : nullptr;
  if (!m) {
    if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), movement) == reportedUnknown_.end()) {
      reportedUnknown_.emplace_back(movement);
      logError("armature '" + (data_ ? data_->name : std::string("(empty)")) + "' has no movement '" +
               std::string(movement) + "'");
    }
    return false;
  }
  movement_ = m;
  time_ = 0;
  playing_ = true;
  started_ = false;
  // Tells an advance that is waiting on a callback that its movement has been replaced, even by
  // the same one.
  ++generation_;
  // Shows the first pose at once, without waiting for the next update.
  applyPose();
  return true;
}

void Armature::stop() {
  playing_ = false;
  ++generation_;
}

const std::string& Armature::currentMovement() const {
  static const std::string none;
  return movement_ ? movement_->name : none;
}

void Armature::setMovementEventCallback(MovementCallback callback) {
  callback_ = callback ? std::make_shared<MovementCallback>(std::move(callback)) : nullptr;
}

void Armature::onEnter() {
  Node::onEnter();
  // Entering a scene again must not schedule a second update, which would run the movement at
  // double speed.
  if (scheduled_) return;
  scheduled_ = true;
  scheduleUpdate([this](double dt) { advance(dt); });
}

bool Armature::report(MovementEvent event, uint64_t generation) {
  // The local copy keeps the function alive if it replaces the callback while running.
  if (auto callback = callback_) (*callback)(*this, event, movement_->name);
  return generation == generation_ && !isDisposed();
}

void Armature::advance(double dt) {
  if (!playing_ || !movement_) return;
  // The report may remove this node; its memory must last until this call returns.
  std::shared_ptr<Node> keep = shared_from_this();
  const uint64_t generation = generation_;
  // Start goes out before the time moves, so a callback that plays something else ends this step
  // with the new movement still at 0.
  if (!started_) {
    started_ = true;
    if (!report(MovementEvent::Start, generation)) return;
  }
  const double length = movement_->duration;
  time_ += dt * speed_;
  if (!movement_->loop) {
    if (time_ + kTimeSlack < length) {
      applyPose();
      return;
    }
    time_ = length;
    // Cleared before the report, so that a play call inside the Complete callback stays in force.
    playing_ = false;
    applyPose();
    report(MovementEvent::Complete, generation);
    return;
  }
  int loops = 0;
  if (time_ + kTimeSlack >= length) {
    // With length 0.5 and time 1.2 this gives 2 loops and leaves 0.2. The slack can count a loop
    // slightly early, hence the clamp at 0 below.
    loops = static_cast<int>(std::floor((time_ + kTimeSlack) / length));
    time_ = std::max(0.0, time_ - loops * length);
    if (time_ < kTimeSlack) time_ = 0;
  }
  applyPose();
  for (int i = 0; i < std::min(loops, kMaxLoopReports); ++i)
    if (!report(MovementEvent::LoopComplete, generation)) return;
}

void Armature::applyPose() {
  if (!pose_) return;
  if (movement_) {
    pose_->evaluate(*movement_, time_);
  } else {
    pose_->setRest();
  }
  placeAttachments();
}

std::optional<Affine> Armature::boneToNodeTransform(std::string_view bone) const {
  const int index = data_ ? data_->findBone(bone) : -1;
  if (index < 0) return std::nullopt;
  return skeletonToNode_ * pose_->bone(index).world;
}

bool Armature::attachToBone(std::shared_ptr<Node> child, std::string_view bone, int z) {
  const int index = data_ ? data_->findBone(bone) : -1;
  if (index < 0 || !child) return false;
  attachments_.push_back({Handle<Node>(child), index});
  addChild(std::move(child), z);
  // Must follow addChild: placeAttachments drops entries whose parent is not this node.
  placeAttachments();
  return true;
}

void Armature::placeAttachments() {
  if (attachments_.empty()) return;
  std::erase_if(attachments_, [this](const Attachment& a) { return !a.node || a.node->parent() != this; });
  for (const Attachment& a : attachments_) {
    const Affine m = skeletonToNode_ * pose_->bone(a.bone).world;
    Node* node = a.node.get();
    node->setPosition(m.tx, m.ty);
    // The sign turns a counter-clockwise bone angle into the node's rotation: a bone whose x axis
    // points up (a 0, b 1) gives -90.
    node->setRotation(std::atan2(-m.b, m.a) * 180.0 / std::numbers::pi);
    // A negative determinant means the bone is mirrored. The x scale is a length and cannot be
    // negative, so the flip goes into the y scale.
    const double det = m.a * m.d - m.b * m.c;
    node->setScaleX(std::hypot(m.a, m.b));
    node->setScaleY((det < 0 ? -1 : 1) * std::hypot(m.c, m.d));
  }
}

void Armature::draw(Renderer& renderer, const DrawState& state) {
  // Without data there are no parts, so the empty pose_ is never read below.
  if (parts_.empty() || state.opacity == 0) return;
  const Affine toWorld = state.world * skeletonToNode_;
  const Texture* batch = nullptr;
  for (const Part& part : parts_) {
    const BonePose& bone = pose_->bone(part.data->bone);
    const SpriteFrame* f = part.pictureFor(bone.swap);
    if (!f || !f->texture || bone.opacity <= 0) continue;
    // A change of texture ends the batch, which keeps the parts in their drawing order.
    if (f->texture.get() != batch) {
      flush(renderer, batch);
      batch = f->texture.get();
    }
    const double ppu = f->texture->pixelsPerUnit();
    // The quad covers the trimmed picture, and the frame's offset puts it back where it sat in the
    // untrimmed one.
    const Size px = f->trimmedSize();
    const double w = px.width / ppu, h = px.height / ppu;
    const Vec2 c = part.data->offset + f->offset / ppu;
    const Affine m = toWorld * bone.world;
    DrawState partState = state;
    partState.opacity = scaled(state.opacity, bone.opacity);
    const Color4B color = vertexColor(partState, BlendFunc::alpha());
    if (drawsNothing(color, BlendFunc::alpha())) continue;
    // Top-left, top-right, bottom-left, bottom-right of the upright picture.
    const Vec2 corners[4] = {
        {c.x - w / 2, c.y + h / 2}, {c.x + w / 2, c.y + h / 2}, {c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y - h / 2}};
    const Vec2 uvs[4] = {f->uvAt(0, 0), f->uvAt(px.width, 0), f->uvAt(0, px.height), f->uvAt(px.width, px.height)};
    const auto base = static_cast<uint16_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(makeVertex(m, corners[i], uvs[i], color));
    // Two triangles share the edge from top-right to bottom-left; the second quad of a batch has
    // base 4 and gives 4, 5, 6, 5, 7, 6.
    for (uint16_t i : {0, 1, 2, 1, 3, 2}) indices_.push_back(static_cast<uint16_t>(base + i));
  }
  flush(renderer, batch);
}

// Emptying the vertices also restarts the index base at 0 for the next batch.
void Armature::flush(Renderer& renderer, const Texture* texture) {
  if (!vertices_.empty()) renderer.drawTriangles(texture, vertices_, indices_, BlendFunc::alpha());
  vertices_.clear();
  indices_.clear();
}

}  // namespace eng
