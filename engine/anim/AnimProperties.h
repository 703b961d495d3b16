#pragma once
// The property binding registry: how a clip channel such as "localPosition.x" or
// "CanvasGroup.alpha" reaches a value on a node. Each property is registered once by the
// module that owns its component (anim registers the node's own properties: localPosition,
// localRotation (Euler degrees), localScale and active; the interface toolkit registers its
// canvas group, image and rect properties), so anim never includes the toolkit.
//
// A property has 1 to 4 float channels, named by suffix: .x .y .z .w or .r .g .b .a. A
// binding finds its target object on the animated node (the node itself or one of its
// components), reads all channels and writes all channels; a clip that animates some
// channels writes the others back as they were read.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Node;
class Object;

// The node's own transform values, which animators write straight to the node in one batch
// (NodePoseWriter) rather than through the functions below; such a property's `find` returns
// the node itself.
enum class NodeTransformValue : uint8_t { None, LocalPosition, LocalEulerDegrees, LocalScale };

struct AnimProperty {
  int channels = 1;  // 1..4
  NodeTransformValue nodeValue = NodeTransformValue::None;
  // On/off values (the active flag): curves hold each key's value until the next key.
  bool discrete = false;
  // The object that holds the value on this node, or nullptr when the node has none.
  std::function<Object*(Node&)> find;
  // Read and write every channel (values[0..channels-1]); target is what `find` returned.
  std::function<void(Object& target, float* values)> get;
  std::function<void(Object& target, const float* values)> set;
};

// A resolved property name: the registered entry plus the channel a clip curve drives.
struct AnimPropertyRef {
  const AnimProperty* property = nullptr;
  int channel = 0;
  std::string key;  // registry key, "Node.localPosition" or "CanvasGroup.alpha"
  explicit operator bool() const { return property != nullptr; }
};

class AnimProperties {
 public:
  // componentType "Node" is the node itself (transform and active flag). Registering the
  // same name again replaces the entry (and logs a warning).
  static void Register(std::string_view componentType, std::string_view propertyName, AnimProperty property);
  static const AnimProperty* Find(std::string_view componentType, std::string_view propertyName);

  // Resolves a clip curve's component and property: ("", "localPosition.x") or
  // ("Node", "localScale.y") or ("CanvasGroup", "alpha") or ("Image", "color.a"). A property
  // with one channel takes no suffix. Empty on an unknown name or channel.
  static AnimPropertyRef Resolve(std::string_view componentType, std::string_view property);
};

}  // namespace eng
