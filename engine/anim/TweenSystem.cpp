/*
 * Runs tweens from pooled records: Create takes a slot, the typed makers fill in its values and
 * its read and apply functions, and OnAnimate steps the active records once per call. A step uses
 * up the delay, captures the start value if needed, advances the loops, writes the eased value and
 * then runs the callbacks. Callbacks may kill, complete or create tweens, so the record is looked
 * up again after each one by slot and generation. The calling count holds released slots back
 * until the outermost call has ended.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenInternal.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace eng {

// --- pool ---

void TweenPool::LeaveCall() {
  // Calls nest: Complete called from a callback of the walk raises the count to 2, so slots are
  // freed only when the outermost call leaves.
  if (--calling > 0) return;
  for (uint32_t index : releasedInCall) {
    TweenRecord& r = records[index];
    r.read = nullptr;
    r.apply = nullptr;
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.target.Reset();
    freeList.push_back(index);
  }
  releasedInCall.clear();
}

std::function<void()> TweenPool::Release(uint32_t index, bool takeCompletion) {
  TweenRecord& r = records[index];
  std::function<void()> done;
  // Moved out first, so the callback survives the clearing or reuse of its slot.
  if (takeCompletion) done = std::move(r.onComplete);
  r.active = false;
  // Existing handles stop matching in Get from here on, also after the slot is reused, because
  // Create keeps the generation.
  ++r.generation;
  if (calling > 0) {
    // Held off the free list, so that Create cannot overwrite a function that is still executing.
    releasedInCall.push_back(index);
  } else {
    r.read = nullptr;
    r.apply = nullptr;
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.target.Reset();
    freeList.push_back(index);
  }
  return done;
}

void TweenPool::Write(TweenRecord& r, float fraction) {
  // The eased fraction may leave the range 0 to 1 when a curve overshoots; neither branch below
  // clamps it.
  float e = r.useCurve ? r.curve.EvaluateNormalized(fraction) : ApplyEase(r.ease, fraction);
  float v[4];
  if (r.kind == TweenKind::Rotation) {
    // Records store x, y, z, w, but this constructor takes w first.
    glm::quat q0(r.from[3], r.from[0], r.from[1], r.from[2]);
    glm::quat q1(r.to[3], r.to[0], r.to[1], r.to[2]);
    glm::quat q;
    // Gives the target itself, without the rounding of acos and angleAxis.
    if (e == 1.0f) {
      q = q1;
    } else {
      // The turn from q0 to q1, the short way; scaling its angle lets eases overshoot.
      glm::quat d = q1 * glm::inverse(q0);
      // A quaternion and its negative are the same rotation, but w below 0 means a turn over 180
      // degrees. A 270 degree turn has w = cos 135 = -0.71; negated, it becomes 90 degrees the
      // other way.
      if (d.w < 0.0f) d = -d;
      float angle = 2.0f * std::acos(std::clamp(d.w, -1.0f, 1.0f));
      // The sine of half the angle, which is also the length of the vector part. Near 0 there is
      // no usable axis, and a fixed one will do because the turn itself is almost nothing.
      float s = std::sqrt(std::max(0.0f, 1.0f - d.w * d.w));
      glm::vec3 axis = s > 1e-6f ? glm::vec3(d.x, d.y, d.z) / s : glm::vec3(0, 1, 0);
      q = glm::angleAxis(angle * e, axis) * q0;
    }
    v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
  } else {
    // Written so that e = 0 and e = 1 give the end values exactly.
    for (int c = 0; c < r.channels; ++c) v[c] = r.from[c] * (1.0f - e) + r.to[c] * e;
  }
  if (r.apply) r.apply(v);
}

void TweenPool::WriteEnd(TweenRecord& r) {
  // A tween completed before its first step has not read its start value yet, and an even yoyo
  // count ends on that value.
  if (!r.started) {
    r.started = true;
    if (r.fromCurrent && r.read) r.read(r.from);
  }
  // With 2 yoyo loops the last one runs back, so the tween ends at its start value; with 3 it ends
  // at the end value. An endless tween (-1) also goes to the end value.
  bool backwards = r.loopKind == LoopKind::Yoyo && r.loops > 0 && r.loops % 2 == 0;
  Write(r, backwards ? 0.0f : 1.0f);
}

// --- system ---

TweenSystem::TweenSystem() : _pool(std::make_shared<TweenPool>()) {}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(Scene& scene) { return *scene.GetOrAddSystem<TweenSystem>(); }

// Prepares a slot with default settings and returns its handle. The callers still have to fill in
// the values and functions, since the from and to arrays keep what the slot's last tween left
// there.
Tween TweenSystem::Create(Ref<Object> target, int channels, float duration) {
  TweenPool& pool = *_pool;
  uint32_t index;
  if (!pool.freeList.empty()) {
    index = pool.freeList.back();
    pool.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(pool.records.size());
    pool.records.emplace_back();
  }
  TweenRecord& r = pool.records[index];
  // Release raised this number when the slot was last freed, so the new handle differs from the
  // older ones.
  uint32_t generation = r.generation;
  // Reset everything but the generation (and the curve's storage, reused).
  r.active = true;
  r.paused = r.started = r.fromCurrent = r.useCurve = false;
  r.hasTarget = target.WasSet();
  r.kind = TweenKind::Values;
  r.time = AnimTime::Game;
  r.loopKind = LoopKind::Restart;
  r.ease = DefaultEase;
  r.channels = channels;
  r.loops = 1;
  r.loopsDone = 0;
  // Written as a negation so that NaN is caught too, as comparisons with NaN are false.
  if (!(duration >= 0.0f)) {
    Log::Warning("Tween: a negative or invalid duration; the tween ends at its first step");
    duration = 0.0f;
  }
  r.duration = duration;
  r.delayLeft = r.elapsed = 0.0f;
  // Walks are numbered from 1, so 0 lets the tween step in the next walk, while a tween born
  // during a walk sits that one out.
  r.bornWalk = pool.walking ? pool.walk : 0;
  r.target = std::move(target);
  if (r.hasTarget && !r.target) Log::Warning("Tween: made for a target that is already destroyed; it does nothing");
  return Tween(_pool, index, generation);
}

Tween TweenSystem::Float(Ref<Object> target, float from, float to, float duration, std::function<void(float)> set) {
  Tween t = Create(std::move(target), 1, duration);
  TweenRecord& r = *t.Record();
  r.from[0] = from;
  r.to[0] = to;
  r.apply = [set = std::move(set)](const float* v) { set(v[0]); };
  return t;
}

Tween TweenSystem::Float(Ref<Object> target, std::function<float()> get, float to, float duration,
                         std::function<void(float)> set) {
  // The start value 0 is overwritten by read when the tween starts.
  Tween t = Float(std::move(target), 0.0f, to, duration, std::move(set));
  TweenRecord& r = *t.Record();
  r.fromCurrent = true;
  r.read = [get = std::move(get)](float* v) { v[0] = get(); };
  return t;
}

Tween TweenSystem::Int(Ref<Object> target, int from, int to, float duration, std::function<void(int)> set) {
  Tween t = Create(std::move(target), 1, duration);
  TweenRecord& r = *t.Record();
  r.from[0] = static_cast<float>(from);
  r.to[0] = static_cast<float>(to);
  // Interpolated as a float and rounded at each write: from 0 to 10 at an eased fraction of 0.26
  // gives 2.6, so the setter gets 3.
  r.apply = [set = std::move(set)](const float* v) { set(static_cast<int>(std::lround(v[0]))); };
  return t;
}

Tween TweenSystem::Vec2(Ref<Object> target, glm::vec2 from, glm::vec2 to, float duration,
                        std::function<void(glm::vec2)> set) {
  Tween t = Create(std::move(target), 2, duration);
  TweenRecord& r = *t.Record();
  for (int c = 0; c < 2; ++c) r.from[c] = from[c], r.to[c] = to[c];
  r.apply = [set = std::move(set)](const float* v) { set(glm::vec2(v[0], v[1])); };
  return t;
}

Tween TweenSystem::Vec3(Ref<Object> target, glm::vec3 from, glm::vec3 to, float duration,
                        std::function<void(glm::vec3)> set) {
  Tween t = Create(std::move(target), 3, duration);
  TweenRecord& r = *t.Record();
  for (int c = 0; c < 3; ++c) r.from[c] = from[c], r.to[c] = to[c];
  r.apply = [set = std::move(set)](const float* v) { set(glm::vec3(v[0], v[1], v[2])); };
  return t;
}

Tween TweenSystem::Vec4(Ref<Object> target, glm::vec4 from, glm::vec4 to, float duration,
                        std::function<void(glm::vec4)> set) {
  Tween t = Create(std::move(target), 4, duration);
  TweenRecord& r = *t.Record();
  for (int c = 0; c < 4; ++c) r.from[c] = from[c], r.to[c] = to[c];
  r.apply = [set = std::move(set)](const float* v) { set(glm::vec4(v[0], v[1], v[2], v[3])); };
  return t;
}

namespace {

// A node tween from the node's value when it starts; `Read`/`Write` take the node.
template <class ReadFn, class WriteFn>
void FromNode(TweenRecord& r, Node& node, const glm::vec3& to, int channels, ReadFn read, WriteFn write) {
  for (int c = 0; c < channels; ++c) r.to[c] = to[c];
  r.fromCurrent = true;
  Node* n = &node;  // the tween's target: it stops before this could dangle
  r.read = [n, read](float* v) {
    glm::vec3 value = read(*n);
    v[0] = value.x, v[1] = value.y, v[2] = value.z;
  };
  r.apply = [n, write](const float* v) { write(*n, glm::vec3(v[0], v[1], v[2])); };
}

void RotationFrom(TweenRecord& r, Node& node, const glm::vec3& euler, bool world) {
  // The node's own conversion gives the target, so Euler angles mean the same everywhere.
  glm::quat saved = node.LocalRotation();
  // The node takes the target rotation only to convert the angles, and gets its own back two lines
  // later.
  node.SetLocalEulerAngles(euler);
  glm::quat target = node.LocalRotation();
  node.SetLocalRotation(saved);
  if (world) {
    // Euler angles of a world rotation: the same composition, applied without the parent.
    glm::quat yaw = glm::angleAxis(glm::radians(euler.y), glm::vec3(0, 1, 0));
    glm::quat pitch = glm::angleAxis(glm::radians(euler.x), glm::vec3(1, 0, 0));
    glm::quat roll = glm::angleAxis(glm::radians(euler.z), glm::vec3(0, 0, 1));
    // Products act from right to left: roll turns first, then pitch, then yaw.
    target = yaw * pitch * roll;
  }
  r.kind = TweenKind::Rotation;
  r.channels = 4;
  r.to[0] = target.x, r.to[1] = target.y, r.to[2] = target.z, r.to[3] = target.w;
  r.fromCurrent = true;
  Node* n = &node;
  r.read = [n, world](float* v) {
    glm::quat q = world ? n->Rotation() : n->LocalRotation();
    v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
  };
  r.apply = [n, world](const float* v) {
    glm::quat q(v[3], v[0], v[1], v[2]);
    if (world) n->SetRotation(q);
    else n->SetLocalRotation(q);
  };
}

}  // namespace

Tween TweenSystem::Move(Node& node, glm::vec3 worldPosition, float duration) {
  Tween t = Create(Ref<Object>(&node), 3, duration);
  FromNode(*t.Record(), node, worldPosition, 3, [](Node& n) { return n.Position(); },
           [](Node& n, const glm::vec3& v) { n.SetPosition(v); });
  return t;
}

Tween TweenSystem::MoveAxis(Node& node, int axis, float value, float duration) {
  if (axis < 0 || axis > 2) {
    Log::Error("Tween: MoveAxis axis " + std::to_string(axis) + " is not 0, 1 or 2; x is used");
    axis = 0;
  }
  Tween t = Create(Ref<Object>(&node), 1, duration);
  TweenRecord& r = *t.Record();
  r.to[0] = value;
  r.fromCurrent = true;
  Node* n = &node;
  r.read = [n, axis](float* v) { v[0] = n->Position()[axis]; };
  r.apply = [n, axis](const float* v) {
    // The position is read afresh at each write, so movement on the other two axes since the last
    // step is kept.
    glm::vec3 p = n->Position();
    p[axis] = v[0];
    n->SetPosition(p);
  };
  return t;
}

Tween TweenSystem::LocalMove(Node& node, glm::vec3 localPosition, float duration) {
  Tween t = Create(Ref<Object>(&node), 3, duration);
  FromNode(*t.Record(), node, localPosition, 3, [](Node& n) { return n.LocalPosition(); },
           [](Node& n, const glm::vec3& v) { n.SetLocalPosition(v); });
  return t;
}

Tween TweenSystem::Rotate(Node& node, glm::vec3 worldEuler, float duration) {
  Tween t = Create(Ref<Object>(&node), 4, duration);
  RotationFrom(*t.Record(), node, worldEuler, true);
  return t;
}

Tween TweenSystem::LocalRotate(Node& node, glm::vec3 localEuler, float duration) {
  Tween t = Create(Ref<Object>(&node), 4, duration);
  RotationFrom(*t.Record(), node, localEuler, false);
  return t;
}

Tween TweenSystem::Scale(Node& node, glm::vec3 localScale, float duration) {
  Tween t = Create(Ref<Object>(&node), 3, duration);
  FromNode(*t.Record(), node, localScale, 3, [](Node& n) { return n.LocalScale(); },
           [](Node& n, const glm::vec3& v) { n.SetLocalScale(v); });
  return t;
}

int TweenSystem::KillAll(const Object* target, bool complete) {
  // Without this check, null would match tweens whose target reads as null.
  if (!target) return 0;
  TweenPool& pool = *_pool;
  int count = 0;
  // Goes by index and rereads the size, because completion callbacks can add records, which would
  // invalidate deque iterators.
  for (uint32_t i = 0; i < pool.records.size(); ++i) {
    TweenRecord& r = pool.records[i];
    if (!r.active || r.target.Get() != target) continue;
    ++count;
    // A temporary handle takes the same path as a caller's Complete, with the final write and both
    // callbacks.
    if (complete) Tween(_pool, i, r.generation).Complete();
    else pool.Release(i, false);
  }
  return count;
}

void TweenSystem::KillAll() {
  TweenPool& pool = *_pool;
  for (uint32_t i = 0; i < pool.records.size(); ++i)
    if (pool.records[i].active) pool.Release(i, false);
}

size_t TweenSystem::ActiveCount() const {
  size_t n = 0;
  for (const TweenRecord& r : _pool->records) n += r.active ? 1 : 0;
  return n;
}

void TweenSystem::OnAnimate(Scene&, const Clock& clock) {
  TweenPool& pool = *_pool;
  // The walk number and flag must be set before any callback runs, because Create stamps new
  // records from them.
  ++pool.walk;
  pool.walking = true;
  pool.EnterCall();
  // Records made during the walk are skipped by bornWalk; the count may grow meanwhile.
  for (uint32_t i = 0; i < pool.records.size(); ++i) {
    TweenRecord& r = pool.records[i];
    if (!r.active || r.paused || r.bornWalk == pool.walk) continue;
    if (r.hasTarget && !r.target) {
      pool.Release(i, false);  // the target is gone: stop without a word
      continue;
    }
    // Kept to tell, after each call out, whether the slot still holds this tween.
    const uint32_t generation = r.generation;
    float dt = r.time == AnimTime::Real ? clock.realDeltaTime : clock.deltaTime;
    if (r.delayLeft > 0.0f) {
      r.delayLeft -= dt;
      if (r.delayLeft > 0.0f) continue;
      // The time left over after the delay counts as play time: a delay of 0.1 and a step of 0.25
      // leave -0.15, so the tween advances by 0.15.
      dt = -r.delayLeft;
      r.delayLeft = 0.0f;
    }
    if (!r.started) {
      r.started = true;
      if (r.fromCurrent && r.read) r.read(r.from);
    }
    r.elapsed += dt;
    bool finished = false;
    // Handled apart because subtracting a zero duration never lowers elapsed, so an endless tween
    // would spin in the loop below. The loop count is set to the last loop, so that a 2-loop yoyo
    // still ends at its start value.
    if (r.duration <= 0.0f) {
      finished = true;
      r.loopsDone = r.loops > 0 ? r.loops - 1 : 0;
    }
    // One long step may cross several loops: with duration 0.5, 3 loops and elapsed 1.2, two loops
    // are counted off and 0.2 is left, a fraction of 0.4.
    while (!finished && r.elapsed >= r.duration) {
      if (r.loops >= 0 && r.loopsDone + 1 >= r.loops) {
        finished = true;
        break;
      }
      ++r.loopsDone;
      r.elapsed -= r.duration;
    }
    float fraction = finished ? 1.0f : r.elapsed / r.duration;
    if (finished) r.elapsed = r.duration;
    // Odd loops mirror the fraction before easing, so the way back retraces the same curve: 0.25
    // of the way through is evaluated at 0.75.
    bool backwards = r.loopKind == LoopKind::Yoyo && (r.loopsDone % 2) == 1;
    pool.Write(r, backwards ? 1.0f - fraction : fraction);
    if (!pool.Get(i, generation)) continue;  // the write itself ended it (destroyed the target)
    if (r.onUpdate) {
      r.onUpdate();
      if (!pool.Get(i, generation)) continue;
    }
    if (finished) {
      // The slot is settled before the callback runs, so a new tween made there never meets this
      // one as active.
      std::function<void()> done = pool.Release(i, true);
      if (done) done();
    }
  }
  pool.LeaveCall();
  pool.walking = false;
}

}  // namespace eng
