#pragma once
// The one live instance of a service of the running game. The game object creates its services;
// each registers itself for its lifetime, so that one process can build and drop many games.
//
//   class TextureCache : public Current<TextureCache> { ... };
//   TextureCache::current()  // the live one, or nullptr

namespace eng {

template <class T>
class Current {
 public:
  static T* current() { return slot(); }

 protected:
  Current() : previous_(slot()) { slot() = static_cast<T*>(this); }
  ~Current() {
    if (slot() == static_cast<T*>(this)) slot() = previous_;
  }
  Current(const Current&) = delete;
  Current& operator=(const Current&) = delete;

 private:
  static T*& slot() {
    static T* instance = nullptr;
    return instance;
  }
  T* previous_;
};

}  // namespace eng
