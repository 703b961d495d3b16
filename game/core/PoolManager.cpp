/*
 * Lends out copies of a template and takes them back for reuse, so a request clones only when its
 * pool has no usable idle copy. PoolManager turns the template's name into a key and finds or
 * makes the ObjectsPool for it; that pool picks an idle copy or clones its own parked model, and
 * the manager then sets the transform and parent. The way back relies on the copy's name alone,
 * which is why pools name their copies after the key. A new pool must get its model through
 * Initialize before it can make copies.
 */
#include "game/core/PoolManager.h"

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/ComponentUtils.h"
#include "game/core/PathUtils.h"

namespace game {
namespace {

constexpr std::string_view CloneMarker = "(Clone)";
constexpr std::string_view Spaces = " \t\r\n\f\v";

// The pool key of a name: ComponentUtils::OriginalName, without making a string when the
// name is already one (a pooled copy's own name, a template's file name): a spawn per hit
// looks its pool up with no heap call.
std::string_view PoolKey(std::string_view name, std::string& scratch) {
  // The result views either the caller's name or `scratch`, so both must outlive it. "Coin" comes
  // back as is; "Coin(Clone)", an empty name or one with outer whitespace takes the slower route
  // through `scratch`.
  bool clean = name.find(CloneMarker) == std::string_view::npos && !name.empty() &&
               Spaces.find(name.front()) == std::string_view::npos && Spaces.find(name.back()) == std::string_view::npos;
  if (clean) return name;
  scratch = ComponentUtils::OriginalName(name);
  return scratch;
}

// The name copies of a template asset carry: its file name without the extension (the
// path itself when PathUtils::RemovePathExtension finds none).
std::string_view TemplateFileName(const eng::Template& t) {
  std::string_view path = t.ResourcePath();
  if (path.size() >= 2) {
    // Searching from the second-to-last character skips a trailing dot: "Prefabs/Coin.prefab" is
    // cut to "Prefabs/Coin" and then to "Coin", while "Coin." stays whole. The size check above
    // keeps `size() - 2` from wrapping around.
    size_t dot = path.rfind(PathUtils::CHAR_DOT, path.size() - 2);
    if (dot != std::string_view::npos && dot != 0) path = path.substr(0, dot);
  }
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Queued for destruction with its own tree or an ancestor's (a level going away): it will
// vanish at the end of this frame whatever the pool does with it.
bool IsBeingDestroyed(const eng::Node& node) {
  for (const eng::Node* n = &node; n; n = n->Parent())
    if (n->DestroyQueued()) return true;
  return false;
}

}  // namespace

// --- one pool -------------------------------------------------------------------------------

void ObjectsPool::Initialize(eng::Node& targetObject, const std::string& name) {
  _name = name;
  // The pool clones from this private copy, so later changes to the caller's node do not reach new
  // copies. If cloning fails, the model stays null and CreateObject returns nullptr.
  eng::Node* copy = eng::Clone(targetObject, &GetNode());
  _targetObject = copy;
  if (copy) {
    copy->SetName(_name);
    copy->SetActive(false);
    copy->SetParent(&GetNode(), false);
  }
  _availableObjects.clear();
}

void ObjectsPool::Initialize(const eng::Template& targetObject, const std::string& name) {
  _name = name;
  eng::Node* copy = eng::Clone(targetObject, &GetNode());
  _targetObject = copy;
  if (copy) {
    copy->SetName(_name);
    copy->SetActive(false);
  }
  _availableObjects.clear();
}

// Puts the model's local scale back, since the last user or parent may have changed it. Position
// and rotation are left alone because PoolManager::Place sets both on the next hand-out.
void ObjectsPool::Park(eng::Node& copy) {
  copy.SetActive(false);
  copy.SetParent(&GetNode());
  if (eng::Node* target = _targetObject.Get()) copy.SetLocalScale(target->LocalScale());
}

eng::Node* ObjectsPool::CreateObject(bool shouldAddInAvailable) {
  eng::Node* target = _targetObject.Get();
  if (!target) return nullptr;
  eng::Node* copy = eng::Clone(*target, &GetNode());
  if (!copy) return nullptr;
  // ReturnToPool finds the pool by this name, so it has to equal the pool's key.
  copy->SetName(_name);
  if (shouldAddInAvailable)
    ReturnObject(*copy);
  else
    Park(*copy);
  return copy;
}

eng::Node* ObjectsPool::AvailableObject() {
  eng::Node* taken = nullptr;
  for (auto& slot : _availableObjects) {
    if (eng::Node* idle = slot.Get()) {
      // The slot is emptied but kept for ReturnObject to refill. Emptying it before the check also
      // drops a copy that is about to vanish: with slots [empty, A, B] and A doomed, B is handed
      // out and all three end up empty.
      slot.Reset();
      if (IsBeingDestroyed(*idle)) continue;
      taken = idle;
      break;
    }
  }
  // A copy made here gets no slot until it is handed back. The result is null only when the model
  // is gone or cloning fails.
  if (!taken) taken = CreateObject(false);
  if (taken) taken->SetActive(true);
  return taken;
}

void ObjectsPool::ReturnObject(eng::Node& returnObject) {
  // A copy queued for destruction itself is not kept: handed out later it would vanish under
  // its new owner. One whose parent goes (a level) is saved by moving it under the pool.
  if (returnObject.DestroyQueued()) return;
  bool stored = false;
  for (auto& slot : _availableObjects) {
    // A slot is free when its copy was taken out or when the node it referred to has been
    // destroyed.
    if (!slot) {
      slot = &returnObject;
      stored = true;
      break;
    }
  }
  if (!stored) _availableObjects.emplace_back(&returnObject);
  Park(returnObject);
}

void ObjectsPool::Initialize(int count, bool whenEmpty) {
  // Tests the slot list, not the idle copies: a pool whose 10 copies are all in use still has 10
  // slots and is not filled again. A pool that has only made copies on demand, with none returned,
  // has no slots and is filled.
  if (whenEmpty && !_availableObjects.empty()) return;
  for (int i = 0; i < count; ++i) CreateObject(true);
}

size_t ObjectsPool::IdleCount() const {
  size_t n = 0;
  for (const auto& slot : _availableObjects)
    if (slot) ++n;
  return n;
}

// --- the manager ----------------------------------------------------------------------------

void PoolInitializeInfo::Describe(eng::Fields& f) {
  f("ShouldInitializeFromPool", ShouldInitializeFromPool);
  f("PoolInitializeCount", PoolInitializeCount);
  f("InitializeWhenEmpty", InitializeWhenEmpty);
  f("PoolObject", PoolObject);
  f("PoolSceneObject", PoolSceneObject);
}

ObjectsPool* PoolManager::FindPool(std::string_view name) const {
  auto it = _objectsPools.find(name);
  // An entry can outlive its pool's node. It then reads as null, like an unknown name, and NewPool
  // overwrites it.
  return it == _objectsPools.end() ? nullptr : it->second.Get();
}

ObjectsPool& PoolManager::NewPool(const std::string& key) {
  eng::Node* node = GetScene().CreateNode(key + "Pool", &GetNode());
  auto* pool = node->AddComponent<ObjectsPool>();
  _objectsPools[key] = pool;
  return *pool;
}

// The first object seen under a name becomes the model; later nodes or template assets with the
// same key share that pool, whatever their content.
ObjectsPool& PoolManager::PoolForObject(eng::Node& object) {
  std::string scratch;
  // `scratch` is declared first because `key` may point into it.
  std::string_view key = PoolKey(object.Name(), scratch);
  if (ObjectsPool* pool = FindPool(key)) return *pool;
  std::string name(key);
  ObjectsPool& pool = NewPool(name);
  pool.Initialize(object, name);
  return pool;
}

ObjectsPool& PoolManager::PoolForObject(const eng::Template& object) {
  std::string scratch;
  std::string_view key = PoolKey(TemplateFileName(object), scratch);
  if (ObjectsPool* pool = FindPool(key)) return *pool;
  std::string name(key);
  ObjectsPool& pool = NewPool(name);
  pool.Initialize(object, name);
  return pool;
}

// Passes on null when the pool could not supply a copy. The copy arrives already switched on and
// still under the pool's node.
eng::Node* PoolManager::Place(eng::Node* copy, const glm::vec3& position, const glm::quat& rotation,
                              eng::Node* parent) {
  if (!copy) return nullptr;
  copy->SetPosition(position);
  copy->SetRotation(rotation);
  copy->SetParent(parent, true);
  return copy;
}

eng::Node* PoolManager::GetFromPool(eng::Node& targetObject, eng::Node* parent) {
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
  return GetFromPool(targetObject, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), parent);
}
eng::Node* PoolManager::GetFromPool(eng::Node& targetObject, const glm::vec3& position) {
  return GetFromPool(targetObject, position, glm::quat(1, 0, 0, 0), nullptr);
}
eng::Node* PoolManager::GetFromPool(eng::Node& targetObject, const glm::vec3& position, const glm::quat& rotation,
                                    eng::Node* parent) {
  return Place(PoolForObject(targetObject).AvailableObject(), position, rotation, parent);
}
eng::Node* PoolManager::GetFromPool(const eng::Template& targetObject, eng::Node* parent) {
  return GetFromPool(targetObject, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), parent);
}
eng::Node* PoolManager::GetFromPool(const eng::Template& targetObject, const glm::vec3& position) {
  return GetFromPool(targetObject, position, glm::quat(1, 0, 0, 0), nullptr);
}
eng::Node* PoolManager::GetFromPool(const eng::Template& targetObject, const glm::vec3& position,
                                    const glm::quat& rotation, eng::Node* parent) {
  return Place(PoolForObject(targetObject).AvailableObject(), position, rotation, parent);
}

// Goes by the object's current name, so a copy renamed while in use lands in another pool. An
// object whose name has no pool gets one made from itself, and is then stored there as the first
// idle copy.
void PoolManager::ReturnToPool(eng::Node& returnObject) { PoolForObject(returnObject).ReturnObject(returnObject); }

void PoolManager::InitializePoolForObject(eng::Node& targetObject, int count, bool whenEmpty) {
  PoolForObject(targetObject).Initialize(count, whenEmpty);
}
void PoolManager::InitializePoolForObject(const eng::Template& targetObject, int count, bool whenEmpty) {
  PoolForObject(targetObject).Initialize(count, whenEmpty);
}

// The asset wins when both references are set, and nothing happens when neither is. With the
// default count and InitializeWhenEmpty, a first call adds 10 idle copies and a repeat adds none.
void PoolUtils::Initialize(const PoolInitializeInfo& info) {
  if (!info.ShouldInitializeFromPool) return;
  if (const eng::Template* t = info.PoolObject.Get())
    PoolManager::Instance().InitializePoolForObject(*t, info.PoolInitializeCount, info.InitializeWhenEmpty);
  else if (eng::Node* n = info.PoolSceneObject.Get())
    PoolManager::Instance().InitializePoolForObject(*n, info.PoolInitializeCount, info.InitializeWhenEmpty);
}

ENG_COMPONENT(PoolManager);
ENG_COMPONENT(ObjectsPool);

}  // namespace game
