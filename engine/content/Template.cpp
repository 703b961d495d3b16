/*
 * Flattens a JSON node tree into the node list of a Template. Builder walks the JSON depth first,
 * appending each node before its children; a node that places another template gets a copy of that
 * template's nodes, which its overrides then edit. Component fields stay as JSON. They are tried
 * out on throwaway components in a second step, after the whole tree exists, because a reference
 * may name a node that comes later. Errors are reported with the place in the file and mostly skip
 * just the faulty piece, so a template can still come out of a file that has some.
 */
#include "engine/content/Template.h"

#include "engine/content/Resources.h"
#include "engine/content/TemplateInternal.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

// Empty until SetLayerResolver is called. ReadLayer tests for that before calling it.
std::function<int(std::string_view)>& LayerResolver() {
  static std::function<int(std::string_view)> resolver;
  return resolver;
}

// The node keys that go through the field reader.
struct NodeProps {
  std::string name;
  bool active = true;
  glm::vec3 position{0.0f};
  // glm takes w first, so this is the identity rotation.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  void Describe(Fields& f) {
    f("name", name);
    f("active", active);
    f("position", position);
    f("rotation", rotation);
    f("scale", scale);
  }
};

std::string Stem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return name.substr(0, name.find_last_of('.'));
}

// The child of `node` with this name (first in sibling order), or -1.
int ChildNamed(const TemplateData& data, int node, std::string_view name) {
  for (size_t i = static_cast<size_t>(node) + 1; i < data.nodes.size(); ++i)
    if (data.nodes[i].parent == node && data.nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

// An empty path answers `from` itself, and -1 from any step ends the walk. "Arm/Hand" looks for
// Arm under `from`, then for Hand under Arm.
int FindPath(const TemplateData& data, int from, std::string_view path) {
  int node = from;
  while (!path.empty() && node >= 0) {
    size_t slash = path.find('/');
    node = ChildNamed(data, node, path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return node;
}

// Checks references against the template tree while it is loaded: nothing is stored except
// scratch components that tell whether a component fits the Ref's type.
class CheckResolver : public RefResolver {
 public:
  CheckResolver(const TemplateData& data, int scope) : _data(data), _scope(scope) {}

  Object* Resolve(const RefQuery& q, std::string& error) override {
    if (q.kind == RefKind::Asset) {
      // Such an asset is not in the cache yet and loading it would fail, so the reference passes
      // without an error.
      if (Resources::IsLoading(q.path)) return nullptr;  // this template, or one placing it
      return DefaultResolver().Resolve(q, error);
    }
    if (!q.path.empty() && q.path[0] == '/') return nullptr;  // scene paths resolve when cloned
    // Paths start at the root of the template the component was written in, not at the root of the
    // whole tree, so a placed template's references keep their meaning.
    int node = FindPath(_data, _scope, q.path);
    if (node < 0) {
      error = "no node \"" + std::string(q.path) + "\" in the template";
      return nullptr;
    }
    if (q.kind == RefKind::Node) return nullptr;
    const auto& components = _data.nodes[static_cast<size_t>(node)].components;
    // A negative index means that none was given; the search by type below handles that case.
    if (q.componentIndex >= 0) {
      if (static_cast<size_t>(q.componentIndex) >= components.size())
        error = "node \"" + std::string(q.path) + "\" has no component " + std::to_string(q.componentIndex);
      else if (!Fits(components[static_cast<size_t>(q.componentIndex)], q))
        error = "component " + std::to_string(q.componentIndex) + " of \"" + std::string(q.path) + "\" is a " +
                components[static_cast<size_t>(q.componentIndex)].info->name + ", not a " + TypeDisplayName(*q.type);
      return nullptr;
    }
    // One component that matches the name, if given, and fits the Ref's type is enough.
    for (const auto& c : components)
      if ((q.componentType.empty() || c.info->name == q.componentType) && Fits(c, q)) return nullptr;
    std::string wanted = q.componentType.empty() ? TypeDisplayName(*q.type) : std::string(q.componentType);
    error = "node \"" + std::string(q.path) + "\" has no " + wanted + " component";
    return nullptr;
  }

 private:
  // Tries a real object of the component's type, because `assign` does the type test on an
  // instance. The object is kept in _scratch since the slot may refer to it after the test.
  bool Fits(const TemplateComponentData& c, const RefQuery& q) {
    _scratch.push_back(c.info->makeComponent());
    return q.assign(q.slot, _scratch.back().get());
  }
  const TemplateData& _data;
  int _scope;
  std::vector<std::unique_ptr<Component>> _scratch;
};

class Builder {
 public:
  // `file` is the resource path. It labels the error messages and supplies the root's default
  // name.
  Builder(const std::string& file, TemplateData& data) : _data(data) { _state.file = file; }

  void ParseNode(const Json& j, int parent, const std::string& where) {
    if (!j.is_object()) return Error(where, "expected an object (a node)");
    if (j.contains("template")) return Place(j, parent, where);
    // Kept as an index because children and placed templates grow the vector, which can move its
    // elements. The reference taken below is not used once the children are parsed.
    size_t index = _data.nodes.size();
    _data.nodes.emplace_back();
    _data.nodes[index].parent = parent;
    // Index of the node where this node's reference paths start: the root of this file. Place
    // shifts it when the template is copied into another.
    _data.nodes[index].scope = 0;
    NodeProps props;
    props.name = parent < 0 ? Stem(_state.file) : "Node";
    ReadProps(props, j, where, {"layer", "components", "children"});
    TemplateNodeData& node = _data.nodes[index];
    node.name = props.name;
    node.active = props.active;
    node.position = props.position;
    node.rotation = props.rotation;
    node.scale = props.scale;
    if (auto it = j.find("layer"); it != j.end()) node.layer = ReadLayer(*it, Join(where, "layer"));

    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) {
        Error(Join(where, "components"), "expected a list of components");
      } else {
        for (size_t i = 0; i < it->size(); ++i) ParseComponent((*it)[i], index, Join(where, "components") + "[" + std::to_string(i) + "]");
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) return Error(Join(where, "children"), "expected a list of nodes");
      for (size_t i = 0; i < it->size(); ++i)
        ParseNode((*it)[i], static_cast<int>(index), Join(where, "children") + "[" + std::to_string(i) + "]");
    }
  }

  // Reads the fields of every component this file owns or overrides, against the whole tree.
  void CheckComponents() {
    for (auto& node : _data.nodes)
      for (auto& c : node.components) {
        // Components copied from a placed template were checked when that template was built, so
        // they are skipped unless an override changed them.
        if (!c.check) continue;
        std::unique_ptr<Component> scratch = c.info->makeComponent();
        CheckResolver resolver(_data, node.scope);
        FieldsState state;
        state.file = _state.file;
        state.path = c.where;
        state.resolver = &resolver;
        // "type" and "enabled" are still in the stored JSON because ParseComponent keeps the whole
        // object; both were handled there.
        LoadFields(*scratch, c.fields, state, {"type", "enabled"});
        _state.errors += state.errors;
        c.check = false;
      }
  }

  int Errors() const { return _state.errors; }

 private:
  static std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
  }

  void Error(const std::string& where, std::string_view message) {
    _state.path = where;
    _state.ReportError(message);
  }

  void ReadProps(NodeProps& props, const Json& j, const std::string& where, std::initializer_list<std::string_view> reserved) {
    _state.path = where;
    LoadFields(props, j, _state, reserved);
  }

  // Any layer that cannot be used becomes 0, so the node is still loaded. The number 31 is
  // accepted, while 32 is an error; 3.0 is not an integer in JSON terms and is refused as well.
  int ReadLayer(const Json& j, const std::string& where) {
    if (j.is_number_integer()) {
      int64_t n = j.get<int64_t>();
      if (n >= 0 && n <= 31) return static_cast<int>(n);
      Error(where, "layer " + std::to_string(n) + " out of range 0..31");
      return 0;
    }
    if (!j.is_string()) {
      Error(where, "expected a layer number 0..31 or a layer name");
      return 0;
    }
    const std::string& name = j.get_ref<const std::string&>();
    // A warning rather than an error, so templates with layer names can be loaded by programs that
    // set no layer table.
    if (!LayerResolver()) {
      _state.path = where;
      _state.ReportWarning("layer name \"" + name + "\" read as layer 0: no layer table is set");
      return 0;
    }
    int layer = LayerResolver()(name);
    if (layer < 0 || layer > 31) {
      Error(where, "unknown layer \"" + name + "\"");
      return 0;
    }
    return layer;
  }

  // An unusable component is left out and the rest of the node goes on. A bad "enabled" costs only
  // that value: the component is added with its default.
  void ParseComponent(const Json& j, size_t node, const std::string& where) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
      return Error(where, "a component is an object with a \"type\"");
    const std::string& typeName = j["type"].get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || info->kind != TypeKind::Component) return Error(where, "unknown component type \"" + typeName + "\"");
    TemplateComponentData c;
    c.info = info;
    c.fields = j;
    c.where = where + "(" + typeName + ")";
    if (auto it = j.find("enabled"); it != j.end()) {
      if (it->is_boolean())
        c.enabled = it->get<bool>();
      else
        Error(c.where + ".enabled", "expected true or false");
    }
    _data.nodes[node].components.push_back(std::move(c));
  }

  void Place(const Json& j, int parent, const std::string& where) {
    const Json& path = j["template"];
    if (!path.is_string()) return Error(Join(where, "template"), "expected a template's resource path");
    const std::string& name = path.get_ref<const std::string&>();
    if (parent < 0) return Error(where, "the root of a template cannot be another template");
    // Tested before loading so that a template placing itself, directly or through another, gets
    // this message; the load would just return nullptr and be reported as missing.
    if (Resources::IsLoading(name)) return Error(Join(where, "template"), "\"" + name + "\" places itself");
    // An asset of another kind also ends up null through the cast and is reported as a missing
    // template.
    Ref<Template> placed = dynamic_cast<Template*>(LoadAssetQuietly(name));
    if (!placed) return Error(Join(where, "template"), "missing template \"" + name + "\"");

    // Copied nodes refer to each other by index, so those indices move by the current size. With
    // base 5, a node whose parent was 2 gets 7 and scope 0 becomes 5, while the placed root is
    // attached to `parent`.
    int base = static_cast<int>(_data.nodes.size());
    for (const TemplateNodeData& n : placed->Data().nodes) {
      _data.nodes.push_back(n);
      TemplateNodeData& copy = _data.nodes.back();
      copy.parent = n.parent < 0 ? parent : n.parent + base;
      copy.scope = n.scope + base;
      for (auto& c : copy.components) c.check = false;
    }
    TemplateNodeData& root = _data.nodes[static_cast<size_t>(base)];
    // Starts from the placed root's values, so keys absent from the placing node leave them as
    // they are.
    NodeProps props{root.name, root.active, root.position, root.rotation, root.scale};
    ReadProps(props, j, where, {"template", "layer", "overrides"});
    TemplateNodeData& r = _data.nodes[static_cast<size_t>(base)];
    r.name = props.name;
    r.active = props.active;
    r.position = props.position;
    r.rotation = props.rotation;
    r.scale = props.scale;
    if (auto it = j.find("layer"); it != j.end()) r.layer = ReadLayer(*it, Join(where, "layer"));
    if (auto it = j.find("overrides"); it != j.end()) {
      if (!it->is_object()) return Error(Join(where, "overrides"), "expected an object of \"path/Type.field\": value");
      for (auto o = it->begin(); o != it->end(); ++o) Override(base, o.key(), o.value(), where);
    }
  }

  // Changes one field in the copied component data; the placed template itself is untouched.
  // "Body/Arm/Light[1].color" splits at the first dot, then at the last slash, into node path
  // "Body/Arm", type "Light", index 1 and field "color". Without a slash the component is on the
  // placed root. As the first dot ends the target, node names used here cannot contain one.
  void Override(int base, const std::string& key, const Json& value, const std::string& where) {
    std::string at = Join(where, "overrides") + "[\"" + key + "\"]";
    size_t dot = key.find('.');
    if (dot == std::string::npos || dot + 1 == key.size())
      return Error(at, "an override key is \"<node path>/<ComponentType>.<field>\"");
    std::string_view target(key.data(), dot);
    std::string_view field(key.data() + dot + 1, key.size() - dot - 1);
    size_t slash = target.rfind('/');
    std::string_view nodePath = slash == std::string_view::npos ? std::string_view() : target.substr(0, slash);
    std::string_view typeName = slash == std::string_view::npos ? target : target.substr(slash + 1);
    size_t nth = 0;
    if (size_t bracket = typeName.find('['); bracket != std::string_view::npos) {
      // For "Light[1]" the bracket is at 5 and the size is 8, so one character is taken. The test
      // below also covers a missing closing bracket.
      std::string digits(typeName.substr(bracket + 1, typeName.size() - bracket - 2));
      if (typeName.back() != ']' || digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return Error(at, "expected \"Type[index]\"");
      nth = std::stoul(digits);
      typeName = typeName.substr(0, bracket);
    }
    int node = FindPath(_data, base, nodePath);
    if (node < 0) return Error(at, "no node \"" + std::string(nodePath) + "\" in the placed template");
    TemplateComponentData* component = nullptr;
    size_t seen = 0;
    // `seen` advances only on a name match, so the index counts components of that type and not
    // the others on the node.
    for (auto& c : _data.nodes[static_cast<size_t>(node)].components)
      if (c.info->name == typeName && seen++ == nth) {
        component = &c;
        break;
      }
    if (!component)
      return Error(at, "no " + std::string(typeName) + (nth ? "[" + std::to_string(nth) + "]" : "") + " on node \"" +
                           std::string(nodePath) + "\"");
    // A flag of its own rather than a field, so it needs no new check of the fields.
    if (field == "enabled") {
      if (!value.is_boolean()) return Error(at, "expected true or false");
      component->enabled = value.get<bool>();
      return;
    }
    // Walk the field path, making records on the way; list elements must exist.
    Json* slot = &component->fields;
    // Each round takes a name, then any indices behind it. "items[2].size" steps into "items",
    // then element 2, then drops the dot and steps into "size".
    while (!field.empty()) {
      size_t end = field.find_first_of(".[");
      std::string_view name = field.substr(0, end);
      if (!name.empty()) {
        // Null means that operator[] has just created the entry, or that the file says null; it
        // becomes an object so that a record the placed file left out can be filled. Other values
        // cannot hold a name.
        if (!slot->is_object()) {
          if (!slot->is_null()) return Error(at, "\"" + std::string(name) + "\" is not inside a record");
          *slot = Json::object();
        }
        slot = &(*slot)[std::string(name)];
      }
      if (end == std::string_view::npos) break;
      field.remove_prefix(end);
      while (!field.empty() && field[0] == '[') {
        size_t close = field.find(']');
        std::string digits(field.substr(1, close == std::string_view::npos ? 0 : close - 1));
        if (close == std::string_view::npos || digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
          return Error(at, "expected \"[index]\"");
        size_t index = std::stoul(digits);
        // A list the placed file leaves out has no elements to address, so it can only be
        // overridden as a whole.
        if (!slot->is_array() || index >= slot->size())
          return Error(at, "no list element [" + digits + "] to override");
        slot = &(*slot)[index];
        field.remove_prefix(close + 1);
      }
      if (!field.empty() && field[0] == '.') field.remove_prefix(1);
    }
    *slot = value;
    // The copy was marked as checked, so it is marked again for CheckComponents, and `where` now
    // points at the override so that errors name the text that caused them.
    component->check = true;
    component->where = Join(where, "overrides") + "[" + std::string(target) + "]";
  }

  TemplateData& _data;
  FieldsState _state;
};

}  // namespace

Template::Template() : _data(std::make_unique<TemplateData>()) {}
// Defined here, where TemplateData is complete, as the unique_ptr needs to delete it.
Template::~Template() = default;

size_t Template::NodeCount() const { return _data->nodes.size(); }

// Names are turned into numbers while a template loads, so set this before loading templates that
// use them; those already loaded keep the numbers they have.
void Template::SetLayerResolver(std::function<int(std::string_view)> resolver) {
  LayerResolver() = std::move(resolver);
}

// `data` must hold a Json, as ReadJsonResource returns. Errors below the root do not make this
// fail: the result is nullptr only when no root node could be made.
std::unique_ptr<Asset> BuildTemplate(std::shared_ptr<void> data, const std::string& resourcePath) {
  const Json& json = *static_cast<const Json*>(data.get());
  auto result = std::make_unique<Template>();
  Builder builder(resourcePath, *result->_data);
  builder.ParseNode(json, -1, "");
  if (result->_data->nodes.empty()) return nullptr;  // reported: the root is not a node
  builder.CheckComponents();
  // The root's name becomes the asset's name, so StoreAsset falls back to the file name only if
  // the root's is empty.
  result->SetName(result->_data->nodes[0].name);
  return result;
}

}  // namespace eng
