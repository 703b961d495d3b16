#pragma once
// UiTexts: the one seam every visible interface text goes through. A text key
// ("menu.start") is looked up here; today the answer is the English text of the table in
// UiTexts.cpp, and a language service can install its own lookup. An unknown key reads as
// itself, so a missing entry shows up on screen instead of vanishing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct UiTexts {
  using Lookup = std::function<std::string(std::string_view key)>;

  static std::string Get(std::string_view key);
  // For texts a settings asset holds: the installed table's text of `key`, else `fallback`.
  static std::string Get(std::string_view key, std::string_view fallback);
  // Installs a lookup for every key; nullptr goes back to the English table. A lookup that
  // answers empty falls back to the English table too.
  static void SetLookup(Lookup lookup);
  // The English text of a key; the key itself when the table lacks it.
  static std::string English(std::string_view key);
  // Every key with an English text, the feature screens' included.
  static std::vector<std::string> Keys();
  // `format` with "{0}" (or "{0:00}", ...) filled in; a placeholder it cannot fill stays.
  static std::string Format(std::string_view format, std::string_view value);
  static std::string Format(std::string_view format, long long value);
};

}  // namespace game
