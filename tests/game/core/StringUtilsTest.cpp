/*
 * Runs a table of inputs through ToSnakeCase and compares each result exactly, reporting the input
 * on a mismatch.
 */
#include <gtest/gtest.h>

#include "game/core/StringUtils.h"

namespace game {
namespace {

TEST(StringUtilsTest, ToSnakeCaseSplitsWords) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // A run of capitals stays one word until a lowercase letter follows, so HTTPRequest splits
  // before the R while ABC does not split.
  const Case cases[] = {
      {"FinishWinScreen", "finish_win_screen"},
      {"FinishLoseScreen", "finish_lose_screen"},
      {"UIScreen2", "ui_screen2"},
      {"IdlePopUp", "idle_pop_up"},
      {"Level 12 Boss", "level_12_boss"},
      {"", ""},
      {"ABC", "abc"},
      {"already_snake", "already_snake"},
      {" Leading", "_leading"},  // a word that does not start the input gets a separator
      {"HTTPRequest", "http_request"},
      {"A", "a"},
      {"x", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::ToSnakeCase(c.input), c.expected) << "input: '" << c.input << "'";
}

}  // namespace
}  // namespace game
