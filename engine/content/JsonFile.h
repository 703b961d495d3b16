#pragma once
// Reading a JSON file whole: the one reader the resource loaders, the content checker and
// the tools share, so every JSON file is read and its errors worded the same way.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"

namespace eng {

// Comments are allowed in content files (templates, settings, materials: authors leave
// notes there); plain data tables (".json") stay strict JSON.

// The parsed file, or nothing with `error` set to "cannot read the file", "empty",
// "invalid JSON: <parser message>" or "nested deeper than 256 levels" (the loaders and
// the template builder walk a document recursively).
std::optional<nlohmann::json> ReadJsonFile(const std::string& file, std::string& error,
                                           JsonComments comments = JsonComments::Allowed);

// The reading half of a resource loader for JSON files: the parsed file as loader data
// (a nlohmann::json), or nullptr with `error` set.
std::shared_ptr<void> ReadJsonResource(const std::string& file, std::string& error);

}  // namespace eng
