/*
 * Turns the command-line arguments into an AppOptions, or into an OptionError for the first
 * problem met. Arguments are read left to right, so a repeated option keeps its last value. The
 * settings file is read and the data folder defaulted only after the whole line has parsed; --help
 * and --version return before either step. The environment is reached through the lookup passed
 * in, so a caller can supply its own.
 */
#include "engine/app/app_options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/files.h"

namespace eng {
namespace {

constexpr int kMaxWindowSide = 16384;

std::optional<int> parseSide(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check makes the whole text count: "720p" yields 720 but stops before the p, so it is
  // refused. Empty text and numbers too big for an int already fail through ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxWindowSide) return std::nullopt;
  return value;
}

std::optional<Size> parseSize(std::string_view text) {
  // Splits at the first x: "1280x720x2" leaves "720x2" as the height, which parseSide refuses.
  size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = parseSide(text.substr(0, x));
  auto h = parseSide(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return Size{double(*w), double(*h)};
}

// How deep a JSON text nests its arrays and objects, counted without parsing it; strings skipped.
size_t jsonDepth(std::string_view text) {
  // {"a":[1,{}]} gives 3, while {"a":"[["} gives 1.
  size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // Whatever follows a backslash is passed over, so an escaped quote does not end the string,
      // and the second of two backslashes does not escape the quote after it.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == '}' || c == ']') && depth > 0) {
      // The depth > 0 test keeps a stray closing bracket from wrapping the unsigned count. Kinds
      // of bracket are not matched here; malformed text is left to the parser.
      --depth;
    }
  }
  return deepest;
}

// The file's JSON object re-written as compact text, or why it cannot be used.
std::variant<std::string, OptionError> readSettings(std::string_view file) {
  std::string where = "--settings " + std::string(file) + ": ";
  BoundedFile read = readRegularFile(std::string(file), kMaxSettingsBytes);
  if (!read.bytes) return OptionError{where + read.problem};
  // Parsing, writing and freeing the tree all follow its nesting; a deep one is refused first.
  if (jsonDepth(*read.bytes) > kMaxSettingsDepth)
    return OptionError{where + "nests deeper than " + std::to_string(kMaxSettingsDepth) + " levels"};
  // The final false turns parse exceptions off: bad text comes back as a discarded value, tested
  // next.
  nlohmann::json value = nlohmann::json::parse(*read.bytes, nullptr, false);
  if (value.is_discarded()) return OptionError{where + "is not valid JSON"};
  if (!value.is_object()) return OptionError{where + "must hold a JSON object"};
  // The parser has already refused text that is not UTF-8, so dumping cannot throw.
  return value.dump();
}

}  // namespace

std::string systemEnv(const char* name) {
  // getenv returns null for an unset name, which a std::string must not be built from. Callers
  // therefore see unset and empty alike.
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::optional<std::filesystem::path> defaultDataDir(const EnvLookup& env) {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  std::filesystem::path xdg = env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.is_absolute()) return xdg / "runner";
  std::filesystem::path home = env("HOME");
  if (home.empty()) return std::nullopt;
  return home / ".local" / "share" / "runner";
}

std::variant<AppOptions, OptionError> parseAppOptions(const std::vector<std::string_view>& args, const EnvLookup& env) {
  AppOptions o;
  std::optional<std::string> settingsFile;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Only the first = splits, so "--data-dir=/a=b" keeps "/a=b" as its value.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    // Call at most once per option: without an inline value it advances the loop's own i to
    // consume the next argument. That argument is taken even when it starts with a dash, so
    // "--data-dir --help" names a folder called "--help".
    auto value = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    auto missing = [&] { return OptionError{std::string(name) + " needs a value"}; };

    if (name == "--help") {
      if (inlineValue) return OptionError{std::string(name) + " takes no value"};
      o.help = true;
    } else if (name == "--version") {
      if (inlineValue) return OptionError{std::string(name) + " takes no value"};
      o.version = true;
    } else if (name == "--platform") {
      auto v = value();
      if (!v) return missing();
      auto p = parsePlatformName(*v);
      if (!p) return OptionError{"--platform must be android, ios or windows, not '" + std::string(*v) + "'"};
      o.platform = *p;
    } else if (name == "--data-dir") {
      auto v = value();
      if (!v) return missing();
      // "--data-dir=" arrives here with an empty value. Stored, it would look like no folder given
      // and quietly select the default below.
      if (v->empty()) return OptionError{"--data-dir needs a folder"};
      o.dataDir = std::filesystem::path(*v);
    } else if (name == "--size") {
      auto v = value();
      if (!v) return missing();
      auto s = parseSize(*v);
      if (!s)
        return OptionError{"--size must be WIDTHxHEIGHT in pixels (such as 1280x720), not '" + std::string(*v) + "'"};
      o.windowSize = s;
    } else if (name == "--settings") {
      auto v = value();
      if (!v) return missing();
      settingsFile = std::string(*v);
    } else if (arg.starts_with("-")) {
      return OptionError{"unknown option '" + std::string(arg) + "'"};
    } else {
      return OptionError{"unexpected argument '" + std::string(arg) + "'"};
    }
  }
  if (o.help || o.version) return o;
  if (settingsFile) {
    auto s = readSettings(*settingsFile);
    if (auto* e = std::get_if<OptionError>(&s)) return *e;
    o.settingsJson = std::get<std::string>(s);
  }
  if (o.dataDir.empty()) {
    auto d = defaultDataDir(env);
    if (!d) return OptionError{"no --data-dir given and neither XDG_DATA_HOME nor HOME is set"};
    o.dataDir = *d;
  }
  return o;
}

std::string usageText() {
  return "Usage: runner [options]\n"
         "  --platform android|ios|windows  behave as this device (default android;\n"
         "                                  windows is the developer build with the editors)\n"
         "  --data-dir DIR                  where the save file lives\n"
         "                                  (default $XDG_DATA_HOME/runner or ~/.local/share/runner)\n"
         "  --size WxH                      window size in pixels (default 1280x720)\n"
         "  --settings FILE                 a JSON object of settings for the game\n"
         "  --help                          show this text\n"
         "  --version                       show the version\n";
}

}  // namespace eng
