/*
 * Carries described fields between objects and JSON, and from object to object. A type's
 * description calls Fields once per field, and the mode decides whether a call reads JSON, writes
 * it or takes part in a two-pass copy. For loading and saving, FieldsState holds a cursor into the
 * document: the Enter and Leave calls move it down and up and must pair, and the value methods act
 * on the element it points at. A value method that meets bad input reports it through the state
 * and leaves the field as it was.
 */
#include "engine/content/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <cxxabi.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/Asset.h"
#include "engine/content/FieldsInternal.h"
#include "engine/content/Resources.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Same convention as Node: yaw (Y), then pitch (X), then roll (Z), in degrees.
glm::quat QuatFromEulerDegrees(const glm::vec3& d) {
  // The rightmost factor acts on a vector first, so about fixed axes the roll comes first and the
  // yaw last. Another order would change every three-number rotation in content that turns about
  // more than one axis.
  return glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
}

// The words carry their article because they end messages of the form "expected ..., got ...". The
// integer, unsigned and float kinds all fall to the default.
const char* JsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::discarded: return "nothing";
    default: return "a number";
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#FF8000" gives 1, 128/255 (about 0.502) and 0, and alpha keeps its preset 1. `out` is written
// only after every digit has passed, so a bad string leaves the colour alone.
bool ParseHexColor(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// A channel that is exactly n/255 for a whole n, so "#RRGGBBAA" keeps it.
bool ByteChannel(float v, int& out) {
  // 0.2 scales to 51 and counts as a byte; 0.5 scales to 127.5, is half a step from 128 and does
  // not. The tolerance absorbs float rounding in the multiplication.
  float scaled = v * 255.0f;
  out = static_cast<int>(std::lround(scaled));
  return out >= 0 && out <= 255 && std::fabs(scaled - static_cast<float>(out)) < 1e-3f;
}

}  // namespace

// Prefers the registered name, which is the one content uses. Otherwise the demangled name is cut
// after its last "::", so "eng::Color" reads "Color".
std::string TypeDisplayName(const std::type_info& type) {
  std::string_view registered = TypeRegistry::NameOf(type);
  if (!registered.empty()) return std::string(registered);
  int status = 0;
  // The buffer comes from malloc, so it is released with free once the name has been copied; free
  // accepts the null of a failed call.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {

// "file: field.path: message", the form every content problem is reported in.
std::string Located(const std::string& file, const std::string& path, std::string_view message) {
  std::string text = file + ": ";
  if (!path.empty()) text += path + ": ";
  text += message;
  return text;
}

}  // namespace

// Counts even when reporting is off, so a silent load can still be asked whether it had problems.
void FieldsState::ReportError(std::string_view message) {
  ++errors;
  if (report) Log::Error(Located(file, path, message));
}

void FieldsState::ReportWarning(std::string_view message) {
  ++warnings;
  if (report) Log::Warning(Located(file, path, message));
}

// Opens a list of the field names asked for in this record. EnterField adds to the innermost list,
// so nested records do not mix their names.
void BeginLoadRecord(FieldsState& state, const Json&, std::initializer_list<std::string_view>) {
  if (state.report) state.visited.emplace_back();
}

// Warns about keys in the JSON that no EnterField asked for, which is how a misspelt field name
// shows up. Reserved keys are exempt.
void EndLoadRecord(FieldsState& state, const Json& json, std::initializer_list<std::string_view> reserved) {
  if (!state.report || state.visited.empty()) return;
  // These are views of the names given to EnterField, so those strings must live until the record
  // ends.
  std::vector<std::string_view> seen = std::move(state.visited.back());
  // Popped before the object test, so the lists stay matched to the open records even when the
  // value is not an object.
  state.visited.pop_back();
  if (!json.is_object()) return;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    state.ReportWarning("unknown field \"" + key + "\"");
  }
}

void Fields::Error(std::string_view message) {
  if (_mode == Mode::Load && _state) _state->ReportError(message);
}

// --- structure ---

bool Fields::EnterField(std::string_view name) {
  // False means the key is absent: nothing was pushed, so LeaveField must not be called, and the
  // field keeps its value. Saving always enters.
  FieldsState& s = *_state;
  if (_mode == Mode::Load) {
    if (!s.in || !s.in->is_object()) return false;
    auto it = s.in->find(name);
    if (it == s.in->end()) return false;
    // Only the length of the path is kept. Entering "speed" under "engine" grows the path from 6
    // characters to 12, and leaving cuts it back to 6.
    s.stack.push_back({s.in, nullptr, s.path.size()});
    if (s.report) {
      if (!s.visited.empty()) s.visited.back().push_back(name);
      if (!s.path.empty()) s.path += '.';
      s.path += name;
    }
    s.in = &*it;
    return true;
  }
  s.stack.push_back({nullptr, s.out, 0});
  // Creates the key, and turns a still-null parent into an object.
  s.out = &(*s.out)[std::string(name)];
  return true;
}

// Undoes one EnterField or EnterIndex; both push the same kind of frame, so LeaveIndex can use it
// too.
void Fields::LeaveField() {
  FieldsState& s = *_state;
  FieldsState::Frame frame = s.stack.back();
  s.stack.pop_back();
  if (_mode == Mode::Load) {
    s.in = frame.in;
    if (s.report) s.path.resize(frame.pathLength);
  } else {
    s.out = frame.out;
  }
}

size_t Fields::BeginList(size_t currentSize) {
  FieldsState& s = *_state;
  if (_mode == Mode::Load) {
    // Null reads as an empty list without an error, whereas NotAList lets the caller tell a wrong
    // value from a list with no elements.
    if (s.in->is_null()) return 0;
    if (!s.in->is_array()) {
      s.ReportError(std::string("expected a list, got ") + JsonKind(*s.in));
      return NotAList;
    }
    return s.in->size();
  }
  *s.out = Json::array();
  return currentSize;
}

void Fields::EnterIndex(size_t index) {
  // Loading needs an index below the size BeginList returned. Saving ignores the number except as
  // a promise of order: each call appends one element, so they must be entered from 0 upwards.
  FieldsState& s = *_state;
  if (_mode == Mode::Load) {
    s.stack.push_back({s.in, nullptr, s.path.size()});
    if (s.report) s.path += "[" + std::to_string(index) + "]";
    s.in = &(*s.in)[index];
  } else {
    s.stack.push_back({nullptr, s.out, 0});
    s.out->push_back(Json());
    // This pointer is good only until the list grows again, so LeaveIndex must put the cursor back
    // on the list before the next element is appended.
    s.out = &s.out->back();
  }
}

void Fields::LeaveIndex() { LeaveField(); }

void Fields::EndList() {}

bool Fields::BeginRecord() {
  // On false no name list was opened, so EndRecord must be called only after true. Null gives
  // false without an error; any other non-object is reported.
  FieldsState& s = *_state;
  if (_mode == Mode::Load) {
    if (s.in->is_null()) return false;
    if (!s.in->is_object()) {
      s.ReportError(std::string("expected an object, got ") + JsonKind(*s.in));
      return false;
    }
    BeginLoadRecord(s, *s.in, {});
    return true;
  }
  *s.out = Json::object();
  return true;
}

void Fields::EndRecord() {
  FieldsState& s = *_state;
  // MakeRecord reads "type" straight from the JSON rather than through EnterField, so it would
  // otherwise be warned about as unknown.
  if (_mode == Mode::Load) EndLoadRecord(s, *s.in, {"type"});
}

// --- leaves ---

void Fields::BoolValue(bool& v) {
  FieldsState& s = *_state;
  if (_mode == Mode::Save) {
    *s.out = v;
  } else if (s.in->is_boolean()) {
    v = s.in->get<bool>();
  } else {
    s.ReportError(std::string("expected true or false, got ") + JsonKind(*s.in));
  }
}

// The limits let one 64-bit reader serve narrower integer fields. `v` is written last, after the
// range test, so a number that does not fit is never truncated into the field.
void Fields::IntegerValue(int64_t& v, int64_t min, int64_t max) {
  FieldsState& s = *_state;
  if (_mode == Mode::Save) {
    *s.out = v;
    return;
  }
  const Json& j = *s.in;
  int64_t n = 0;
  if (j.is_number_integer()) {
    // The parser stores non-negative whole numbers as unsigned, and one above INT64_MAX would turn
    // negative in the conversion below.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
      s.ReportError("number out of range");
      return;
    }
    n = j.get<int64_t>();
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    // 3.0 is accepted as 3, while 3.5 is refused. The bound sits just under 2^63 (about 9.223e18),
    // because casting a double beyond the int64 range is undefined.
    if (d != std::floor(d) || !std::isfinite(d) || std::fabs(d) > 9.2e18) {
      s.ReportError("expected a whole number, got " + j.dump());
      return;
    }
    n = static_cast<int64_t>(d);
  } else {
    s.ReportError(std::string("expected a whole number, got ") + JsonKind(j));
    return;
  }
  if (n < min || n > max) {
    s.ReportError("number " + std::to_string(n) + " out of range " + std::to_string(min) + ".." +
                  std::to_string(max));
    return;
  }
  v = n;
}

// Covers the upper half of the 64-bit range that IntegerValue cannot hold. The test goes by how
// the number was stored when parsed, so 7 passes but -1 and 7.0 are refused.
void Fields::UnsignedValue(uint64_t& v) {
  FieldsState& s = *_state;
  if (_mode == Mode::Save) {
    *s.out = v;
  } else if (s.in->is_number_unsigned()) {
    v = s.in->get<uint64_t>();
  } else {
    s.ReportError(std::string("expected a whole number of zero or more, got ") + JsonKind(*s.in));
  }
}

void Fields::DoubleValue(double& v) {
  FieldsState& s = *_state;
  if (_mode == Mode::Save) {
    *s.out = v;
  } else if (s.in->is_number()) {
    v = s.in->get<double>();
  } else {
    s.ReportError(std::string("expected a number, got ") + JsonKind(*s.in));
  }
}

void Fields::StringValue(std::string& v) {
  FieldsState& s = *_state;
  if (_mode == Mode::Save) {
    *s.out = v;
  } else if (s.in->is_string()) {
    v = s.in->get<std::string>();
  } else {
    s.ReportError(std::string("expected a string, got ") + JsonKind(*s.in));
  }
}

void Fields::FloatsValue(float* v, int count) {
  FieldsState& s = *_state;
  if (_mode == Mode::Save) {
    *s.out = Json::array();
    for (int i = 0; i < count; ++i) s.out->push_back(v[i]);
    return;
  }
  const Json& j = *s.in;
  // All or nothing: the length and every element are checked before the first write, so a vector
  // is never left half loaded.
  bool ok = j.is_array() && j.size() == static_cast<size_t>(count) &&
            std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); });
  if (!ok) {
    s.ReportError("expected a list of " + std::to_string(count) + " numbers, got " +
                  (j.is_array() ? j.dump() : std::string(JsonKind(j))));
    return;
  }
  for (int i = 0; i < count; ++i) v[i] = j[static_cast<size_t>(i)].get<float>();
}

// Content may give three Euler angles or four quaternion parts, but saving writes the four parts,
// which avoids converting back to angles.
void Fields::QuatValue(glm::quat& v) {
  FieldsState& s = *_state;
  if (_mode == Mode::Save) {
    *s.out = Json::array({v.x, v.y, v.z, v.w});
    return;
  }
  const Json& j = *s.in;
  bool numbers = j.is_array() && std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); });
  if (numbers && j.size() == 3) {
    // [0, 90, 0] is a quarter turn about Y.
    v = QuatFromEulerDegrees({j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
  } else if (numbers && j.size() == 4) {
    // glm's constructor takes w first, while the JSON list has it last.
    glm::quat q(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    float len = glm::length(q);
    // A near-zero length would make the division below blow up. Any other length is scaled to 1,
    // so [0, 0, 0, 2] loads as no rotation.
    if (len < 1e-6f || !std::isfinite(len)) {
      s.ReportError("rotation quaternion has zero length");
      return;
    }
    v = q / len;
  } else {
    s.ReportError("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got " +
                  (j.is_array() ? j.dump() : std::string(JsonKind(j))));
  }
}

void Fields::ColorValue(Color& v) {
  FieldsState& s = *_state;
  if (_mode == Mode::Save) {
    int r, g, b, a;
    // Hex is used only when all four channels are whole bytes: (1, 0.2, 0, 1) is saved as
    // "#FF3300", while a single 0.5 sends the whole colour to the list form, so no precision is
    // lost.
    if (ByteChannel(v.r, r) && ByteChannel(v.g, g) && ByteChannel(v.b, b) && ByteChannel(v.a, a)) {
      // Room for '#', eight digits and the terminator.
      char text[10];
      if (a == 255)
        std::snprintf(text, sizeof text, "#%02X%02X%02X", r, g, b);
      else
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", r, g, b, a);
      *s.out = text;
    } else {
      *s.out = Json::array({v.r, v.g, v.b, v.a});
    }
    return;
  }
  const Json& j = *s.in;
  if (j.is_string()) {
    if (!ParseHexColor(j.get_ref<const std::string&>(), v))
      s.ReportError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
    return;
  }
  bool numbers = j.is_array() && (j.size() == 3 || j.size() == 4) &&
                 std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); });
  if (!numbers) {
    s.ReportError("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " +
                  (j.is_array() ? j.dump() : std::string(JsonKind(j))));
    return;
  }
  // Three numbers mean an opaque colour. List values are not clamped, so channels above 1 are
  // kept.
  v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

// Saved by name, so renumbering the enum does not change what content means. If two items share a
// value, the first one listed gives the name.
void Fields::EnumValue(int64_t& v, const EnumItem* items, size_t count) {
  FieldsState& s = *_state;
  if (_mode == Mode::Save) {
    for (size_t i = 0; i < count; ++i)
      if (items[i].value == v) {
        *s.out = std::string(items[i].name);
        return;
      }
    *s.out = v;
    return;
  }
  const Json& j = *s.in;
  // Called only while building an error message, so a good value does not pay for the joined list.
  auto names = [&] {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(items[i].name);
    return list;
  };
  if (j.is_string()) {
    const std::string& name = j.get_ref<const std::string&>();
    for (size_t i = 0; i < count; ++i)
      if (items[i].name == name) {
        v = items[i].value;
        return;
      }
    s.ReportError("unknown name \"" + name + "\" (expected one of: " + names() + ")");
  } else if (j.is_number_integer()) {
    int64_t n = j.get<int64_t>();
    // A number is accepted only if it belongs to a listed item, so loading cannot produce a value
    // outside the table.
    for (size_t i = 0; i < count; ++i)
      if (items[i].value == n) {
        v = n;
        return;
      }
    s.ReportError("unknown value " + std::to_string(n) + " (expected one of: " + names() + ")");
  } else {
    s.ReportError(std::string("expected a name (one of: ") + names() + "), got " + JsonKind(j));
  }
}

// --- references ---

namespace {
// Builds the path from the node upwards, leaving out the root's own name. For Gun under Hull under
// the root it grows from "Gun" to "/Gun" to "Hull/Gun". The root itself gives an empty path, which
// CopyResolver reads as its scope.
std::string RelativePath(const Node& node, const Node* root) {
  std::string path;
  for (const Node* n = &node; n && n != root; n = n->Parent()) {
    path.insert(0, n->Name());
    if (n->Parent() != root) path.insert(0, "/");
  }
  return path;
}
}  // namespace

// `kind` must match the real type of `current`, since the casts on saving are unchecked. On
// loading, the resolver finds the object and `assign` decides whether it fits the field.
void Fields::RefValue(void* slot, Object* current, RefKind kind, const std::type_info& type, AssignRef assign) {
  FieldsState& s = *_state;
  if (_mode == Mode::Save) {
    if (!current) {
      *s.out = nullptr;
      return;
    }
    if (kind == RefKind::Asset) {
      *s.out = static_cast<Asset*>(current)->ResourcePath();
      return;
    }
    const Node* node = kind == RefKind::Node ? static_cast<Node*>(current) : &static_cast<Component*>(current)->GetNode();
    std::string path;
    // Nodes under saveRoot get a relative path; anything else gets a leading slash, which the
    // resolvers take as a path in the scene.
    if (s.saveRoot && (node == s.saveRoot || node->IsChildOf(s.saveRoot)))
      path = RelativePath(*node, s.saveRoot);
    else
      path = "/" + node->Path();
    if (kind == RefKind::Node) {
      *s.out = path;
      return;
    }
    auto* component = static_cast<Component*>(current);
    // The index, unlike a type name, tells apart two components of the same type on one node.
    int index = 0;
    for (size_t i = 0; i < node->ComponentCount(); ++i)
      if (node->ComponentAt(i) == component) index = static_cast<int>(i);
    *s.out = Json{{"node", path}, {"component", index}};
    return;
  }

  // Load
  const Json& j = *s.in;
  // An explicit null clears the reference. A missing key never gets this far, so the field then
  // keeps its default.
  if (j.is_null()) {
    assign(slot, nullptr);
    return;
  }
  RefQuery query{kind, {}, {}, -1, &type, assign, slot};
  if (j.is_string()) {
    query.path = j.get_ref<const std::string&>();
  } else if (j.is_object() && kind == RefKind::Component && j.contains("node") && j["node"].is_string()) {
    query.path = j["node"].get_ref<const std::string&>();
    // "component" may be left out; the first component on the node that fits the field is then
    // taken.
    if (auto it = j.find("component"); it != j.end()) {
      if (it->is_string())
        query.componentType = it->get_ref<const std::string&>();
      else if (it->is_number_integer() && it->get<int64_t>() >= 0)
        query.componentIndex = static_cast<int>(it->get<int64_t>());
      else {
        s.ReportError("\"component\" must be a type name or an index");
        return;
      }
    }
  } else {
    const char* expected = kind == RefKind::Asset ? "a resource path" : kind == RefKind::Node ? "a node path" : "a node path or {\"node\": path, \"component\": type or index}";
    s.ReportError(std::string("expected ") + expected + ", got " + JsonKind(j));
    return;
  }
  DefaultResolver fallback;
  RefResolver* resolver = s.resolver ? s.resolver : &fallback;
  std::string error;
  Object* target = resolver->Resolve(query, error);
  // Failure is told by the error text, not by a null result; null without an error leaves the slot
  // alone.
  if (!error.empty()) {
    s.ReportError(error);
    return;
  }
  if (!target) return;
  if (!assign(slot, target)) {
    s.ReportError("\"" + std::string(query.path) + "\" is not a " + TypeDisplayName(type));
  }
}

Object* DefaultResolver::Resolve(const RefQuery& q, std::string& error) {
  if (q.kind == RefKind::Asset) {
    Asset* asset = LoadAssetQuietly(q.path);
    if (!asset) error = "missing asset \"" + std::string(q.path) + "\"";
    return asset;
  }
  // With no template root to start from, only paths from the scene root make sense here.
  if (q.path.empty() || q.path[0] != '/') {
    error = "node reference \"" + std::string(q.path) + "\" outside a template";
    return nullptr;
  }
  Scene* scene = Scene::Current();
  // Drops the slash, so "/World/Door" is looked up as "World/Door".
  Node* node = scene ? scene->Find(q.path.substr(1)) : nullptr;
  if (!node) {
    error = "no scene node \"" + std::string(q.path) + "\"";
    return nullptr;
  }
  return ResolveOnNode(*node, q, error);
}

// A component is chosen by index if one was given, else by type name, else by the field's own
// type.
Object* ResolveOnNode(Node& node, const RefQuery& q, std::string& error) {
  if (q.kind == RefKind::Node) return &node;
  if (q.componentIndex >= 0) {
    if (static_cast<size_t>(q.componentIndex) < node.ComponentCount()) return node.ComponentAt(static_cast<size_t>(q.componentIndex));
    error = "node \"" + std::string(q.path) + "\" has no component " + std::to_string(q.componentIndex);
    return nullptr;
  }
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (!q.componentType.empty()) {
      if (c->TypeName() == q.componentType) return c;
      continue;
    }
    // `assign` doubles as the type test: it refuses an object that does not fit the field. On
    // success the slot is already set, and RefValue then assigns the same object again.
    if (q.assign(q.slot, c)) return c;
  }
  error = "node \"" + std::string(q.path) + "\" has no " +
          (q.componentType.empty() ? TypeDisplayName(*q.type) : std::string(q.componentType)) + " component";
  return nullptr;
}

// Objects with no entry in the map come back unchanged, which is how references leaving the copied
// tree, such as assets, stay shared with the original.
Object* Fields::RemapTarget(Object* target) const {
  if (!_state || !_state->remap) return target;
  auto it = _state->remap->find(target);
  return it == _state->remap->end() ? target : it->second;
}

// --- polymorphic records ---

std::unique_ptr<Record> Fields::MakeRecord(std::string_view baseName) {
  // Makes only the blank record; its fields are not read here. Null JSON gives a null record
  // without an error, and `baseName` serves just the message.
  FieldsState& s = *_state;
  const Json& j = *s.in;
  if (j.is_null()) return nullptr;
  if (!j.is_object()) {
    s.ReportError(std::string("expected an object with a \"type\", got ") + JsonKind(j));
    return nullptr;
  }
  auto it = j.find("type");
  if (it == j.end() || !it->is_string()) {
    s.ReportError("record needs a \"type\"" + (baseName.empty() ? std::string() : " (a kind of " + std::string(baseName) + ")"));
    return nullptr;
  }
  const std::string& typeName = it->get_ref<const std::string&>();
  const TypeInfo* info = TypeRegistry::Find(typeName);
  if (!info || info->kind != TypeKind::Record) {
    s.ReportError("unknown record type \"" + typeName + "\"");
    return nullptr;
  }
  return info->makeRecord();
}

void Fields::WriteRecordType(const Record& record) {
  // typeid on the reference gives the record's actual derived type, the name MakeRecord needs to
  // build it again.
  std::string_view name = TypeRegistry::NameOf(typeid(record));
  (*_state->out)["type"] = std::string(name);
}

std::unique_ptr<Record> Fields::CloneRecord(const Record& record) {
  const TypeInfo* info = TypeRegistry::Find(typeid(record));
  if (!info || !info->makeRecord) {
    Log::Error(std::string("Clone: record type ") + typeid(record).name() + " is not registered (ENG_RECORD)");
    return nullptr;
  }
  std::unique_ptr<Record> copy = info->makeRecord();
  // The describe functions take a mutable object, because the same one serves reading and writing;
  // hence the cast. Passing the map on lets references inside the record follow the copy too.
  CopyFields(const_cast<Record&>(record), *copy, _state ? _state->remap : nullptr);
  return copy;
}

// --- clone passes ---

void Fields::GatherSlot(std::shared_ptr<void> copy, const std::type_info& type) {
  // The erased shared_ptr still knows how to destroy the value; the type is kept beside it for the
  // check in NextGathered.
  _state->gathered.push_back({std::move(copy), &type});
}

// Values are matched by position, not by name: the third slot asked for gets the third one
// gathered. The type comparison must come before the pointer is handed out, since the caller gets
// a bare void*.
void* Fields::NextGathered(const std::type_info& type, std::string_view name) {
  FieldsState& s = *_state;
  if (s.cursor >= s.gathered.size() || *s.gathered[s.cursor].type != type) {
    Log::Error("Clone: field \"" + std::string(name) +
               "\" does not match the original's; a Describe must visit the same fields every time");
    // Jumps to the end so that every later request fails as well, instead of pairing fields with
    // values that have slipped by one.
    s.cursor = s.gathered.size();
    return nullptr;
  }
  return s.gathered[s.cursor++].copy.get();
}

// Both pointers must be of the type `describe` expects. The first pass collects values from the
// source and the second hands them to the destination in the same order. A separate state keeps
// these slots and their cursor apart from those of the enclosing object, with only the remap
// carried over.
void Fields::CopyRecord(void* dst, const void* src, void (*describe)(void*, Fields&)) {
  FieldsState nested;
  nested.report = false;
  nested.remap = _state ? _state->remap : nullptr;
  Fields gather(Mode::Gather, &nested);
  describe(const_cast<void*>(src), gather);
  Fields apply(Mode::Apply, &nested);
  describe(dst, apply);
}

}  // namespace eng
