#pragma once
// The checked, expanded form of a template that clones are built from. Only
// engine/content includes this.
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/content/FieldsInternal.h"
#include "engine/content/Template.h"

namespace eng {

struct TypeInfo;

struct TemplateComponentData {
  const TypeInfo* info = nullptr;
  bool enabled = true;
  Json fields;          // the component's object, type and enabled included
  std::string where;    // message path: "children[2].components[0](Mover)"
  bool check = true;    // its fields still need checking in this file (own or overridden)
};

struct TemplateNodeData {
  std::string name;
  bool active = true;
  int layer = 0;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int parent = -1;  // index in TemplateData::nodes; -1 for the root
  int scope = 0;    // root of the template this node came from: its references resolve there
  std::vector<TemplateComponentData> components;
};

// Nodes in pre-order: a parent comes before its children, siblings in order.
struct TemplateData {
  std::vector<TemplateNodeData> nodes;
};

std::unique_ptr<Asset> BuildTemplate(std::shared_ptr<void> json, const std::string& resourcePath);

}  // namespace eng
