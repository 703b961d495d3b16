#pragma once
// Look-ups in a node's subtree by name, and the name of a clone without its "(Clone)" marks.
#include <string>
#include <string_view>

namespace eng {
class Node;
}

namespace game {

class ComponentUtils {
 public:
  // Breadth-first over `parent` and its descendants, `parent` first, children in sibling
  // order: the first node named exactly `aName`, or nullptr.
  static eng::Node* FindDeepChild(eng::Node* parent, std::string_view aName);
  // Depth-first with the node itself first: the first node whose name contains `subString`.
  static eng::Node* FindChildRecursively(eng::Node* node, std::string_view subString);
  // The name with every "(Clone)" removed and surrounding white space trimmed.
  static std::string OriginalName(std::string_view name);
  static std::string OriginalName(const eng::Node& node);
};

}  // namespace game
