#include "game/services/AudioSourceUnit.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace game {
namespace {
uint64_t playCount = 0;  // orders starts across every pool
}  // namespace

void AudioSourceUnit::Describe(eng::Fields& f) { f("_audioSource", _audioSource); }

void AudioSourceUnit::PlayOneShot(eng::AudioClip* clip) {
  eng::AudioSource* source = _audioSource.Get();
  if (!source || !clip) return;
  _startedAt = ++playCount;
  source->PlayOneShot(clip);
}

void AudioSourceUnit::Play(eng::AudioClip* clip, const PlaybackSettings& settings) {
  eng::AudioSource* source = _audioSource.Get();
  if (!source) return;
  if (source->Clip() != clip) source->SetClip(clip);
  _isPaused = false;  // a fresh play is not held; the service holds it again when it must
  source->SetVolume(settings._volume);
  source->SetLoop(settings._loop);
  if (!clip) return;  // a track name without a clip plays nothing
  _startedAt = ++playCount;
  source->Play();
}

void AudioSourceUnit::Stop(bool isSafe) {
  if (_stopping) return;
  eng::AudioSource* source = _audioSource.Get();
  if (!source) return;
  _stopping = true;
  _referenceVolume = source->Volume();
  // Nothing sounding has nothing to fade.
  if (!IsActiveAndEnabled() || !source->IsPlaying()) isSafe = false;
  if (!isSafe) {
    FinishStop(_referenceVolume);
    return;
  }
  _stopRoutine = StartRoutine(FadeOut());
}

eng::Routine AudioSourceUnit::FadeOut() {
  // The frame count, not the volume read back, ends the fade.
  for (int frame = 1; frame <= FadeFrames; ++frame) {
    if (eng::AudioSource* source = _audioSource.Get())
      source->SetVolume(_referenceVolume * (1.0f - static_cast<float>(frame) / FadeFrames));
    if (frame < FadeFrames) co_await eng::Wait::NextFrame();
  }
  _stopRoutine = {};
  FinishStop(_referenceVolume);
}

void AudioSourceUnit::FinishStop(float referenceVolume) {
  if (eng::AudioSource* source = _audioSource.Get()) {
    source->Stop();
    source->SetVolume(referenceVolume);
  }
  _isPaused = false;
  _stopping = false;
  // Taken first: the callback may start a new stop with its own callback.
  std::function<void()> done = std::move(_onStopped);
  _onStopped = nullptr;
  if (done) done();
}

void AudioSourceUnit::Pause() {
  if (IsFree()) return;
  _isPaused = true;
  if (eng::AudioSource* source = _audioSource.Get()) source->Pause();
}

void AudioSourceUnit::Resume() {
  if (!_isPaused) return;
  _isPaused = false;
  if (eng::AudioSource* source = _audioSource.Get()) source->Resume();
}

bool AudioSourceUnit::IsPlaying() const {
  eng::AudioSource* source = _audioSource.Get();
  return source && source->IsPlaying();
}

std::string AudioSourceUnit::Name() const {
  eng::AudioSource* source = _audioSource.Get();
  eng::AudioClip* clip = source ? source->Clip() : nullptr;
  return clip ? clip->Name() : std::string();
}

void AudioSourceUnit::OnDisabled() {
  // The fade's routine ends with the node; the stop it owed happens now, but nothing new
  // starts on a unit that is going away.
  if (_stopping) {
    if (_stopRoutine) StopRoutine(_stopRoutine);
    _stopRoutine = {};
    _onStopped = nullptr;
    FinishStop(_referenceVolume);
  }
}

ENG_COMPONENT(AudioSourceUnit);

}  // namespace game
