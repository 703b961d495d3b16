/*
 * Slurps a file into memory and parses it in one go, so a failed open and a parser exception both
 * come back as an empty result with a message; the second function repackages that result for the
 * loader table.
 */
#include "engine/content/JsonFile.h"

#include <fstream>
#include <sstream>

namespace eng {

std::optional<nlohmann::json> ReadJsonFile(const std::string& file, std::string& error,
                                           JsonComments comments) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str(), nullptr, true, comments == JsonComments::Allowed);
  } catch (const nlohmann::json::parse_error& e) {
    error = std::string("invalid JSON: ") + e.what();
    return std::nullopt;
  }
}

std::shared_ptr<void> ReadJsonResource(const std::string& file, std::string& error) {
  std::optional<nlohmann::json> json = ReadJsonFile(file, error);
  if (!json) return nullptr;
  // Ownership as void is fine here: make_shared fixes the deleter, so the json is still destroyed
  // as a nlohmann::json.
  return std::make_shared<nlohmann::json>(std::move(*json));
}

}  // namespace eng
