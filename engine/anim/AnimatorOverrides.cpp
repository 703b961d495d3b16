/*
 * Layers replacement clips over a base controller as a list of slot-name and clip pairs. A lookup
 * tries that list first and falls back to the controller, while a write first checks that some
 * state uses the slot. Writes that alter the list also raise the version counter, and animators
 * compare that number to learn that they must rebind.
 */
#include "engine/anim/AnimatorOverrides.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace eng {

AnimatorOverrides::AnimatorOverrides(Ref<AnimatorController> base) : _base(std::move(base)) {
  if (!_base) Log::Error("AnimatorOverrides: made without a controller; every slot is empty");
}

bool AnimatorOverrides::HasSlot(std::string_view slot) const {
  if (!_base) return false;
  for (const auto& s : _base->States())
    if (s.slot == slot) return true;
  return false;
}

Ref<AnimationClip> AnimatorOverrides::Get(std::string_view slot) const {
  for (const auto& [name, clip] : _overrides)
    if (name == slot) return clip;
  return _base ? _base->SlotClip(slot) : Ref<AnimationClip>();
}

bool AnimatorOverrides::Set(std::string_view slot, Ref<AnimationClip> clip) {
  if (!HasSlot(slot)) {
    Log::Warning("AnimatorOverrides: no slot '" + std::string(slot) + "' in controller '" +
                 (_base ? _base->Name() : std::string("(none)")) + "'");
    return false;
  }
  auto it = std::find_if(_overrides.begin(), _overrides.end(), [&](auto& o) { return o.first == slot; });
  if (!clip) {
    if (it != _overrides.end()) _overrides.erase(it);
  } else if (it != _overrides.end()) {
    // Setting the clip already in place returns before the version moves, so animators are not
    // made to rebind for nothing.
    if (it->second == clip) return true;
    it->second = std::move(clip);
  } else {
    _overrides.emplace_back(std::string(slot), std::move(clip));
  }
  ++_version;
  return true;
}

void AnimatorOverrides::ClearAll() {
  if (_overrides.empty()) return;
  _overrides.clear();
  ++_version;
}

std::vector<std::string> AnimatorOverrides::Slots() const {
  std::vector<std::string> out;
  if (!_base) return out;
  // States may share a slot, so a name is added only at its first appearance, which keeps state
  // order.
  for (const auto& s : _base->States())
    if (std::find(out.begin(), out.end(), s.slot) == out.end()) out.push_back(s.slot);
  return out;
}

}  // namespace eng
