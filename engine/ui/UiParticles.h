#pragma once
// Particles drawn as part of the interface (confetti on a win, sparks on a finished lock):
// flat quads in canvas units that fly, fall, spin and flutter, drawn where the element sits
// in its canvas, so an element on a top canvas draws over every screen. It simulates on
// the frame's real step by default, so slow motion at the end of a level does not freeze
// it. It never catches the pointer. Storage is reserved at Play, never per frame.
//
// Content ("type": "UiParticles"): "_playOnEnable", "_looping", "_duration" (seconds),
// "_rate" (particles per second while emitting), "_bursts" ([{"_time": 0, "_count": 80}]),
// "_emitFrom" ("Center" | "Area" | "TopEdge" | "BottomEdge" of the node's rectangle),
// "_lifetime", "_speed", "_size", "_aspect", "_spin", "_flutter" ([min, max] pairs),
// "_direction" and "_spread" (degrees, 90 is up), "_gravity", "_drag", "_fadeOut",
// "_colors" (picked at random per particle), "_sprite" (a sprite path; none: rectangles),
// "_maxParticles", "_unscaledTime", "_seed".
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiVisual.h"

namespace eng {

enum class UiEmitFrom { Center, Area, TopEdge, BottomEdge };

struct UiParticleSettings {
  bool playOnEnable = true;
  bool looping = false;
  float duration = 1.0f;            // seconds of emission in one cycle
  float rate = 0.0f;                // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  UiEmitFrom emitFrom = UiEmitFrom::Center;
  glm::vec2 lifetime{2.0f, 3.0f};   // min, max seconds
  glm::vec2 speed{600.0f, 1200.0f}; // min, max canvas units per second
  float direction = 90.0f;          // degrees, 0 right, 90 up
  float spread = 30.0f;             // half angle around the direction, degrees
  float gravity = 1500.0f;          // canvas units per second squared, downwards
  float drag = 1.5f;                // velocity lost per second, as a fraction (air on paper)
  glm::vec2 size{18.0f, 30.0f};     // min, max width in canvas units
  glm::vec2 aspect{0.5f, 0.8f};     // min, max height / width
  glm::vec2 spin{90.0f, 540.0f};    // min, max degrees per second, either way round
  glm::vec2 flutter{1.0f, 3.0f};    // min, max flips per second (0: flat)
  float fadeOut = 0.25f;            // last share of a life over which it fades
  std::vector<Color> colors;        // empty: white
  int maxParticles = 300;
  bool unscaledTime = true;
  uint32_t seed = 0;                // 0: from the component's creation order
};

struct UiParticle {
  glm::vec2 position;  // canvas units
  glm::vec2 velocity;
  glm::vec2 size;      // width, height
  float angle;         // radians
  float spin;          // radians per second
  float flutterPhase;  // radians
  float flutterRate;   // radians per second
  float age;
  float lifetime;
  Color color;
};

class UiParticles : public UiVisual {
 public:
  UiParticleSettings& Settings() { return _settings; }
  const UiParticleSettings& Settings() const { return _settings; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

  // Starts a new cycle (bursts fire again); live particles carry on.
  void Play();
  // No more emission; live particles live out their life.
  void Stop();
  // Removes every particle at once (emission goes on if playing).
  void Clear();
  void Emit(int count);

  bool IsPlaying() const { return _playing; }
  // Playing or particles still alive: what a screen waits on before it hides the element.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  const std::vector<UiParticle>& Particles() const { return _particles; }
  float Time() const { return _time; }

  // One simulation step of `seconds` (the frame hook calls it with the frame's step).
  void Advance(float seconds);

  void Describe(Fields& f) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void BuildMesh(UiMeshBuilder& out) override;
  bool HitTest(glm::vec2) const override { return false; }

 private:
  void Spawn();
  void SeedOnce();

  UiParticleSettings _settings;
  std::string _spritePath;
  std::shared_ptr<Sprite> _sprite;
  std::vector<UiParticle> _particles;
  std::vector<int> _burstsDone;  // repeats fired in the current cycle, per burst
  Random _random;
  bool _seeded = false;
  float _time = 0.0f;
  float _emitDebt = 0.0f;
  bool _playing = false;
};

}  // namespace eng
