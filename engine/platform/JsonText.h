#pragma once
// JsonText: reading JSON that came from outside the program (save files, preferences,
// server answers, content files) without letting its shape hurt the program. The parser
// itself copes with any nesting, but everything that walks a document afterwards (dumping,
// copying, the field loaders, the template builder) recurses once per level, so a document
// nested a hundred thousand deep would overflow the stack long after it parsed. Such text
// is refused here, with a reason the caller puts in its log line next to the file's name.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Deepest nesting of arrays and objects accepted. Our own files stay below 30 levels; a
// walk 256 levels deep costs a few tens of kilobytes of stack.
inline constexpr int MaxJsonDepth = 256;

enum class JsonComments { Allowed, Refused };

// The parsed text, or nullopt with `error` set: "empty", "invalid JSON: <parser message>",
// or "nested deeper than 256 levels".
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error,
                                            JsonComments comments = JsonComments::Refused,
                                            int maxDepth = MaxJsonDepth);

}  // namespace eng
