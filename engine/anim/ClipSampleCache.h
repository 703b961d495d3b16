#pragma once
// ClipSampleCache: the poses sampled this frame, one per clip and clip-local time, so that
// every animator playing the same clip at the same time (a crowd that started running on
// the same frame) evaluates its curves once and only copies the result onto its bones. A
// sample holds one value per channel of each of the clip's curve groups, and for a group
// that animates all three angles of a node's rotation, that rotation as a quaternion.
//
// Samples are a pure function of (clip, time): sharing one gives exactly what sampling
// alone gives. The AnimationSystem owns one cache and starts it afresh every frame; clips
// must not change during a frame. Storage is kept between frames, so a steady crowd
// allocates nothing. Knows clips and curves, nothing of animators or nodes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace eng {

class AnimationClip;

class ClipSampleCache {
 public:
  // Forgets the frame's samples, keeping their storage.
  void NewFrame();

  // The sample of the clip at that clip-local time (AnimationClip::LocalTime), taken now if
  // this frame has none yet. The index stays valid until NewFrame.
  uint32_t Get(const AnimationClip& clip, float localTime);
  // Four values per curve group of the clip (a group's channel c at [4 * group + c]); only
  // the channels the group animates are set. Valid until the next Get.
  const float* Values(uint32_t sample) const { return _values.data() + _samples[sample].values; }
  // One rotation per curve group, normalized as a node holds it; set for the groups that
  // animate a whole Euler rotation.
  const glm::quat* Rotations(uint32_t sample) const { return _rotations.data() + _samples[sample].rotations; }

  // This frame: samples asked for, and samples actually taken (the rest were shared).
  size_t Requests() const { return _requests; }
  size_t Sampled() const { return _samples.size(); }

 private:
  struct Sample {
    uint64_t clipId = 0;  // Object ids are never reused, unlike an unloaded clip's address
    uint32_t timeBits = 0;
    uint32_t values = 0;     // offset into _values
    uint32_t rotations = 0;  // offset into _rotations
  };
  struct Slot {
    uint32_t frame = 0;  // a slot of an earlier frame is empty
    uint32_t sample = 0;
  };

  uint32_t Take(const AnimationClip& clip, float localTime, uint64_t clipId, uint32_t timeBits);
  void Grow();
  size_t SlotOf(uint64_t clipId, uint32_t timeBits) const;

  std::vector<Sample> _samples;
  std::vector<float> _values;
  std::vector<glm::quat> _rotations;
  std::vector<Slot> _slots;  // open addressing, a power of two long
  uint32_t _frame = 1;
  size_t _requests = 0;
};

}  // namespace eng
