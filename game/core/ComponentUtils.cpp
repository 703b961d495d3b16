/*
 * Tests the starting node itself before handing the search to the node's own subtree look-ups, and
 * cleans clone names. A null start gives null.
 */
#include "game/core/ComponentUtils.h"

#include "engine/scene/Node.h"

namespace game {

eng::Node* ComponentUtils::FindDeepChild(eng::Node* parent, std::string_view aName) {
  if (!parent) return nullptr;
  if (parent->Name() == aName) return parent;
  return parent->FindDeep(aName);
}

eng::Node* ComponentUtils::FindChildRecursively(eng::Node* node, std::string_view subString) {
  if (!node) return nullptr;
  if (node->Name().find(subString) != std::string::npos) return node;
  return node->FindByFragment(subString);
}

std::string ComponentUtils::OriginalName(std::string_view name) {
  static constexpr std::string_view Marker = "(Clone)";
  std::string result(name);
  // Each pass searches from the beginning, so a mark that forms only by a removal goes too:
  // "(Clo(Clone)ne)" ends up empty.
  for (size_t at = result.find(Marker); at != std::string::npos; at = result.find(Marker))
    result.erase(at, Marker.size());
  const char* space = " \t\r\n\f\v";
  size_t first = result.find_first_not_of(space);
  // Nothing but white space is left, as for a name made only of marks.
  if (first == std::string::npos) return {};
  size_t last = result.find_last_not_of(space);
  return result.substr(first, last - first + 1);
}

std::string ComponentUtils::OriginalName(const eng::Node& node) { return OriginalName(node.Name()); }

}  // namespace game
