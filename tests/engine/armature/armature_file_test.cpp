/*
 * Parses small armature texts and checks the data that comes out, the poses worked out from it and
 * the errors for bad content. Loader serves other files from a map in memory; its parse fails the
 * test on an error, while its error hands the error back to be examined. The easing and
 * inheritance tests go on to an ArmaturePose, evaluate a movement at a time in seconds and read
 * the bones by index, in the order the text lists them. The last test goes through
 * validateArmatureFile instead, which also looks into the atlas.
 */
#include "engine/armature/armature_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "armature_fixture.h"
#include "engine/armature/armature_pose.h"

namespace eng::test {
namespace {

// Parses `text` as "t/x.arm"; other files come from `files`, and each read is counted.
struct Loader {
  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  // The function holds this, so a test may fill files after the Loader is made, but a Loader must
  // not be copied or moved. The two maps are declared first and so exist before the loader does.
  ArmatureLoader loader{[this](const std::string& path) -> std::optional<std::string> {
    // Counted before the lookup, so asking for a file that is not there counts as a read too.
    ++reads[path];
    auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional(it->second);
  }};

  std::shared_ptr<const ArmatureData> parse(const std::string& text, const std::string& name = "t/x") {
    auto r = loader.parse(name, text);
    if (auto* e = std::get_if<ArmatureFileError>(&r)) {
      ADD_FAILURE() << e->message();
      // Callers check for null and stop there, since the failure itself is already recorded.
      return nullptr;
    }
    return std::get<0>(r);
  }
  std::optional<ArmatureFileError> error(const std::string& text) {
    auto r = loader.parse("t/x", text);
    if (auto* e = std::get_if<ArmatureFileError>(&r)) return *e;
    return std::nullopt;
  }
};

// Gives the turn in degrees, clockwise positive: a quarter turn clockwise has a = 0 and b = -1,
// and atan2(1, 0) is 90. Results lie between -180 and 180.
double degreesOf(const Affine& m) { return std::atan2(-m.b, m.a) * 180 / std::numbers::pi; }

// Has no braces, so that figureWith can put more fields after it. The root is bone 0 and the arm
// bone 1.
const char* kBones = R"("atlas": "a", "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])";

// The two-bone figure with more top-level fields; `rest` closes the object.
std::string figureWith(const std::string& rest) { return std::string("{") + kBones + rest; }

TEST(ArmatureFile, EachValueIsItsOwnChannelShapedByTheEarlierKeysEasing) {
  Loader l;
  auto data = l.parse(figureWith(R"(, "movements": {"m": {"duration": 1, "tracks": {"arm": [
      {"time": 0, "x": 0, "y": 0, "rotation": 0}, {"time": 0.5, "y": 10},
      {"time": 1, "x": 20, "rotation": 90}]}}}})"));
  ASSERT_TRUE(data);
  ArmaturePose pose(*data);
  pose.evaluate(*data->findMovement("m"), 0.5);
  // x and rotation run from 0 to 1 s, untouched by the key at 0.5 s that sets only y.
  EXPECT_NEAR(pose.bone(1).world.tx, 10, 1e-9);
  // y reaches its last key at 0.5 s, so it is already at its full 10 while x is halfway to 20.
  EXPECT_NEAR(pose.bone(1).world.ty, 10, 1e-9);

  struct Case {
    const char* ease;
    double halfway;  // degrees at 0.5 s of a 0 -> 90 turn over 1 s
  };
  // The halfway values follow from squares: "in" gives 0.5 x 0.5 = 0.25 of the 90 degrees, "out"
  // gives 1 - 0.25 = 0.75, and "step" holds the first key's value until the next key.
  for (auto c : {Case{"linear", 45}, Case{"in", 22.5}, Case{"out", 67.5}, Case{"inout", 45}, Case{"step", 0}}) {
    SCOPED_TRACE(c.ease);
    std::string text = figureWith(R"(, "movements": {"m": {"duration": 1, "tracks": {"arm": [
        {"time": 0, "rotation": 0, "ease": "EASE"}, {"time": 1, "rotation": 90}]}}}})");
    // The search is by case, so it finds the placeholder and not the field name "ease" before it.
    text.replace(text.find("EASE"), 4, c.ease);
    auto d = l.parse(text);
    ASSERT_TRUE(d);
    ArmaturePose p(*d);
    p.evaluate(*d->findMovement("m"), 0.5);
    EXPECT_NEAR(degreesOf(p.bone(1).world), c.halfway, 1e-9);
    p.evaluate(*d->findMovement("m"), 0.25);
    // Halfway, "inout" and "linear" both give 45, so only a quarter of the way tells them apart: 2
    // x 0.25 x 0.25 = 0.125 of 90 is 11.25, where linear would give 22.5.
    if (std::string(c.ease) == "inout") {
      EXPECT_NEAR(degreesOf(p.bone(1).world), 11.25, 1e-9);
    }
    // At the second key every easing in the list, "step" included, has arrived at that key's
    // value.
    p.evaluate(*d->findMovement("m"), 1);
    EXPECT_NEAR(degreesOf(p.bone(1).world), 90, 1e-9);
  }
}

TEST(ArmatureFile, ChildBonesInheritTransformAndOpacity) {
  Loader l;
  auto d = l.parse(R"({"atlas": "a", "bones": [{"name": "root", "x": 5, "rotation": 90, "scaleX": 2},
      {"name": "arm", "parent": "root", "x": 10}],
      "movements": {"m": {"duration": 1, "tracks": {"root": [{"time": 0, "opacity": 0.5}],
                                                   "arm": [{"time": 0, "opacity": 0.5, "scaleY": 3}]}}}})");
  ASSERT_TRUE(d);
  // A new pose already stands at rest, so the bones can be read before anything is evaluated.
  ArmaturePose p(*d);
  // (10, 0) along a root scaled 2 in x and turned 90 degrees clockwise lands 20 below it.
  EXPECT_NEAR(p.bone(1).world.tx, 5, 1e-9);
  EXPECT_NEAR(p.bone(1).world.ty, -20, 1e-9);
  p.evaluate(*d->findMovement("m"), 0.3);
  // Opacity multiplies down the chain, 0.5 x 0.5. Each track has a single key at 0, whose value
  // still holds at 0.3 s.
  EXPECT_DOUBLE_EQ(p.bone(1).opacity, 0.25);
  p.setRest();
  EXPECT_DOUBLE_EQ(p.bone(1).opacity, 1);
}

TEST(ArmatureFile, FramesAreTimedByTheirRate) {
  Loader l;
  auto d = l.parse(figureWith(R"(, "fps": 30, "movements": {
      "a": {"frames": 18, "tracks": {"arm": [{"frame": 0, "x": 0}, {"frame": 9, "x": 10}]}},
      "b": {"frames": 12, "fps": 24, "loop": true}}})"));
  ASSERT_TRUE(d);
  // 18 frames at the file's 30 a second. Movement b names its own rate, which goes before the
  // file's: 12 / 24 = 0.5.
  EXPECT_DOUBLE_EQ(d->findMovement("a")->duration, 0.6);
  EXPECT_DOUBLE_EQ(d->findMovement("b")->duration, 0.5);
  EXPECT_TRUE(d->findMovement("b")->loop);
  EXPECT_FALSE(d->findMovement("a")->loop);
  // Channel 0 is x, and its second key, frame 9, falls at 9 / 30 s.
  EXPECT_DOUBLE_EQ(d->findMovement("a")->tracks[0].channels[0][1].time, 0.3);
}

// At 10 frames a second the 5 frames of run last 0.5 s. The bones listed here are those a
// character must have to use the plan.
const char* kPlan = R"({"bones": ["root", "arm"], "fps": 10, "movements": {
    "run": {"frames": 5, "loop": true, "tracks": {"arm": [{"frame": 0, "rotation": -20}, {"frame": 5, "rotation": 20}]}},
    "jump": {"duration": 0.4, "tracks": {"root": [{"time": 0.2, "y": 30}]}},
    "gj": {"duration": 0.3}}})";

TEST(ArmatureFile, CharactersShareTheirPlansMovementsAndVaryThem) {
  Loader l;
  l.files["plans/biped.motions"] = kPlan;
  auto a = l.parse(figureWith(R"(, "plan": "plans/biped", "timeScale": 2, "movementTimeScale": {"jump": 0.5},
      "movements": {"gj": {"duration": 0.8}, "dance": {"duration": 1, "loop": true}}})"));
  auto b = l.parse(figureWith(R"(, "plan": "plans/biped"})"), "t/y");
  ASSERT_TRUE(a && b);
  // The plan is kept after its first use, so the second character causes no further read.
  EXPECT_EQ(l.reads["plans/biped.motions"], 1);  // parsed once for both

  EXPECT_DOUBLE_EQ(a->findMovement("run")->duration, 1.0);   // 0.5 s stretched by 2
  // The movement's factor takes the place of timeScale and is not multiplied with it: 0.4 x 0.5 =
  // 0.2, where both together would give 0.4.
  EXPECT_DOUBLE_EQ(a->findMovement("jump")->duration, 0.2);  // its own factor
  // Key times are scaled along with the duration: y, channel 1, has its key at 0.2 x 0.5 = 0.1.
  EXPECT_DOUBLE_EQ(a->findMovement("jump")->tracks[0].channels[1][0].time, 0.1);
  // The character's own movement is taken as written, without the factor 2 of the plan's
  // movements.
  EXPECT_DOUBLE_EQ(a->findMovement("gj")->duration, 0.8);  // replaced
  EXPECT_TRUE(a->findMovement("dance"));                   // added
  EXPECT_TRUE(a->findMovement("run")->loop);
  // The stretching for the first character must leave the shared plan as it was, or this would
  // read 1.0.
  EXPECT_DOUBLE_EQ(b->findMovement("run")->duration, 0.5);
  EXPECT_FALSE(b->findMovement("dance"));
  // Only the last part of "t/x" becomes the name.
  EXPECT_EQ(a->name, "x");
}

TEST(ArmatureFile, BadContentNamesItsFileAndField) {
  // The field is a path into the JSON, with dots into objects and list positions counted from 0.
  // "(text)" and "(file)" stand in where no single field is to blame. A fault inside a plan is
  // reported under the plan's file, not the character's.
  struct Case {
    const char* text;
    const char* file;
    const char* field;
    const char* reason;  // a part of the reason
  };
  const Case cases[] = {
      {"{", "t/x.arm", "(text)", "JSON"},
      {R"({"bones": [{"name": "root"}]})", "t/x.arm", "atlas", "missing"},
      {R"({"atlas": "a", "bones": [{"name": "root"}, {"name": "b", "parent": "c"}]})", "t/x.arm", "bones[1].parent",
       "no earlier bone"},
      {R"({"atlas": "a", "bones": [{"name": "root"}, {"name": "root"}]})", "t/x.arm", "bones[1].name", "another bone"},
      {R"({"atlas": "a", "bones": [{"name": "root", "rotaton": 3}]})", "t/x.arm", "bones[0].rotaton", "unknown field"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "parts": [{"slot": "s", "bone": "leg", "frame": "f"}]})",
       "t/x.arm", "parts[0].bone", "no bone"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "movements": {"m": {"duration": 1, "tracks": {"root": [
          {"time": 0.5, "x": 1}, {"time": 0.2, "x": 2}]}}}})",
       "t/x.arm", "movements.m.tracks.root[1].time", "after the previous key"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "movements": {"m": {"duration": 1, "tracks": {"root": [
          {"time": 1.5, "x": 1}]}}}})",
       "t/x.arm", "movements.m.tracks.root[0].time", "after the movement's end"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "movements": {"m": {"duration": 1, "tracks": {"root": [
          {"time": 0, "ease": "bounce"}]}}}})",
       "t/x.arm", "movements.m.tracks.root[0].ease", "one of"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "movements": {"m": {"duration": 1, "tracks": {"root": [
          {"time": 0, "opacity": 2}]}}}})",
       "t/x.arm", "movements.m.tracks.root[0].opacity", "between 0 and 1"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "movements": {"m": {"duration": 1, "tracks": {"tail": [
          {"time": 0}]}}}})",
       "t/x.arm", "movements.m.tracks.tail", "no bone"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "movements": {"m": {"frames": 4}}})", "t/x.arm",
       "movements.m.fps", "rate"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "movements": {"m": {"frames": 4, "fps": 8, "tracks": {"root":
          [{"time": 0}]}}}})",
       "t/x.arm", "movements.m.tracks.root[0].time", "use frame"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "movements": {"m": {"loop": true}}})", "t/x.arm", "movements.m",
       "needs duration"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "movements": {"m": {"duration": 0}}})", "t/x.arm",
       "movements.m.duration", "greater than 0"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "parts": [{"slot": "s", "bone": "root", "frame": "f"}],
          "movements": {"m": {"duration": 1, "tracks": {"root": [{"time": 0, "swap": "sad"}]}}}})",
       "t/x.arm", "movements.m.tracks.root[0].swap", "no part of bone 'root' has a swap 'sad'"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "plan": "plans/biped"})", "t/x.arm", "bones",
       "needs a bone 'arm'"},
      {R"({"atlas": "a", "bones": [{"name": "root"}, {"name": "arm"}], "plan": "plans/biped",
          "movementTimeScale": {"walk": 2}})",
       "t/x.arm", "movementTimeScale.walk", "no movement"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "timeScale": 2})", "t/x.arm", "timeScale", "no plan"},
      {R"({"atlas": "a", "bones": [{"name": "root"}, {"name": "arm"}], "plan": "plans/bad"})", "plans/bad.motions",
       "movements.run.tracks.leg", "no bone"},
      {R"({"atlas": "a", "bones": [{"name": "root"}], "plan": "plans/none"})", "plans/none.motions", "(file)",
       "not found"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new Loader for each case, so that no plan kept from an earlier one can change the result.
    Loader l;
    l.files["plans/biped.motions"] = kPlan;
    // The track moves "leg", which the plan's own bone list lacks. "plans/none" is left out of the
    // map, which makes it the file that is not found.
    l.files["plans/bad.motions"] =
        R"({"bones": ["root"], "movements": {"run": {"duration": 1, "tracks": {"leg": [{"time": 0}]}}}})";
    auto e = l.error(c.text);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->file, c.file);
    EXPECT_EQ(e->field, c.field);
    // File and field must match exactly, but the reason only has to contain the given words.
    EXPECT_NE(e->reason.find(c.reason), std::string::npos) << e->reason;
    EXPECT_EQ(e->message(), e->file + ": " + e->field + ": " + e->reason);
  }
}

TEST(ArmatureFile, ValidationChecksTheAtlasHoldsEveryPicture) {
  ArmatureWorld w;
  // The figure passes unchanged, so the error further down comes from the replaced picture name
  // alone.
  EXPECT_EQ(validateArmatureFile(*w.files, "t/figure"), std::nullopt);
  std::string text = kFigure;
  // 13 is the length of the old name. Only its first appearance is replaced, which is the picture
  // of the swap "alt" that the error names.
  text.replace(text.find("t/arm_alt.png"), 13, "t/arm_sad.png");
  w.res.write("t/sad.arm", text);
  auto e = validateArmatureFile(*w.files, "t/sad.arm");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->message(), "t/sad.arm: parts.arm.swaps.alt: the atlas has no frame 't/arm_sad.png'");
  // No atlas is written under this name, so the fault lies with the atlas field itself and not
  // with a frame in it.
  w.res.write("t/lost.arm", R"({"atlas": "t/lost", "bones": [{"name": "root"}]})");
  // The name is given without ".arm" here and with it above: both forms are accepted.
  e = validateArmatureFile(*w.files, "t/lost");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->field, "atlas");
  EXPECT_TRUE(w.log.missing.empty());  // validation reports, it does not log
}

}  // namespace
}  // namespace eng::test
