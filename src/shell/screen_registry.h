#pragma once
// The screen classes by their names in the layer table. main.cpp registers the screens that
// exist; the registry lives as long as the application, across restarts.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

using ScreenFactory = std::function<std::shared_ptr<Screen>(const ScreenArg&)>;

class ScreenRegistry {
 public:
  // False (and an error logged) for a name that is not in the layer table.
  bool add(std::string_view name, ScreenFactory factory);
  template <class T>
  bool add(std::string_view name) {
    return add(name, [](const ScreenArg& arg) { return eng::Node::create<T>(arg); });
  }
  const ScreenFactory* find(std::string_view name) const;

 private:
  std::map<std::string, ScreenFactory, std::less<>> factories_;
};

}  // namespace game
