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
  static T* current() { return static_cast<T*>(slot()); }

 protected:
  // The slot holds the base: the derived object is not built yet while this constructor runs, so
  // the cast to T waits until someone asks (a polymorphic T would be cast before its vtable exists).
  Current() : previous_(slot()) { slot() = this; }
  ~Current() {
    if (slot() == this) slot() = previous_;
  }
  Current(const Current&) = delete;
  Current& operator=(const Current&) = delete;

 private:
  static Current*& slot() {
    static Current* instance = nullptr;
    return instance;
  }
  Current* previous_;
};

}  // namespace eng
