/*
 * Keeps one table of registered types, indexed by name and by C++ type, and builds objects from
 * the factories stored in it. Add fills both indexes, and each lookup reaches them through Get.
 * The functions that make objects check the kind before calling a factory, because a registration
 * sets only the factory of its own kind.
 */
#include "engine/content/TypeRegistry.h"

#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentTypeNames.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneInternal.h"

namespace eng {
namespace {

struct Registry {
  // Owns the entries. A map never moves its elements, so the pointers in byType and those handed
  // out by Find stay valid as more types register.
  std::map<std::string, TypeInfo, std::less<>> byName;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// Filled from static initialisers of other files, so built on first use.
Registry& Get() {
  static Registry registry;
  return registry;
}

}  // namespace

// The first registration of a name wins. Repeating it with the same C++ type returns false
// silently; a different type also logs.
bool TypeRegistry::Add(TypeInfo info) {
  Registry& r = Get();
  if (auto it = r.byName.find(info.name); it != r.byName.end()) {
    if (*it->second.type != *info.type)
      Log::Error("TypeRegistry: two types registered as \"" + info.name + "\"");
    return false;
  }
  // Copied because info is moved from in the emplace below, while its name is the map key.
  std::string name = info.name;
  const std::type_info* type = info.type;
  if (info.kind == TypeKind::Component) ComponentTypeNames::Set(*type, name);
  auto [it, inserted] = r.byName.emplace(std::move(name), std::move(info));
  r.byType[std::type_index(*type)] = &it->second;
  return inserted;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Registry& r = Get();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
  Registry& r = Get();
  auto it = r.byType.find(std::type_index(type));
  return it == r.byType.end() ? nullptr : it->second;
}

std::string_view TypeRegistry::NameOf(const std::type_info& type) {
  const TypeInfo* info = Find(type);
  return info ? std::string_view(info->name) : std::string_view();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : Get().byName) out.push_back(&info);
  return out;
}

Component* TypeRegistry::AddComponent(Node& node, std::string_view typeName) {
  const TypeInfo* info = Find(typeName);
  if (!info || info->kind != TypeKind::Component) {
    Log::Error("TypeRegistry: unknown component type \"" + std::string(typeName) + "\"");
    return nullptr;
  }
  return ComponentFactory::Attach(node, info->makeComponent(), info->hooks, info->name);
}

// Unlike AddComponent, an unknown name or wrong kind gives nullptr without a log, so reporting is
// up to the caller.
std::unique_ptr<Asset> TypeRegistry::MakeAsset(std::string_view typeName) {
  const TypeInfo* info = Find(typeName);
  if (!info || info->kind != TypeKind::Asset) return nullptr;
  return info->makeAsset();
}

std::unique_ptr<Record> TypeRegistry::MakeRecord(std::string_view typeName) {
  const TypeInfo* info = Find(typeName);
  if (!info || info->kind != TypeKind::Record) return nullptr;
  return info->makeRecord();
}

}  // namespace eng
