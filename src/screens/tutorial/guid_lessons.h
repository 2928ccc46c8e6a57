#pragma once
// What the teaching run shows at its triggers: the lesson of each step and kind (its text, the
// move the demo hero plays, the HUD button it reveals), the speaking bubble's lines, and the
// overlays built from them. Kinds 1 and 2 teach the jump button, 3 and 4 the attack button.

#include <memory>
#include <optional>
#include <string_view>

#include "screens/tutorial/guid_child_layer.h"
#include "shell/my_app.h"

namespace game {

// The HUD button a lesson makes visible for the rest of the run.
enum class LessonReveals { Nothing, JumpButton, AttackButton };

struct Lesson {
  std::string_view text;
  std::optional<int> demo;  // the demo hero's move, 1 to 8; none for most lessons
  LessonReveals reveals = LessonReveals::Nothing;
};

// The lesson of a trigger of kind 1 to 4 at a step; a step outside 2 to 8 shows the bubble's own
// text and no demo.
Lesson lessonOf(int kind, int step);
// The hint a lesson of this kind marks.
GuidHint lessonHint(int kind);
// The speaking bubble's line at a step; the bubble's own text for a step without one.
std::string_view speakingText(int step);

// The lesson overlay: bubble with the lesson's text and the one hint of its kind, marked.
std::shared_ptr<GuidChildLayer> makeLessonOverlay(int kind, int step);
// The speaking bubble alone, with the step's line.
std::shared_ptr<GuidChildLayer> makeSpeakingBubble(int step);

// The lesson as the fight screen shows it: the overlay, with its window hidden when a demo hero
// plays in its place, the demo and the button it reveals.
MyApp::LessonView makeLessonView(int kind, int step);
// The speaking bubble as the fight screen shows it.
std::shared_ptr<eng::Node> makeSpeakingView(int step);

}  // namespace game
