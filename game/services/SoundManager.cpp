/*
 * Keeps two on/off switches in the shared save store and turns them into the volumes the manager
 * holds. Initialize and both Switch operations end in ApplySwitches, which reads the store again,
 * so the saved flags decide and the volumes only follow. Effects pass through PlaySfx to the
 * current output, while the two music calls answer nullptr.
 */
#include "game/services/SoundManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/SaveStore.h"
#include "game/core/RandomUtils.h"

namespace game {

void SoundManager::Initialize() {
  SingletonComponent<SoundManager>::Initialize();
  // Without this a player who muted the game earlier would start at the fields' default of 1.0.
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

void SoundManager::ApplySwitches() {
  SetTracksVolume(IsAudioEnabled() ? 1.0f : 0.0f);
  SetSfxVolume(IsSfxEnabled() ? 1.0f : 0.0f);
}

AudioSourceUnit* SoundManager::PlayMainAudio(std::string_view, const PlaybackSettings&) { return nullptr; }
AudioSourceUnit* SoundManager::PlayAudioInParallel(std::string_view, const PlaybackSettings&) { return nullptr; }
AudioSourceUnit* SoundManager::PlaySfx(std::string_view clipName, const PlaybackSettings& settings) {
  if (clipName.empty() || !_output) return nullptr;
  return _output->PlaySfx(clipName, settings);
}

AudioSourceUnit* SoundManager::PlayRandomSfx(const std::vector<std::string>& clipNames) {
  if (clipNames.empty()) return nullptr;
  // The index stays inside the list only while Range excludes its upper bound: three names give
  // Range(0, 3), so 0 to 2.
  return PlaySfx(clipNames[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(clipNames.size())))]);
}

void SoundManager::StopSfx(AudioSourceUnit* unit, bool withFade) {
  if (unit && _output) _output->StopSfx(unit, withFade);
}

ENG_COMPONENT(SoundManager);

}  // namespace game
