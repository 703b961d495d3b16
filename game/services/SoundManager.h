#pragma once
// SoundManager: plays music tracks and sound effects by name and keeps the player's two
// switches ("is_audio_enabled", "is_sfx_enabled", both on by default). This is its public
// face; playback through pooled audio units comes later, and until then every play call
// plays nothing and answers no unit, as for a name without a clip.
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
  AudioSourceUnit* PlaySfx(std::string_view clipName, const PlaybackSettings& settings = PlaybackSettings::Default());
  void StopMainAudio() {}
  void StopParallelAudio(std::string_view) {}
  void StopEveryParallelAudio() {}
  void StopSfx(AudioSourceUnit*, bool) {}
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

 private:
  void ApplySwitches();

  float _tracksVolume = 1.0f;
  float _sfxVolume = 1.0f;
  bool _paused = false;
};

}  // namespace game
