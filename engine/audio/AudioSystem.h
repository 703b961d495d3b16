#pragma once
// AudioSystem: the scene's audio output. It owns the device (SDL's audio device, or a null
// device when there is no audio hardware, SDL_AUDIODRIVER is "dummy" or the run is headless)
// and the mixing core, hands out voices to AudioSources, and once per frame sends the
// sources' current gains (their volume times their mixer groups' gains) to the mix.
//
// Commands reach the mixing thread through a lock-free ring; commands that do not fit wait on
// the main thread for the next frame, so none is lost. The null device advances playback by
// the frame's real step, so a clip "is playing" for its length as it would be on hardware.
// Game code uses AudioSource; this is for the source and for tests (MixInto).
//
// Capture: StartCapture writes everything mixed from then on to a WAV file (AudioCapture).
// With the null device the frame's mix is computed for real instead of only advanced; with
// hardware the device thread hands its output over a lock-free ring that the main thread
// empties once per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace eng {

class AudioCapture;
class AudioClip;
class AudioMixCore;
class AudioSource;
struct VoiceCommand;
struct AudioDeviceState;

enum class AudioDeviceChoice {
  Auto,  // the hardware device when SDL has one, else the null device
  Null,  // never open hardware (headless runs, tests)
};

// One use of one voice slot; stale handles are harmless (they read as ended).
struct VoiceHandle {
  int slot = -1;
  uint32_t generation = 0;
  explicit operator bool() const { return slot >= 0; }
};

class AudioSystem : public SceneSystem {
 public:
  // What systems made by Of() / GetOrAddSystem choose (the app sets Null when headless).
  static void SetDefaultDeviceChoice(AudioDeviceChoice choice);

  AudioSystem();
  explicit AudioSystem(AudioDeviceChoice choice);
  ~AudioSystem() override;

  static AudioSystem& Of(Scene& scene);

  bool UsingNullDevice() const { return _device == nullptr; }
  // Mixes `frames` stereo frames into `out` through the same path the device callback takes,
  // and advances playback by that much. Null device only (the hardware thread owns the mix
  // otherwise); logs an error and writes silence there.
  void MixInto(float* out, int frames);
  int VoicesInUse() const;

  // Writes what is mixed from now on to `path` (16-bit PCM WAV); false, logged, when the file
  // cannot be made. A capture already running is closed first.
  bool StartCapture(const std::string& path);
  // Closes the file (also done when the system goes).
  void StopCapture();
  bool Capturing() const;

  // --- for AudioSource ---
  // An invalid handle (and a warning naming `who`) when every voice is busy. The name is
  // only made for the warning, so starting a voice never allocates.
  VoiceHandle StartVoice(const AudioClip& clip, float gain, float pitch, bool loop, bool paused,
                         const AudioSource& who);
  void StopVoice(VoiceHandle voice);
  void SetVoiceGain(VoiceHandle voice, float gain);
  void SetVoicePitch(VoiceHandle voice, float pitch);
  void SetVoiceLoop(VoiceHandle voice, bool loop);
  void SetVoicePaused(VoiceHandle voice, bool paused);
  bool VoiceAlive(VoiceHandle voice) const;
  // Playback position of a live voice in seconds; 0 for an ended one.
  float VoiceTime(VoiceHandle voice) const;
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

  // SceneSystem
  void OnInputPhase(Scene& scene) override;
  void OnFrameEnd(Scene& scene) override;

 private:
  struct Slot {
    uint32_t generation = 0;
    bool busy = false;
    std::shared_ptr<const std::vector<float>> keepAlive;  // released once the mix let go
  };

  void Send(const VoiceCommand& command);
  void Flush();
  void Reclaim();
  void DrainDeviceCapture();

  std::unique_ptr<AudioMixCore> _core;
  std::unique_ptr<AudioDeviceState> _device;  // nullptr: the null device
  std::vector<Slot> _slots;
  std::vector<VoiceCommand> _pending;  // commands the ring had no room for, in order
  std::vector<AudioSource*> _sources;  // enabled sources, in registration order; not owned
  double _nullFrames = 0.0;            // fractional frames owed to the null device
  std::unique_ptr<AudioCapture> _capture;  // nullptr: not capturing
  std::vector<float> _captureScratch;      // reused per frame
};

}  // namespace eng
