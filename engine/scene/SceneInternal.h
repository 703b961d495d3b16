#pragma once
// Scene-tree internals for the engine's own content code: the type registry and the cloner
// make components by registered type and skip those queued for destruction. Node and
// Component name ComponentFactory a friend; game code adds components with
// Node::AddComponent<T> or TypeRegistry::AddComponent and never includes this header.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace eng {

class ComponentFactory {
 public:
  // Adds a component made elsewhere; hooks as Component::HooksOf<T> gave for its type.
  static Component* Attach(Node& node, std::unique_ptr<Component> component, uint32_t hooks,
                           std::string typeName) {
    return node.AttachComponent(std::move(component), hooks, std::move(typeName));
  }
  static bool DestroyQueued(const Component& c) { return c._destroyQueued; }
};

}  // namespace eng
