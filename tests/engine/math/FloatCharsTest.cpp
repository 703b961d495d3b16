// The C library's number texts (the browser build's) against the standard library's.
#include "engine/math/FloatChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks two number writers and two readers against each other. Each value is written by the C
// variant, read back through eng::ReadDouble and compared with the other writer's text; a second
// table gives both readers the same strings. The helper builds its string from the returned end
// pointer, so neither writer has to add a terminating zero.
std::string Shortest(double value, bool c) {
  char buffer[64];
  char* end = c ? eng::float_chars_c::Shortest(buffer, buffer + sizeof buffer, value)
                : eng::ShortestChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

TEST(FloatChars, ShortestTextReadsBackAsTheSameNumber) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the value tested is
  // 9007199254740992.
  const double values[] = {0.0, 1.5, 2.0, 0.1, -0.25, 1.0 / 3.0, 123456.789, 1e-7, 6.02214076e23,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                           0.30000000000000004, 100.0, 9007199254740993.0, 1e21, 1e22, 12345678901234567e3,
                           1e-4, 1.2345e-5, -0.0, 5e-324, 1e100, 250.0, 0.001};
  for (double v : values) {
    SCOPED_TRACE(v);
    const std::string c = Shortest(v, true);
    double back = 0.0;
    ASSERT_TRUE(eng::ReadDouble(c, back)) << c;
    // Zero equals negative zero here, so only the text comparison below can catch a lost minus
    // sign.
    EXPECT_EQ(back, v) << c;
    EXPECT_EQ(c, Shortest(v, false)) << "the standard library's text";
  }
}

TEST(FloatChars, BothReadersTakeAndRefuseTheSameTexts) {
  struct Case {
    const char* text;
    bool accepted;
    double value;
  };
  const Case cases[] = {
      {"1.5", true, 1.5},   {"-2", true, -2.0},     {"1e3", true, 1000.0}, {".5", true, 0.5},
      {"", false, 0},       {" 1", false, 0},       {"+1", false, 0},      {"1 ", false, 0},
      {"0x10", false, 0},   {"1.5abc", false, 0},   {"abc", false, 0},     {"-", false, 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.text);
    // No row expects 7, so a reader that accepts a text without storing its value fails too.
    double standard = 7.0, c = 7.0;
    EXPECT_EQ(eng::ReadDouble(row.text, standard), row.accepted);
    EXPECT_EQ(eng::float_chars_c::Read(row.text, c), row.accepted);
    if (row.accepted) {
      EXPECT_EQ(standard, row.value);
      EXPECT_EQ(c, row.value);
    } else {
      EXPECT_EQ(c, 7.0) << "a refused text leaves the value alone";
    }
  }
}

}  // namespace
