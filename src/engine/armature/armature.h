#pragma once
// A cut-out skeleton on screen: parts (pictures of one atlas) on bones, posed by named movements.
// All parts are drawn in one batch. Opacity and tint of the node reach every part and, by default,
// cascade to child nodes too; a negative x scale mirrors the figure; pausing the node pauses it.
//
// The content box is the file's "box" (else the rest pose's bounds); the anchor is its centre, and
// children are placed from its lower-left corner like any node's.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/armature/armature_data.h"
#include "engine/armature/armature_pose.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace eng {

// What a movement reports: it began, it ended (play-once only), or a loop came round.
enum class MovementEvent : uint8_t { Start, Complete, LoopComplete };

class Armature : public Node {
 public:
  // The armature, what happened, and the movement's name. It may play, stop or remove the armature.
  using MovementCallback = std::function<void(Armature&, MovementEvent, const std::string&)>;

  // Without data: an empty figure of size 0 that plays nothing.
  Armature();
  explicit Armature(std::shared_ptr<const ArmatureData> data);

  // By the name of a registered file ("shibie1"); an unknown name gives an empty armature and
  // one log line, never null.
  static std::shared_ptr<Armature> create(std::string_view name);

  const std::shared_ptr<const ArmatureData>& data() const { return data_; }
  bool hasMovement(std::string_view movement) const;

  // Starts a movement from its beginning, also the one playing. It reports Start on its first
  // step. An unknown name returns false (logged once) and changes nothing.
  bool play(std::string_view movement);
  // Holds the pose where it is; nothing is reported.
  void stop();
  // True while a movement advances: until stop, or until a play-once movement has ended.
  bool isPlaying() const { return playing_; }
  // The movement last played ("" before any); it keeps its pose after stopping or ending.
  const std::string& currentMovement() const;
  // Seconds into the current movement.
  double movementTime() const { return time_; }

  // Multiplies the game's time scale for this armature only.
  void setSpeedScale(double s) { speed_ = s > 0 ? s : 0; }
  double speedScale() const { return speed_; }
  void setMovementEventCallback(MovementCallback callback);

  // From a bone's space to this node's (the space of its children); nothing for an unknown bone.
  std::optional<Affine> boneToNodeTransform(std::string_view bone) const;
  // Adds `child` and keeps it on the bone's origin, turned and scaled with the bone.
  bool attachToBone(std::shared_ptr<Node> child, std::string_view bone, int z = 0);

  void onEnter() override;
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  struct Part {
    const PartData* data;
    std::optional<SpriteFrame> frame;
    std::vector<std::pair<std::string_view, std::optional<SpriteFrame>>> swaps;
    const SpriteFrame* pictureFor(std::string_view swap) const;
  };
  struct Attachment {
    Handle<Node> node;
    int bone;
  };

  void resolveParts();
  void measureBox();
  void advance(double dt);
  void applyPose();
  void placeAttachments();
  // False when the report ended this step's work (the movement changed or the node went away).
  bool report(MovementEvent event, uint64_t generation);
  void flush(Renderer& renderer, const Texture* texture);

  std::shared_ptr<const ArmatureData> data_;
  std::optional<ArmaturePose> pose_;
  std::vector<Part> parts_;
  Affine skeletonToNode_;
  const MovementData* movement_ = nullptr;
  double time_ = 0;
  double speed_ = 1;
  bool playing_ = false;
  bool started_ = false;
  bool scheduled_ = false;
  uint64_t generation_ = 0;
  std::shared_ptr<MovementCallback> callback_;
  std::vector<Attachment> attachments_;
  std::vector<std::string> reportedUnknown_;

  // Reused between frames so that drawing allocates nothing once warm.
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
};

}  // namespace eng
