#pragma once
// JSON in and out for described objects: save-store records, debug dumps of the scene, and
// tools. Include it from .cpp files only: it brings in the JSON library, which game headers
// never see.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/FieldsInternal.h"

namespace eng {

class Node;

// The described fields of a record, component or settings asset as a JSON object.
template <class T>
nlohmann::json SaveToJson(T& object) {
  FieldsState state;
  return SaveFields(object, state);
}

// Fills the described fields from a JSON object; absent fields keep their values. Problems
// are logged as "<what>: <field path>: <message>" and the bad fields keep their values.
// Returns the number of errors.
template <class T>
int LoadFromJson(T& object, const nlohmann::json& json, std::string_view what) {
  FieldsState state;
  state.file = what;
  return LoadFields(object, json, state);
}

// A node tree in the template file form (engine/content/Template.h): references inside the
// tree are written as template paths, references outside as scene paths ("/Root/Child"),
// so a dump loads back as a template.
nlohmann::json DumpNode(Node& node);

}  // namespace eng
