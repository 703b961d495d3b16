#include "engine/platform/JsonText.h"

namespace eng {

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error, JsonComments comments,
                                            int maxDepth) {
  using json = nlohmann::json;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    error = "empty";
    return std::nullopt;
  }
  bool tooDeep = false;
  // The parser keeps its own stack on the heap; a container past the limit is dropped as it
  // opens, so nothing deeper is ever built, and the parse runs on to check the rest.
  json::parser_callback_t limit = [&tooDeep, maxDepth](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= maxDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  json parsed;
  try {
    parsed = json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/true,
                         /*ignore_comments=*/comments == JsonComments::Allowed);
  } catch (const json::exception& e) {
    error = std::string("invalid JSON: ") + e.what();
    return std::nullopt;
  }
  if (tooDeep) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace eng
