/*
 * Pins down the text form of tables: tab2str writes a Value as a table literal and str2tab reads
 * it back. Fixed cases check the exact text and the accepted grammar, and round trips check that
 * strings and numbers survive. The later tests cover references, written after the literal as
 * paths from the root "_", and the bounds that stop deep or self-multiplying input. Malformed text
 * comes back as an empty table.
 */
#include "data/table_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/utf8.h"

namespace game {

// Lets a failed comparison print a Value as its table text. It stands outside the unnamed
// namespace because googletest finds it by argument-dependent lookup in the namespace of Value.
void PrintTo(const Value& v, std::ostream* os) { *os << tab2str(v); }

namespace {

// append numbers the items from 1, so list({10, 20}) is written as {[1]=10,[2]=20}.
Value list(std::vector<Value> items) {
  ValueTable t;
  for (auto& v : items) t.append(std::move(v));
  return Value(std::move(t));
}

Value record(std::vector<std::pair<std::string, Value>> fields) {
  ValueTable t;
  for (auto& [k, v] : fields) t.setField(k, std::move(v));
  return Value(std::move(t));
}

struct WriteCase {
  const char* what;
  Value value;
  const char* text;
};

TEST(TableText, WritesTheLiteralForm) {
  // Numbers are written with 14 significant digits. A control byte becomes a decimal escape,
  // padded to three digits when a digit follows: byte 2 before "5" gives \0025, since \25 would
  // read back as byte 25. The C++ literal is split at that place because a hex escape would take
  // in the 5.
  const std::vector<WriteCase> cases = {
      {"empty table", Value(ValueTable()), "{}"},
      {"list", list({10, 20}), "{[1]=10,[2]=20}"},
      {"nested, keys sorted", record({{"b", list({7})}, {"a", 1}}), "{a=1,b={[1]=7}}"},
      {"number keys before name keys", record({{"z", true}, {"a", false}}), "{a=false,z=true}"},
      {"whole number", Value(1000000), "1000000"},
      {"fraction", Value(0.1), "0.1"},
      {"third", Value(1.0 / 3), "0.33333333333333"},
      {"large", Value(1e15), "1e+15"},
      {"14 digits exact", Value(int64_t{12345678901234}), "12345678901234"},
      {"negative", Value(-12), "-12"},
      {"infinities", list({HUGE_VAL, -HUGE_VAL}), "{[1]=math.huge,[2]=-math.huge}"},
      {"escapes", list({Value("a\"b\\c\nd")}), "{[1]=\"a\\\"b\\\\c\\\nd\"}"},
      {"control bytes",
       list({Value(std::string("\x01x\x02"
                               "5\x7f",
                               5))}),
       "{[1]=\"\\1x\\0025\\127\"}"},
      {"utf-8 as it is", list({Value("邪神")}), "{[1]=\"邪神\"}"},
      {"broken utf-8 escaped", list({Value(std::string("\xe9\x82", 2))}), "{[1]=\"\\233\\130\"}"},
      {"plain text unquoted", Value("abc"), "abc"},
      {"nothing", Value(), "nil"},
  };
  for (const auto& c : cases) EXPECT_EQ(tab2str(c.value), c.text) << c.what;
}

TEST(TableText, LeavesOutWhatCannotBeWritten) {
  ValueTable t;
  t.setField("ok", 1);
  t.setField("not a name", 2);
  t.setField("nil", 3);
  t.setField("nan", std::nan(""));
  // A name with blanks, a reserved word as name and a NaN value each cost only their own entry;
  // the rest of the table is still written.
  EXPECT_EQ(tab2str(Value(t)), "{ok=1}");
}

struct ReadCase {
  const char* what;
  const char* text;
  Value value;
};

TEST(TableText, ReadsBackOrGivesAnEmptyTable) {
  // The result for refused text equals the result for "{}" and for empty text, so a caller cannot
  // tell them apart by the value alone.
  const Value empty{ValueTable()};
  // Refusal covers the whole text: "{a=1}x" does not keep a=1. Blanks inside the literal are
  // refused, but one must part two references, because in "_.a_.d" the underscore reads on as part
  // of the name.
  const std::vector<ReadCase> cases = {
      {"nil is nothing", "nil", Value()},
      {"empty text", "", empty},
      {"empty table", "{}", empty},
      {"list", "{[1]=10,[2]=20}", list({10, 20})},
      {"infinities", "{a=math.huge,b=-math.huge}", record({{"a", HUGE_VAL}, {"b", -HUGE_VAL}})},
      {"lone number", "42", Value(42)},
      {"lone text", "\"x\"", Value("x")},
      {"lone boolean", "false", Value(false)},
      {"extra escapes", "{[1]=\"\\r\\n\\t\\'\\65\"}", list({Value("\r\n\t'A")})},
      {"unterminated", "{a=1", empty},
      {"left over", "{a=1}x", empty},
      {"blank inside", "{a= 1}", empty},
      {"bare word value", "{a=os}", empty},
      {"code is not run", "{a=os.exit(1)}", empty},
      {"raw line feed in text", "{a=\"x\ny\"}", empty},
      {"byte escape above 255", "{a=\"\\256\"}", empty},
      {"reserved word as key", "{nil=1}", empty},
      {"reference to nothing", "{a={}}_.b=_.c", empty},
      {"reference into a number", "{a=1}_.b.c=_", empty},
      {"reference without its blank", "{a={},b={}}_.c=_.a_.d=_.b", empty},
  };
  for (const auto& c : cases) EXPECT_EQ(str2tab(c.text), c.value) << c.what;
}

TEST(TableText, AnyStringSurvivesTheRoundTrip) {
  std::string every;
  // Every byte value once, which includes the zero byte and sequences that are not valid UTF-8.
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  // The last two texts put a digit right after a control byte. The final one is built with its
  // length, since a zero byte would otherwise end the literal.
  const std::vector<std::string> texts = {"",
                                          "\"",
                                          "\\",
                                          "\n",
                                          "\\n",
                                          "a\"b\\c\nd",
                                          "名字\"带\\引号\n换行",
                                          every,
                                          "1\x01"
                                          "2",
                                          std::string("\0"
                                                      "9",
                                                      2)};
  for (const auto& s : texts) {
    // The text is wrapped in a list because a lone string is written without quotes and would not
    // read back as text.
    Value v = list({Value(s)});
    const std::string text = tab2str(v);
    EXPECT_EQ(str2tab(text), v) << text;
    // The record text is valid UTF-8 whatever the bytes, so the save file can hold it as JSON.
    EXPECT_EQ(eng::sanitizeUtf8(text), text);
  }
}

TEST(TableText, NumbersRoundTripAtFourteenDigits) {
  // Each number needs no more than 14 significant digits, so it comes back exactly equal.
  for (double n : {0.0, 1.0, -1.0, 0.5, 0.1, 3.0e-7, 1.0e15, 1.7e308, 1234567890123.0, -9007199254740.0}) {
    Value v = record({{"n", n}});
    EXPECT_EQ(str2tab(tab2str(v)), v) << n;
  }
  // Digits past the fourteenth are not kept.
  EXPECT_EQ(tab2str(Value(0.123456789012345678)), "0.12345678901235");
}

TEST(TableText, SharedTablesAreCopiedIntoEachPlace) {
  // A record written with references, as one table standing at two places gives.
  Value v = str2tab("{x={n=0}}_.y=_.x");
  Value inner = record({{"n", 0}});
  EXPECT_EQ(v, record({{"x", inner}, {"y", inner}}));

  // Task entries kept both in their list and under their id: the claim flag is seen at both.
  Value tasks = str2tab("{byId={},list={[1]={id=7,isDone=true}}}_.byId[7]=_.list[1]");
  const ValueTable* byId = tasks.table()->field("byId")->table();
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(*byId->at(7), record({{"id", 7}, {"isDone", true}}));
}

TEST(TableText, ACycleIsCutWhereItClosesAndTheRestIsKept) {
  EXPECT_EQ(str2tab("{}_.me=_"), Value(ValueTable()));
  // The table a is reached from the root, so its field up would lead back into a table still being
  // copied. Just that field is dropped, and b stays.
  EXPECT_EQ(str2tab("{a={b=1}}_.a.up=_"), record({{"a", record({{"b", 1}})}}));
}

TEST(TableText, NestingIsBounded) {
  std::string deep;
  // Builds exactly kMaxTableTextDepth tables around the 1. The wrapped text further down adds one
  // more and is refused whole.
  for (int i = 0; i < kMaxTableTextDepth; ++i) deep += "{a=";
  deep += "1";
  for (int i = 0; i < kMaxTableTextDepth; ++i) deep += "}";
  EXPECT_NE(str2tab(deep), Value(ValueTable())) << "at the bound";
  EXPECT_EQ(str2tab("{a=" + deep + "}"), Value(ValueTable())) << "past the bound";
  // A million opening braces must not exhaust the stack.
  EXPECT_EQ(str2tab(std::string(1'000'000, '{')), Value(ValueTable()));
}

TEST(TableText, ReferencesCannotBlowUp) {
  // Each level holds the one below twice, so the copied tree doubles with every level; the reader
  // gives up instead of filling the memory.
  std::string text = "{";
  // Declares t0 to t40 as empty tables, so that each reference below has a target to assign into.
  for (int i = 0; i <= 40; ++i) text += (i ? ",t" : "t") + std::to_string(i) + "={}";
  text += "}";
  for (int i = 1; i <= 40; ++i) {
    const std::string below = "_.t" + std::to_string(i - 1);
    // Each step adds fields l and r that both point at the level below. Copied out, t1 holds t0
    // twice, t2 four times, and t40 would hold it 2^40 times.
    text +=
        (i > 1 ? " " : "") + ("_.t" + std::to_string(i) + ".l=" + below) + " _.t" + std::to_string(i) + ".r=" + below;
  }
  EXPECT_EQ(str2tab(text), Value(ValueTable()));
  // A few levels of the same are copied faithfully.
  Value small = str2tab("{t0={n=1},t1={}}_.t1.l=_.t0 _.t1.r=_.t0");
  EXPECT_EQ(*small.table()->field("t1"), record({{"l", record({{"n", 1}})}, {"r", record({{"n", 1}})}}));
}

}  // namespace
}  // namespace game
