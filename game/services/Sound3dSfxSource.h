#pragma once
// Sound3dSfxSource: an effect heard louder as the player's crowd comes closer. The audible
// radius is the size of its source collider (a trigger kept out of play); closeness 1 at the
// source falls to 0 at the radius, and the volume curve maps it to a volume. The listener is
// the crowd's centre (GameContainer), or the main camera when there is no crowd.
//
// While it holds a playing unit it writes the unit's volume every frame, except while the
// unit is stopping, so a fade-out always ends in its frames; a unit that has been handed to
// another sound (the pool took it over) is let go without touching it.
#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/services/AudioSourceUnit.h"

namespace game {

class Sound3dSfxSource : public eng::Component {
 public:
  Sound3dSfxSource();

  void Describe(eng::Fields& f) override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

  float Volume() const { return _volume; }
  void SetVolume(float volume);
  void Play();
  void Stop() { Release(); }

  float Size() const { return _size; }
  AudioSourceUnit* Unit() const { return _unit.Get(); }
  // Content, for sources built in code.
  void SetSounds(std::vector<std::string> sounds, bool loop) {
    _sounds = std::move(sounds);
    _loop = loop;
  }
  void SetSourceCollider(eng::Collider* collider) { _sourceCollider = collider; }

 private:
  float ComputeVolume() const;
  void MeasureSize();
  void Release();
  eng::Routine PlayNextFrame();

  // Content.
  std::vector<std::string> _sounds;   // effect names; one is picked at random per play
  eng::Curve _volumeCurve;            // closeness 0..1 → volume 0..1; straight line by default
  eng::Ref<eng::Collider> _sourceCollider;  // gives the audible radius; the node's own when empty
  bool _loop = false;

  eng::Ref<AudioSourceUnit> _unit;    // the pool's; ours while _unitPlay matches its start
  uint64_t _unitPlay = 0;
  float _volume = 0.0f;
  float _size = 0.0f;                 // audible radius, world units
  bool _measured = false;
};

}  // namespace game
