/*
 * Walks a node tree depth first, building one JSON object per node with its components' described
 * fields and its children nested inside; several values are left out when they equal their
 * defaults.
 */
#include "engine/content/FieldsJson.h"

#include "engine/scene/Node.h"

namespace eng {
namespace {

// Same convention as Node's Euler angles: degrees, yaw (Y), pitch (X), roll (Z).
Json Vec3(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

Json DumpTree(Node& node, const Node& root, bool isRoot) {
  Json out = Json::object();
  out["name"] = node.Name();
  if (!node.ActiveSelf()) out["active"] = false;
  if (node.Layer() != 0) out["layer"] = node.Layer();
  // A child at the origin still gets a position; only the dumped root drops a zero one.
  if (!isRoot || node.LocalPosition() != glm::vec3(0.0f)) out["position"] = Vec3(node.LocalPosition());
  out["rotation"] = Vec3(node.LocalEulerAngles());
  if (node.LocalScale() != glm::vec3(1.0f)) out["scale"] = Vec3(node.LocalScale());
  Json components = Json::array();
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    FieldsState state;
    // The top of the dump, not the current node, so references at any depth are written relative
    // to the same root.
    state.saveRoot = &root;
    Json fields = SaveFields(*c, state);
    std::string type = TypeDisplayName(typeid(*c));
    // Set after the described fields, so it replaces one that is also called "type".
    fields["type"] = type;
    if (!c->Enabled()) fields["enabled"] = false;
    components.push_back(std::move(fields));
  }
  if (!components.empty()) out["components"] = std::move(components);
  // Children queued for destruction are skipped with their whole subtree.
  Json children = Json::array();
  for (size_t i = 0; i < node.ChildCount(); ++i)
    if (!node.Child(i)->DestroyQueued()) children.push_back(DumpTree(*node.Child(i), root, false));
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

}  // namespace

nlohmann::json DumpNode(Node& node) { return DumpTree(node, node, true); }

}  // namespace eng
