/*
 * Pins down how values turn into JSON text and back, and how strictly a reply is read: bad input
 * gives an empty result that the caller can test.
 */
#include "net/json_value.h"

#include <gtest/gtest.h>

#include "net/envelope.h"

namespace game {
namespace {

TEST(JsonValue, RoundTripsAndRefusesWhatIsNotData) {
  // The quote, backslash and newline need escaping, and the list must come back as a list.
  ValueTable t;
  t.set("name", Value("a\"b\\c\nd"));
  t.set("n", Value(10007));
  t.set("half", Value(0.5));
  t.set("yes", Value(true));
  ValueTable list;
  list.append(Value(1));
  list.append(Value("x"));
  t.set("list", Value(list));
  Value v(t);
  auto back = valueFromJson(jsonFromValue(v));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, v);
  EXPECT_EQ(jsonFromValue(Value(10007)), "10007") << "whole numbers go out without a fraction";

  EXPECT_FALSE(valueFromJson("{"));
  // Nesting this deep could exhaust the stack of a recursive parser; 60 levels must still pass.
  EXPECT_FALSE(valueFromJson(std::string(100000, '[') + std::string(100000, ']'))) << "nesting is bounded";
  EXPECT_TRUE(valueFromJson(std::string(60, '[') + std::string(60, ']')));
  // Broken UTF-8 is replaced, never thrown at the caller.
  EXPECT_FALSE(jsonFromValue(Value(std::string("\xff\xfe"))).empty());
}

TEST(Reply, OnlyAnObjectIsAReply) {
  EXPECT_FALSE(Reply::fromJson("[]"));
  EXPECT_FALSE(Reply::fromJson("7"));
  auto r = Reply::fromJson(R"( {"command":10007,"state":2,"data":[1]} )");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->command, 10007);
  EXPECT_EQ(r->state, 2);
  auto noCommand = Reply::fromJson(R"({"command":"10007"})");
  ASSERT_TRUE(noCommand);
  // A command sent as text is not converted: the reply is accepted, but its command stays empty.
  EXPECT_FALSE(noCommand->command);
}

}  // namespace
}  // namespace game
