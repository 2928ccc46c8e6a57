/*
 * Turns the JSON text of a particle file into a checked ParticleConfig. parse() reads field by
 * field through a Fields reader, which records each key asked for, so that finish() can refuse the
 * rest. The first fault is thrown as a FieldError, and parseParticleConfig() turns it into a
 * returned error with the file name added. Fields left out keep the defaults of ParticleConfig.
 */
#include "engine/particle/particle_config.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace eng {
namespace {

using nlohmann::json;

// Thrown by the readers below and caught in parseParticleConfig(), so no reader has to pass a
// failure upward by hand.
struct FieldError {
  std::string field;
  std::string reason;
};

// The type test comes first because get<double>() throws the JSON library's own exception on a
// string or an array, not a FieldError.
bool isNumber(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// Reads the fields of the top object and refuses any that nothing asked for.
class Fields {
 public:
  explicit Fields(const json& j) : j_(j) {
    if (!j_.is_object()) throw FieldError{"(top)", "must be an object"};
  }
  // Notes the key even when the field is absent. Each read must go through here, or finish() will
  // refuse the field as unknown.
  const json* find(const char* key) {
    known_.insert(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  // An absent field leaves `out` as it was, so the caller's default stands.
  void number(const char* key, double& out) {
    if (const json* v = find(key)) {
      if (!isNumber(*v)) throw FieldError{key, "must be a number"};
      out = v->get<double>();
    }
  }
  void ranged(const char* key, Ranged& out) {
    if (auto r = optionalRanged(key)) out = *r;
  }
  // 30 gives {30, 0} and [30, 5] gives {30, 5}; any other shape is an error. Empty means the field
  // is absent, which callers can tell apart from a zero.
  std::optional<Ranged> optionalRanged(const char* key) {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (isNumber(*v)) return Ranged{v->get<double>(), 0};
    if (v->is_array() && v->size() == 2 && isNumber((*v)[0]) && isNumber((*v)[1]))
      return Ranged{(*v)[0].get<double>(), (*v)[1].get<double>()};
    throw FieldError{key, "must be a number or [value, variance]"};
  }
  std::optional<ColorF> color(const char* key) {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_array() || v->size() != 4) throw FieldError{key, "must be [red, green, blue, alpha], each 0..1"};
    double c[4];
    for (size_t i = 0; i < 4; ++i) {
      if (!isNumber((*v)[i]) || (*v)[i].get<double>() < 0 || (*v)[i].get<double>() > 1)
        throw FieldError{key, "must be [red, green, blue, alpha], each 0..1"};
      c[i] = (*v)[i].get<double>();
    }
    return ColorF{c[0], c[1], c[2], c[3]};
  }
  // Matching is exact, including case. The error is built from the allowed words, for example
  // "must be additive or normal".
  std::optional<std::string> choice(const char* key, std::initializer_list<const char*> allowed) {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (v->is_string())
      for (const char* a : allowed)
        if (v->get<std::string>() == a) return v->get<std::string>();
    std::string list;
    for (const char* a : allowed) list += (list.empty() ? "" : " or ") + std::string(a);
    throw FieldError{key, "must be " + list};
  }
  // Must run after the last read, since a field not yet asked for counts as unknown.
  void finish() const {
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!known_.contains(it.key())) throw FieldError{it.key(), "unknown field"};
  }

 private:
  // Borrowed, not copied: the parsed document must outlive this reader.
  const json& j_;
  std::set<std::string, std::less<>> known_;
};

Vec2 pair(Fields& f, const char* key, Vec2 fallback) {
  const json* v = f.find(key);
  if (!v) return fallback;
  if (!v->is_array() || v->size() != 2 || !isNumber((*v)[0]) || !isNumber((*v)[1]))
    throw FieldError{key, "must be [x, y]"};
  return {(*v)[0].get<double>(), (*v)[1].get<double>()};
}

ParticleConfig parse(std::string_view text) {
  json j;
  try {
    j = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    throw FieldError{"(text)", std::string("not valid JSON: ") + e.what()};
  }
  Fields f(j);
  ParticleConfig c;
  const json* texture = f.find("texture");
  if (!texture) throw FieldError{"texture", "is missing"};
  if (!texture->is_string() || texture->get<std::string>().empty() || texture->get<std::string>() == "#")
    throw FieldError{"texture", "must name a picture file or a #frame"};
  c.texture = texture->get<std::string>();

  if (const json* v = f.find("maxParticles")) {
    // A number written as 60.0 is refused too, because the JSON library stores it as floating
    // point. The range is checked on 64 bits before the value is narrowed to int.
    if (!v->is_number_integer() || v->get<int64_t>() < 1 || v->get<int64_t>() > ParticleConfig::kMostParticles)
      throw FieldError{"maxParticles", "must be a whole number from 1 to 16383"};
    c.maxParticles = v->get<int>();
  }
  f.number("emissionRate", c.emissionRate);
  if (c.emissionRate < 0) throw FieldError{"emissionRate", "must not be negative"};
  f.number("duration", c.duration);
  // -1 is the one value accepted at or below zero; 0 and -2 are both errors.
  if (c.duration <= 0 && c.duration != -1) throw FieldError{"duration", "must be greater than 0, or -1 for no end"};
  f.ranged("life", c.life);
  // Only the middle value is checked. [0.5, 1] passes although some draws fall below zero;
  // ParticleSystem::emit() drops those.
  if (c.life.value <= 0) throw FieldError{"life", "must be greater than 0"};
  f.ranged("angle", c.angle);
  f.ranged("speed", c.speed);
  c.gravity = pair(f, "gravity", {});
  f.ranged("radialAccel", c.radialAccel);
  f.ranged("tangentialAccel", c.tangentialAccel);
  f.ranged("startSize", c.startSize);
  if (c.startSize.value < 0) throw FieldError{"startSize", "must not be negative"};
  // Stays optional because absent and 0 differ: absent keeps the size the particle started with,
  // while 0 shrinks it to nothing over its life.
  c.endSize = f.optionalRanged("endSize");
  if (c.endSize && c.endSize->value < 0) throw FieldError{"endSize", "must not be negative"};
  f.ranged("startSpin", c.startSpin);
  c.endSpin = f.optionalRanged("endSpin");
  if (auto v = f.color("startColor")) c.startColor = *v;
  if (auto v = f.color("startColorVar")) c.startColorVar = *v;
  c.endColor = f.color("endColor");
  if (auto v = f.color("endColorVar")) c.endColorVar = *v;
  if (const json* box = f.find("emitterBox")) {
    if (!box->is_array() || box->size() != 4 || !std::all_of(box->begin(), box->end(), isNumber))
      throw FieldError{"emitterBox", "must be [x, y, variance x, variance y]"};
    c.emitterCentre = {(*box)[0].get<double>(), (*box)[1].get<double>()};
    c.emitterVar = {(*box)[2].get<double>(), (*box)[3].get<double>()};
  }
  if (auto b = f.choice("blend", {"additive", "normal"}))
    c.blend = *b == "normal" ? ParticleBlend::Normal : ParticleBlend::Additive;
  if (auto p = f.choice("positionType", {"free", "relative"}))
    c.positionType = *p == "relative" ? ParticlePositionType::Relative : ParticlePositionType::Free;
  f.finish();
  return c;
}

}  // namespace

// Only the exact ending counts, so "spark.json" becomes "spark.json.particle". ParticleLibrary
// uses the result as its key, so both spellings of a name share one entry.
std::string particleFilePath(std::string_view path) {
  std::string p(path);
  if (!p.ends_with(".particle")) p += ".particle";
  return p;
}

std::variant<std::shared_ptr<const ParticleConfig>, ParticleFileError> parseParticleConfig(std::string_view file,
                                                                                           std::string_view text) {
  try {
    // Filled while still mutable, then handed out as a pointer to const because many systems may
    // share it.
    auto c = std::make_shared<ParticleConfig>(parse(text));
    c->file = std::string(file);
    return std::shared_ptr<const ParticleConfig>(std::move(c));
  } catch (const FieldError& e) {
    return ParticleFileError{std::string(file), e.field, e.reason};
  }
}

}  // namespace eng
