/*
 * Finds a clip's pose by clip id and exact time in a hash table, evaluating the curves only on a
 * miss. Get probes the table and passes a miss to Take, which appends the results to flat arrays
 * holding the frame's samples end to end. NewFrame empties the table by moving a frame stamp, so
 * the slots normally need no clearing.
 */
#include "engine/anim/ClipSampleCache.h"

#include <cstring>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/EulerAngles.h"

namespace eng {

void ClipSampleCache::NewFrame() {
  _samples.clear();
  _values.clear();
  _rotations.clear();
  _requests = 0;
  // A slot is empty when its stamp differs from _frame, so 0 must never be a live frame: it marks
  // the slots Grow has just made.
  if (++_frame == 0) {
    // After four billion frames the stamps wrap: empty the slots for real once.
    for (Slot& s : _slots) s.frame = 0;
    _frame = 1;
  }
}

size_t ClipSampleCache::SlotOf(uint64_t clipId, uint32_t timeBits) const {
  uint64_t h = clipId * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(timeBits) * 0xC2B2AE3D27D4EB4Full);
  // The mask stands in for a modulo only while the table length is a power of two.
  return static_cast<size_t>(h ^ (h >> 29)) & (_slots.size() - 1);
}

void ClipSampleCache::Grow() {
  _slots.assign(_slots.empty() ? 64 : _slots.size() * 2, Slot{});
  for (uint32_t i = 0; i < _samples.size(); ++i) {
    size_t at = SlotOf(_samples[i].clipId, _samples[i].timeBits);
    while (_slots[at].frame == _frame) at = (at + 1) & (_slots.size() - 1);
    _slots[at] = {_frame, i};
  }
}

uint32_t ClipSampleCache::Get(const AnimationClip& clip, float localTime) {
  ++_requests;
  uint64_t id = clip.Id();
  uint32_t bits;  // the float's bits (memcpy: the browser's standard library has no bit_cast)
  std::memcpy(&bits, &localTime, sizeof bits);
  // Growing comes before SlotOf, whose result depends on the table size. At most half the slots
  // are used, so the probe always meets an empty one: with 64 slots, the 33rd sample doubles them
  // to 128.
  if ((_samples.size() + 1) * 2 > _slots.size()) Grow();
  size_t at = SlotOf(id, bits);
  for (;; at = (at + 1) & (_slots.size() - 1)) {
    const Slot& slot = _slots[at];
    if (slot.frame != _frame) break;
    const Sample& s = _samples[slot.sample];
    if (s.clipId == id && s.timeBits == bits) return slot.sample;
  }
  uint32_t index = Take(clip, localTime, id, bits);
  _slots[at] = {_frame, index};
  return index;
}

uint32_t ClipSampleCache::Take(const AnimationClip& clip, float localTime, uint64_t clipId, uint32_t timeBits) {
  const auto& groups = clip.Groups();
  const auto& curves = clip.Curves();
  Sample s;
  s.clipId = clipId;
  s.timeBits = timeBits;
  // Offsets are kept instead of pointers because a later Take may reallocate the arrays.
  s.values = static_cast<uint32_t>(_values.size());
  s.rotations = static_cast<uint32_t>(_rotations.size());
  _values.resize(_values.size() + 4 * groups.size(), 0.0f);
  _rotations.resize(_rotations.size() + groups.size(), glm::quat(1, 0, 0, 0));
  float* values = _values.data() + s.values;
  glm::quat* rotations = _rotations.data() + s.rotations;
  for (size_t g = 0; g < groups.size(); ++g) {
    const ClipCurveGroup& group = groups[g];
    bool discrete = group.property->discrete;
    for (int c = 0; c < group.property->channels; ++c) {
      if (group.curve[c] < 0) continue;
      const Curve& curve = curves[static_cast<size_t>(group.curve[c])].curve;
      values[4 * g + c] = discrete ? curve.EvaluateStep(localTime) : curve.Evaluate(localTime);
    }
    if (group.property->nodeValue == NodeTransformValue::LocalEulerDegrees && group.Full())
      rotations[g] = glm::normalize(QuatFromEulerDegrees(glm::vec3(values[4 * g], values[4 * g + 1], values[4 * g + 2])));
  }
  _samples.push_back(s);
  return static_cast<uint32_t>(_samples.size() - 1);
}

}  // namespace eng
