#pragma once
// AudioSource: a component that plays clips. One clip at a time through Play (restarting
// it), any number of overlapping one-shots through PlayOneShot, with stop, pause and resume,
// loop, volume (0..1) and pitch (playback speed, 1 is normal). Routed to a mixer group its
// level is its volume times the group chain's gain; unrouted it plays at its volume.
//
// IsPlaying is true while the clip or a one-shot is still sounding and the source is not
// paused. Disabling or destroying the source stops it; an application pause (OnPaused) holds
// it without touching the game's own Pause state. The source plays through the scene's
// AudioSystem and knows nothing of devices.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // --- settings ---
  void SetClip(AudioClip* clip) { _clip = clip; }
  AudioClip* Clip() const { return _clip.Get(); }
  // Clamped to [0, 1]; NaN is refused with an error.
  void SetVolume(float volume);
  float Volume() const { return _volume; }
  // Playback speed, (0, 4]; anything else is refused with a warning.
  void SetPitch(float pitch);
  float Pitch() const { return _pitch; }
  void SetLoop(bool loop);
  bool Loop() const { return _loop; }
  // nullptr: unrouted.
  void SetOutputGroup(AudioMixerGroup* group) { _output = group; }
  AudioMixerGroup* OutputGroup() const { return _output.Get(); }
  void SetPlayOnEnable(bool play) { _playOnEnable = play; }

  // --- playback ---
  // Plays the clip from its start (a clip already playing restarts); one-shots go on.
  void Play();
  // Plays `clip` once over whatever else plays, at volume x volumeScale.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot; clears a pause.
  void Stop();
  // Holds everything playing; Resume goes on from there. Pause on a silent source does nothing.
  void Pause();
  void Resume();
  bool IsPlaying() const;
  bool IsPaused() const { return _paused; }
  // Position of the clip in seconds (0 when it does not play).
  float Time() const;

  // Content.
  void Describe(Fields& f) override;

  // Component hooks.
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnPaused(bool paused) override;

  // Called by AudioSystem once per frame: sends changed gains, forgets ended one-shots.
  void RefreshVoices();
  // Called by AudioSystem when it goes before its sources (scene teardown).
  void DetachFromSystem() { _system = nullptr; }
  // "AudioSource on <node path>", for messages.
  std::string Who() const;

 private:
  struct Voice {
    VoiceHandle handle;
    float scale = 1.0f;     // one-shot volume scale
    float sentGain = -1.0f;
  };
  AudioSystem* System();
  float GainFor(float scale) const;
  bool HeldNow() const { return _paused || _appPaused; }
  void StopAll();

  // Content fields.
  Ref<AudioClip> _clip;
  float _volume = 1.0f;   // 0..1, usually 1
  float _pitch = 1.0f;    // playback speed, usually 1
  bool _loop = false;
  bool _playOnEnable = false;
  Ref<AudioMixerGroup> _output;

  AudioSystem* _system = nullptr;  // the scene's; found on first use
  Voice _main;
  std::vector<Voice> _oneShots;
  bool _paused = false;
  bool _appPaused = false;
};

}  // namespace eng
