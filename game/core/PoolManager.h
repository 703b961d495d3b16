#pragma once
// Object pools: one pool of idle copies per template, keyed by the template's name without
// any "(Clone)" suffix, so a copy handed back later finds its pool by its own name. A pool
// keeps its own parked copy of the template to copy from; idle copies are switched off and
// sit under the pool's node ("<name>Pool", a child of the manager). Copies are never
// destroyed by the pools; a copy taken from an empty pool is made on the spot. A copy queued
// for destruction is never handed out again (it would vanish at the end of the frame).
//
// A template is either a template asset (".prefab") or a node of the scene.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "game/core/SingletonComponent.h"

namespace eng {
class Node;
class Template;
}  // namespace eng

namespace game {

class ObjectsPool : public eng::Component {
 public:
  // Keeps an inactive copy of `targetObject` (or of the template) to copy from.
  void Initialize(eng::Node& targetObject, const std::string& name);
  void Initialize(const eng::Template& targetObject, const std::string& name);

  // An idle copy (or a new one), switched on.
  eng::Node* AvailableObject();
  // Parks the copy in the first empty slot (or a new one). Handing a copy back twice stores
  // it twice.
  void ReturnObject(eng::Node& returnObject);
  // Adds `count` idle copies, unless `whenEmpty` and the pool has ever held one.
  void Initialize(int count, bool whenEmpty);

  eng::Node* TargetObject() const { return _targetObject.Get(); }
  // Idle copies, with the empty slots left by copies taken out.
  const std::vector<eng::Ref<eng::Node>>& AvailableObjects() const { return _availableObjects; }
  size_t IdleCount() const;

 private:
  void Park(eng::Node& copy);
  eng::Node* CreateObject(bool shouldAddInAvailable);

  std::string _name;
  eng::Ref<eng::Node> _targetObject;
  std::vector<eng::Ref<eng::Node>> _availableObjects;
};

struct PoolInitializeInfo {
  bool ShouldInitializeFromPool = false;
  int PoolInitializeCount = 10;
  bool InitializeWhenEmpty = true;
  // The template: an asset, or a node of the scene when no asset is set.
  eng::Ref<eng::Template> PoolObject;
  eng::Ref<eng::Node> PoolSceneObject;

  static PoolInitializeInfo Default() { return {}; }
  void Describe(eng::Fields& f);
};

class PoolManager : public SingletonComponent<PoolManager> {
 public:
  eng::Node* GetFromPool(eng::Node& targetObject, eng::Node* parent = nullptr);
  eng::Node* GetFromPool(eng::Node& targetObject, const glm::vec3& position);
  eng::Node* GetFromPool(eng::Node& targetObject, const glm::vec3& position, const glm::quat& rotation,
                         eng::Node* parent);
  eng::Node* GetFromPool(const eng::Template& targetObject, eng::Node* parent = nullptr);
  eng::Node* GetFromPool(const eng::Template& targetObject, const glm::vec3& position);
  eng::Node* GetFromPool(const eng::Template& targetObject, const glm::vec3& position, const glm::quat& rotation,
                         eng::Node* parent);

  void ReturnToPool(eng::Node& returnObject);

  void InitializePoolForObject(eng::Node& targetObject, int count, bool whenEmpty);
  void InitializePoolForObject(const eng::Template& targetObject, int count, bool whenEmpty);

  // The pool of a template name (tests, tools); nullptr when none was made.
  ObjectsPool* FindPool(std::string_view name) const;

 private:
  ObjectsPool& PoolForObject(eng::Node& object);
  ObjectsPool& PoolForObject(const eng::Template& object);
  ObjectsPool& NewPool(const std::string& key);
  static eng::Node* Place(eng::Node* copy, const glm::vec3& position, const glm::quat& rotation, eng::Node* parent);

  std::map<std::string, eng::Ref<ObjectsPool>, std::less<>> _objectsPools;  // looked up by string_view
};

class PoolUtils {
 public:
  static eng::Node* GetFromPool(eng::Node& object) { return PoolManager::Instance().GetFromPool(object); }
  static eng::Node* GetFromPool(const eng::Template& object) { return PoolManager::Instance().GetFromPool(object); }
  static void ReturnToPool(eng::Node& object) { PoolManager::Instance().ReturnToPool(object); }
  static void Initialize(const PoolInitializeInfo& info);
};

}  // namespace game
