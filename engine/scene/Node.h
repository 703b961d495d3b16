#pragma once
// A node is a named object in the scene tree: active flag, layer, transform (local and
// world pose, world values cached and invalidated down the tree), children in sibling
// order, and components. The scene owns every node; a node owns its children and its
// components. Create nodes through Scene::CreateNode, remove them with Scene::Destroy.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentTypeNames.h"
#include "engine/scene/Object.h"

namespace eng {

class Scene;

class Node : public Object {
 public:
  ~Node() override;

  Scene& GetScene() const { return *_scene; }

  // Active flag of this node alone, and whether it and all its parents are active.
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Physics layer, 0 to 31.
  int Layer() const { return _layer; }
  void SetLayer(int layer);
  void SetLayerRecursive(int layer);

  bool Persistent() const { return _persistent; }
  bool DestroyQueued() const { return _destroyQueued; }

  // --- hierarchy ---
  Node* Parent() const { return _parent; }
  Node* Root();
  // Moves this node under a new parent (nullptr: a scene root). With keepWorldPose the
  // world position, rotation and scale stay; otherwise the local values stay.
  void SetParent(Node* parent, bool keepWorldPose = true);
  size_t ChildCount() const { return _children.size(); }
  Node* Child(size_t index) const {
    ENG_ASSERT(index < _children.size(), "child index out of range (loop to ChildCount(), or FindChild by name)");
    return _children[index].get();
  }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Node* ancestor) const;
  // A direct child by name, or a path of names separated by '/'.
  Node* FindChild(std::string_view nameOrPath) const;
  // Breadth-first search of all descendants by exact name.
  Node* FindDeep(std::string_view name) const;
  // Depth-first search of all descendants for a name containing the fragment.
  Node* FindByFragment(std::string_view fragment) const;
  // Path from the root, names joined by '/'.
  std::string Path() const;

  // --- transform ---
  // Each setter marks this subtree's world values stale; to write many nodes at once (a
  // skeleton's pose) and mark each subtree once, use NodePoseWriter.
  const glm::vec3& LocalPosition() const { return _localPosition; }
  const glm::quat& LocalRotation() const { return _localRotation; }
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  // Euler angles in degrees (x pitch, y yaw, z roll), applied as yaw, then pitch, then roll.
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  glm::vec3 EulerAngles() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
  // Turns so the forward axis (+Z) points at the target.
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 Forward() const;  // +Z
  glm::vec3 Right() const;    // +X
  glm::vec3 Up() const;       // +Y
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  // Changes whenever the world pose may have changed (for systems that mirror it).
  uint64_t WorldVersion() const;
  // Asks the cache for what a pose write and its mark touch, ahead of a write to come (an
  // animator's bones while the animators before it run).
  void PrefetchPose() const { __builtin_prefetch(&_localRotation, 1); }
  // The same ahead of a read of the version or the world values.
  void PrefetchWorld() const {
    __builtin_prefetch(&_localRotation);
    __builtin_prefetch(&_parent);
    __builtin_prefetch(&_world[3]);
  }

  // --- components ---
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), Component::HooksOf<T>(), std::string(ComponentTypeNames::Of(typeid(T))));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyQueued)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (!c->_destroyQueued)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents(out);
    for (auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->_parent)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  size_t ComponentCount() const { return _components.size(); }
  // HookFlags of every component it has had (removed ones too): a cheap "surely none" test.
  uint32_t ComponentHooks() const { return _componentHooks; }
  Component* ComponentAt(size_t index) const {
    ENG_ASSERT(index < _components.size(), "component index out of range (loop to ComponentCount())");
    return _components[index].get();
  }
  // ComponentAt(index)->Hooks() without reading the component: a contact is delivered to a
  // node of many components, few of which hear it.
  uint32_t ComponentHooksAt(size_t index) const {
    ENG_ASSERT(index < _hookList.size(), "component index out of range (loop to ComponentCount())");
    return _hookList[index];
  }
  // Bit i: component i has a contact hook (HookContact) or takes overlap stays
  // (HookOverlapStay), for the first MaskedComponents components; read from the node itself.
  static constexpr size_t MaskedComponents = 32;
  uint32_t ContactHearers() const { return _contactHearers; }
  uint32_t StayHearers() const { return _stayHearers; }

  // Pre-order walk of this node and its descendants.
  void Walk(const std::function<void(Node&)>& visit);

 private:
  friend class Scene;
  friend class ComponentFactory;  // engine/scene/SceneInternal.h
  friend class NodePoseWriter;
  Node(Scene& scene, std::string name);

  // Adds a component made elsewhere (the type registry); hooks as HooksOf<T> gave.
  Component* AttachComponent(std::unique_ptr<Component> component, uint32_t hooks,
                             std::string typeName);

  void MarkWorldDirty();
  void RefreshHearers();
  void UpdateWorld() const;
  void RefreshActiveInHierarchy();
  void CollectBecoming(bool becomingActive, std::vector<Node*>& out);
  std::unique_ptr<Node> DetachFromParent();

  // A pose write and the mark after it touch one cache line per node: the local pose, the
  // dirty and read flags, the children and the version share the first line of the node's
  // own fields (nodes are line-aligned). A crowd writes eleven bones a member per frame.
  alignas(64) glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localPosition{0.0f};
  // Some version in this subtree was read since this node's version last moved. Set on a
  // read for the node and its ancestors, so a set node has set ancestors.
  mutable bool _versionRead = false;
  mutable bool _worldDirty = true;
  // Some child is clean or was read since this node last marked its children: a mark walks
  // the children only then (an unread dirty child has an unread dirty subtree).
  mutable bool _childrenLive = false;
  uint8_t _layer = 0;
  std::vector<std::unique_ptr<Node>> _children;
  uint64_t _worldVersion = 1;

  // What cleaning the world values reads besides the line above.
  Node* _parent = nullptr;
  Scene* _scene;
  glm::vec3 _localScale{1.0f};
  mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::mat4 _world{1.0f};

  std::vector<std::unique_ptr<Component>> _components;
  std::vector<uint32_t> _hookList;  // each component's Hooks(), in the same order
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _persistent = false;
  bool _destroyQueued = false;
  uint32_t _componentHooks = 0;
  uint32_t _contactHearers = 0;
  uint32_t _stayHearers = 0;
};

}  // namespace eng
