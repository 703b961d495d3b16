/*
 * Plays a random sound from a list on a unit of the sound manager and fades it by the listener's
 * distance. MeasureSize takes the radius from a collider once, Play starts the sound, and OnFrame
 * updates its volume until the unit is free. Units are shared, so Play notes the unit's StartedAt
 * value, and a different value later means that another sound has taken the unit over.
 */
#include "game/services/Sound3dSfxSource.h"

#include <glm/geometric.hpp>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GameContainer.h"
#include "game/core/RandomUtils.h"
#include "game/services/SoundManager.h"

namespace game {

Sound3dSfxSource::Sound3dSfxSource() : _volumeCurve(eng::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}

void Sound3dSfxSource::Describe(eng::Fields& f) {
  f("_sounds", _sounds);
  f("_volumeCurve", _volumeCurve);
  f("_sourceCollider", _sourceCollider);
  f("_loop", _loop);
}

void Sound3dSfxSource::MeasureSize() {
  _measured = true;
  if (!_sourceCollider) _sourceCollider = GetNode().GetComponent<eng::Collider>();
  eng::Collider* collider = _sourceCollider.Get();
  if (!collider) {
    eng::Log::Warning("Sound3dSfxSource on " + GetNode().Path() + " has no collider to give its radius; it plays silent");
    _size = 0.0f;
    return;
  }
  // The collider only measures: it never takes part in play.
  collider->SetTrigger(true);
  // Half the width along x serves as the radius; it is read before the collider is disabled.
  _size = collider->WorldBounds().Extents().x;
  collider->SetEnabled(false);
}

void Sound3dSfxSource::OnFirstFrame() {
  if (!_measured) MeasureSize();
  if (_loop) StartRoutine(PlayNextFrame());
}

eng::Routine Sound3dSfxSource::PlayNextFrame() {
  co_await eng::Wait::NextFrame();
  Play();
}

float Sound3dSfxSource::ComputeVolume() const {
  // Written as a negated test so that a NaN size is refused too, and the division below never sees
  // zero.
  if (!(_size > 0.0f)) return 0.0f;
  // The container is a service made on first use, like the others.
  eng::Node* listener = GameContainer::Instance().PlayableGameCenterPoint();
  if (!listener)
    if (eng::Camera* camera = eng::Camera::Main(GetScene())) listener = &camera->GetNode();
  if (!listener) return 0.0f;
  const glm::vec3 at = _sourceCollider ? _sourceCollider->GetNode().Position() : GetNode().Position();
  // With a size of 10, a listener 4 away gives 1 - 0.4 = 0.6, which the curve turns into volume.
  // At 10 or farther the sound is silent.
  const float closeness = 1.0f - glm::distance(listener->Position(), at) / _size;
  return closeness > 0.0f ? _volumeCurve.Evaluate(closeness) : 0.0f;
}

void Sound3dSfxSource::SetVolume(float volume) {
  _volume = volume;
  AudioSourceUnit* unit = _unit.Get();
  if (unit && unit->StartedAt() == _unitPlay && !unit->IsStopping())
    if (eng::AudioSource* source = unit->AudioSource()) source->SetVolume(volume);
}

void Sound3dSfxSource::Play() {
  if (_sounds.empty()) return;
  if (!_measured) MeasureSize();
  // The previous sound is stopped first, so this source holds one unit at most.
  Release();
  _volume = ComputeVolume();
  const std::string& name = _sounds[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(_sounds.size())))];
  AudioSourceUnit* unit = SoundManager::Instance().PlaySfx(name, PlaybackSettings(_loop, _volume));
  _unit = unit;
  _unitPlay = unit ? unit->StartedAt() : 0;
}

void Sound3dSfxSource::OnFrame() {
  AudioSourceUnit* unit = _unit.Get();
  if (!unit) return;
  if (unit->StartedAt() != _unitPlay) {
    _unit.Reset();  // taken over by another sound: not ours to touch
    return;
  }
  if (unit->IsFree()) {
    Release();
    return;
  }
  if (unit->IsStopping()) return;
  SetVolume(ComputeVolume());
}

// Lets go of the unit, but stops it only if it still plays this source's sound.
void Sound3dSfxSource::Release() {
  AudioSourceUnit* unit = _unit.Get();
  _unit.Reset();
  if (!unit || unit->StartedAt() != _unitPlay) return;
  unit->Stop(false);
  // The distance fade is undone, so it does not stay on the shared unit.
  if (eng::AudioSource* source = unit->AudioSource()) source->SetVolume(1.0f);
}

void Sound3dSfxSource::OnDestroyed() { Release(); }

ENG_COMPONENT(Sound3dSfxSource);

}  // namespace game
