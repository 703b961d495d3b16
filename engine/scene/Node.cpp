/*
 * Keeps a tree of named nodes working: parent and child links, active state, cached world poses
 * and attached components. Pose setters write only local values and mark the subtree stale; world
 * values are computed on the next read, parents first. Three flags (_worldDirty, _versionRead,
 * _childrenLive) let a mark stop early where nobody has looked since the last one, so code that
 * changes a pose or a parent must go through MarkWorldDirty. Changes of active state or parent
 * meet in RefreshActiveInHierarchy, which has the scene switch the affected components on or off.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <deque>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/Scene.h"

namespace eng {

Node::Node(Scene& scene, std::string name) : _scene(&scene) { SetName(std::move(name)); }

Node::~Node() {
  // Children and components go first, while this node still exists for them.
  for (auto& c : _components) c.reset();
  _components.clear();
  _hookList.clear();
  _children.clear();
}

// Under an inactive parent this changes only the node's own flag: the hierarchy state stays false,
// so no component is switched until the parent becomes active.
void Node::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

namespace {
// Kept between calls so switching a pooled effect on or off makes no heap call. The hooks
// run below may switch other nodes: each call uses the tail it added and drops it before
// returning, so nested calls stack on the same buffers.
thread_local std::vector<Node*> tBecoming;
// Refs rather than plain pointers, because hooks run while this list is walked and may remove a
// node that is still waiting in it.
thread_local std::vector<Ref<Node>> tBecomingRefs;
}  // namespace

// Works in two passes: first every affected node gets its new flag, then the components are
// switched. A hook therefore sees the whole subtree in its new state, not half of it.
void Node::RefreshActiveInHierarchy() {
  bool parentActive = _parent ? _parent->_activeInHierarchy : true;
  bool now = parentActive && _activeSelf;
  if (now == _activeInHierarchy) return;
  size_t first = tBecoming.size();
  CollectBecoming(now, tBecoming);
  size_t refsFirst = tBecomingRefs.size();
  for (size_t i = first; i < tBecoming.size(); ++i) {
    tBecoming[i]->_activeInHierarchy = now;
    tBecomingRefs.emplace_back(tBecoming[i]);
  }
  tBecoming.resize(first);
  size_t refsEnd = tBecomingRefs.size();
  // Loops by index up to a fixed end: a nested call from a hook may grow the vector and move its
  // storage, and what it appends is its own to handle.
  for (size_t i = refsFirst; i < refsEnd; ++i) {
    Node* n = tBecomingRefs[i].Get();
    if (!n || n->_activeInHierarchy != now) continue;  // a hook changed it meanwhile
    if (now)
      _scene->ActivateComponents(*n);
    else
      _scene->DeactivateComponents(*n);
  }
  tBecomingRefs.resize(refsFirst);
}

// Collects parents before children and cuts off branches that will not change: nodes already in
// the target state and, when activating, nodes whose own flag is off, with everything below them.
void Node::CollectBecoming(bool becomingActive, std::vector<Node*>& out) {
  if (_activeInHierarchy == becomingActive) return;
  if (becomingActive && !_activeSelf) return;
  out.push_back(this);
  for (auto& child : _children) child->CollectBecoming(becomingActive, out);
}

void Node::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Node '" + Name() + "': layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  _layer = static_cast<uint8_t>(layer);
}

void Node::SetLayerRecursive(int layer) {
  SetLayer(layer);
  for (auto& child : _children) child->SetLayerRecursive(layer);
}

Node* Node::Root() {
  Node* n = this;
  while (n->_parent) n = n->_parent;
  return n;
}

// Starts at the parent, so a node is not its own child; a null ancestor gives false.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = _parent; n; n = n->_parent)
    if (n == ancestor) return true;
  return false;
}

// Takes the owning pointer out of the parent's list or the scene roots. The node must be in that
// list, and _parent still names the old parent afterwards, so the caller has to set it and store
// the returned pointer, or the node is destroyed.
std::unique_ptr<Node> Node::DetachFromParent() {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  list.erase(it);
  return self;
}

void Node::SetParent(Node* parent, bool keepWorldPose) {
  if (parent == _parent) return;
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Log::Error("Node '" + Name() + "': cannot become a child of itself or of its own child");
    return;
  }
  if (parent && &parent->GetScene() != _scene) {
    Log::Error("Node '" + Name() + "': cannot move to a node of another scene");
    return;
  }
  // Read before detaching, since these values are worked out through the old parent.
  glm::vec3 worldPos = Position();
  glm::quat worldRot = Rotation();
  glm::vec3 worldScale = LossyScale();

  std::unique_ptr<Node> self = DetachFromParent();
  _parent = parent;
  (parent ? parent->_children : _scene->_roots).push_back(std::move(self));

  if (keepWorldPose) {
    if (parent) {
      _localPosition = parent->InverseTransformPoint(worldPos);
      _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
      // Divides scale axis by axis: world scale 6 under a parent scale of 2 gives local 3. A
      // parent axis of 0 gives 0 instead of a division by zero.
      glm::vec3 ps = parent->LossyScale();
      _localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                              ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      _localPosition = worldPos;
      _localRotation = worldRot;
      _localScale = worldScale;
    }
  }
  // Needed even when the local values stay, because the same local pose under another parent is a
  // different world pose.
  MarkWorldDirty();
  RefreshActiveInHierarchy();
}

int Node::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _scene->_roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The index is the final position, counted with the node already taken out: in A B C D, moving A
// to 2 leaves B C D, then gives B C A D. Out-of-range values are clamped to the ends.
void Node::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  int current = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (current == index) return;
  std::unique_ptr<Node> self = std::move(list[current]);
  list.erase(list.begin() + current);
  list.insert(list.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
  const auto& list = _parent ? _parent->_children : _scene->_roots;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// Takes one name per round: "arm/hand" finds "arm", drops four characters, then looks for "hand"
// below it. Only the first match at each level is followed, with no return to a later sibling of
// the same name. An empty path gives null.
Node* Node::FindChild(std::string_view nameOrPath) const {
  const Node* current = this;
  while (!nameOrPath.empty()) {
    size_t slash = nameOrPath.find('/');
    std::string_view part = nameOrPath.substr(0, slash);
    const Node* next = nullptr;
    for (auto& child : current->_children)
      if (child->Name() == part && !child->_destroyQueued) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    nameOrPath.remove_prefix(slash + 1);
  }
  return current == this ? nullptr : const_cast<Node*>(current);
}

// The queue visits nearer levels first, so a shallow match wins over a deeper one. A node queued
// for destruction cannot match, but its children are still searched.
Node* Node::FindDeep(std::string_view name) const {
  std::deque<const Node*> queue;
  for (auto& child : _children) queue.push_back(child.get());
  while (!queue.empty()) {
    const Node* n = queue.front();
    queue.pop_front();
    if (n->Name() == name && !n->_destroyQueued) return const_cast<Node*>(n);
    for (auto& child : n->_children) queue.push_back(child.get());
  }
  return nullptr;
}

Node* Node::FindByFragment(std::string_view fragment) const {
  for (auto& child : _children) {
    if (child->Name().find(fragment) != std::string::npos && !child->_destroyQueued) return child.get();
    if (Node* found = child->FindByFragment(fragment)) return found;
  }
  return nullptr;
}

std::string Node::Path() const {
  return _parent ? _parent->Path() + "/" + Name() : Name();
}

void Node::Walk(const std::function<void(Node&)>& visit) {
  visit(*this);
  // Indexed with the size read again each time, so visit may append children; those are walked
  // too.
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->Walk(visit);
}

// --- transform ---

uint64_t Node::WorldVersion() const {
  // Reading leaves a trace up the tree, so that the next move is not skipped by the early returns
  // in MarkWorldDirty. The climb can stop at a node already read, as its ancestors are then marked
  // too.
  for (const Node* n = this; n; n = n->_parent) {
    if (n->_parent) n->_parent->_childrenLive = true;
    if (n->_versionRead) break;
    n->_versionRead = true;
  }
  return _worldVersion;
}

void Node::MarkWorldDirty() {
  // A dirty node has dirty descendants (cleaning one cleans its parents first). If no version
  // below it was read since they all moved, nobody can tell another move: a body written
  // back, then its skeleton's bones, walk only what was read since, not the whole tree.
  if (_worldDirty && !_versionRead) return;
  // Several moves between reads count once: after a read at version 5, the first move gives 6, and
  // a second returns above if nobody read or cleaned the node in between.
  ++_worldVersion;
  _worldDirty = true;
  _versionRead = false;
  // Children nobody cleaned or read since the last walk are dirty and unread already: a
  // body whose meshes and bones nobody looked at marks itself alone.
  if (!_childrenLive) return;
  _childrenLive = false;
  for (auto& child : _children) child->MarkWorldDirty();
}

void Node::UpdateWorld() const {
  if (!_worldDirty) return;
  // Scales first, then rotates, then moves, as the matrices apply from right to left.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(glm::mat4(1.0f), _localScale);
  if (_parent) {
    _parent->UpdateWorld();
    // This node is about to be clean, so the parent's next mark must come down to it; without the
    // flag it would keep a stale pose.
    _parent->_childrenLive = true;
    _world = _parent->_world * local;
    // Rotation is chained separately from the matrix, so scale does not get into it.
    _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
  } else {
    _world = local;
    _worldRotation = _localRotation;
  }
  _worldDirty = false;
}

void Node::SetLocalPosition(const glm::vec3& p) {
  _localPosition = p;
  MarkWorldDirty();
}
void Node::SetLocalRotation(const glm::quat& r) {
  _localRotation = glm::normalize(r);
  MarkWorldDirty();
}
void Node::SetLocalScale(const glm::vec3& s) {
  _localScale = s;
  MarkWorldDirty();
}
glm::vec3 Node::LocalEulerAngles() const { return EulerDegreesFromQuat(_localRotation); }
void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEulerDegrees(degrees)); }

const glm::mat4& Node::LocalToWorld() const {
  UpdateWorld();
  return _world;
}
glm::mat4 Node::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Node::Position() const { return glm::vec3(LocalToWorld()[3]); }
glm::quat Node::Rotation() const {
  UpdateWorld();
  return _worldRotation;
}
// Multiplies local scales up the chain and ignores rotations, so it is only approximate when a
// rotated node sits below an unevenly scaled one.
glm::vec3 Node::LossyScale() const {
  glm::vec3 s = _localScale;
  for (const Node* n = _parent; n; n = n->_parent) s *= n->_localScale;
  return s;
}
glm::vec3 Node::EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }

void Node::SetPosition(const glm::vec3& p) {
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
  MarkWorldDirty();
}
void Node::SetRotation(const glm::quat& r) {
  // Takes the parent's turn out first: with the parent at yaw 90, a world yaw of 120 is stored as
  // local 30.
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * r : r);
  MarkWorldDirty();
}
void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
void Node::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  // One mark for both (the physics writes every moved body back this way).
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * r : r);
  MarkWorldDirty();
}

void Node::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 f = target - Position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (glm::dot(f, f) < 1e-12f) return;
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking straight up/down
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  // The columns are the images of the X, Y and Z axes. With f along +Z and up +Y, r is +X and u is
  // +Y, which is no rotation at all.
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Node::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Node::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Node::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}
// Needs a nonzero scale on every axis up the chain, since the matrix has no inverse otherwise.
glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}
// Applies rotation only, so unlike TransformPoint the length is kept, whatever the scale.
glm::vec3 Node::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
glm::vec3 Node::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

// Rebuilds both masks from _hookList. The bound keeps the shift inside 32 bits; later components
// have no bit, so callers must check those through ComponentHooksAt.
void Node::RefreshHearers() {
  _contactHearers = _stayHearers = 0;
  for (size_t i = 0; i < _hookList.size() && i < MaskedComponents; ++i) {
    if (_hookList[i] & HookContact) _contactHearers |= 1u << i;
    if (_hookList[i] & HookOverlapStay) _stayHearers |= 1u << i;
  }
}

Component* Node::AttachComponent(std::unique_ptr<Component> component, uint32_t hooks,
                                 std::string typeName) {
  Component* c = component.get();
  c->_node = this;
  c->_hooks = hooks;
  _componentHooks |= hooks;
  if (!typeName.empty()) c->_typeName = std::move(typeName);
  _components.push_back(std::move(component));
  // Must stay in step with _components, as both are read with the same index.
  _hookList.push_back(hooks);
  RefreshHearers();
  // Comes last, so the scene receives a component whose node, hooks and type name are already set.
  _scene->OnComponentAttached(*c);
  return c;
}

}  // namespace eng
