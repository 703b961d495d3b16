#pragma once
// The content names of component types ("CrowdController"), so a component added in code
// carries the same TypeName as one loaded from a template. The content type registry fills
// it as types register; the scene only reads it and knows nothing of the registry.
#include <string>
#include <string_view>
#include <typeinfo>

namespace eng::ComponentTypeNames {

void Set(const std::type_info& type, std::string name);
// Empty for a type nobody registered.
std::string_view Of(const std::type_info& type);

}  // namespace eng::ComponentTypeNames
