/*
 * Keeps a handle for the main clip and one for each one-shot, and steers those voices through the
 * scene's AudioSystem. Pitch, loop and pause changes are sent at once, while volume and group
 * changes wait for RefreshVoices, which compares each voice's gain with the one last sent. The
 * game's pause and the application's pause are separate flags, and a voice runs only when both are
 * clear. The system is looked up on first use, so code that can run earlier checks for null.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

ENG_COMPONENT(AudioSource);

// Does nothing after OnDestroyed or DetachFromSystem, which both clear the pointer.
AudioSource::~AudioSource() {
  if (_system) {
    StopAll();
    _system->Unregister(this);
  }
}

AudioSystem* AudioSource::System() {
  if (!_system) {
    _system = &AudioSystem::Of(GetScene());
    // Registering gets the source its RefreshVoices call each frame and lets the system clear this
    // pointer if it goes first.
    _system->Register(this);
  }
  return _system;
}

std::string AudioSource::Who() const { return "AudioSource on " + GetNode().Path(); }

float AudioSource::GainFor(float scale) const {
  float gain = _volume * scale;
  if (AudioMixerGroup* group = _output.Get()) gain *= group->ChainGain();
  return gain;
}

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume)) {
    Log::Error(Who() + ": volume NaN refused");
    return;
  }
  // Nothing is sent here; several changes within a frame end up as one gain command.
  _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  // Written as a negated range so that NaN is refused too.
  if (!(pitch > 0.0f && pitch <= 4.0f)) {
    Log::Warning(Who() + ": pitch " + std::to_string(pitch) + " is outside (0, 4]; kept " + std::to_string(_pitch));
    return;
  }
  _pitch = pitch;
  if (!_system) return;
  _system->SetVoicePitch(_main.handle, _pitch);
  for (auto& v : _oneShots) _system->SetVoicePitch(v.handle, _pitch);
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (_system) _system->SetVoiceLoop(_main.handle, loop);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning(Who() + ": Play on a disabled or inactive source does nothing");
    return;
  }
  AudioClip* clip = _clip.Get();
  if (!clip) {
    Log::Warning(Who() + ": Play with no clip");
    return;
  }
  AudioSystem* system = System();
  // An ended or empty handle is ignored. The old voice holds its slot until the mixer reports it
  // finished, so a restart may briefly take a second one.
  system->StopVoice(_main.handle);
  // Play ends a pause: held one-shots go on with it.
  if (_paused) {
    _paused = false;
    if (!_appPaused)
      for (auto& v : _oneShots) system->SetVoicePaused(v.handle, false);
  }
  _main.scale = 1.0f;
  _main.sentGain = GainFor(1.0f);
  // The pause flag is cleared by now, so only an application pause can make the clip start held.
  _main.handle = system->StartVoice(*clip, _main.sentGain, _pitch, _loop, HeldNow(), *this);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!IsActiveAndEnabled()) {
    Log::Warning(Who() + ": PlayOneShot on a disabled or inactive source does nothing");
    return;
  }
  if (!clip) {
    Log::Warning(Who() + ": PlayOneShot with no clip");
    return;
  }
  AudioSystem* system = System();
  Voice v;
  // There is no upper limit, so a scale of 1.5 can lift a one-shot above the source's own volume.
  v.scale = std::isnan(volumeScale) ? 1.0f : std::max(volumeScale, 0.0f);
  v.sentGain = GainFor(v.scale);
  v.handle = system->StartVoice(*clip, v.sentGain, _pitch, false, HeldNow(), *this);
  // The handle is empty when every voice was busy; then there is nothing to track.
  if (v.handle) _oneShots.push_back(v);
}

void AudioSource::StopAll() {
  if (!_system) return;
  _system->StopVoice(_main.handle);
  _main.handle = {};
  for (auto& v : _oneShots) _system->StopVoice(v.handle);
  _oneShots.clear();
}

void AudioSource::Stop() {
  StopAll();
  _paused = false;
}

void AudioSource::Pause() {
  // IsPlaying is also false without a system, so the calls below can use the pointer unchecked.
  if (_paused || !IsPlaying()) return;
  _paused = true;
  _system->SetVoicePaused(_main.handle, true);
  for (auto& v : _oneShots) _system->SetVoicePaused(v.handle, true);
}

void AudioSource::Resume() {
  if (!_paused) return;
  _paused = false;
  // During an application pause only the flag changes; OnPaused(false) then releases the voices.
  if (_appPaused || !_system) return;
  _system->SetVoicePaused(_main.handle, false);
  for (auto& v : _oneShots) _system->SetVoicePaused(v.handle, false);
}

bool AudioSource::IsPlaying() const {
  if (_paused || !_system) return false;
  if (_system->VoiceAlive(_main.handle)) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(), [this](const Voice& v) { return _system->VoiceAlive(v.handle); });
}

float AudioSource::Time() const { return _system ? _system->VoiceTime(_main.handle) : 0.0f; }

void AudioSource::RefreshVoices() {
  auto refresh = [this](Voice& v) {
    float gain = GainFor(v.scale);
    if (gain != v.sentGain) {
      _system->SetVoiceGain(v.handle, gain);
      v.sentGain = gain;
    }
  };
  if (_system->VoiceAlive(_main.handle)) refresh(_main);
  // Ended one-shots are dropped before the loop below, so gains go only to voices still in use.
  // The main handle stays, as Play overwrites it.
  std::erase_if(_oneShots, [this](const Voice& v) { return !_system->VoiceAlive(v.handle); });
  for (auto& v : _oneShots) refresh(v);
}

void AudioSource::Describe(Fields& f) {
  f("_clip", _clip);
  f("_volume", _volume);
  f("_pitch", _pitch);
  f("_loop", _loop);
  f("_playOnEnable", _playOnEnable);
  if (f.IsLoading()) {
    if (!(_volume >= 0.0f && _volume <= 1.0f)) f.Error("volume must be within 0..1");
    if (!(_pitch > 0.0f && _pitch <= 4.0f)) f.Error("pitch must be within (0, 4]");
    // Loading bypasses the setters, so the ranges are restored here after the error: a volume of
    // 1.7 becomes 1, while a pitch of 0 goes back to 1, having no nearest allowed value.
    _volume = std::isnan(_volume) ? 1.0f : std::clamp(_volume, 0.0f, 1.0f);
    if (!(_pitch > 0.0f && _pitch <= 4.0f)) _pitch = 1.0f;
  }
}

void AudioSource::OnEnabled() {
  System();
  if (_playOnEnable && _clip) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() {
  // Stop needs the system, so it comes before the pointer is cleared.
  Stop();
  if (_system) _system->Unregister(this);
  _system = nullptr;
}

void AudioSource::OnPaused(bool paused) {
  if (_appPaused == paused) return;
  _appPaused = paused;
  // Voices the game paused are already held. They stay so when the application resumes, until
  // Resume or Play.
  if (_paused || !_system) return;
  _system->SetVoicePaused(_main.handle, paused);
  for (auto& v : _oneShots) _system->SetVoicePaused(v.handle, paused);
}

}  // namespace eng
