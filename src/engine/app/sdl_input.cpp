/*
 * Filters SDL events and rewrites them as touches, keys and text for the input queue. Events that
 * SDL made from the other pointing device are dropped, so that one press is not counted twice, and
 * positions go through the ScreenMapping. The pressed state and the finger map remember which
 * touches were begun, and a move or release without a known press is ignored.
 */
#include "engine/app/sdl_input.h"

namespace eng {

std::optional<Key> keyFromSdl(SDL_Keycode code, PlatformName platform) {
  // Relies on the letters of Key being consecutive: SDLK_c gives Key::A + 2. The digit and
  // function-key ranges work the same way.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
      if (platform == PlatformName::Windows) return std::nullopt;
      return Key::Back;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_MENU:
      return Key::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_TAB:
      return Key::Tab;
    default:
      return std::nullopt;
  }
}

// Numbers count up and are not reused: a finger that lifts and lands again as the first two
// touches is 1, then 2.
int SdlInput::fingerNumber(SDL_FingerID finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  int n = nextFinger_++;
  fingers_[finger] = n;
  return n;
}

bool SdlInput::translate(const SDL_Event& e, const ScreenMapping& screen, InputQueue& queue) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      Vec2 p = screen.pointToScene({double(e.button.x), double(e.button.y)});
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) return false;  // a release whose press we never saw, or the reverse
      mouseDown_ = down;
      if (down) {
        queue.touchDown(0, p);
      } else {
        queue.touchUp(0, p);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
      queue.touchMove(0, screen.pointToScene({double(e.motion.x), double(e.motion.y)}));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      Vec2 p = screen.fractionToScene({double(e.tfinger.x), double(e.tfinger.y)});
      if (e.type == SDL_FINGERDOWN) {
        fingers_.erase(e.tfinger.fingerId);  // a down always starts a new touch
        queue.touchDown(fingerNumber(e.tfinger.fingerId), p);
        return true;
      }
      auto it = fingers_.find(e.tfinger.fingerId);
      // The touch was never begun here, or reset has forgotten it.
      if (it == fingers_.end()) return false;
      if (e.type == SDL_FINGERMOTION) {
        queue.touchMove(it->second, p);
      } else {
        queue.touchUp(it->second, p);
        fingers_.erase(it);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Reported as an input event although nothing is queued, unlike an unmapped key, which
      // returns false.
      if (e.key.repeat) return true;  // held keys are pressed once
      auto key = keyFromSdl(e.key.keysym.sym, platform_);
      if (!key) return false;
      if (e.type == SDL_KEYDOWN) {
        queue.keyDown(*key);
      } else {
        queue.keyUp(*key);
      }
      return true;
    }
    case SDL_TEXTINPUT:
      queue.push(TextEvent{e.text.text});
      return true;
    case SDL_TEXTEDITING:
      queue.push(CompositionEvent{e.edit.text});
      return true;
    default:
      return false;
  }
}

// A release that arrives later finds no press and is ignored. The finger counter keeps running, so
// new touches cannot share a number with the forgotten ones.
void SdlInput::reset() {
  mouseDown_ = false;
  fingers_.clear();
}

}  // namespace eng
