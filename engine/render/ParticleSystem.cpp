/*
 * Simulates particles on the CPU: each step ages and moves the live ones, then spawns new ones
 * from the rate and the bursts. Playing resets the cycle clock, the rate remainder and the burst
 * counters that the step relies on; stopping ends emission but leaves live particles to fade as
 * steps continue. Positions and velocities are stored in the space the settings choose, and the
 * drawing side reads them through the accessors that apply the node's transform and the over-life
 * curves. Field loading sorts and limits the curve keys, replaces unusable values, and then
 * reserves storage from the corrected settings.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/content/Fields.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/RenderContentInternal.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

ParticleSystem::ParticleSystem() = default;
ParticleSystem::ParticleSystem(ParticleSettings settings) : _settings(std::move(settings)) {}
ParticleSystem::~ParticleSystem() = default;

// Keys must be in ascending t, which Describe ensures by sorting. Outside the keys the end values
// hold. With keys (0, 1) and (1, 0), t = 0.25 gives 0.75. Where two keys share a t, the earlier
// one applies at exactly that t and the later one just past it, which makes a step.
float LifeCurve::Evaluate(float t) const {
  if (count <= 0) return 1.0f;
  if (t <= keys[0].t) return keys[0].value;
  for (int i = 1; i < count; ++i)
    if (t <= keys[i].t) {
      float span = keys[i].t - keys[i - 1].t;
      float f = span > 0.0f ? (t - keys[i - 1].t) / span : 1.0f;
      return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
    }
  return keys[count - 1].value;
}

glm::vec4 LifeGradient::Evaluate(float t) const {
  if (count <= 0) return glm::vec4(1.0f);
  if (t <= keys[0].t) return keys[0].color;
  for (int i = 1; i < count; ++i)
    if (t <= keys[i].t) {
      float span = keys[i].t - keys[i - 1].t;
      float f = span > 0.0f ? (t - keys[i - 1].t) / span : 1.0f;
      return glm::mix(keys[i - 1].color, keys[i].color, f);
    }
  return keys[count - 1].color;
}

// Applies one of the Self methods to this system first and then to those found under its child
// nodes. The search starts at the children, so the action does not come back to this system.
void ParticleSystem::ForEachBelow(bool withChildren, void (ParticleSystem::*action)()) {
  (this->*action)();
  if (!withChildren) return;
  // Play and stop are rare calls, not per frame: a local list is fine here.
  std::vector<ParticleSystem*> below;
  for (size_t i = 0; i < GetNode().ChildCount(); ++i) GetNode().Child(i)->GetComponentsInChildren(below);
  for (ParticleSystem* p : below) (p->*action)();
}

void ParticleSystem::Play(bool withChildren) { ForEachBelow(withChildren, &ParticleSystem::PlaySelf); }
void ParticleSystem::Stop(bool withChildren) { ForEachBelow(withChildren, &ParticleSystem::StopSelf); }
void ParticleSystem::Clear(bool withChildren) { ForEachBelow(withChildren, &ParticleSystem::ClearSelf); }

void ParticleSystem::PlaySelf() {
  // Playing an already playing system does not restart its cycle.
  if (_playing) return;
  // The generator state must not be zero, or xorshift would return zero for ever; the low bit set
  // on the derived seed rules that out. A state already in use is kept, so a replay continues the
  // sequence instead of repeating it.
  if (_random == 0) _random = _settings.seed ? _settings.seed : static_cast<uint32_t>(Id() * 2654435761u) | 1u;
  ReserveForPlay();
  // Advance indexes this by burst, so it needs one entry for each burst in the settings.
  _burstsDone.assign(_settings.bursts.size(), 0);
  _time = 0.0f;
  _emitDebt = 0.0f;
  _playing = true;
  _emitting = true;
  // Particles left from an earlier stop keep fading out.
}

void ParticleSystem::StopSelf() {
  if (!_playing) return;
  _playing = false;
  _emitting = false;
  for (auto& p : _particles) {
    float left = std::max(p.lifetime - p.age, 1e-3f);
    // Chosen so that fade reaches 0 just as the life ends: a particle with 0.5 s left and fade 1
    // gets a rate of 2 per second. The max keeps a faster fade from an earlier stop.
    p.fadeRate = std::max(p.fadeRate, p.fade / left);
  }
}

void ParticleSystem::ClearSelf() { _particles.clear(); }

namespace {
bool AliveBelow(const Node& node) {
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    const Node& child = *node.Child(i);
    // Asks each system about itself only, because the recursion below already visits the deeper
    // nodes.
    for (size_t c = 0; c < child.ComponentCount(); ++c)
      if (auto* p = dynamic_cast<const ParticleSystem*>(child.ComponentAt(c)); p && p->IsAlive(false)) return true;
    if (AliveBelow(child)) return true;
  }
  return false;
}
}  // namespace

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (_playing || !_particles.empty()) return true;
  return withChildren && AliveBelow(GetNode());
}

float ParticleSystem::Random01() {
  // xorshift32: cheap, and each system repeats its own sequence run after run.
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  // Dropping 8 bits leaves 24, which a float holds exactly, so the result is at least 0 and stays
  // below 1; rounding can't lift it to 1.
  return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
  // Emit may be called on a system that has never played, so it seeds the generator itself.
  if (_random == 0) _random = _settings.seed ? _settings.seed : static_cast<uint32_t>(Id() * 2654435761u) | 1u;
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the limit new particles are dropped silently, whether they come from the rate, a burst or
  // Emit.
  if (static_cast<int>(_particles.size()) >= _settings.maxParticles) return;
  glm::vec3 direction(0, 0, 1);
  glm::vec3 offset(0.0f);
  switch (_settings.shape) {
    case EmitShape::Point:
      break;
    case EmitShape::Sphere: {
      // A uniform height z with a uniform angle spreads directions evenly over the sphere; picking
      // two uniform angles would crowd them at the poles.
      float z = Random01() * 2.0f - 1.0f;
      float a = Random01() * glm::two_pi<float>();
      float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = {r * std::cos(a), r * std::sin(a), z};
      offset = direction * (_settings.shapeRadius * Random01());
      break;
    }
    case EmitShape::Cone: {
      float spread = glm::radians(std::clamp(_settings.shapeAngle, 0.0f, 90.0f));
      float a = Random01() * glm::two_pi<float>();
      float tilt = spread * std::sqrt(Random01());
      direction = {std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt)};
      // The square root spreads start points evenly over the disc instead of crowding the centre.
      // The angle is the one used for the direction, so particles starting off-centre lean
      // outwards.
      float r = _settings.shapeRadius * std::sqrt(Random01());
      offset = {r * std::cos(a), r * std::sin(a), 0.0f};
      break;
    }
  }
  Particle p{};
  p.velocity = direction * Range(_settings.speed);
  p.position = offset;
  // World particles are placed once, here, and no longer follow the node. The velocity takes only
  // the rotation, not the full point transform used for the offset.
  if (_settings.space == SimulationSpace::World) {
    const Node& node = GetNode();
    p.position = node.TransformPoint(offset);
    p.velocity = node.Rotation() * p.velocity;
  }
  p.age = 0.0f;
  // The lower bound keeps age / lifetime from dividing by zero.
  p.lifetime = std::max(1e-3f, Range(_settings.lifetime));
  p.size = Range(_settings.size);
  p.color = _settings.startColor;
  p.fade = 1.0f;
  p.fadeRate = 0.0f;
  _particles.push_back(p);
}

void ParticleSystem::Advance(float gameStep, float realStep) {
  float dt = _settings.unscaledTime ? realStep : gameStep;
  if (dt <= 0.0f) return;
  // Move and age what is alive.
  glm::vec3 gravity(0.0f, -9.81f * _settings.gravity, 0.0f);
  // Local velocities are in the node's frame, so world-down gravity is turned into that frame to
  // keep pulling down when the node is tilted.
  if (_settings.space == SimulationSpace::Local) gravity = glm::inverse(GetNode().Rotation()) * gravity;
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.age += dt;
    p.fade -= p.fadeRate * dt;
    if (p.age >= p.lifetime || p.fade <= 0.0f) {
      // Removal moves the last particle into the gap, so order is not kept. The index stays put
      // because the moved particle has not been stepped yet.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!_emitting) return;

  float duration = std::max(_settings.duration, 1e-3f);
  _time += dt;
  _emitDebt += _settings.rate * dt;
  // The fraction is carried over, so low rates still emit. At 10 per second and 0.016 s steps the
  // debt grows by 0.16; the seventh step reaches 1.12, spawns one and keeps 0.12.
  int due = static_cast<int>(_emitDebt);
  _emitDebt -= static_cast<float>(due);
  for (int i = 0; i < due; ++i) Spawn();
  // Bursts whose moment fell in this step, cycle by cycle.
  while (true) {
    // Bursts are checked against the cycle's end before the clock wraps. With a duration of 5 and
    // a time of 5.1, bursts up to 5 fire first, then time becomes 0.1, the counters clear and the
    // next pass fires those due by 0.1. A long step may wrap several times.
    float cycleEnd = std::min(_time, duration);
    for (size_t b = 0; b < _settings.bursts.size(); ++b) {
      const ParticleBurst& burst = _settings.bursts[b];
      while (_burstsDone[b] < burst.cycles &&
             burst.time + static_cast<float>(_burstsDone[b]) * burst.interval <= cycleEnd) {
        for (int k = 0; k < burst.count; ++k) Spawn();
        ++_burstsDone[b];
      }
    }
    if (_time < duration) break;
    if (!_settings.looping) {
      // Live particles stay at full fade here and live out their time, unlike after Stop.
      _emitting = false;
      _playing = false;
      break;
    }
    _time -= duration;
    std::fill(_burstsDone.begin(), _burstsDone.end(), 0);
  }
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return _settings.space == SimulationSpace::World ? p.position : GetNode().TransformPoint(p.position);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  // Advance removes particles once their age reaches their lifetime, so the ratio stays below 1.
  return p.size * _settings.sizeOverLife.Evaluate(p.age / p.lifetime);
}

glm::vec4 ParticleSystem::CurrentColor(const Particle& p) const {
  glm::vec4 c = p.color * _settings.colorOverLife.Evaluate(p.age / p.lifetime);
  c.a *= std::clamp(p.fade, 0.0f, 1.0f);
  return c;
}

void ParticleSystem::ReserveForPlay() {
  const ParticleSettings& s = _settings;
  double life = std::max({s.lifetime.x, s.lifetime.y, 0.0f});
  double alive = std::ceil(std::max(s.rate, 0.0f) * life) + 1.0;
  double cycles = s.looping && s.duration > 0.0f ? std::ceil(life / s.duration) + 1.0 : 1.0;
  for (const ParticleBurst& burst : s.bursts) alive += std::max(burst.count, 0) * cycles;
  // The minimum is taken in double before the cast, so a huge rate ends at maxParticles instead of
  // overflowing. A rate of 10 with a life of 1 s and no bursts reserves 11.
  _particles.reserve(static_cast<size_t>(std::min<double>(std::max(0, s.maxParticles), alive)));
  _burstsDone.reserve(s.bursts.size());
}

void ParticleSystem::OnEnabled() {
  RenderWorld::Of(GetScene()).Add(this);
  if (_settings.playOnEnable) PlaySelf();
}

void ParticleSystem::OnDisabled() {
  if (auto* world = GetScene().FindSystem<RenderWorld>()) world->Remove(this);
  _playing = false;
  _emitting = false;
  // Disabling drops live particles at once, with no fade, so nothing old shows when the component
  // is enabled again.
  _particles.clear();
}

ENG_COMPONENT(ParticleSystem);

namespace {

// Content forms of the over-life curves: key lists of at most four keys.
struct CurveRecord {
  std::vector<glm::vec2> keys;  // [t, value]
  void Describe(Fields& f) { f("_keys", keys); }
};
struct GradientKeyRecord {
  float t = 0.0f;
  Color color;
  void Describe(Fields& f) {
    f("_t", t);
    f("_color", color);
  }
};
struct GradientRecord {
  std::vector<GradientKeyRecord> keys;
  void Describe(Fields& f) { f("_keys", keys); }
};

constexpr int MaxParticlesCap = 100000;

}  // namespace

void ParticleBurst::Describe(Fields& f) {
  f("_time", time);
  f("_count", count);
  f("_cycles", cycles);
  f("_interval", interval);
}

void ParticleSystem::Describe(Fields& f) {
  ParticleSettings& s = _settings;
  // The start colour and both curves pass through content-shaped locals: filled from the settings,
  // visited as fields, then written back below. A field that loading leaves untouched therefore
  // keeps its current value.
  Color startColor = Color::FromVec4(s.startColor);
  CurveRecord size;
  for (int i = 0; i < s.sizeOverLife.count; ++i)
    size.keys.push_back({s.sizeOverLife.keys[static_cast<size_t>(i)].t, s.sizeOverLife.keys[static_cast<size_t>(i)].value});
  GradientRecord color;
  for (int i = 0; i < s.colorOverLife.count; ++i)
    color.keys.push_back({s.colorOverLife.keys[static_cast<size_t>(i)].t,
                          Color::FromVec4(s.colorOverLife.keys[static_cast<size_t>(i)].color)});
  f("_duration", s.duration);
  f("_looping", s.looping);
  f("_playOnEnable", s.playOnEnable);
  f("_unscaledTime", s.unscaledTime);
  f("_lifetime", s.lifetime);
  f("_speed", s.speed);
  f("_size", s.size);
  f("_startColor", startColor);
  f("_gravity", s.gravity);
  f("_space", s.space);
  f("_maxParticles", s.maxParticles);
  f("_rate", s.rate);
  f("_bursts", s.bursts);
  f("_shape", s.shape);
  f("_shapeAngle", s.shapeAngle);
  f("_shapeRadius", s.shapeRadius);
  f("_sizeOverLife", size);
  f("_colorOverLife", color);
  f("_seed", s.seed);
  f("_material", _materialAsset);
  f("sharedMaterial", s.material);
  s.startColor = startColor.ToVec4();
  bool loading = f.IsLoading();
  auto tooMany = [&](const char* name, size_t count) {
    if (count <= 4) return false;
    if (loading) f.Error(std::string(name) + "._keys: at most 4 keys; the first 4 are used");
    return true;
  };
  // An empty key list means a constant factor of 1, which leaves the size unchanged.
  if (size.keys.empty()) size.keys = {{0.0f, 1.0f}, {1.0f, 1.0f}};
  // Cut before sorting, so the four kept are the first as written, not the four with the lowest t.
  // The settings' arrays have room for just four.
  if (tooMany("_sizeOverLife", size.keys.size())) size.keys.resize(4);
  std::sort(size.keys.begin(), size.keys.end(), [](auto& a, auto& b) { return a.x < b.x; });
  s.sizeOverLife.count = static_cast<int>(size.keys.size());
  for (size_t i = 0; i < size.keys.size(); ++i) s.sizeOverLife.keys[i] = {size.keys[i].x, size.keys[i].y};
  if (color.keys.empty()) color.keys = {{0.0f, Color()}, {1.0f, Color()}};
  if (tooMany("_colorOverLife", color.keys.size())) color.keys.resize(4);
  std::sort(color.keys.begin(), color.keys.end(), [](auto& a, auto& b) { return a.t < b.t; });
  s.colorOverLife.count = static_cast<int>(color.keys.size());
  for (size_t i = 0; i < color.keys.size(); ++i) s.colorOverLife.keys[i] = {color.keys[i].t, color.keys[i].color.ToVec4()};
  if (!loading) {
    // Made with the copy, so its first play (a character's first flash, often inside a node
    // that starts switched off) costs no heap call mid-level.
    if (f.GetMode() == Fields::Mode::Apply) ReserveForPlay();
    return;
  }
  // Without a named asset, a material given in code stays.
  if (_materialAsset) s.material = _materialAsset->Get();
  // Written as a negated comparison so that NaN is rejected as well; the rate, lifetime and
  // interval checks do the same.
  if (!(s.duration > 0.0f)) {
    f.Error("_duration must be positive; using 5");
    s.duration = 5.0f;
  }
  if (s.maxParticles < 0 || s.maxParticles > MaxParticlesCap) {
    f.Error("_maxParticles must be 0 to " + std::to_string(MaxParticlesCap) + "; using 200");
    s.maxParticles = 200;
  }
  if (!(s.rate >= 0.0f)) {
    f.Error("_rate must not be negative; using 0");
    s.rate = 0.0f;
  }
  if (!(s.lifetime.x > 0.0f && s.lifetime.y >= s.lifetime.x)) {
    f.Error("_lifetime must be [min, max] with 0 < min <= max; using [1, 1]");
    s.lifetime = {1.0f, 1.0f};
  }
  for (size_t i = 0; i < s.bursts.size(); ++i)
    if (s.bursts[i].count < 0 || s.bursts[i].cycles < 1 || !(s.bursts[i].interval >= 0.0f)) {
      f.Error("_bursts[" + std::to_string(i) + "]: needs _count >= 0, _cycles >= 1 and _interval >= 0; left out");
      // Stepping i back makes the loop visit the burst that slid into this place. At index 0 the
      // unsigned value wraps and the loop's increment brings it back to 0.
      s.bursts.erase(s.bursts.begin() + static_cast<std::ptrdiff_t>(i--));
    }
  ReserveForPlay();
}

}  // namespace eng
