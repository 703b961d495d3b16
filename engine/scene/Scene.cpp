/*
 * Drives a tree of nodes through its life and runs it one frame at a time. Step pumps events,
 * advances the clocks and walks the hook lists; components enter those lists through
 * EnableComponent and leave through DisableComponent, both reached from attachment, activation and
 * destruction. Because hooks can change the scene while it is being walked, edits are held back:
 * hook lists settle after the outermost walk, Destroy queues its targets until the frame's end,
 * and pause, focus and first-frame calls go through Refs tested again before use.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <deque>

#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"

namespace eng {
namespace {
Scene* currentScene = nullptr;

bool ById(const Component* a, const Component* b) { return a->Id() < b->Id(); }
}  // namespace

// --- hook lists ---

void Scene::HookList::Add(Component* c) {
  // An insert would shift the entries under WalkHook's index, so a component could be called
  // twice; additions wait in pending until Settle.
  if (walking > 0) {
    pending.push_back(c);
    return;
  }
  items.insert(std::upper_bound(items.begin(), items.end(), c, ById), c);
}

void Scene::HookList::Remove(Component* c) {
  auto p = std::find(pending.begin(), pending.end(), c);
  if (p != pending.end()) {
    pending.erase(p);
    return;
  }
  // Holes keep their place, so find by id among the non-null entries.
  auto it = std::lower_bound(items.begin(), items.end(), c, [](const Component* a, const Component* b) {
    return a && a->Id() < b->Id();
  });
  // A hole can steer the binary search wrong. With ids 3, hole, 7 and c = 7, the hole compares as
  // not less, the search ends on it, and this linear scan finds 7.
  if (it == items.end() || *it != c) it = std::find(items.begin(), items.end(), c);
  if (it == items.end()) return;
  // Nulling the slot keeps positions steady for the walk in progress, and WalkHook skips nulls;
  // Settle erases them later.
  if (walking > 0) {
    *it = nullptr;
    holes = true;
  } else {
    items.erase(it);
  }
}

void Scene::HookList::Settle() {
  if (holes) {
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    holes = false;
  }
  for (Component* c : pending) items.insert(std::upper_bound(items.begin(), items.end(), c, ById), c);
  pending.clear();
}

// --- scene ---

Scene::Scene() {
  _previousCurrent = currentScene;
  currentScene = this;
}

Scene::~Scene() {
  // Nodes first: their components may still talk to systems while they go.
  while (!_roots.empty()) DestroyNow(_roots.back().get());
  for (auto& slot : _routines)
    if (slot.handle) slot.handle.destroy();
  _routines.clear();
  _systems.clear();
  if (currentScene == this) currentScene = _previousCurrent;
}

Scene* Scene::Current() { return currentScene; }

Node* Scene::MakeNode(std::string name, Node* parent, bool active) {
  if (parent && &parent->GetScene() != this) {
    Log::Error("CreateNode: parent belongs to another scene");
    parent = nullptr;
  }
  std::unique_ptr<Node> node(new Node(*this, std::move(name)));
  Node* raw = node.get();
  raw->_activeSelf = active;
  raw->_parent = parent;
  raw->_activeInHierarchy = active && (!parent || parent->_activeInHierarchy);
  (parent ? parent->_children : _roots).push_back(std::move(node));
  return raw;
}

Node* Scene::CreateNode(std::string name, Node* parent) { return MakeNode(std::move(name), parent, true); }

Node* Scene::CreateInactiveNode(std::string name, Node* parent) {
  return MakeNode(std::move(name), parent, false);
}

void Scene::InsertSystem(std::unique_ptr<SceneSystem> system) {
  int order = system->Order();
  // Stopping at the first strictly greater order keeps equal orders in the order added: with 0, 0,
  // 5 present, another 0 goes in at index 2.
  auto it = std::find_if(_systems.begin(), _systems.end(), [&](auto& s) { return s->Order() > order; });
  _systems.insert(it, std::move(system));
}

// --- lifecycle ---

void Scene::OnComponentAttached(Component& c) {
  ++_componentCount;
  Node& node = c.GetNode();
  if (!node.ActiveInHierarchy()) return;
  c._created = true;
  c.OnCreated();
  // OnCreated may have disabled the component, deactivated the node or queued destruction, so each
  // is tested afresh.
  if (c._enabled && node.ActiveInHierarchy() && !c._destroyQueued) EnableComponent(c);
}

void Scene::ActivateComponents(Node& node) {
  // OnCreated for every component first, so they can find each other, then OnEnabled.
  for (size_t i = 0; i < node._components.size(); ++i) {
    Component* c = node._components[i].get();
    if (!node._activeInHierarchy) return;
    if (!c->_created && !c->_destroyQueued) {
      c->_created = true;
      c->OnCreated();
    }
  }
  for (size_t i = 0; i < node._components.size(); ++i) {
    Component* c = node._components[i].get();
    if (!node._activeInHierarchy) return;
    if (c->_created && c->_enabled && !c->_enabledCalled && !c->_destroyQueued) EnableComponent(*c);
  }
}

void Scene::DeactivateComponents(Node& node) {
  for (size_t i = 0; i < node._components.size(); ++i) {
    Component* c = node._components[i].get();
    DisableComponent(*c);
    if (c->_routineCount > 0) StopRoutinesOf(*c);
  }
}

void Scene::EnableComponent(Component& c) {
  if (c._enabledCalled) return;
  // Set before OnEnabled runs, so disabling the component from inside that hook takes it back out
  // of the lists and calls OnDisabled.
  c._enabledCalled = true;
  if (c._hooks & HookFrame) _frameList.Add(&c);
  if (c._hooks & HookLateFrame) _lateList.Add(&c);
  if (c._hooks & HookPhysicsStep) _physicsList.Add(&c);
  // A component switched off and on again before its first frame is still in the queue; the flag
  // keeps it from being queued twice.
  if (!c._started && !c._firstFrameQueued) {
    c._firstFrameQueued = true;
    _firstFrameQueue.push_back(&c);
  }
  c.OnEnabled();
}

void Scene::DisableComponent(Component& c) {
  if (!c._enabledCalled) return;
  c._enabledCalled = false;
  if (c._hooks & HookFrame) _frameList.Remove(&c);
  if (c._hooks & HookLateFrame) _lateList.Remove(&c);
  if (c._hooks & HookPhysicsStep) _physicsList.Remove(&c);
  c.OnDisabled();
}

void Scene::Destroy(Node* node) {
  if (!node || node->_destroyQueued) return;
  node->_destroyQueued = true;
  _destroyNodes.emplace_back(node);
}

void Scene::Destroy(Component* component) {
  if (!component || component->_destroyQueued) return;
  component->_destroyQueued = true;
  _destroyComponents.emplace_back(component);
}

void Scene::DestroyNow(Node* node) {
  if (!node) return;
  node->_destroyQueued = true;
  DestroyNodeTree(*node);
}

// Ends a component's life in a fixed order: OnDisabled if it was enabled, routines stopped, then
// OnDestroyed only if OnCreated ran. The caller frees the object afterwards.
void Scene::FinishComponent(Component& c) {
  DisableComponent(c);
  if (c._firstFrameQueued) {
    // Destroyed before its first frame: the queue must not keep a pointer that dangles.
    std::erase(_firstFrameQueue, &c);
    c._firstFrameQueued = false;
  }
  if (c._routineCount > 0) StopRoutinesOf(c);
  if (c._created) {
    c._created = false;
    c.OnDestroyed();
  }
  if (c._routineCount > 0) StopRoutinesOf(c);  // OnDestroyed may have started one
  --_componentCount;
}

void Scene::DestroyNodeTree(Node& node) {
  // Hooks run below may destroy this very node; keep then reads as empty and the function returns
  // without touching it.
  Ref<Node> keep(&node);
  // Leave the hierarchy first: OnDisabled runs for everything that was enabled.
  if (node._activeInHierarchy) {
    node._activeSelf = false;
    node.RefreshActiveInHierarchy();
  }
  if (!keep) return;
  std::vector<Node*> all;
  node.Walk([&](Node& n) { all.push_back(&n); });
  for (Node* n : all)
    for (size_t i = 0; i < n->_components.size(); ++i) FinishComponent(*n->_components[i]);
  if (!keep) return;
  std::unique_ptr<Node> owned = node.DetachFromParent();
  owned.reset();
}

void Scene::RunDeferredDestruction() {
  // Destruction hooks may queue more; keep going until nothing is left.
  for (int round = 0; round < 64 && (!_destroyNodes.empty() || !_destroyComponents.empty()); ++round) {
    // Swapping leaves the member empty, so components that hooks queue go to the next round rather
    // than into the vector being looped over. After 64 rounds the rest waits for the next frame's
    // pass.
    std::vector<Ref<Component>> components;
    components.swap(_destroyComponents);
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      Node& node = c->GetNode();
      if (node._destroyQueued) continue;  // goes with its node
      FinishComponent(*c);
      auto it = std::find_if(node._components.begin(), node._components.end(),
                             [&](auto& p) { return p.get() == c; });
      if (it != node._components.end()) {
        // _hookList runs parallel to _components, so the same index goes from both; this erase
        // comes first because the next one invalidates the iterator the index is taken from.
        node._hookList.erase(node._hookList.begin() + (it - node._components.begin()));
        node._components.erase(it);
        node.RefreshHearers();
      }
    }
    std::vector<Ref<Node>> nodes;
    nodes.swap(_destroyNodes);
    for (auto& ref : nodes)
      if (Node* n = ref.Get()) DestroyNodeTree(*n);
  }
}

void Scene::KeepAcrossLoads(Node* node) {
  if (!node) return;
  // Reload checks the flag on roots only, so a child has to become a root for it to count.
  if (node->Parent()) node->SetParent(nullptr, true);
  node->_persistent = true;
}

void Scene::Reload() {
  std::vector<Ref<Node>> doomed;
  for (auto& root : _roots)
    if (!root->_persistent) doomed.emplace_back(root.get());
  for (auto& ref : doomed)
    if (Node* n = ref.Get()) DestroyNow(n);
}

Node* Scene::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  // "a/b/c" looks for b/c under active roots named a; a same-named root without that path does not
  // end the search.
  if (slash != std::string_view::npos) {
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (auto& root : _roots)
      if (root->Name() == rootName && root->ActiveInHierarchy())
        if (Node* n = root->FindChild(nameOrPath.substr(slash + 1)); n && n->ActiveInHierarchy()) return n;
    return nullptr;
  }
  std::deque<const Node*> queue;
  for (auto& root : _roots) queue.push_back(root.get());
  while (!queue.empty()) {
    const Node* n = queue.front();
    queue.pop_front();
    // Children are queued only past this test, so an inactive or doomed node hides its whole
    // subtree.
    if (!n->ActiveInHierarchy() || n->_destroyQueued) continue;
    if (n->Name() == nameOrPath) return const_cast<Node*>(n);
    for (auto& child : n->_children) queue.push_back(child.get());
  }
  return nullptr;
}

void Scene::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  std::vector<Ref<Component>> targets;
  for (auto& root : _roots)
    root->Walk([&](Node& n) {
      for (auto& c : n._components)
        if (c->_enabledCalled) targets.emplace_back(c.get());
    });
  for (auto& ref : targets)
    if (Component* c = ref.Get(); c && c->_enabledCalled) c->OnPaused(paused);
}

void Scene::SetFocused(bool focused) {
  if (_focused == focused) return;
  _focused = focused;
  std::vector<Ref<Component>> targets;
  for (auto& root : _roots)
    root->Walk([&](Node& n) {
      for (auto& c : n._components)
        if (c->_enabledCalled) targets.emplace_back(c.get());
    });
  for (auto& ref : targets)
    if (Component* c = ref.Get(); c && c->_enabledCalled) c->OnFocusChanged(focused);
}

// --- the frame ---

void Scene::WalkHook(HookList& list, void (Component::*hook)()) {
  ++list.walking;
  for (size_t i = 0; i < list.items.size(); ++i) {
    Component* c = list.items[i];
    // Components enabled but not yet given OnFirstFrame are passed over; one added in OnFrame
    // therefore misses the next frame's physics steps and gets its first OnFrame there, after
    // RunFirstFrames.
    if (c && c->_started && c->_enabledCalled) (c->*hook)();
  }
  // Walks can nest, so only the outermost one may settle the list.
  if (--list.walking == 0) list.Settle();
}

void Scene::RunFirstFrames() {
  // Components enabled by an OnFirstFrame get theirs in a further round of the same frame, up to
  // 16 rounds; what is left stays queued for the next.
  for (int round = 0; round < 16 && !_firstFrameQueue.empty(); ++round) {
    // The batch and the queue trade storage, so components enabled from now on queue
    // without a heap call once both have held their largest batch.
    std::vector<Component*>& batch = _firstFrameBatch;
    batch.clear();
    batch.swap(_firstFrameQueue);
    std::sort(batch.begin(), batch.end(), ById);
    std::vector<Ref<Component>>& refs = _firstFrameRefs;
    refs.assign(batch.begin(), batch.end());
    for (auto& ref : refs) {
      Component* c = ref.Get();
      if (!c) continue;
      // Cleared before the tests, so a component found disabled here can queue again when it is
      // next enabled.
      c->_firstFrameQueued = false;
      if (c->_started || !c->_enabledCalled || c->_destroyQueued) continue;
      c->_started = true;
      c->OnFirstFrame();
    }
    refs.clear();  // no handle kept past the frame
  }
}

void Scene::Step(float realDeltaTime) {
  Clock& clock = _clock;
  ++clock.frameCount;
  _inFrameEnd = false;

  // 1. events
  MainThread::Pump();
  for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnInputPhase(*this);

  // 2. clocks
  if (realDeltaTime < 0.0f) realDeltaTime = 0.0f;
  clock.realDeltaTime = realDeltaTime;
  // The cap applies after scaling: 0.25 s at scale 2 with a maxFrameStep of 0.1 gives 0.1, while
  // realTime still gains the full 0.25.
  float gameStep = std::min(realDeltaTime * std::max(clock.timeScale, 0.0f), clock.maxFrameStep);
  clock.realTime += realDeltaTime;

  // 3. physics, in whole fixed steps of the accumulated game time
  if (clock.fixedStep > 0.0f) {
    _physicsAccumulator += gameStep;
    const double epsilon = 1e-7;
    // With a fixedStep of 0.02, a game step of 0.05 runs two steps and carries about 0.01 over.
    // The epsilon lets an accumulator that rounding left just short of a step still count as full.
    while (_physicsAccumulator + epsilon >= clock.fixedStep) {
      _physicsAccumulator -= clock.fixedStep;
      clock.inPhysicsStep = true;
      clock.deltaTime = clock.fixedStep;
      WalkHook(_physicsList, &Component::OnPhysicsStep);
      for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnPhysicsAdvance(*this, clock.fixedStep);
      clock.fixedTime += clock.fixedStep;
      clock.inPhysicsStep = false;
    }
    // A step taken through the epsilon can leave a tiny negative remainder.
    if (_physicsAccumulator < 0.0) _physicsAccumulator = 0.0;
  }
  clock.deltaTime = gameStep;
  clock.time += gameStep;

  // 4. first frames
  RunFirstFrames();

  // 5. frame hooks, routines, animation
  WalkHook(_frameList, &Component::OnFrame);
  ResumeRoutines(WaitKind::NextFrame);
  for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnAnimate(*this, clock);

  // 6. late frame hooks
  WalkHook(_lateList, &Component::OnLateFrame);

  // 7. rendering
  if (_renderingEnabled)
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnRender(*this);

  // 8. end of frame routines
  ResumeRoutines(WaitKind::FrameEnd);

  // 9. deferred destruction
  RunDeferredDestruction();
  for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnFrameEnd(*this);
}

}  // namespace eng
