/*
 * Finds clips by name in the database, takes units from the pool to play them, and turns the saved
 * switches and the hold reasons into mixer volumes and pauses. A play request looks up its clip,
 * gets a unit, starts it and passes through Started, which pauses it if sound is held at that
 * moment. Effects take another path while an output is set, whereas music stays with the pool.
 * Initialize prepares the pool and the database before the first request.
 */
#include "game/services/SoundManager.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "game/core/RandomUtils.h"

namespace game {

void SoundManager::Describe(eng::Fields& f) {
  f("soundDatabase", _soundDatabase);
  f("audioSourcePool", _audioSourcePool);
}

// Uses the pool named in content, else one already on this node, else adds one. The result is
// kept, so the search is not repeated while the reference holds.
AudioSourcePool& SoundManager::Pool() {
  if (!_audioSourcePool) {
    AudioSourcePool* pool = GetNode().GetComponent<AudioSourcePool>();
    _audioSourcePool = pool ? pool : GetNode().AddComponent<AudioSourcePool>();
  }
  return *_audioSourcePool;
}

void SoundManager::Initialize() {
  SingletonComponent<SoundManager>::Initialize();
  Pool().Initialize();
  _soundDatabase.Initialize();
  // Comes after the pool is set up, because it writes the stored switches into the pool's master
  // volumes.
  ApplySwitches();
}

bool SoundManager::IsAudioEnabled() const { return eng::SaveStore::Shared().Load<bool>(IsAudioEnabledKey, true); }
void SoundManager::SetIsAudioEnabled(bool enabled) { eng::SaveStore::Shared().Save<bool>(IsAudioEnabledKey, enabled); }
bool SoundManager::IsSfxEnabled() const { return eng::SaveStore::Shared().Load<bool>(IsSfxEnabledKey, true); }
void SoundManager::SetIsSfxEnabled(bool enabled) { eng::SaveStore::Shared().Save<bool>(IsSfxEnabledKey, enabled); }

void SoundManager::SwitchTracksAvailability() {
  SetIsAudioEnabled(!IsAudioEnabled());
  ApplySwitches();
}

void SoundManager::SwitchSfxAvailability() {
  SetIsSfxEnabled(!IsSfxEnabled());
  ApplySwitches();
}

// Writes both volumes whichever switch changed, so a level given through SetTracksVolume or
// SetSfxVolume lasts until the next switch.
void SoundManager::ApplySwitches() {
  SetTracksVolume(IsAudioEnabled() ? 1.0f : 0.0f);
  SetSfxVolume(IsSfxEnabled() ? 1.0f : 0.0f);
}

void SoundManager::SetTracksVolume(float volume) {
  _tracksVolume = volume;
  Pool().SetAudioMasterVolume(volume);
}

void SoundManager::SetSfxVolume(float volume) {
  _sfxVolume = volume;
  Pool().SetSfxMasterVolume(volume);
}

// Each reason owns one bit, and the pool is told only when the set goes from empty to not empty or
// back. An ad (1) and lost focus (2) give 3; when the ad ends 2 is left, so nothing resumes until
// focus returns and the value is 0.
void SoundManager::SetHeld(HeldReason reason, bool held) {
  const bool wasHeld = _heldBy != 0;
  _heldBy = held ? (_heldBy | reason) : (_heldBy & ~static_cast<unsigned>(reason));
  if (wasHeld == (_heldBy != 0)) return;
  if (_heldBy) Pool().PauseAll();
  else Pool().ResumeAll();
}

// PauseAll ran before this unit started, so a unit started during a hold is paused here, after its
// Play.
AudioSourceUnit* SoundManager::Started(AudioSourceUnit* unit) {
  if (unit && _heldBy) unit->Pause();
  return unit;
}

AudioSourceUnit* SoundManager::PlayMainAudio(std::string_view clipName, const PlaybackSettings& settings) {
  if (clipName.empty()) return nullptr;
  // Held as a reference and not a raw pointer, because the callback below may use it many frames
  // later, when the fade has ended.
  eng::Ref<eng::AudioClip> clip = _soundDatabase.GetAudio(ClipType::AudioTrack, clipName);
  AudioSourceUnit* main = Pool().TrackUnitFirst();
  if (!main) return nullptr;
  if (main->IsPlaying() || main->IsStopping()) {
    // The latest request wins when several come during one fade.
    eng::Ref<AudioSourceUnit> unit = main;
    // Set before Stop, so it is in place however soon the unit stops. It checks the unit again,
    // since that may be gone by then, and goes through Started because a hold may have begun
    // during the fade.
    main->SetOnStopped([this, unit, clip, settings] {
      if (AudioSourceUnit* u = unit.Get()) {
        u->Play(clip.Get(), settings);
        Started(u);
      }
    });
    main->Stop(true);
  } else {
    main->Play(clip.Get(), settings);
    Started(main);
  }
  return main;
}

AudioSourceUnit* SoundManager::PlayAudioInParallel(std::string_view clipName, const PlaybackSettings& settings) {
  if (clipName.empty()) return nullptr;
  // The old unit of this name is released before the new one starts; done afterwards, the search
  // by name could hit the new one.
  Pool().ReleaseTrackUnit(clipName, false);
  AudioSourceUnit* unit = Pool().TrackUnit();
  if (!unit) return nullptr;
  unit->Play(_soundDatabase.GetAudio(ClipType::AudioTrack, clipName), settings);
  return Started(unit);
}

AudioSourceUnit* SoundManager::PlaySfx(std::string_view clipName, const PlaybackSettings& settings) {
  if (clipName.empty()) return nullptr;
  // The output is asked before the lookup, so it also receives names that have no clip, and
  // nothing is logged for them.
  if (_output) return _output->PlaySfx(clipName, settings);
  eng::AudioClip* clip = _soundDatabase.GetAudio(ClipType::Sfx, clipName);
  if (!clip) {
    eng::Log::Error(std::string(MissingSoundMessage) + std::string(clipName));
    return nullptr;
  }
  AudioSourceUnit* unit = Pool().SxfUnit();
  if (!unit) return nullptr;
  unit->Play(clip, settings);
  return Started(unit);
}

AudioSourceUnit* SoundManager::PlayRandomSfx(const std::vector<std::string>& clipNames) {
  if (clipNames.empty()) return nullptr;
  // Three names ask for Range(0, 3) and the index must be 0 to 2, so this relies on Range leaving
  // out its upper bound.
  return PlaySfx(clipNames[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(clipNames.size())))]);
}

void SoundManager::StopMainAudio() {
  if (AudioSourceUnit* main = Pool().TrackUnitFirst()) main->Stop(true);
}

void SoundManager::StopParallelAudio(std::string_view clipName) { Pool().ReleaseTrackUnit(clipName, true); }
void SoundManager::StopEveryParallelAudio() { Pool().ReleaseAllUnitsFor(ClipType::AudioTrack); }

void SoundManager::StopSfx(AudioSourceUnit* unit, bool withFade) {
  if (!unit) return;
  if (_output) _output->StopSfx(unit, withFade);
  else Pool().ReleaseSfxUnit(unit, withFade);
}

void SoundManager::StopControllableSfx(std::string_view clipName, bool isSafe) {
  if (!clipName.empty()) Pool().ReleaseSfxUnit(clipName, isSafe);
}

void SoundManager::StopEveryControllableSfx() { Pool().ReleaseAllUnitsFor(ClipType::Sfx); }

// Static, so a picker can ask without a manager; it then gets just the empty entry.
std::vector<std::string> SoundManager::AvailableTracksNames() {
  SoundManager* manager = TryGetInstance();
  return manager ? manager->_soundDatabase.AvailableTrackNames() : std::vector<std::string>{""};
}

std::vector<std::string> SoundManager::AvailableEffectsNames() {
  SoundManager* manager = TryGetInstance();
  return manager ? manager->_soundDatabase.AvailableEffectsNames() : std::vector<std::string>{""};
}

ENG_COMPONENT(SoundManager);

}  // namespace game
