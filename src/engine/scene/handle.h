#pragma once
// Weak references to nodes and other shared objects. A handle answers null once its object is
// removed from the scene for good, even while the memory waits for the end of the frame.

#include <memory>

namespace eng {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  template <class U>
  Handle(const std::shared_ptr<U>& p) : p_(p) {}
  template <class U>
  Handle(const Handle<U>& o) : p_(o.weak()) {}

  // The object, or nullptr when it is gone or disposed.
  T* get() const {
    T* raw = p_.lock().get();
    if (raw && isDisposed(raw)) return nullptr;
    return raw;
  }
  std::shared_ptr<T> lock() const {
    auto s = p_.lock();
    if (s && isDisposed(s.get())) return nullptr;
    return s;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  const std::weak_ptr<T>& weak() const { return p_; }
  void reset() { p_.reset(); }
  bool operator==(const Handle& o) const { return get() == o.get(); }

 private:
  template <class U>
  static bool isDisposed(const U* p) {
    if constexpr (requires { p->isDisposed(); }) {
      return p->isDisposed();
    } else {
      return false;
    }
  }
  std::weak_ptr<T> p_;
};

}  // namespace eng
