/*
 * Simulates a small cloud of particles on the CPU and writes it as quads into the interface mesh.
 * Play resets the cycle clock, the burst counters and the emission debt; each frame Advance ages
 * and moves the live particles, then spawns what bursts and rate owe for the step. BuildMesh only
 * reads that state. Emission and life are separate: after Stop, or at the end of a cycle that does
 * not loop, live particles keep moving until their lifetime runs out.
 */
#include "engine/ui/UiParticles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAsset.h"

// Has to stand above Describe, which uses the names for "_emitFrom".
template <>
struct eng::EnumNames<eng::UiEmitFrom> {
  static constexpr eng::EnumName<eng::UiEmitFrom> Items[] = {{"Center", eng::UiEmitFrom::Center},
                                                             {"Area", eng::UiEmitFrom::Area},
                                                             {"TopEdge", eng::UiEmitFrom::TopEdge},
                                                             {"BottomEdge", eng::UiEmitFrom::BottomEdge}};
};

namespace eng {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
// Spawn and Play clamp to this as well as Describe, since Settings() lets code write any number
// past the checks made on loading.
constexpr int MaxParticlesCap = 10000;
constexpr float MinFlutterWidth = 0.12f;  // edge-on confetti still shows as a sliver
}  // namespace

// Runs its body once per component, so a second Play carries on the random sequence instead of
// repeating it. A nonzero seed gives the same sequence on each run; a seed changed after the first
// spawn or Play has no effect.
void UiParticles::SeedOnce() {
  if (_seeded) return;
  _random.Seed(_settings.seed ? _settings.seed : Id() * 0x9E3779B97F4A7C15ull + 1);
  _seeded = true;
}

void UiParticles::Play() {
  SeedOnce();
  _particles.reserve(static_cast<size_t>(std::clamp(_settings.maxParticles, 0, MaxParticlesCap)));
  // Advance reads a counter for each burst by the burst's index, so there must be as many counters
  // as bursts. They are matched here.
  _burstsDone.assign(_settings.bursts.size(), 0);
  _time = 0.0f;
  _emitDebt = 0.0f;
  _playing = true;
}

void UiParticles::Stop() { _playing = false; }

void UiParticles::Clear() { _particles.clear(); }

// Works whether or not the component is playing. A count of zero or less spawns nothing, and
// spawns past the limit are dropped.
void UiParticles::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

// With a fixed seed the look depends on the order of the random draws below; adding or moving one
// changes every particle after it.
void UiParticles::Spawn() {
  if (static_cast<int>(_particles.size()) >= std::clamp(_settings.maxParticles, 0, MaxParticlesCap)) return;
  SeedOnce();
  const UiParticleSettings& s = _settings;
  UiRect r = Rect() ? Rect()->CanvasRect() : UiRect{};
  glm::vec2 at = r.Center();
  switch (s.emitFrom) {
    case UiEmitFrom::Center: break;
    case UiEmitFrom::Area: at = {_random.Range(r.min.x, r.max.x), _random.Range(r.min.y, r.max.y)}; break;
    case UiEmitFrom::TopEdge: at = {_random.Range(r.min.x, r.max.x), r.max.y}; break;
    case UiEmitFrom::BottomEdge: at = {_random.Range(r.min.x, r.max.x), r.min.y}; break;
  }
  // Direction 90 with spread 30 gives headings from 60 to 120 degrees.
  float heading = (s.direction + _random.Range(-s.spread, s.spread)) * DegToRad;
  float speed = _random.Range(s.speed.x, s.speed.y);
  float width = _random.Range(s.size.x, s.size.y);
  UiParticle p;
  p.position = at;
  p.velocity = speed * glm::vec2(std::cos(heading), std::sin(heading));
  // Aspect is height over width: a width of 20 with aspect 0.5 makes a piece 10 high.
  p.size = {width, width * _random.Range(s.aspect.x, s.aspect.y)};
  p.angle = _random.Range(0.0f, TwoPi);
  p.spin = _random.Range(s.spin.x, s.spin.y) * DegToRad * (_random.Bool() ? 1.0f : -1.0f);
  p.flutterPhase = _random.Range(0.0f, TwoPi);
  p.flutterRate = _random.Range(s.flutter.x, s.flutter.y) * TwoPi;
  p.age = 0.0f;
  // The floor keeps BuildMesh from dividing an age by a zero lifetime when code sets the range
  // directly.
  p.lifetime = std::max(_random.Range(s.lifetime.x, s.lifetime.y), 1e-3f);
  p.color = s.colors.empty() ? Color() : s.colors[static_cast<size_t>(_random.Range(0, static_cast<int>(s.colors.size())))];
  _particles.push_back(p);
}

void UiParticles::Advance(float seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0.0f)) return;
  const UiParticleSettings& s = _settings;
  // Ageing first, so a particle born this step is drawn where it was born.
  float damping = std::max(0.0f, 1.0f - s.drag * seconds);
  for (size_t i = 0; i < _particles.size();) {
    UiParticle& p = _particles[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // The last particle moves into the freed slot and i stays put, so the moved one is still
      // aged in this step.
      p = _particles.back();  // order does not matter for a cloud of bits
      _particles.pop_back();
      continue;
    }
    p.velocity.y -= s.gravity * seconds;
    // Drag 1.5 over a step of 0.1 s keeps 0.85 of the velocity. The factor stops at 0, so a long
    // step brings a particle to rest instead of throwing it backwards.
    p.velocity *= damping;
    p.position += p.velocity * seconds;
    p.angle += p.spin * seconds;
    p.flutterPhase += p.flutterRate * seconds;
    ++i;
  }
  if (!_playing) return;
  float start = _time;
  _time += seconds;
  // A long hitch replays a few cycles, not thousands.
  for (int cycle = 0; cycle < 8; ++cycle) {
    // Emission covers only the part of the step that lies inside the cycle.
    float end = std::min(_time, s.duration);
    for (size_t b = 0; b < s.bursts.size(); ++b) {
      const ParticleBurst& burst = s.bursts[b];
      // A burst at 0.2 with interval 0.5 and 3 cycles is due at 0.2, 0.7 and 1.2; in a cycle of
      // 1.0 s the third never fires. The loop catches up when one step passes several due times.
      while (_burstsDone[b] < burst.cycles && burst.time + _burstsDone[b] * burst.interval <= end) {
        Emit(burst.count);
        ++_burstsDone[b];
      }
    }
    // The fraction carries over between steps: 30 per second at 1/60 s adds 0.5 a step, so one
    // particle appears every second step.
    _emitDebt += s.rate * std::max(0.0f, end - std::min(start, end));
    int whole = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(whole);
    Emit(whole);
    if (_time < s.duration) break;
    if (!s.looping) {
      _playing = false;
      break;
    }
    // The next cycle starts over within this step.
    _time = cycle == 7 ? 0.0f : _time - s.duration;
    // With a duration of 1.0 and _time at 2.3, the passes end with 1.3 and then 0.3 left, and the
    // third pass emits from 0 to 0.3. The eighth pass drops any remainder.
    start = 0.0f;
    std::fill(_burstsDone.begin(), _burstsDone.end(), 0);
  }
}

void UiParticles::OnEnabled() {
  if (_settings.playOnEnable) Play();
}

void UiParticles::OnDisabled() {
  // A hidden screen does not keep its confetti for the next show.
  Stop();
  Clear();
}

void UiParticles::OnFrame() {
  const Clock& clock = GetScene().GetClock();
  Advance(_settings.unscaledTime ? clock.realDeltaTime : clock.deltaTime);
}

void UiParticles::BuildMesh(UiMeshBuilder& out) {
  if (_particles.empty()) return;
  out.SetTexture(_sprite ? _sprite->texture.get() : nullptr);
  // Without a sprite both corners are the same point, so the whole quad samples one spot of the
  // texture.
  UiRect uv = _sprite ? _sprite->Uv() : UiRect{UiMeshBuilder::WhiteUv(), UiMeshBuilder::WhiteUv()};
  Color base = DrawColor();
  float fadeOut = std::clamp(_settings.fadeOut, 0.0f, 1.0f);
  for (const UiParticle& p : _particles) {
    Color c = Multiply(p.color, base);
    float t = p.age / p.lifetime;
    // With fadeOut 0.25 a particle at t = 0.9 has 0.1 / 0.25 = 0.4 of its alpha left. The first
    // test also avoids dividing by zero.
    if (fadeOut > 0.0f && t > 1.0f - fadeOut) c.a *= (1.0f - t) / fadeOut;
    // Flutter: a flat piece turning about its long axis shows its width as a cosine.
    float flip = p.flutterRate != 0.0f ? std::max(MinFlutterWidth, std::abs(std::cos(p.flutterPhase))) : 1.0f;
    // Half extents along the turned axes; flutter narrows only the width.
    glm::vec2 ax = glm::vec2(std::cos(p.angle), std::sin(p.angle)) * (p.size.x * 0.5f * flip);
    glm::vec2 ay = glm::vec2(-std::sin(p.angle), std::cos(p.angle)) * (p.size.y * 0.5f);
    uint32_t a = out.Vertex(p.position - ax - ay, uv.min, c);
    uint32_t b = out.Vertex(p.position - ax + ay, {uv.min.x, uv.max.y}, c);
    uint32_t d = out.Vertex(p.position + ax + ay, uv.max, c);
    uint32_t e = out.Vertex(p.position + ax - ay, {uv.max.x, uv.min.y}, c);
    // Both triangles share the diagonal from a to d.
    out.Triangle(a, b, d);
    out.Triangle(a, d, e);
  }
}

ENG_COMPONENT(UiParticles);

void UiParticles::Describe(Fields& f) {
  UiVisual::Describe(f);
  UiParticleSettings& s = _settings;
  f("_playOnEnable", s.playOnEnable);
  f("_looping", s.looping);
  f("_duration", s.duration);
  f("_rate", s.rate);
  f("_bursts", s.bursts);
  f("_emitFrom", s.emitFrom);
  f("_lifetime", s.lifetime);
  f("_speed", s.speed);
  f("_direction", s.direction);
  f("_spread", s.spread);
  f("_gravity", s.gravity);
  f("_drag", s.drag);
  f("_size", s.size);
  f("_aspect", s.aspect);
  f("_spin", s.spin);
  f("_flutter", s.flutter);
  f("_fadeOut", s.fadeOut);
  f("_colors", s.colors);
  f("_maxParticles", s.maxParticles);
  f("_unscaledTime", s.unscaledTime);
  f("_seed", s.seed);
  f("_sprite", _spritePath);
  // The checks below repair values that came from content, so they run only on loading.
  if (!f.IsLoading()) return;
  if (!(s.duration > 0.0f)) {
    f.Error("_duration must be positive; using 1");
    s.duration = 1.0f;
  }
  if (s.rate < 0.0f) {
    f.Error("_rate must not be negative; using 0");
    s.rate = 0.0f;
  }
  if (s.maxParticles < 0 || s.maxParticles > MaxParticlesCap) {
    f.Error("_maxParticles must be within 0.." + std::to_string(MaxParticlesCap) + "; clamped");
    s.maxParticles = std::clamp(s.maxParticles, 0, MaxParticlesCap);
  }
  if (!(s.lifetime.x > 0.0f) || s.lifetime.y < s.lifetime.x) {
    f.Error("_lifetime must be [min, max] seconds with 0 < min <= max; using [2, 3]");
    s.lifetime = {2.0f, 3.0f};
  }
  // Dropped first, so that loading again with an empty or broken path does not keep the old
  // sprite.
  _sprite.reset();
  if (!_spritePath.empty()) {
    std::string error;
    _sprite = LoadContentSprite(_spritePath, glm::vec4(0.0f), error);
    if (!_sprite) f.Error("_sprite: " + error + "; drawn as rectangles");
  }
}

}  // namespace eng
