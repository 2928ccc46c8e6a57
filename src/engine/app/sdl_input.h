#pragma once
// Turns SDL's mouse, finger, key and text events into the game's input events. The left mouse
// button is finger 0; real fingers get their own numbers from 1. Esc is the back key on the phone
// platforms, as a phone's back key is.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include "engine/app/screen_mapping.h"
#include "engine/input/input_queue.h"
#include "engine/platform/platform_name.h"
#include "engine/scene/touch.h"

namespace eng {

std::optional<Key> keyFromSdl(SDL_Keycode code, PlatformName platform);

class SdlInput {
 public:
  explicit SdlInput(PlatformName platform) : platform_(platform) {}
  // Queues what `event` means for the game; true when it was an input event.
  bool translate(const SDL_Event& event, const ScreenMapping& screen, InputQueue& queue);
  // Forgets fingers and the mouse button (after the touches were cancelled).
  void reset();

 private:
  int fingerNumber(SDL_FingerID finger);

  PlatformName platform_;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace eng
