#pragma once
// A component belongs to one node and overrides only the hooks it needs. The scene calls
// the hooks (they are public so the scene can tell at registration which ones a type
// overrides; game code does not call them). Only components with a per-frame or per-step
// hook are visited each frame.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/platform/Assert.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace eng {

class Node;
class Scene;
class Collider;
class Fields;
struct Hit;
struct Routine;
struct RoutineHandle;

// Which of the optional hooks a component type overrides.
enum HookFlags : uint32_t {
  HookNone = 0,
  HookFrame = 1u << 0,
  HookLateFrame = 1u << 1,
  HookPhysicsStep = 1u << 2,
  HookFirstFrame = 1u << 3,
  HookContact = 1u << 4,  // any of the contact hooks
  HookOverlapStay = 1u << 5,  // OnOverlapStay: a crowd stands in volumes by the thousand
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node& GetNode() const {
    ENG_ASSERT(_node, "component used before it was added to a node (make components with Node::AddComponent)");
    return *_node;
  }
  Scene& GetScene() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and its node is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // The registered type name ("CrowdController"); empty for unregistered types.
  const std::string& TypeName() const { return _typeName; }

  // The HookFlags of its type.
  uint32_t Hooks() const { return _hooks; }

  // Content fields: loading, cloning and the content checker all go through this.
  virtual void Describe(Fields&) {}

  // Routines owned by this component; they stop when its node is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Lifecycle hooks, called by the scene in the documented order.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDestroyed() {}
  virtual void OnPaused(bool) {}
  virtual void OnFocusChanged(bool) {}
  // Contact hooks from the physics world.
  virtual void OnOverlapBegin(Collider&) {}
  virtual void OnOverlapStay(Collider&) {}
  virtual void OnOverlapEnd(Collider&) {}
  virtual void OnHitBegin(const Hit&) {}
  virtual void OnHitEnd(const Hit&) {}

  // Which hooks type T overrides; computed once per type by AddComponent and the registry.
  template <class T>
  static constexpr uint32_t HooksOf() {
    uint32_t flags = HookNone;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) flags |= HookFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) flags |= HookLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) flags |= HookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()>) flags |= HookFirstFrame;
    using OverlapHook = void (Component::*)(Collider&);
    using HitHook = void (Component::*)(const Hit&);
    if constexpr (!std::is_same_v<decltype(&T::OnOverlapStay), OverlapHook>) flags |= HookOverlapStay;
    if constexpr (!std::is_same_v<decltype(&T::OnOverlapBegin), OverlapHook> ||
                  !std::is_same_v<decltype(&T::OnOverlapStay), OverlapHook> ||
                  !std::is_same_v<decltype(&T::OnOverlapEnd), OverlapHook> ||
                  !std::is_same_v<decltype(&T::OnHitBegin), HitHook> ||
                  !std::is_same_v<decltype(&T::OnHitEnd), HitHook>)
      flags |= HookContact;
    return flags;
  }

 private:
  friend class Node;
  friend class Scene;
  friend class ComponentFactory;

  Node* _node = nullptr;  // owner; set once when added
  bool _enabled = true;
  bool _created = false;       // OnCreated ran
  bool _enabledCalled = false; // OnEnabled ran without a matching OnDisabled
  bool _started = false;       // OnFirstFrame ran
  bool _destroyQueued = false;
  bool _firstFrameQueued = false;
  uint32_t _hooks = HookNone;
  int _routineCount = 0;
  std::string _typeName;
};

}  // namespace eng
