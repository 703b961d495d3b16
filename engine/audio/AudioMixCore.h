#pragma once
// The part of the mixer that runs on SDL's audio thread (or on the main thread for the null
// device): a fixed table of voices and a single-producer, single-consumer ring of commands
// from the main thread. Render() takes the commands waiting, then adds every playing voice
// into the output. Nothing here allocates or locks once constructed, so the audio callback
// never waits on the game.
//
// Ownership: the sample arrays the voices read belong to the main thread (AudioSystem keeps
// them alive until DoneGeneration() says the voice has let go of them). Used only by
// AudioSystem; game code never sees it.
#include <array>
#include <atomic>
#include <cstdint>

namespace eng {

struct VoiceCommand {
  enum class Type : uint8_t { Start, Stop, SetGain, SetPitch, SetLoop, SetPaused };
  Type type = Type::Stop;
  bool loop = false;
  bool paused = false;
  uint16_t slot = 0;
  uint32_t generation = 0;  // which use of the slot this command is for
  const float* samples = nullptr;  // Start: interleaved stereo, `frames` long
  uint32_t frames = 0;
  float gain = 1.0f;
  float pitch = 1.0f;
};

class AudioMixCore {
 public:
  static constexpr int MaxVoices = 128;
  static constexpr size_t CommandCapacity = 1024;  // power of two

  AudioMixCore();

  // Main thread. False when the ring is full: keep the command and try again later.
  bool Push(const VoiceCommand& command);

  // Consumer thread. Adds `frames` stereo frames into `out` (which it clears first); with
  // `out` null it only advances playback, which is what the null device does. When sounds
  // add up past full scale the block is turned down (and comes back up over about half a
  // second) rather than clipped; a mix that stays within [-1, 1] is left exactly as mixed.
  void Render(float* out, int frames);
  float LimiterGain() const { return _limiterGain; }

  // Any thread: the last use of the slot that has finished (ended, or stopped).
  uint32_t DoneGeneration(int slot) const { return _done[static_cast<size_t>(slot)].load(std::memory_order_acquire); }
  // Any thread: the playback position of the slot's current use, in frames.
  uint32_t Position(int slot) const { return _position[static_cast<size_t>(slot)].load(std::memory_order_relaxed); }

 private:
  struct Voice {
    bool active = false;
    bool loop = false;
    bool paused = false;
    uint32_t generation = 0;
    const float* samples = nullptr;
    uint32_t frames = 0;
    double position = 0.0;  // in frames, fractional with a pitch other than 1
    float gain = 1.0f;      // reached at the end of the current block
    float appliedGain = 1.0f;  // at the start of the current block; ramps to avoid clicks
    float pitch = 1.0f;
  };

  void Apply(const VoiceCommand& c);
  void Finish(int slot);
  void MixVoice(Voice& v, float* out, int frames, int slot);
  void Limit(float* out, int frames);

  std::array<VoiceCommand, CommandCapacity> _ring{};
  alignas(64) std::atomic<size_t> _head{0};  // written by the producer
  alignas(64) std::atomic<size_t> _tail{0};  // written by the consumer

  std::array<Voice, MaxVoices> _voices{};
  float _limiterGain = 1.0f;  // consumer thread only
  std::array<std::atomic<uint32_t>, MaxVoices> _done{};
  std::array<std::atomic<uint32_t>, MaxVoices> _position{};
};

}  // namespace eng
