/*
 * Reads single saved values into typed fields and leaves a field untouched when the value is of
 * another kind, which is how defaults survive a load.
 */
#include "data/record_io.h"

#include <algorithm>

namespace game {

void RecordReader::read(const Value& v, bool& out) {
  if (auto b = v.boolean()) out = *b;
}

void RecordReader::read(const Value& v, int64_t& out) {
  if (auto n = v.integer()) out = std::clamp(*n, -kMaxSavedInteger, kMaxSavedInteger);
}

void RecordReader::read(const Value& v, double& out) {
  if (auto n = v.number()) out = *n;
}

void RecordReader::read(const Value& v, std::string& out) {
  if (const std::string* s = v.text()) out = *s;
}

void RecordReader::read(const Value& v, TextOrZero& out) {
  if (const std::string* s = v.text()) {
    // An empty optional never equals 0, so only a stored 0 clears the text.
    out.text = *s;
  } else if (v.integer() == 0) {
    out.text.reset();
  }
}

}  // namespace game
