#pragma once
// A particle system component: emits camera-facing particles at a rate and in bursts,
// moves them with speed and gravity in world or local space, and scales their size and
// colour over their life. Play(withChildren) starts it and the systems below it; Stop lets
// live particles live out (and fade out over) their life; Clear removes them at once.
// Simulated in the frame's animation phase (also headless); drawn by the Renderer, one
// instanced draw per system. Particle storage is reserved at Play, never per frame.
// Content: the ParticleSettings fields with a leading underscore ("_duration", "_rate",
// "_lifetime": [min, max], "_startColor": "#RRGGBB", "_space": "World", "_shape": "Cone",
// "_bursts": [{"_time": 0, "_count": 10}], "_sizeOverLife": {"_keys": [[0, 1], [1, 0]]},
// "_colorOverLife": {"_keys": [{"_t": 0, "_color": "#FFFFFF"}]}, ...) and "_material": a
// ".mat" path.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

class Fields;
class Material;
class MaterialAsset;

// A value over a particle's life (t from 0 to 1), linear between up to four keys.
struct LifeCurve {
  struct Key {
    float t;
    float value;
  };
  std::array<Key, 4> keys{{{0.0f, 1.0f}, {1.0f, 1.0f}}};
  int count = 2;
  static LifeCurve Linear(float from, float to) { return {{{{0.0f, from}, {1.0f, to}}}, 2}; }
  float Evaluate(float t) const;
};

// A colour (RGBA multiplier) over a particle's life, linear between up to four keys.
struct LifeGradient {
  struct Key {
    float t;
    glm::vec4 color;
  };
  std::array<Key, 4> keys{{{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f)}}};
  int count = 2;
  static LifeGradient Linear(const glm::vec4& from, const glm::vec4& to) { return {{{{0.0f, from}, {1.0f, to}}}, 2}; }
  glm::vec4 Evaluate(float t) const;
};

struct ParticleBurst {
  float time = 0.0f;       // seconds into the cycle
  int count = 10;          // particles per burst
  int cycles = 1;          // repeats within one cycle of the system
  float interval = 0.1f;   // seconds between repeats
  void Describe(Fields& f);
};

enum class SimulationSpace { Local, World };
enum class EmitShape { Point, Sphere, Cone };

struct ParticleSettings {
  float duration = 5.0f;        // seconds in one cycle
  bool looping = true;
  bool playOnEnable = true;
  bool unscaledTime = false;    // run on real time (effects during slow motion)
  glm::vec2 lifetime{1.0f, 1.0f};  // min, max seconds
  glm::vec2 speed{2.0f, 2.0f};     // min, max units per second along the emit direction
  glm::vec2 size{0.3f, 0.3f};      // min, max diameter in units
  glm::vec4 startColor{1.0f};
  float gravity = 0.0f;         // multiple of 9.81 units/s^2 downwards (world -Y)
  SimulationSpace space = SimulationSpace::Local;
  int maxParticles = 200;
  float rate = 10.0f;           // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  EmitShape shape = EmitShape::Cone;  // cones and points emit along the node's +Z
  float shapeAngle = 25.0f;     // cone half angle, degrees
  float shapeRadius = 0.0f;     // emit from within this radius, units
  LifeCurve sizeOverLife;
  LifeGradient colorOverLife;
  uint32_t seed = 0;            // 0: derived from the component's creation order
  std::shared_ptr<eng::Material> material;  // empty: soft round particles, alpha blended
};

struct Particle {
  glm::vec3 position;  // world or local, per the simulation space
  glm::vec3 velocity;
  float age;
  float lifetime;
  float size;
  glm::vec4 color;
  float fade;          // 1 while playing; after Stop it falls to 0 over the remaining life
  float fadeRate;
};

class ParticleSystem : public Component {
 public:
  ParticleSystem();
  explicit ParticleSystem(ParticleSettings settings);
  ~ParticleSystem() override;

  ParticleSettings& Settings() { return _settings; }
  const ParticleSettings& Settings() const { return _settings; }
  // Colour of particles emitted from now on.
  void SetStartColor(const glm::vec4& color) { _settings.startColor = color; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);

  bool IsPlaying() const { return _playing; }    // playing and not stopped
  bool IsEmitting() const { return _emitting; }  // within its duration (always when looping)
  bool IsAlive(bool withChildren = true) const;  // playing or particles still alive
  size_t ParticleCount() const { return _particles.size(); }
  const std::vector<Particle>& Particles() const { return _particles; }
  float Time() const { return _time; }

  // World position of a particle (for the renderer and tests).
  glm::vec3 WorldPosition(const Particle& p) const;
  // Size and colour of a particle now, after the over-life curves and the stop fade.
  float CurrentSize(const Particle& p) const;
  glm::vec4 CurrentColor(const Particle& p) const;

  // One simulation step; called by the render world each frame.
  void Advance(float gameStep, float realStep);

  void Describe(Fields& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ForEachBelow(bool withChildren, void (ParticleSystem::*action)());
  void PlaySelf();
  // Room for as many particles as the settings can keep alive at once (at most
  // maxParticles), so playing makes no heap call; Emit past it still grows the store.
  void ReserveForPlay();
  void StopSelf();
  void ClearSelf();
  void Spawn();
  float Random01();
  float Range(const glm::vec2& minMax) { return minMax.x + (minMax.y - minMax.x) * Random01(); }

  ParticleSettings _settings;
  Ref<MaterialAsset> _materialAsset;  // content's "_material"
  std::vector<Particle> _particles;
  std::vector<int> _burstsDone;  // repeats fired in the current cycle, per burst
  float _time = 0.0f;
  float _emitDebt = 0.0f;
  bool _playing = false;
  bool _emitting = false;
  uint32_t _random = 0;
};

}  // namespace eng
