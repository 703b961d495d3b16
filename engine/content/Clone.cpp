/*
 * Copies are built in two passes under a root that stays inactive: first the nodes and components
 * are made, then the component fields are filled in, and last the root gets its pose and its
 * active state. The field pass has to wait because a reference may point at a node or component
 * made later in the walk. Template copies load their fields from stored data through a resolver
 * scoped to the copy; live trees copy object to object, using a map from originals to copies.
 */
#include "engine/content/Clone.h"

#include <unordered_map>
#include <vector>

#include "engine/content/FieldsInternal.h"
#include "engine/content/TemplateInternal.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneInternal.h"

namespace eng {

namespace {

// Template references, resolved in the copy: paths from the copy of the placed template's
// root, scene paths in the scene.
class CopyResolver : public RefResolver {
 public:
  explicit CopyResolver(Node* scope) : _scope(scope) {}
  Object* Resolve(const RefQuery& q, std::string& error) override {
    // The empty test guards q.path[0]; an empty path goes on to mean the scope node itself.
    if (q.kind == RefKind::Asset || (!q.path.empty() && q.path[0] == '/')) return DefaultResolver().Resolve(q, error);
    Node* node = q.path.empty() ? _scope : _scope->FindChild(q.path);
    if (!node) {
      error = "no node \"" + std::string(q.path) + "\"";
      return nullptr;
    }
    return ResolveOnNode(*node, q, error);
  }

 private:
  Node* _scope;
};

// Null when there is neither a parent nor a current scene, so the caller must test the result.
Scene* SceneFor(Node* parent) {
  if (parent) return &parent->GetScene();
  Scene* scene = Scene::Current();
  if (!scene) Log::Error("Clone: no scene to clone into (make a Scene first, or give a parent)");
  return scene;
}

Node* CloneTemplate(const Template& original, Node* parent, const glm::vec3* position, const glm::quat* rotation) {
  Scene* scene = SceneFor(parent);
  const TemplateData& data = original.Data();
  if (!scene || data.nodes.empty()) return nullptr;
  // Runs parallel to data.nodes, so a stored parent or scope index finds its copy here. A parent
  // must come before its children in the data, because made[n.parent] is read while the array is
  // still being filled.
  std::vector<Node*> made(data.nodes.size());
  struct Pending {
    Component* component;
    const TemplateComponentData* data;
    int scope;
  };
  std::vector<Pending> pending;
  for (size_t i = 0; i < data.nodes.size(); ++i) {
    const TemplateNodeData& n = data.nodes[i];
    Node* node;
    // The root starts inactive whatever the template says; its stored state is applied at the end.
    if (i == 0)
      node = scene->CreateInactiveNode(original.Name() + "(Clone)", parent);
    else if (n.active)
      node = scene->CreateNode(n.name, made[static_cast<size_t>(n.parent)]);
    else
      node = scene->CreateInactiveNode(n.name, made[static_cast<size_t>(n.parent)]);
    made[i] = node;
    node->SetLayer(n.layer);
    node->SetLocalPosition(n.position);
    node->SetLocalRotation(n.rotation);
    node->SetLocalScale(n.scale);
    for (const TemplateComponentData& c : n.components) {
      Component* component =
          ComponentFactory::Attach(*node, c.info->makeComponent(), c.info->hooks, c.info->name);
      if (!c.enabled) component->SetEnabled(false);
      pending.push_back({component, &c, n.scope});
    }
  }
  // All nodes and components exist now, so references can point anywhere in the copy.
  FieldsState state;
  state.report = false;  // the template reported its problems when it was loaded
  for (const Pending& p : pending) {
    // Components of one template can have different scopes, so each gets its own resolver. The
    // state points at this local, so the pointer is set again in each turn of the loop.
    CopyResolver resolver(made[static_cast<size_t>(p.scope)]);
    state.resolver = &resolver;
    LoadFields(*p.component, p.data->fields, state);
  }
  Node* root = made[0];
  if (position && rotation) root->SetPositionAndRotation(*position, *rotation);
  if (data.nodes[0].active) root->SetActive(true);
  return root;
}

// Without a parent the copy goes into the original's own scene, so no current scene is needed
// here.
Node* CloneTree(Node& original, Node* parent, const glm::vec3* position, const glm::quat* rotation) {
  Scene* scene = parent ? &parent->GetScene() : &original.GetScene();
  std::unordered_map<const Object*, Object*> remap;
  std::vector<std::pair<Component*, Component*>> pairs;

  // A lambda cannot name itself, so it is handed in as `self` to recurse.
  auto copyNode = [&](auto& self, Node& from, Node* under, bool isRoot) -> Node* {
    Node* node;
    if (isRoot)
      node = scene->CreateInactiveNode(from.Name() + "(Clone)", under);
    else if (from.ActiveSelf())
      node = scene->CreateNode(from.Name(), under);
    else
      node = scene->CreateInactiveNode(from.Name(), under);
    remap[&from] = node;
    node->SetLayer(from.Layer());
    node->SetLocalPosition(from.LocalPosition());
    node->SetLocalRotation(from.LocalRotation());
    node->SetLocalScale(from.LocalScale());
    for (size_t i = 0; i < from.ComponentCount(); ++i) {
      Component* c = from.ComponentAt(i);
      // Skipped components get no entry in remap, so there is no counterpart to redirect a
      // reference to.
      if (ComponentFactory::DestroyQueued(*c)) continue;
      const TypeInfo* info = TypeRegistry::Find(typeid(*c));
      if (!info || info->kind != TypeKind::Component) {
        Log::Error("Clone: a component of unregistered type " + std::string(typeid(*c).name()) + " on \"" +
                   from.Path() + "\" was left out of the copy (register it with ENG_COMPONENT)");
        continue;
      }
      Component* copy = ComponentFactory::Attach(*node, info->makeComponent(), info->hooks, info->name);
      if (!c->Enabled()) copy->SetEnabled(false);
      remap[c] = copy;
      pairs.emplace_back(c, copy);
    }
    for (size_t i = 0; i < from.ChildCount(); ++i) {
      Node* child = from.Child(i);
      // Only children are tested for a queued destroy; the original root is copied either way.
      if (!child->DestroyQueued()) self(self, *child, node, false);
    }
    return node;
  };
  Node* root = copyNode(copyNode, original, parent, true);
  // The map is complete only now, so references to later siblings or to parents find their copies.
  for (auto& [from, to] : pairs) CopyFields(*from, *to, &remap);
  if (position && rotation) root->SetPositionAndRotation(*position, *rotation);
  // Looks at the original's own flag, so a copy of a switched-off root stays off.
  if (original.ActiveSelf()) root->SetActive(true);
  return root;
}

}  // namespace

Node* Clone(const Template& original, Node* parent) { return CloneTemplate(original, parent, nullptr, nullptr); }

Node* Clone(const Template& original, Node* parent, const glm::vec3& position, const glm::quat& rotation) {
  return CloneTemplate(original, parent, &position, &rotation);
}

Node* Clone(Node& original, Node* parent) { return CloneTree(original, parent, nullptr, nullptr); }

Node* Clone(Node& original, Node* parent, const glm::vec3& position, const glm::quat& rotation) {
  return CloneTree(original, parent, &position, &rotation);
}

}  // namespace eng
