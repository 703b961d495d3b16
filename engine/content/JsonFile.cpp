/*
 * Reads a whole file as bytes and parses its text as JSON; the resource variant boxes the document
 * behind a void pointer.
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
  // An empty file sets failbit on `text` here; str() still returns an empty string.
  text << in.rdbuf();
  return ParseJsonText(text.str(), error, comments);
}

std::shared_ptr<void> ReadJsonResource(const std::string& file, std::string& error) {
  std::optional<nlohmann::json> json = ReadJsonFile(file, error);
  if (!json) return nullptr;
  return std::make_shared<nlohmann::json>(std::move(*json));
}

}  // namespace eng
