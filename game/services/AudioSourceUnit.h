#pragma once
// AudioSourceUnit: one pooled player of the sound service, a component beside its own
// eng::AudioSource on a child node of the pool. It plays one clip at a time, stops at once or
// with a fade over FadeFrames frames, and can be paused. The pool hands out free units (not
// playing, not stopping, not paused); whoever played on a unit may keep it to stop it later.
//
// A fade always ends within its frames: each frame sets the volume from the fade's own
// count, so a caller that writes the volume meanwhile cannot stretch it (callers that drive
// the volume should leave a stopping unit alone, see IsStopping).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/services/SoundTypes.h"

namespace game {

class AudioSourceUnit : public eng::Component {
 public:
  static constexpr int FadeFrames = 5;

  void Describe(eng::Fields& f) override;

  void PlayOneShot(eng::AudioClip* clip);
  // Sets the clip (when it differs), applies the settings and plays from the start.
  void Play(eng::AudioClip* clip, const PlaybackSettings& settings = PlaybackSettings::Default());
  // isSafe: fade out over FadeFrames frames; else at once. A stop already running goes on.
  void Stop(bool isSafe);
  // Runs once when the next stop ends, then is forgotten.
  void SetOnStopped(std::function<void()> act) { _onStopped = std::move(act); }
  // Pause does nothing on a free unit; Resume only undoes a Pause.
  void Pause();
  void Resume();

  bool IsPlaying() const;
  bool IsStopping() const { return _stopping; }
  bool IsPaused() const { return _isPaused; }
  bool IsFree() const { return !IsPlaying() && !IsStopping() && !IsPaused(); }
  // The clip set on the source; empty when none.
  std::string Name() const;
  eng::AudioSource* AudioSource() const { return _audioSource.Get(); }
  // When the unit last started playing (a count over the pool), to find its oldest sound.
  uint64_t StartedAt() const { return _startedAt; }

  void SetAudioSource(eng::AudioSource* source) { _audioSource = source; }
  void OnDisabled() override;

 private:
  eng::Routine FadeOut();
  void FinishStop(float referenceVolume);

  eng::Ref<eng::AudioSource> _audioSource;  // on the unit's node
  eng::RoutineHandle _stopRoutine;
  bool _stopping = false;
  float _referenceVolume = 1.0f;  // the volume before the running stop began
  std::function<void()> _onStopped;
  bool _isPaused = false;
  uint64_t _startedAt = 0;
};

}  // namespace game
