/*
 * Works out how canvas groups fade and lock a node. Of() gathers the node's ancestors and folds
 * Combine() over them from the top down; Combine() applies one node's groups to the state
 * inherited from its parent. Code that already walks the tree downwards can carry the state along
 * and call Combine() alone.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include <glm/glm.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiFieldsInternal.h"

namespace eng {

void CanvasGroup::SetAlpha(float alpha) { _alpha = glm::clamp(alpha, 0.0f, 1.0f); }

GroupState GroupState::Combine(const GroupState& parent, const Node& node) {
  GroupState state = parent;
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    auto* group = dynamic_cast<CanvasGroup*>(node.ComponentAt(i));
    if (!group || !group->Enabled() || !group->IsAlive()) continue;
    // Drops the inherited state before this group's own values apply: under a parent alpha of 0.5,
    // a group with 0.8 gives 0.8 here and 0.4 otherwise.
    if (group->IgnoreParentGroups()) state = GroupState{};
    state.alpha *= group->Alpha();
    state.interactable = state.interactable && group->Interactable();
    state.blocksPointer = state.blocksPointer && group->BlocksPointer();
  }
  return state;
}

GroupState GroupState::Of(const Node& node) {
  // Collect the chain first: groups apply from the root down, and ignoring parents resets.
  const Node* chain[64];
  int count = 0;
  for (const Node* n = &node; n && count < 64; n = n->Parent()) chain[count++] = n;
  GroupState state;
  for (int i = count - 1; i >= 0; --i) state = Combine(state, *chain[i]);
  return state;
}

ENG_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(Fields& f) {
  f("_alpha", _alpha);
  f("_interactable", _interactable);
  f("_blocksPointer", _blocksPointer);
  f("_ignoreParentGroups", _ignoreParentGroups);
  if (f.IsLoading()) _alpha = glm::clamp(_alpha, 0.0f, 1.0f);
}

}  // namespace eng
