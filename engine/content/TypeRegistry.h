#pragma once
// The type registry: content type names ("CrowdController", "LocationsSettings") to
// factories, for components, settings assets and polymorphic records. Filled by the
// ENG_COMPONENT / ENG_ASSET / ENG_RECORD macros at static initialisation; read by the
// template loader, the resource folder and the content checker. Knows no JSON.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class Asset;
class Node;
class Record;

enum class TypeKind { Component, Asset, Record };

struct TypeInfo {
  std::string name;
  TypeKind kind = TypeKind::Component;
  const std::type_info* type = nullptr;
  uint32_t hooks = 0;  // components: HooksOf<T>()
  std::function<std::unique_ptr<Component>()> makeComponent;
  std::function<std::unique_ptr<Asset>()> makeAsset;
  std::function<std::unique_ptr<Record>()> makeRecord;
  // True when an object is of this type or derives from it (dynamic_cast to the type).
  std::function<bool(const void* object)> isA;
};

class TypeRegistry {
 public:
  template <class T>
  static bool RegisterComponent(std::string_view name) {
    TypeInfo info;
    info.name = name;
    info.kind = TypeKind::Component;
    info.type = &typeid(T);
    info.hooks = Component::template HooksOf<T>();
    info.makeComponent = [] { return std::unique_ptr<Component>(new T()); };
    info.isA = [](const void* o) { return dynamic_cast<const T*>(static_cast<const Component*>(o)) != nullptr; };
    return Add(std::move(info));
  }
  template <class T>
  static bool RegisterAsset(std::string_view name) {
    TypeInfo info;
    info.name = name;
    info.kind = TypeKind::Asset;
    info.type = &typeid(T);
    info.makeAsset = [] { return std::unique_ptr<Asset>(new T()); };
    return Add(std::move(info));
  }
  template <class T>
  static bool RegisterRecord(std::string_view name) {
    TypeInfo info;
    info.name = name;
    info.kind = TypeKind::Record;
    info.type = &typeid(T);
    info.makeRecord = [] { return std::unique_ptr<Record>(new T()); };
    return Add(std::move(info));
  }

  // nullptr when no type of that name (or C++ type) is registered.
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(const std::type_info& type);
  // The registered name of a C++ type; empty when unregistered.
  static std::string_view NameOf(const std::type_info& type);
  static std::vector<const TypeInfo*> All();

  // Makes a registered component and attaches it to the node, so its hooks and type name are
  // known. Logs an error and returns nullptr for an unknown or non-component name.
  static Component* AddComponent(Node& node, std::string_view typeName);
  static std::unique_ptr<Asset> MakeAsset(std::string_view typeName);
  static std::unique_ptr<Record> MakeRecord(std::string_view typeName);

 private:
  static bool Add(TypeInfo info);
};

}  // namespace eng

// Registration macros; use once in the type's .cpp, inside its namespace, bare type name.
#define ENG_COMPONENT(Type) \
  [[maybe_unused]] static const bool eng_registered_##Type = ::eng::TypeRegistry::RegisterComponent<Type>(#Type)
#define ENG_ASSET(Type) \
  [[maybe_unused]] static const bool eng_registered_##Type = ::eng::TypeRegistry::RegisterAsset<Type>(#Type)
#define ENG_RECORD(Type) \
  [[maybe_unused]] static const bool eng_registered_##Type = ::eng::TypeRegistry::RegisterRecord<Type>(#Type)
