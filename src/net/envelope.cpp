/*
 * Converts requests and replies between their structs and JSON text by way of a ValueTable. An
 * Envelope is read strictly and needs an integer command and text data, while a Reply accepts an
 * object and leaves unusable fields unset or marked.
 */
#include "net/envelope.h"

#include "net/json_value.h"

namespace game {

std::string Envelope::toJson() const {
  ValueTable t;
  t.set("command", Value(command));
  t.set("data", Value(data));
  t.set("msgId", Value(msgId));
  // Left out altogether when unset, so reading the text back gives an unset sessionId again.
  if (sessionId) t.set("sessionId", Value(*sessionId));
  return jsonFromValue(Value(std::move(t)));
}

std::optional<Envelope> Envelope::fromJson(std::string_view text) {
  auto v = valueFromJson(text);
  const ValueTable* t = v ? v->table() : nullptr;
  if (!t) return std::nullopt;
  Envelope e;
  const Value* command = t->get("command");
  const Value* data = t->get("data");
  if (!command || !command->integer() || !data || !data->text()) return std::nullopt;
  e.command = *command->integer();
  e.data = *data->text();
  if (const Value* id = t->get("msgId"); id && id->integer()) e.msgId = *id->integer();
  if (const Value* s = t->get("sessionId"); s && s->text()) e.sessionId = *s->text();
  return e;
}

std::optional<Reply> Reply::fromJson(std::string_view text) {
  // Arrays read as tables too; only objects are replies.
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || text[first] != '{') return std::nullopt;
  auto v = valueFromJson(text);
  ValueTable* t = v ? v->table() : nullptr;
  if (!t) return std::nullopt;
  Reply r;
  if (const Value* c = t->get("command")) r.command = c->integer();
  // A missing state stays unset, while one such as "ok" becomes -1, so a caller can tell the two
  // apart.
  if (const Value* s = t->get("state")) r.state = s->integer().value_or(kUnknownState);
  if (const Value* d = t->get("data"); d && d->table()) r.data = *d;
  return r;
}

}  // namespace game
