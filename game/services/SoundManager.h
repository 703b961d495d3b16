#pragma once
// SoundManager: plays music tracks and sound effects by name and keeps the player's two
// switches ("is_audio_enabled", "is_sfx_enabled", both on by default), applied as the
// master volumes of the music and effects mixers (off is -80 dB, at once).
//
// Clips come from its SoundDatabase; playback goes through the AudioSourcePool beside it
// (the first track unit carries the main music). Sound is held while an ad shows (PauseAll /
// ResumeAll, called by the ad service), while the window has lost focus and while the
// application is paused; the reasons add up, so focus coming back during an ad keeps the ad's
// silence. Effects asked for while sound is held start held.
//
// Tests can give the manager an output that takes the effects instead of the pool
// (RecordingSoundOutput keeps their names).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SingletonComponent.h"
#include "game/services/AudioSourcePool.h"
#include "game/services/AudioSourceUnit.h"
#include "game/services/SoundDatabase.h"
#include "game/services/SoundTypes.h"

namespace game {

// Where the manager's sound effects go instead of its pool.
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
  static constexpr std::string_view SfxMethod = "AvailableEffectsNames";
  static constexpr std::string_view TracksMethod = "AvailableTracksNames";
  static constexpr std::string_view MissingSoundMessage = "Missing sound ";

  void Describe(eng::Fields& f) override;
  void Initialize() override;

  // The setters only store; the Switch operations also apply.
  bool IsAudioEnabled() const;
  void SetIsAudioEnabled(bool enabled);
  bool IsSfxEnabled() const;
  void SetIsSfxEnabled(bool enabled);
  void SwitchTracksAvailability();
  void SwitchSfxAvailability();

  // The level music on the main unit: a playing track fades out first. "" does nothing.
  AudioSourceUnit* PlayMainAudio(std::string_view clipName, const PlaybackSettings& settings = PlaybackSettings::Default());
  AudioSourceUnit* PlayAudioInParallel(std::string_view clipName,
                                       const PlaybackSettings& settings = PlaybackSettings::Default());
  // "" plays nothing; a name without a clip logs "Missing sound <name>". nullptr: nothing plays.
  AudioSourceUnit* PlaySfx(std::string_view clipName, const PlaybackSettings& settings = PlaybackSettings::Default());
  // One name of the list at random; nothing for an empty list.
  AudioSourceUnit* PlayRandomSfx(const std::vector<std::string>& clipNames);
  void StopMainAudio();
  void StopParallelAudio(std::string_view clipName);
  void StopEveryParallelAudio();
  // A unit from PlaySfx; nullptr is ignored. withFade: over five frames, else at once.
  void StopSfx(AudioSourceUnit* unit, bool withFade);
  void StopControllableSfx(std::string_view clipName, bool isSafe);
  void StopEveryControllableSfx();

  // Mixer master volumes, 0..1.
  void SetTracksVolume(float volume);
  void SetSfxVolume(float volume);
  float TracksVolume() const { return _tracksVolume; }
  float SfxVolume() const { return _sfxVolume; }

  // Around every ad.
  void PauseAll() { SetHeld(HeldByAd, true); }
  void ResumeAll() { SetHeld(HeldByAd, false); }
  bool IsPaused() const { return _heldBy != 0; }

  void OnPaused(bool paused) override { SetHeld(HeldByAppPause, paused); }
  void OnFocusChanged(bool focused) override { SetHeld(HeldByFocus, !focused); }

  // Picker lists of the scene's manager (an empty entry first).
  static std::vector<std::string> AvailableTracksNames();
  static std::vector<std::string> AvailableEffectsNames();

  AudioSourcePool& Pool();
  SoundDatabase& Database() { return _soundDatabase; }

  // The output from now on; nullptr: the pool plays the effects.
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
  enum HeldReason : unsigned { HeldByAd = 1, HeldByFocus = 2, HeldByAppPause = 4 };
  void SetHeld(HeldReason reason, bool held);
  void ApplySwitches();
  AudioSourceUnit* Started(AudioSourceUnit* unit);

  SoundDatabase _soundDatabase;
  eng::Ref<AudioSourcePool> _audioSourcePool;  // on the manager's node
  float _tracksVolume = 1.0f;
  float _sfxVolume = 1.0f;
  unsigned _heldBy = 0;
  std::unique_ptr<SoundOutput> _output;
};

}  // namespace game
