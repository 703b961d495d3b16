#pragma once
// Fades and locks a whole branch of the interface at once. Nested groups combine: alpha
// multiplies, interactable and blocks-pointer both have to hold all the way up (unless a
// group ignores its parents). A branch that does not block the pointer lets it through to
// whatever lies below, even on a canvas underneath; a branch that is not interactable still
// catches the pointer, but its buttons, toggles and fields do not respond.
#include "engine/scene/Component.h"

namespace eng {

class Node;

class CanvasGroup : public Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  bool BlocksPointer() const { return _blocksPointer; }
  void SetBlocksPointer(bool on) { _blocksPointer = on; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }
  void Describe(Fields& f) override;

 private:
  float _alpha = 1.0f;  // 0..1
  bool _interactable = true;
  bool _blocksPointer = true;
  bool _ignoreParentGroups = false;
};

// What the enabled groups on a node and its ancestors add up to.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksPointer = true;

  // The state of a node's own groups applied on top of its parent's state.
  static GroupState Combine(const GroupState& parent, const Node& node);
  // Walks from the node up to the root.
  static GroupState Of(const Node& node);
};

}  // namespace eng
