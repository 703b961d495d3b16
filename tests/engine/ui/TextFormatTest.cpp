/*
 * Pins down how FormatText turns a format and a list of arguments into text. Two tables share one
 * row type and one loop: the first covers placeholders, escapes, padding and malformed input, the
 * second the number formats after the colon. In both, a mistake in a format never fails the call;
 * the placeholder stays as written or the plain value appears.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/TextFormat.h"

namespace {

using eng::FormatArg;
using eng::FormatText;

struct FormatCase {
  const char* format;
  // Rows mix integers, reals, bools and strings, each converted to a FormatArg.
  std::vector<FormatArg> args;
  const char* expected;
};

// A brace that opens no valid placeholder is kept and scanning goes on, so "{ {0}" with 5 gives "{
// 5". Padding counts characters, not bytes: "é" takes two bytes in UTF-8 but still gets three
// spaces at width 4.
TEST(TextFormat, FillsPlaceholdersAndLeavesBadOnesAsWritten) {
  const std::string owned = "Alice";
  const FormatCase cases[] = {
      // The forms the game's texts use.
      {"Level {0}", {7}, "Level 7"},
      {"+{0}", {250}, "+250"},
      {"x{0}", {12}, "x12"},
      {"{0}/{1}", {3, 5}, "3/5"},
      {"{0}%", {120}, "120%"},
      {"Time {0:00}:{1:00}", {1, 5}, "Time 01:05"},
      {"{1} before {0}", {"a", "b"}, "b before a"},
      {"{0}{0}", {4}, "44"},
      {"Country: {0}, Success: {1}", {owned, true}, "Country: Alice, Success: True"},
      {"no placeholders", {1}, "no placeholders"},
      {"", {1}, ""},
      // Escaped braces.
      {"{{0}} is {0}", {9}, "{0} is 9"},
      {"}}{{", {}, "}{"},
      // Mistakes stay visible rather than throw or eat text.
      {"{1}", {5}, "{1}"},
      {"{0}", {}, "{0}"},
      {"{-1}", {5}, "{-1}"},
      {"{}", {5}, "{}"},
      {"{x}", {5}, "{x}"},
      {"{0", {5}, "{0"},
      {"a { b", {5}, "a { b"},
      {"a } b", {5}, "a } b"},
      {"{ {0}", {5}, "{ 5"},
      {"{0:00", {5}, "{0:00"},
      {"{99999999999999999999}", {5}, "{99999999999999999999}"},
      {"{0,x}", {5}, "{0,x}"},
      {"{0,100000}", {5}, "{0,100000}"},
      // Text outside ASCII passes through untouched; widths count characters.
      {"关卡 {0}", {3}, "关卡 3"},
      {"Уровень {0} — {1}", {2, "готово"}, "Уровень 2 — готово"},
      {"[{0,4}]", {"é"}, "[   é]"},
      {"[{0,-3}]", {7}, "[7  ]"},
      {"{0:00}", {"text ignores formats"}, "text ignores formats"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FormatText(c.format, c.args), c.expected);
  }
}

// Rounding works on the value actually stored: 2.25 is exact, so F1 gives 2.3, while 1.005f lies
// just below 1.005 and gives 1.00. A minus sign does not count towards the digits, so -5 with 00
// is "-05". The lowest int64_t has no positive counterpart, so its digits cannot come from simply
// negating it.
TEST(TextFormat, NumberFormats) {
  const FormatCase cases[] = {
      {"{0:00}", {5}, "05"},
      {"{0:00}", {123}, "123"},
      {"{0:00}", {-5}, "-05"},
      {"{0:00}", {0}, "00"},
      {"{0:0}", {2.5}, "3"},       // halves round away from zero
      {"{0:0}", {-2.5}, "-3"},
      {"{0:0}", {-0.2}, "0"},      // no "-0"
      {"{0:0.0}", {3}, "3.0"},
      {"{0:0.00}", {1.005f}, "1.00"},
      {"{0:0.##}", {1.5}, "1.5"},
      {"{0:0.##}", {2.0}, "2"},
      {"{0:#}", {0}, ""},
      {"{0:#,##0}", {1234567}, "1,234,567"},
      {"{0:#00}", {7}, "07"},
      {"{0:00 pts}", {7}, "07 pts"},
      {"{0:D3}", {7}, "007"},
      {"{0:d}", {-42}, "-42"},
      {"{0:F1}", {2.25}, "2.3"},
      {"{0:F}", {2}, "2.00"},
      {"{0:N0}", {1234.5}, "1,235"},
      {"{0:N2}", {-1234.5}, "-1,234.50"},
      // Formats it does not know write the plain value.
      {"{0:X}", {255}, "255"},
      {"{0:Q7}", {1.5}, "1.5"},
      {"{0:F-1}", {1.5}, "1.5"},
      // Reals without a format read back as themselves.
      {"{0}", {0.1}, "0.1"},
      {"{0}", {2.0}, "2"},
      {"{0}", {std::numeric_limits<double>::infinity()}, "Infinity"},
      {"{0:00}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
      {"{0}", {int64_t{-9223372036854775807 - 1}}, "-9223372036854775808"},
      {"{0:00}", {false}, "False"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FormatText(c.format, c.args), c.expected);
  }
}

TEST(TextFormat, BracedListOfArguments) {
  // The temporary string lives until the end of the full expression, so it outlasts the call.
  EXPECT_EQ(FormatText("{0} of {1}", {std::string("one"), 2}), "one of 2");
}

}  // namespace
