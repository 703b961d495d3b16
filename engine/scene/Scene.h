#pragma once
// The scene: owns every node and the frame loop. One frame, in order:
//   1 window and input events (systems), main-thread posts
//   2 clocks: game step = min(real step x time scale, maximum frame step)
//   3 physics: for every whole fixed step, OnPhysicsStep hooks, the world advances, contacts
//   4 OnFirstFrame for components that have not had it
//   5 OnFrame hooks; routines (next frame, game time, real time, until); animators, tweens
//   6 OnLateFrame hooks
//   7 rendering (skipped headless)
//   8 routines waiting for the end of the frame
//   9 deferred destruction
// Calls among components run in creation order. Structural edits made from hooks are safe:
// destruction is deferred and the per-frame lists are edited after each walk.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/SceneSystem.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

namespace eng {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene most recently constructed and still alive (services find it here).
  static Scene* Current();

  // Creates an active node under the parent (nullptr: a root).
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // Creates a node that stays inactive until SetActive(true), so its components can be
  // filled in before their OnCreated (templates use this).
  Node* CreateInactiveNode(std::string name, Node* parent = nullptr);

  // Deferred destruction at the end of the frame (phase 9).
  void Destroy(Node* node);
  void Destroy(Component* component);
  // At once; not from inside a hook of the node being destroyed.
  void DestroyNow(Node* node);

  // A root node that survives Reload.
  void KeepAcrossLoads(Node* node);
  // Destroys every root that is not persistent, as loading a fresh scene would.
  void Reload();

  // First active node with this name, breadth-first over the roots (or a '/' path).
  Node* Find(std::string_view nameOrPath) const;
  size_t RootCount() const { return _roots.size(); }
  Node* Root(size_t index) const { return _roots[index].get(); }

  Clock& GetClock() { return _clock; }
  const Clock& GetClock() const { return _clock; }

  // One frame with the given real step in seconds.
  void Step(float realDeltaTime);
  // Several frames of the same real step (tests).
  void Step(int frames, float realDeltaTime) {
    for (int i = 0; i < frames; ++i) Step(realDeltaTime);
  }
  // Rendering phase on or off (off headless and in most tests).
  void SetRenderingEnabled(bool enabled) { _renderingEnabled = enabled; }
  bool RenderingEnabled() const { return _renderingEnabled; }

  // Application pause and focus: calls OnPaused / OnFocusChanged on every active component.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  bool Paused() const { return _paused; }

  // --- systems ---
  template <class T, class... A>
  T* AddSystem(A&&... args) {
    auto system = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = system.get();
    InsertSystem(std::move(system));
    return raw;
  }
  template <class T>
  T* FindSystem() const {
    for (auto& s : _systems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetOrAddSystem() {
    if (auto* t = FindSystem<T>()) return t;
    return AddSystem<T>();
  }

  // --- routines (use Component::StartRoutine) ---
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& owner);
  size_t RoutineCount() const;

  // Figures for tests and the developer overlay.
  size_t FrameHookCount() const { return _frameList.size(); }
  size_t ComponentCount() const { return _componentCount; }

 private:
  friend class Node;
  friend class Component;

  struct HookList {
    std::vector<Component*> items;  // sorted by Id (creation order); nullptr = removed
    std::vector<Component*> pending;
    int walking = 0;
    bool holes = false;
    void Add(Component* c);
    void Remove(Component* c);
    void Settle();
    size_t size() const { return items.size(); }
  };
  struct RoutineSlot {
    uint64_t id;
    std::coroutine_handle<Routine::promise_type> handle;
    Component* owner;
    Ref<Component> ownerRef;
    uint64_t waitFrame = 0;  // frame in which the current wait began
    bool waitLate = false;   // the wait began during or after the end-of-frame routines
    bool running = false;
    bool stopRequested = false;
  };

  Node* MakeNode(std::string name, Node* parent, bool active);
  void InsertSystem(std::unique_ptr<SceneSystem> system);

  // Lifecycle plumbing used by Node and Component.
  void OnComponentAttached(Component& c);
  void ActivateComponents(Node& node);
  void DeactivateComponents(Node& node);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void QueueDestroy(Node* node);
  void RunDeferredDestruction();
  void DestroyNodeTree(Node& node);
  void FinishComponent(Component& c);

  void RunFirstFrames();
  void ResumeRoutines(WaitKind phase);
  bool ResumeSlot(size_t index);
  bool PrepareWait(RoutineSlot& slot);
  void CompactRoutines();
  void WalkHook(HookList& list, void (Component::*hook)());

  std::vector<std::unique_ptr<Node>> _roots;
  std::vector<std::unique_ptr<SceneSystem>> _systems;
  Clock _clock;
  double _physicsAccumulator = 0.0;
  bool _renderingEnabled = false;
  bool _paused = false;
  bool _focused = true;
  size_t _componentCount = 0;

  HookList _frameList, _lateList, _physicsList;
  std::vector<Component*> _firstFrameQueue;
  std::vector<Component*> _firstFrameBatch;  // RunFirstFrames' working copies, kept for their storage
  std::vector<Ref<Component>> _firstFrameRefs;
  std::vector<Ref<Node>> _destroyNodes;
  std::vector<Ref<Component>> _destroyComponents;
  std::vector<RoutineSlot> _routines;
  uint64_t _nextRoutineId = 1;
  int _routineWalk = 0;
  bool _inFrameEnd = false;
  Scene* _previousCurrent = nullptr;
};

}  // namespace eng
