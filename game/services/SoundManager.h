#pragma once
// SoundManager: plays music tracks and sound effects by name and keeps the player's two
// switches ("is_audio_enabled", "is_sfx_enabled", both on by default). Sound effects go to
// its output: playback through pooled audio units comes later, and until then the default
// output plays nothing and answers no unit, as for a name without a clip. Tests give the
// scene's manager a RecordingSoundOutput and read what was played.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SingletonComponent.h"

namespace game {

class AudioSourceUnit;

struct PlaybackSettings {
  float _volume = 1.0f;  // 0..1
  bool _loop = false;

  PlaybackSettings() = default;
  PlaybackSettings(bool loop, float volume) : _volume(volume), _loop(loop) {}
  static PlaybackSettings Default() { return {false, 1.0f}; }
  static PlaybackSettings DefaultLoop() { return {true, 1.0f}; }
};

// Where the manager's sound effects go.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // The playing unit, to stop it later; nullptr when nothing plays.
  virtual AudioSourceUnit* PlaySfx(std::string_view clipName, const PlaybackSettings& settings) = 0;
  virtual void StopSfx(AudioSourceUnit* unit, bool withFade) = 0;
};

// Plays nothing, keeps the names of the effects asked for, in order.
class RecordingSoundOutput : public SoundOutput {
 public:
  AudioSourceUnit* PlaySfx(std::string_view clipName, const PlaybackSettings&) override {
    played.emplace_back(clipName);
    return nullptr;
  }
  void StopSfx(AudioSourceUnit*, bool) override {}

  std::vector<std::string> played;
};

class SoundManager : public SingletonComponent<SoundManager> {
 public:
  static constexpr std::string_view IsAudioEnabledKey = "is_audio_enabled";
  static constexpr std::string_view IsSfxEnabledKey = "is_sfx_enabled";

  void Initialize() override;

  // The setters only store; the Switch operations also apply.
  bool IsAudioEnabled() const;
  void SetIsAudioEnabled(bool enabled);
  bool IsSfxEnabled() const;
  void SetIsSfxEnabled(bool enabled);
  void SwitchTracksAvailability();
  void SwitchSfxAvailability();

  AudioSourceUnit* PlayMainAudio(std::string_view clipName, const PlaybackSettings& settings = PlaybackSettings::Default());
  AudioSourceUnit* PlayAudioInParallel(std::string_view clipName,
                                       const PlaybackSettings& settings = PlaybackSettings::Default());
  // "" plays nothing.
  AudioSourceUnit* PlaySfx(std::string_view clipName, const PlaybackSettings& settings = PlaybackSettings::Default());
  // One name of the list at random; nothing for an empty list.
  AudioSourceUnit* PlayRandomSfx(const std::vector<std::string>& clipNames);
  void StopMainAudio() {}
  void StopParallelAudio(std::string_view) {}
  void StopEveryParallelAudio() {}
  // A unit from PlaySfx; nullptr is ignored.
  void StopSfx(AudioSourceUnit* unit, bool withFade);
  void StopControllableSfx(std::string_view, bool) {}
  void StopEveryControllableSfx() {}

  // Mixer master volumes, 0..1 (applied once playback exists).
  void SetTracksVolume(float volume) { _tracksVolume = volume; }
  void SetSfxVolume(float volume) { _sfxVolume = volume; }
  float TracksVolume() const { return _tracksVolume; }
  float SfxVolume() const { return _sfxVolume; }

  // Around every ad.
  void PauseAll() { _paused = true; }
  void ResumeAll() { _paused = false; }
  bool IsPaused() const { return _paused; }

  static std::vector<std::string> AvailableTracksNames() { return {""}; }
  static std::vector<std::string> AvailableEffectsNames() { return {""}; }

  // The output from now on; nullptr: none, effects play nothing.
  void SetOutput(std::unique_ptr<SoundOutput> output) { _output = std::move(output); }
  // Makes a T the output and answers it (owned by the manager).
  template <class T>
  T& UseOutput() {
    auto output = std::make_unique<T>();
    T& kept = *output;
    SetOutput(std::move(output));
    return kept;
  }

 private:
  void ApplySwitches();

  float _tracksVolume = 1.0f;
  float _sfxVolume = 1.0f;
  bool _paused = false;
  std::unique_ptr<SoundOutput> _output;
};

}  // namespace game
