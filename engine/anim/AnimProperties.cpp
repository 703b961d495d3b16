/*
 * Keeps a table from names such as "Node.localPosition" to functions that find, read and write a
 * value as one to four floats, so animation can drive it by name. The node's own properties are
 * entered when the table is first used, and other types add theirs through Register. Resolve turns
 * a curve's property path into an entry and a channel by way of Find. The pointers handed out
 * point into the table and are used outside the lock, which covers only the lookup or the
 * insertion.
 */
#include "engine/anim/AnimProperties.h"

#include <map>
#include <mutex>

#include <glm/glm.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// A std::map keeps its entries in place when others are added, so pointers from Find stay valid.
// Registering a name again assigns into the same entry, so holders of a pointer then see the new
// functions.
struct Registry {
  std::map<std::string, AnimProperty, std::less<>> entries;
};

void RegisterNodeProperties(Registry& r) {
  auto self = [](Node& n) -> Object* { return &n; };
  // Builds a three-channel entry from a getter and a setter. The function pointers are captured by
  // value because the entry outlives this call.
  auto vec3Property = [&](glm::vec3 (*read)(const Node&), void (*write)(Node&, const glm::vec3&)) {
    AnimProperty p;
    p.channels = 3;
    p.find = self;
    p.get = [read](Object& o, float* v) {
      glm::vec3 value = read(static_cast<Node&>(o));
      v[0] = value.x, v[1] = value.y, v[2] = value.z;
    };
    p.set = [write](Object& o, const float* v) { write(static_cast<Node&>(o), glm::vec3(v[0], v[1], v[2])); };
    return p;
  };
  r.entries["Node.localPosition"] = vec3Property([](const Node& n) { return n.LocalPosition(); },
                                                 [](Node& n, const glm::vec3& v) { n.SetLocalPosition(v); });
  // Set after the assignment above, which replaces the whole entry and would wipe it.
  r.entries["Node.localPosition"].nodeValue = NodeTransformValue::LocalPosition;
  r.entries["Node.localRotation"] = vec3Property([](const Node& n) { return n.LocalEulerAngles(); },
                                                 [](Node& n, const glm::vec3& v) { n.SetLocalEulerAngles(v); });
  r.entries["Node.localRotation"].nodeValue = NodeTransformValue::LocalEulerDegrees;
  r.entries["Node.localScale"] = vec3Property([](const Node& n) { return n.LocalScale(); },
                                              [](Node& n, const glm::vec3& v) { n.SetLocalScale(v); });
  r.entries["Node.localScale"].nodeValue = NodeTransformValue::LocalScale;
  AnimProperty active;
  active.channels = 1;
  active.discrete = true;
  active.find = self;
  active.get = [](Object& o, float* v) { v[0] = static_cast<Node&>(o).ActiveSelf() ? 1.0f : 0.0f; };
  // Only values above 0.5 switch the node on; exactly 0.5 switches it off.
  active.set = [](Object& o, const float* v) { static_cast<Node&>(o).SetActive(v[0] > 0.5f); };
  r.entries["Node.active"] = std::move(active);
}

Registry& Get() {
  // Built on the first call, the table is ready even for a static initialiser in another file that
  // runs before this file's own. The mutex below is a local static for the same reason.
  static Registry registry = [] {
    Registry r;
    RegisterNodeProperties(r);
    return r;
  }();
  return registry;
}

// Property registration happens at start-up on the main thread; the lock only guards
// against a module registering from a static initialiser while another reads.
std::mutex& Lock() {
  static std::mutex m;
  return m;
}

int ChannelIndex(std::string_view suffix) {
  if (suffix == "x" || suffix == "r") return 0;
  if (suffix == "y" || suffix == "g") return 1;
  if (suffix == "z" || suffix == "b") return 2;
  if (suffix == "w" || suffix == "a") return 3;
  return -1;
}

}  // namespace

void AnimProperties::Register(std::string_view componentType, std::string_view propertyName, AnimProperty property) {
  // An incomplete entry is refused here, so code holding a found entry can call its three
  // functions without checking them.
  if (property.channels < 1 || property.channels > 4 || !property.find || !property.get || !property.set) {
    Log::Error("AnimProperties: '" + std::string(componentType) + "." + std::string(propertyName) +
               "' needs 1 to 4 channels and find, get and set functions");
    return;
  }
  std::lock_guard lock(Lock());
  std::string key = std::string(componentType) + "." + std::string(propertyName);
  auto& entries = Get().entries;
  if (entries.contains(key)) Log::Warning("AnimProperties: '" + key + "' registered again; the new one wins");
  entries[key] = std::move(property);
}

const AnimProperty* AnimProperties::Find(std::string_view componentType, std::string_view propertyName) {
  std::string key = std::string(componentType.empty() ? "Node" : componentType) + "." + std::string(propertyName);
  std::lock_guard lock(Lock());
  auto& entries = Get().entries;
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : &it->second;
}

AnimPropertyRef AnimProperties::Resolve(std::string_view componentType, std::string_view property) {
  AnimPropertyRef ref;
  std::string_view type = componentType.empty() ? std::string_view("Node") : componentType;
  // The whole name is tried first, so "active" resolves without a suffix. A name with several
  // channels, such as "localPosition" alone, does not match here and ends as an empty reference.
  if (const AnimProperty* whole = Find(type, property); whole && whole->channels == 1) {
    ref.property = whole;
    ref.key = std::string(type) + "." + std::string(property);
    return ref;
  }
  // Splitting at the last dot lets property names contain dots: "a.b.r" is channel 0 of "a.b".
  size_t dot = property.rfind('.');
  if (dot == std::string_view::npos) return ref;
  const AnimProperty* p = Find(type, property.substr(0, dot));
  int channel = ChannelIndex(property.substr(dot + 1));
  // The suffix must fit the property: "localPosition.w" is channel 3 of a property with three, so
  // the reference stays empty.
  if (!p || channel < 0 || channel >= p->channels) return ref;
  ref.property = p;
  ref.channel = channel;
  // The key leaves out the channel, so "localPosition.x" and "localPosition.y" share the key
  // "Node.localPosition".
  ref.key = std::string(type) + "." + std::string(property.substr(0, dot));
  return ref;
}

}  // namespace eng
