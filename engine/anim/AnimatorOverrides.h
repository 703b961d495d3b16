#pragma once
// AnimatorOverrides: a clip-override layer over one controller. It replaces the clip of a
// named slot (a state's slot is its clip's name unless content names it) without touching
// the shared controller, so each character can idle with its own clip. Install it on an
// Animator with SetOverrides; a change takes effect at the animator's next update, keeping
// the playback time of a state that is playing.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace eng {

class AnimatorOverrides {
 public:
  explicit AnimatorOverrides(Ref<AnimatorController> base);

  const Ref<AnimatorController>& Base() const { return _base; }

  // The clip a slot plays now: the override, else the controller's own; null for an unknown
  // slot or an override that was cleared to nothing.
  Ref<AnimationClip> Get(std::string_view slot) const;
  // Replaces the slot's clip; a null clip restores the controller's own. False (and a
  // warning) when no state of the controller uses that slot.
  bool Set(std::string_view slot, Ref<AnimationClip> clip);
  void ClearAll();
  bool HasSlot(std::string_view slot) const;
  // The controller's slot names, in state order, without repeats.
  std::vector<std::string> Slots() const;

  // Moves on every change; animators compare it to know when to rebind.
  uint64_t Version() const { return _version; }

 private:
  Ref<AnimatorController> _base;
  std::vector<std::pair<std::string, Ref<AnimationClip>>> _overrides;
  uint64_t _version = 1;
};

}  // namespace eng
