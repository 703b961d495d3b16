#pragma once
// What a Fields pass carries: the JSON cursor, the field path for messages, how references
// resolve, and the clone passes' notes. Only engine/content and its tests include this; the
// JSON library stays out of the public headers.
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Fields.h"

namespace eng {

using Json = nlohmann::json;

// A reference as the content wrote it.
struct RefQuery {
  RefKind kind;
  std::string_view path;           // node path, scene path ("/..."), or resource path
  std::string_view componentType;  // component refs: a registered type name, or empty
  int componentIndex = -1;         // component refs: index on the node, or -1
  const std::type_info* type;      // the Ref's target type
  Fields::AssignRef assign;        // tells whether an object fits the Ref (and stores it)
  void* slot;
};

// Turns a reference into its object. Returns nullptr and sets `error` when it does not
// resolve; nullptr without an error means "valid, nothing to store" (checking passes).
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  virtual Object* Resolve(const RefQuery& query, std::string& error) = 0;
};

// Resolves assets through Resources and scene paths through the current scene; node and
// component paths only inside a template (the template loader subclasses it).
class DefaultResolver : public RefResolver {
 public:
  Object* Resolve(const RefQuery& query, std::string& error) override;
};

// Loads an asset for a reference without logging a missing one (the caller reports it with
// its field path); nullptr when missing or when it failed (that is logged).
Asset* LoadAssetQuietly(std::string_view path);

// A type's registered content name, or its C++ name without namespaces.
std::string TypeDisplayName(const std::type_info& type);

// The node itself, or its component chosen by the query (type name, index, or the first
// that fits the Ref).
Object* ResolveOnNode(Node& node, const RefQuery& query, std::string& error);

struct FieldsState {
  // Messages: "<file>: <path>: <message>". Silent passes (clones of checked content) skip
  // building paths and report nothing.
  std::string file;
  std::string path;
  bool report = true;
  int errors = 0;
  int warnings = 0;

  // Load: the value being read (nullptr when absent); Save: the value being written.
  const Json* in = nullptr;
  Json* out = nullptr;
  RefResolver* resolver = nullptr;
  // Save: node references inside this tree are written relative to it.
  const Node* saveRoot = nullptr;

  // Clone passes.
  struct Gathered {
    std::shared_ptr<void> copy;  // the original's field, copied and remapped
    const std::type_info* type;
  };
  std::vector<Gathered> gathered;
  size_t cursor = 0;
  const std::unordered_map<const Object*, Object*>* remap = nullptr;

  // Load and Save: where to return to when leaving a field or list element.
  struct Frame {
    const Json* in;
    Json* out;
    size_t pathLength;
  };
  std::vector<Frame> stack;

  // Fields visited in each open record while loading, to report unknown keys.
  std::vector<std::vector<std::string_view>> visited;

  void ReportError(std::string_view message);
  void ReportWarning(std::string_view message);
};

// Loads the described fields of `object` from a JSON object (unknown keys other than
// `reserved` ones are reported as warnings). Returns the number of errors.
template <class T>
int LoadFields(T& object, const Json& json, FieldsState& state,
               std::initializer_list<std::string_view> reserved = {});
// Writes the described fields of `object` into a JSON object.
template <class T>
Json SaveFields(T& object, FieldsState& state);

// Non-template halves of the above.
void BeginLoadRecord(FieldsState& state, const Json& json, std::initializer_list<std::string_view> reserved);
void EndLoadRecord(FieldsState& state, const Json& json, std::initializer_list<std::string_view> reserved);

template <class T>
int LoadFields(T& object, const Json& json, FieldsState& state,
               std::initializer_list<std::string_view> reserved) {
  int before = state.errors;
  if (!json.is_object()) {
    state.ReportError("expected an object of fields");
    return state.errors - before;
  }
  const Json* savedIn = state.in;
  state.in = &json;
  BeginLoadRecord(state, json, reserved);
  Fields f(Fields::Mode::Load, &state);
  object.Describe(f);
  EndLoadRecord(state, json, reserved);
  state.in = savedIn;
  return state.errors - before;
}

template <class T>
Json SaveFields(T& object, FieldsState& state) {
  Json result = Json::object();
  Json* savedOut = state.out;
  state.out = &result;
  Fields f(Fields::Mode::Save, &state);
  object.Describe(f);
  state.out = savedOut;
  return result;
}

// Clones the described fields of `from` into `to` (same type), remapping references
// through `remap` (objects not in it are kept).
template <class T>
void CopyFields(T& from, T& to, const std::unordered_map<const Object*, Object*>* remap) {
  // The gather pass only reads `from`; Describe is not const because loading shares it.
  FieldsState state;
  state.report = false;
  state.remap = remap;
  Fields gather(Fields::Mode::Gather, &state);
  from.Describe(gather);
  Fields apply(Fields::Mode::Apply, &state);
  to.Describe(apply);
}

}  // namespace eng
