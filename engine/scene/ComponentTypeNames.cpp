/*
 * Keeps one process-wide map from C++ type to content name; Set writes an entry and Of looks it
 * up.
 */
#include "engine/scene/ComponentTypeNames.h"

#include <typeindex>
#include <unordered_map>

namespace eng::ComponentTypeNames {
namespace {

// Function-local: registration runs during static initialisation, in any order.
std::unordered_map<std::type_index, std::string>& Names() {
  static std::unordered_map<std::type_index, std::string> names;
  return names;
}

}  // namespace

void Set(const std::type_info& type, std::string name) { Names()[std::type_index(type)] = std::move(name); }

std::string_view Of(const std::type_info& type) {
  auto& names = Names();
  auto it = names.find(std::type_index(type));
  // The view points into the map: registering other types leaves it valid, a second Set for this
  // type may not.
  return it == names.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace eng::ComponentTypeNames
