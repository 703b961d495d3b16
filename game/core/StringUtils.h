#pragma once
// Text helpers. ToSnakeCase turns class-style names into the lower-case names used as ad
// placements and in analytics ("FinishWinScreen" -> "finish_win_screen").
#include <string>
#include <string_view>

namespace game {

class StringUtils {
 public:
  static constexpr char SnakeCaseSeparator = '_';

  // Words are runs of capitals before a capitalised word or a word end, capitalised or
  // lower-case words with trailing digits, single capitals and digit runs. Everything else
  // (spaces, punctuation, underscores) is dropped; every word but one at the very start of
  // the input gets a separator before it.
  static std::string ToSnakeCase(std::string_view str);
};

}  // namespace game
