/*
 * Turns the text of a settings file into RunnerSettings by looking up each name of the JSON object
 * in a map of setters. The first unknown name or unfit value ends the parse, so the caller gets
 * complete settings or a reason, and no half-applied set.
 */
#include "data/runner_settings.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/xxtea.h"

namespace game {

std::variant<RunnerSettings, SettingsError> parseRunnerSettings(std::string_view json) {
  // With exceptions turned off, a syntax error comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return SettingsError{"the settings are not a JSON object"};
  RunnerSettings s;
  using Apply = std::function<bool(const nlohmann::json&)>;
  // The setters keep references into s, so the map must not outlive this call.
  auto text = [](std::string& field) -> Apply {
    return [&field](const nlohmann::json& v) {
      if (!v.is_string()) return false;
      field = v.get<std::string>();
      return true;
    };
  };
  const std::map<std::string, Apply, std::less<>> fields = {
      {"accountHost", text(s.accountHost)},
      {"accountPort",
       [&s](const nlohmann::json& v) {
         // The kind is tested first, because get would throw on a text.
         if (!v.is_number_integer() || v.get<int64_t>() < 1 || v.get<int64_t>() > 65535) return false;
         s.accountPort = v.get<int64_t>();
         return true;
       }},
      {"loginCheckPath", text(s.loginCheckPath)},
      {"registerPath", text(s.registerPath)},
      {"loginPath", text(s.loginPath)},
      {"serverListPath", text(s.serverListPath)},
      {"sessionId", text(s.sessionId)},
      {"cipherKey", text(s.save.cipherKey)},
      {"saveSign", text(s.save.sign)},
  };
  // The object is walked in the order of its names, so of several mistakes the first by name is
  // reported.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    auto field = fields.find(it.key());
    if (field == fields.end()) return SettingsError{"unknown setting \"" + it.key() + "\""};
    if (!field->second(it.value())) return SettingsError{"setting \"" + it.key() + "\" has the wrong kind of value"};
  }
  // Runs after the loop to judge the key that will be used, from the file or by default. A key
  // that is too long would otherwise surface only when a save fails.
  if (s.save.cipherKey.empty() || !eng::XxteaKey::fromText(s.save.cipherKey)) {
    return SettingsError{"setting \"cipherKey\" must be 1 to 16 bytes"};
  }
  return s;
}

}  // namespace game
