#include "game/services/SoundManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/SaveStore.h"

namespace game {

void SoundManager::Initialize() {
  SingletonComponent<SoundManager>::Initialize();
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
AudioSourceUnit* SoundManager::PlaySfx(std::string_view, const PlaybackSettings&) { return nullptr; }

ENG_COMPONENT(SoundManager);

}  // namespace game
