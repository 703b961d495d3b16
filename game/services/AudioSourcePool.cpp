/*
 * Hands out audio players from two lists, one for tracks and one for effects, that share the same
 * search and growth code. A request goes through FreeUnit, which sets the pool up if needed, then
 * tries an idle unit, then a new one, and last a takeover of the oldest sound. Units are held by
 * Ref, so each loop checks that a unit still exists before using it. Volume is set on the mixers,
 * not on units, so it also covers units made later.
 */
#include "game/services/AudioSourcePool.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormat.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace game {

void AudioSourcePool::Describe(eng::Fields& f) {
  f("_trackSourcesLimit", _trackSourcesLimit);
  f("_sfxSourcesLimit", _sfxSourcesLimit);
  f("_trackSourcesCeiling", _trackSourcesCeiling);
  f("_sfxSourcesCeiling", _sfxSourcesCeiling);
  f("_audioTrackMixer", _audioTrackMixer);
  f("_sfxMixer", _sfxMixer);
  if (f.IsLoading()) {
    // A negative limit is reported and then raised to 0, so loading goes on. Ceilings are left as
    // read, since Initialize compares them with the limits.
    if (_trackSourcesLimit < 0 || _sfxSourcesLimit < 0) f.Error("source limits must not be negative");
    _trackSourcesLimit = std::max(_trackSourcesLimit, 0);
    _sfxSourcesLimit = std::max(_sfxSourcesLimit, 0);
  }
}

void AudioSourcePool::SetLimits(int trackSourcesLimit, int sfxSourcesLimit, int trackSourcesCeiling,
                                int sfxSourcesCeiling) {
  _trackSourcesLimit = std::max(trackSourcesLimit, 0);
  _sfxSourcesLimit = std::max(sfxSourcesLimit, 0);
  _trackSourcesCeiling = trackSourcesCeiling;
  _sfxSourcesCeiling = sfxSourcesCeiling;
}

// The Ref only points at the mixer; one made here is owned by _ownMixers. A mixer from content
// gets just the pieces it lacks, so an existing Main group or exposed volume is reused.
eng::AudioMixer& AudioSourcePool::EnsureMixer(eng::Ref<eng::AudioMixer>& mixer, const char* name) {
  if (!mixer) {
    auto made = std::make_unique<eng::AudioMixer>();
    made->SetName(name);
    mixer = made.get();
    _ownMixers.push_back(std::move(made));
  }
  eng::AudioMixer& m = *mixer;
  // Master → Main → Additional, the root's volume exposed as "Master".
  if (!m.FindGroup(ADDITIONAL_MIXER_GROUP_ID)) {
    eng::AudioMixerGroup* main = m.FindGroup(MAIM_MIXER_GROUP_ID);
    if (!main) main = m.AddGroup(std::string(MAIM_MIXER_GROUP_ID));
    m.AddGroup(std::string(ADDITIONAL_MIXER_GROUP_ID), main);
  }
  if (!m.GetFloat(MASTER_MIXER_GROUP_VOLUME_KEY)) m.ExposeVolume(std::string(MASTER_MIXER_GROUP_VOLUME_KEY), m.Master());
  return m;
}

void AudioSourcePool::Initialize() {
  if (_initialized) return;
  _initialized = true;
  // The groups are looked up before any unit is made, because MakeUnit routes each new source to
  // them.
  _trackGroup = EnsureMixer(_audioTrackMixer, "MusicMixer").FindGroup(ADDITIONAL_MIXER_GROUP_ID);
  _sfxGroup = EnsureMixer(_sfxMixer, "SfxMixer").FindGroup(ADDITIONAL_MIXER_GROUP_ID);
  // A ceiling below the start-up count would never let the pool grow.
  _trackSourcesCeiling = std::max({_trackSourcesCeiling, _trackSourcesLimit, 1});
  _sfxSourcesCeiling = std::max({_sfxSourcesCeiling, _sfxSourcesLimit, 1});
  for (int i = 0; i < std::max(_trackSourcesLimit, 1); ++i) MakeUnit(ClipType::AudioTrack);
  for (int i = 0; i < std::max(_sfxSourcesLimit, 1); ++i) MakeUnit(ClipType::Sfx);
}

AudioSourceUnit* AudioSourcePool::MakeUnit(ClipType type) {
  const bool track = type == ClipType::AudioTrack;
  auto& units = track ? _trackUnits : _sfxUnits;
  eng::Node* node =
      GetScene().CreateNode((track ? "TrackUnit " : "SfxUnit ") + std::to_string(units.size()), &GetNode());
  auto* source = node->AddComponent<eng::AudioSource>();
  source->SetOutputGroup(track ? _trackGroup : _sfxGroup);
  auto* unit = node->AddComponent<AudioSourceUnit>();
  unit->SetAudioSource(source);
  units.emplace_back(unit);
  return unit;
}

AudioSourceUnit* AudioSourcePool::FreeUnit(ClipType type) {
  if (!_initialized) Initialize();
  const bool track = type == ClipType::AudioTrack;
  auto& units = track ? _trackUnits : _sfxUnits;
  for (auto& ref : units)
    if (AudioSourceUnit* unit = ref.Get(); unit && unit->IsFree()) return unit;
  const int ceiling = track ? _trackSourcesCeiling : _sfxSourcesCeiling;
  // With the default limit of 16 and ceiling of 48, a 17th effect wanted at once makes a new unit;
  // with 48 in the list this step is skipped.
  if (static_cast<int>(units.size()) < ceiling) {
    eng::Log::Warning(PoolLimitWarning);
    return MakeUnit(type);
  }
  // At the ceiling: the newest sound matters more than the one that has played longest.
  AudioSourceUnit* oldest = nullptr;
  for (auto& ref : units) {
    AudioSourceUnit* unit = ref.Get();
    if (!unit || unit->IsPaused() || unit->IsStopping()) continue;
    eng::AudioSource* source = unit->AudioSource();
    if (source && source->Loop()) continue;
    // StartedAt grows with each play across all pools, so the smallest value marks the sound that
    // began first.
    if (!oldest || unit->StartedAt() < oldest->StartedAt()) oldest = unit;
  }
  if (!oldest) {
    eng::Log::Warning(std::string("Sound pool: all ") + std::to_string(units.size()) + " " +
                      (track ? "track" : "sfx") + " units are held; nothing more plays until one is free");
    return nullptr;
  }
  // An immediate stop finishes inside this call and runs the unit's stop callback, so the earlier
  // user is told before the unit is handed on.
  oldest->Stop(false);
  return oldest;
}

AudioSourceUnit* AudioSourcePool::TrackUnit() { return FreeUnit(ClipType::AudioTrack); }
AudioSourceUnit* AudioSourcePool::SxfUnit() { return FreeUnit(ClipType::Sfx); }

void AudioSourcePool::ReleaseTrackUnit(std::string_view clipName, bool isSafe) {
  for (auto& ref : _trackUnits) {
    AudioSourceUnit* unit = ref.Get();
    // Skipping units that are already stopping lets a second call with the same name reach the
    // next unit playing that clip; each call stops one at most.
    if (unit && unit->IsPlaying() && !unit->IsStopping() && unit->Name() == clipName) {
      unit->Stop(isSafe);
      return;
    }
  }
}

void AudioSourcePool::ReleaseSfxUnit(std::string_view clipName, bool isSafe) {
  for (auto& ref : _sfxUnits) {
    AudioSourceUnit* unit = ref.Get();
    if (unit && unit->IsPlaying() && !unit->IsStopping() && unit->Name() == clipName) {
      unit->Stop(isSafe);
      return;
    }
  }
}

void AudioSourcePool::ReleaseSfxUnit(AudioSourceUnit* unit, bool isSafe) {
  if (unit) unit->Stop(isSafe);
}

void AudioSourcePool::ReleaseAllUnitsFor(ClipType clipType) {
  if (clipType != ClipType::AudioTrack && clipType != ClipType::Sfx) return;
  // Stop turns the fade into an immediate stop for a unit that is not sounding, and ignores one
  // already stopping.
  for (auto& ref : clipType == ClipType::AudioTrack ? _trackUnits : _sfxUnits)
    if (AudioSourceUnit* unit = ref.Get()) unit->Stop(true);
}

void AudioSourcePool::SetMasterVolume(eng::AudioMixer* mixer, float volume) {
  if (!mixer) return;
  // NaN is replaced first because clamp would let it through, and the lower bound keeps log10 away
  // from 0. A volume of 0.5 gives about -6 dB, and 1 gives 0 dB.
  const float clamped = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0001f, 1.0f);
  mixer->SetFloat(MASTER_MIXER_GROUP_VOLUME_KEY, 20.0f * std::log10(clamped));
}

void AudioSourcePool::SetAudioMasterVolume(float volume) {
  // Without a mixer from content there is nothing to set until Initialize has made one.
  if (!_initialized) Initialize();
  SetMasterVolume(_audioTrackMixer.Get(), volume);
}

void AudioSourcePool::SetSfxMasterVolume(float volume) {
  if (!_initialized) Initialize();
  SetMasterVolume(_sfxMixer.Get(), volume);
}

void AudioSourcePool::PauseAll() {
  for (auto& ref : _sfxUnits)
    if (AudioSourceUnit* unit = ref.Get()) unit->Pause();
  for (auto& ref : _trackUnits)
    if (AudioSourceUnit* unit = ref.Get()) unit->Pause();
}

void AudioSourcePool::ResumeAll() {
  for (auto& ref : _sfxUnits)
    if (AudioSourceUnit* unit = ref.Get()) unit->Resume();
  for (auto& ref : _trackUnits)
    if (AudioSourceUnit* unit = ref.Get()) unit->Resume();
}

void AudioSourcePool::OnDestroyed() {
  // Sources routed to a mixer the pool made must not outlive it; they read an empty Ref then.
  _trackGroup = _sfxGroup = nullptr;
}

ENG_COMPONENT(AudioSourcePool);

}  // namespace game
