/*
 * Turns commands from the ring into voice state, then sums the voices into one block and limits
 * it. Render drains the ring through Apply before it mixes, so a command takes effect at a block
 * boundary. MixVoice advances a voice and calls Finish when it runs out; a Stop command reaches
 * Finish too. Results go back to the main thread through atomics: the ring tail, each slot's
 * position and the generation that last finished there.
 */
#include "engine/audio/AudioMixCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

static_assert((AudioMixCore::CommandCapacity & (AudioMixCore::CommandCapacity - 1)) == 0,
              "the command ring indexes with a mask");

AudioMixCore::AudioMixCore() {
  for (auto& d : _done) d.store(0, std::memory_order_relaxed);
  for (auto& p : _position) p.store(0, std::memory_order_relaxed);
}

bool AudioMixCore::Push(const VoiceCommand& command) {
  size_t head = _head.load(std::memory_order_relaxed);
  // Head and tail count up without being masked, so their difference is the number of waiting
  // commands: head 1030 and tail 6 give 1024, which is full. The acquire pairs with Render's
  // release of the tail, so an entry is overwritten only after it has been applied.
  if (head - _tail.load(std::memory_order_acquire) >= CommandCapacity) return false;
  _ring[head & (CommandCapacity - 1)] = command;
  // Released after the entry is written; otherwise Render could see the new head and read a
  // half-written command.
  _head.store(head + 1, std::memory_order_release);
  return true;
}

void AudioMixCore::Apply(const VoiceCommand& c) {
  if (c.slot >= MaxVoices) return;
  Voice& v = _voices[c.slot];
  if (c.type == VoiceCommand::Type::Start) {
    v.active = c.samples && c.frames > 0;
    v.generation = c.generation;
    v.samples = c.samples;
    v.frames = c.frames;
    v.loop = c.loop;
    v.paused = c.paused;
    v.position = 0.0;
    v.gain = v.appliedGain = c.gain;  // a new sound starts at its level, no fade in
    v.pitch = c.pitch;
    _position[c.slot].store(0, std::memory_order_relaxed);
    // A Start without samples never reaches MixVoice, so it is reported as finished here;
    // otherwise its slot would stay busy.
    if (!v.active) _done[c.slot].store(c.generation, std::memory_order_release);
    return;
  }
  // A command for an earlier use of the slot (that voice already ended) does nothing.
  if (!v.active || v.generation != c.generation) return;
  switch (c.type) {
    case VoiceCommand::Type::Stop: Finish(c.slot); break;
    // Sets only the target; MixVoice ramps to it over the next block it mixes.
    case VoiceCommand::Type::SetGain: v.gain = c.gain; break;
    case VoiceCommand::Type::SetPitch: v.pitch = c.pitch; break;
    case VoiceCommand::Type::SetLoop: v.loop = c.loop; break;
    case VoiceCommand::Type::SetPaused: v.paused = c.paused; break;
    case VoiceCommand::Type::Start: break;
  }
}

void AudioMixCore::Finish(int slot) {
  Voice& v = _voices[static_cast<size_t>(slot)];
  v.active = false;
  v.samples = nullptr;
  // Must come last: once the main thread sees this generation it may release the samples, so the
  // voice has to be done with them.
  _done[static_cast<size_t>(slot)].store(v.generation, std::memory_order_release);
}

void AudioMixCore::Render(float* out, int frames) {
  size_t tail = _tail.load(std::memory_order_relaxed);
  const size_t head = _head.load(std::memory_order_acquire);
  for (; tail != head; ++tail) Apply(_ring[tail & (CommandCapacity - 1)]);
  _tail.store(tail, std::memory_order_release);

  if (frames <= 0) return;
  if (out) std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  for (int i = 0; i < MaxVoices; ++i) {
    Voice& v = _voices[static_cast<size_t>(i)];
    if (v.active && !v.paused) MixVoice(v, out, frames, i);
  }
  if (out) Limit(out, frames);
}

void AudioMixCore::Limit(float* out, int frames) {
  const size_t count = static_cast<size_t>(frames) * 2;
  float peak = 0.0f;
  for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::fabs(out[i]));
  // Back to full gain over about half a second of output once the loud part has passed.
  constexpr float ReleasePerFrame = 1.0f / 24000.0f;
  float target = std::min(1.0f, _limiterGain + ReleasePerFrame * static_cast<float>(frames));
  // With a gain of 1 and a peak of 2 the target becomes 0.5 and the whole block is halved. A quiet
  // block of 1024 frames after it ramps from 0.5 to about 0.543.
  if (peak * target > 1.0f) target = 1.0f / peak;
  if (_limiterGain == 1.0f && target == 1.0f) return;
  // Turned down at once for the whole block (the block is its own look-ahead), back up gently.
  const bool attack = target < _limiterGain;
  const float step = attack ? 0.0f : (target - _limiterGain) / static_cast<float>(frames);
  float gain = attack ? target : _limiterGain;
  for (int i = 0; i < frames; ++i) {
    // The clamp catches rounding, since peak times 1 / peak can land just above 1.
    out[2 * i] = std::clamp(out[2 * i] * gain, -1.0f, 1.0f);
    out[2 * i + 1] = std::clamp(out[2 * i + 1] * gain, -1.0f, 1.0f);
    gain += step;
  }
  _limiterGain = target;
}

void AudioMixCore::MixVoice(Voice& v, float* out, int frames, int slot) {
  const double length = static_cast<double>(v.frames);
  const double step = static_cast<double>(v.pitch);
  bool ended = false;

  if (!out) {
    // Null device: the same timeline without the arithmetic on samples.
    v.position += step * frames;
    if (v.position >= length) {
      if (v.loop)
        v.position = std::fmod(v.position, length);
      else
        ended = true;
    }
  } else {
    // From 0.2 to 1.0 over 4 frames the step is 0.2: the frames get 0.2, 0.4, 0.6 and 0.8, and the
    // next block starts at 1.0.
    const float gainStep = (v.gain - v.appliedGain) / static_cast<float>(frames);
    float gain = v.appliedGain;
    const float* s = v.samples;
    for (int i = 0; i < frames; ++i) {
      // The position is below the length here, because every step past the end wraps or leaves the
      // loop. Position 2.25 gives index 2 and a quarter of the way towards frame 3.
      const auto index = static_cast<uint32_t>(v.position);
      const float frac = static_cast<float>(v.position - index);
      uint32_t next = index + 1;
      float l = s[2 * index], r = s[2 * index + 1];
      if (frac > 0.0f) {
        // Linear interpolation for pitches other than 1; past the end reads the loop start or silence.
        float nl = 0.0f, nr = 0.0f;
        if (next < v.frames) {
          nl = s[2 * next];
          nr = s[2 * next + 1];
        } else if (v.loop) {
          nl = s[0];
          nr = s[1];
        }
        l += (nl - l) * frac;
        r += (nr - r) * frac;
      }
      out[2 * i] += l * gain;
      out[2 * i + 1] += r * gain;
      gain += gainStep;
      v.position += step;
      if (v.position >= length) {
        if (!v.loop) {
          ended = true;
          break;
        }
        // Keeps the overshoot so the loop stays in time: 103.5 in a clip of 100 frames goes on at
        // 3.5. It also holds when one step is longer than the clip.
        v.position = std::fmod(v.position, length);
      }
    }
  }
  v.appliedGain = v.gain;
  _position[static_cast<size_t>(slot)].store(static_cast<uint32_t>(v.position), std::memory_order_relaxed);
  if (ended) Finish(slot);
}

}  // namespace eng
