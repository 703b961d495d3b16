#pragma once
// AudioSourcePool: the sound service's players, one list of units for music tracks and one
// for effects, each list routed to the "Additional" group of its own mixer (the music mixer,
// the effects mixer). Both mixers expose their root volume as "Master"; the players' two
// switches set it (0 → -80 dB, silence).
//
// Units are made at start-up up to each limit (one when a limit is 0). When every unit of a
// kind is busy the pool warns and makes one more, up to the kind's ceiling; at the ceiling
// an effect takes over the unit whose one-shot sound started longest ago (looping and paused
// units are left alone) and, failing that, nothing plays. The pool owns its units' nodes
// (children of its own) and, when the content names no mixer, the mixers it made itself.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/services/AudioSourceUnit.h"
#include "game/services/SoundTypes.h"

namespace game {

class AudioSourcePool : public eng::Component {
 public:
  static constexpr std::string_view MASTER_MIXER_GROUP_ID = "Master";
  static constexpr std::string_view MASTER_MIXER_GROUP_VOLUME_KEY = "Master";
  static constexpr std::string_view MAIM_MIXER_GROUP_ID = "Main";
  static constexpr std::string_view ADDITIONAL_MIXER_GROUP_ID = "Additional";
  static constexpr std::string_view PoolLimitWarning = "Sfx pool limit is reached. Instantiating new units in runtime";

  void Describe(eng::Fields& f) override;
  void OnDestroyed() override;

  // Makes the units and routes them; a second call does nothing.
  void Initialize();
  bool IsInitialized() const { return _initialized; }

  // A free unit of the kind, made if needed; nullptr only when an effect finds the pool at
  // its ceiling with nothing to take over.
  AudioSourceUnit* TrackUnit();
  AudioSourceUnit* TrackUnitFirst() const { return _trackUnits.empty() ? nullptr : _trackUnits.front().Get(); }
  AudioSourceUnit* SxfUnit();

  void ReleaseTrackUnit(std::string_view clipName, bool isSafe);
  void ReleaseSfxUnit(std::string_view clipName, bool isSafe);
  void ReleaseSfxUnit(AudioSourceUnit* unit, bool isSafe);
  void ReleaseAllUnitsFor(ClipType clipType);

  // 0..1, clamped to [0.0001, 1] and set in dB (so 0 is -80 dB).
  void SetAudioMasterVolume(float volume);
  void SetSfxMasterVolume(float volume);

  void PauseAll();
  void ResumeAll();

  const std::vector<eng::Ref<AudioSourceUnit>>& TrackUnits() const { return _trackUnits; }
  const std::vector<eng::Ref<AudioSourceUnit>>& SfxUnits() const { return _sfxUnits; }
  eng::AudioMixer* AudioTrackMixer() const { return _audioTrackMixer.Get(); }
  eng::AudioMixer* SfxMixer() const { return _sfxMixer.Get(); }

  // Content, for pools built in code (before Initialize).
  void SetLimits(int trackSourcesLimit, int sfxSourcesLimit, int trackSourcesCeiling, int sfxSourcesCeiling);

 private:
  struct Kind {
    std::vector<eng::Ref<AudioSourceUnit>>& units;
    eng::AudioMixerGroup* group;
    const char* label;
  };
  AudioSourceUnit* MakeUnit(ClipType type);
  AudioSourceUnit* FreeUnit(ClipType type);
  eng::AudioMixer& EnsureMixer(eng::Ref<eng::AudioMixer>& mixer, const char* name);
  static void SetMasterVolume(eng::AudioMixer* mixer, float volume);

  // Content.
  int _trackSourcesLimit = 2;     // units made at start-up for music, usually 2
  int _sfxSourcesLimit = 16;      // units made at start-up for effects, usually 16
  int _trackSourcesCeiling = 4;   // most music units the pool ever holds
  int _sfxSourcesCeiling = 48;    // most effect units the pool ever holds
  eng::Ref<eng::AudioMixer> _audioTrackMixer;  // "Sounds/MusicMixer.asset"; made in code when empty
  eng::Ref<eng::AudioMixer> _sfxMixer;         // "Sounds/SfxMixer.asset"; made in code when empty

  std::vector<eng::Ref<AudioSourceUnit>> _trackUnits;
  std::vector<eng::Ref<AudioSourceUnit>> _sfxUnits;
  eng::AudioMixerGroup* _trackGroup = nullptr;  // owned by the track mixer
  eng::AudioMixerGroup* _sfxGroup = nullptr;    // owned by the effects mixer
  std::vector<std::unique_ptr<eng::AudioMixer>> _ownMixers;
  bool _initialized = false;
};

}  // namespace game
