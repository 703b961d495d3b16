/*
 * Plays a controller's states on a node: Update moves the clip times, fires events and behaviours,
 * picks transitions and writes the blended pose. Between updates, parameter writes only change
 * _values and Play only leaves a request, so both take effect in the next Update. Hooks can
 * destroy the animator or swap its controller, so code that calls them holds a Ref to itself,
 * which turns null on death, and compares _generation before it goes on. Bindings per state index
 * the shared _targets, which Sample fills and ApplyPose mixes and writes.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipEventReceiver.h"
#include "engine/anim/ClipSampleCache.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

const char* ParamTypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Bool: return "bool";
    case AnimParamType::Int: return "int";
    case AnimParamType::Trigger: return "trigger";
  }
  return "?";
}

// Change of a curve's value over a playback time span, counting whole loops, for root motion.
float Travel(const AnimationClip& clip, const Curve& curve, double t) {
  double length = clip.Length();
  // Without looping or length there are no whole cycles to count, and the length test also keeps
  // the division below from dividing by zero.
  if (!clip.Loop() || length <= 0.0) return curve.Evaluate(clip.LocalTime(t)) - curve.Evaluate(0.0f);
  // On a loop of length 1 whose curve climbs evenly from 0 to 2, time 1.1 gives 1 * 2 + 0.2 = 2.2
  // and time 0.9 gives 1.8. The difference is 0.4, where the bare curve values would jump back by
  // 1.6.
  double cycles = std::floor(t / length);
  float perLoop = curve.Evaluate(static_cast<float>(length)) - curve.Evaluate(0.0f);
  return static_cast<float>(cycles) * perLoop + curve.Evaluate(clip.LocalTime(t)) - curve.Evaluate(0.0f);
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// --- controller ---

ENG_COMPONENT(Animator);

// Installs from scratch: parameter values, behaviours, bindings and playback start again, even for
// the same controller. The new generation tells an Update, Enter, Exit or event walk still on the
// stack that its states and lists are gone, so it stops.
void Animator::SetController(Ref<AnimatorController> controller) {
  ++_generation;
  _controller = std::move(controller);
  _installed = _controller.Get();
  // Overrides stay only with the controller they are based on, because ClipOf asks them by that
  // controller's slots.
  if (_overrides && _overrides->Base() != _controller) _overrides.reset();
  _values.clear();
  _behaviours.clear();
  _bound.clear();
  _targets.clear();
  ResetPlayback();
  if (!_controller) return;
  for (const auto& p : _controller->Parameters()) _values.push_back(p.defaultValue);
  const auto& states = _controller->States();
  // Both lists get one entry per state, even for a state without behaviours, so a state index fits
  // them as it is. In the same way _values runs parallel to Parameters().
  _behaviours.resize(states.size());
  _bound.resize(states.size());
  for (size_t i = 0; i < states.size(); ++i) {
    for (const auto& entry : states[i].behaviours) {
      std::unique_ptr<StateBehaviour> b = StateBehaviourRegistry::Create(entry.type);
      // An unknown type costs only this one behaviour; the state and its other behaviours still
      // work.
      if (!b) {
        Log::Error(entry.where + ": unknown state behaviour type '" + entry.type + "'");
        continue;
      }
      b->Configure(BehaviourFields(entry.fields.get(), entry.where));
      _behaviours[i].push_back(std::move(b));
    }
  }
}

void Animator::SetOverrides(std::shared_ptr<AnimatorOverrides> overrides) {
  // The base goes in first, because SetController drops overrides made for another controller. It
  // also restarts playback, which overrides on the same base do not.
  if (overrides && overrides->Base() != _controller) SetController(overrides->Base());
  _overrides = std::move(overrides);
  _overridesVersion = 0;  // rebinds at the next update
}

// No controller or an index out of range gives an empty ref. With overrides installed their answer
// for the slot is final; the state's own clip is not tried after it.
Ref<AnimationClip> Animator::ClipOf(int state) const {
  if (!_controller || state < 0 || state >= static_cast<int>(_controller->States().size())) return {};
  const auto& s = _controller->States()[state];
  return _overrides ? _overrides->Get(s.slot) : s.clip;
}

// Only marks the bindings stale. Bind rebuilds each one when its state is next used, which
// replaces the indices into the cleared _targets before Sample reads them.
void Animator::Rebind() {
  for (auto& b : _bound) b.valid = false;
  _targets.clear();
}

// With _started false the next Update enters a state afresh. The old state's OnStateExit is not
// called, and a waiting Play request is dropped.
void Animator::ResetPlayback() {
  _current = {};
  _next = {};
  _started = false;
  _inTransition = false;
  _fadeElapsed = _fadeDuration = 0.0f;
  _pendingPlay = -1;
}

// --- parameters ---

int Animator::ParameterIndex(int id, std::string_view name, AnimParamType type, const char* call) const {
  // The text is built only when a warning is due, so a good lookup makes no strings.
  auto where = [&] {
    std::string n = name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'";
    return "Animator on '" + GetNode().Path() + "': " + call + ": parameter " + n;
  };
  // Each failure logs and returns -1, which Write ignores and the getters turn into false or 0.
  if (!_controller) {
    Log::Warning(where() + ": no controller installed");
    return -1;
  }
  int index = _controller->FindParameter(id);
  if (index < 0) {
    Log::Warning(where() + " does not exist");
    return -1;
  }
  AnimParamType actual = _controller->Parameters()[index].type;
  // Types are not converted: SetBool on a trigger is refused, although both are kept as ints.
  if (actual != type) {
    Log::Warning(where() + " is a " + ParamTypeName(actual) + ", not a " + ParamTypeName(type));
    return -1;
  }
  return index;
}

void Animator::Write(int id, std::string_view name, AnimParamType type, int value, const char* call) {
  int i = ParameterIndex(id, name, type, call);
  if (i >= 0) _values[i] = value;
}

// The id overloads pass no name, so their warnings show the number; the name overloads look up by
// hash and show the name.
void Animator::SetBool(int id, bool value) { Write(id, {}, AnimParamType::Bool, value ? 1 : 0, "SetBool"); }
void Animator::SetInteger(int id, int value) { Write(id, {}, AnimParamType::Int, value, "SetInteger"); }
void Animator::SetTrigger(int id) { Write(id, {}, AnimParamType::Trigger, 1, "SetTrigger"); }
void Animator::ResetTrigger(int id) { Write(id, {}, AnimParamType::Trigger, 0, "ResetTrigger"); }
void Animator::SetBool(std::string_view name, bool value) {
  Write(StringToHash(name), name, AnimParamType::Bool, value ? 1 : 0, "SetBool");
}
void Animator::SetInteger(std::string_view name, int value) {
  Write(StringToHash(name), name, AnimParamType::Int, value, "SetInteger");
}
void Animator::SetTrigger(std::string_view name) { Write(StringToHash(name), name, AnimParamType::Trigger, 1, "SetTrigger"); }
void Animator::ResetTrigger(std::string_view name) {
  Write(StringToHash(name), name, AnimParamType::Trigger, 0, "ResetTrigger");
}

bool Animator::GetBool(int id) const {
  int i = ParameterIndex(id, {}, AnimParamType::Bool, "GetBool");
  return i >= 0 && _values[i] != 0;
}
bool Animator::GetBool(std::string_view name) const {
  int i = ParameterIndex(StringToHash(name), name, AnimParamType::Bool, "GetBool");
  return i >= 0 && _values[i] != 0;
}
int Animator::GetInteger(int id) const {
  int i = ParameterIndex(id, {}, AnimParamType::Int, "GetInteger");
  return i >= 0 ? _values[i] : 0;
}
int Animator::GetInteger(std::string_view name) const {
  int i = ParameterIndex(StringToHash(name), name, AnimParamType::Int, "GetInteger");
  return i >= 0 ? _values[i] : 0;
}
bool Animator::IsTriggerSet(int id) const {
  int i = ParameterIndex(id, {}, AnimParamType::Trigger, "IsTriggerSet");
  return i >= 0 && _values[i] != 0;
}
// Asks without logging, and whatever the parameter's type.
bool Animator::HasParameter(int id) const { return _controller && _controller->FindParameter(id) >= 0; }

// --- states ---

void Animator::Play(std::string_view state, float normalizedTime) {
  int index = _controller ? _controller->FindState(state) : -1;
  if (index < 0) {
    Log::Warning("Animator on '" + GetNode().Path() + "': Play: no state '" + std::string(state) + "'");
    return;
  }
  // Only a request: the next Update leaves the current state and enters this one. A second Play
  // before then replaces the first.
  _pendingPlay = index;
  _pendingTime = normalizedTime;
}

void Animator::Play(int stateId, float normalizedTime) {
  int index = _controller ? _controller->FindState(stateId) : -1;
  if (index < 0) {
    Log::Warning("Animator on '" + GetNode().Path() + "': Play: no state with id " + std::to_string(stateId));
    return;
  }
  _pendingPlay = index;
  _pendingTime = normalizedTime;
}

float Animator::StateLength(int state) const {
  auto clip = ClipOf(state);
  return clip ? clip->Length() : 0.0f;
}

// The time is not wrapped, so 3 seconds into a 2 second loop reads as 1.5. The name points into
// the controller's state and is good only while that state exists.
AnimatorStateInfo Animator::InfoOf(const Playing& p) const {
  AnimatorStateInfo info;
  if (!_controller || p.state < 0) return info;
  const auto& s = _controller->States()[p.state];
  info.nameHash = s.id;
  info.name = &s.name;
  info.speed = s.speed;
  auto clip = ClipOf(p.state);
  info.length = clip ? clip->Length() : 0.0f;
  info.loop = clip && clip->Loop();
  // A state without a clip counts its time against one second.
  info.normalizedTime = static_cast<float>(p.time / (info.length > 0.0f ? info.length : 1.0f));
  return info;
}

// Before the first Update, and for the next state outside a fade, the default info is returned.
AnimatorStateInfo Animator::CurrentStateInfo() const { return _started ? InfoOf(_current) : AnimatorStateInfo{}; }
AnimatorStateInfo Animator::NextStateInfo() const { return _inTransition ? InfoOf(_next) : AnimatorStateInfo{}; }

// The info is taken once, so the state's behaviours all see the same values. The checks come
// before the list is touched again, since a behaviour that installs a controller has cleared
// _behaviours under this loop.
void Animator::Enter(const Playing& p) {
  Ref<Component> self(this);
  uint64_t generation = _generation;
  AnimatorStateInfo info = InfoOf(p);
  auto& list = _behaviours[p.state];
  for (size_t i = 0; i < list.size(); ++i) {
    list[i]->OnStateEnter(*this, info);
    if (!self || _generation != generation) return;
  }
}

// Follows the same rule as Enter. When it stops early, its callers must stop too, as the state
// they would go on with may be gone.
void Animator::Exit(const Playing& p) {
  Ref<Component> self(this);
  uint64_t generation = _generation;
  AnimatorStateInfo info = InfoOf(p);
  auto& list = _behaviours[p.state];
  for (size_t i = 0; i < list.size(); ++i) {
    list[i]->OnStateExit(*this, info);
    if (!self || _generation != generation) return;
  }
}

// --- the update ---

void Animator::AdvancePlaying(Playing& p, double step) {
  // Events, exit times and root motion are measured over the span from prevTime to time. The time
  // keeps growing past the clip's end, so 2.5 on a 1 second loop still tells of two full loops.
  p.prevTime = p.time;
  p.time += step * _controller->States()[p.state].speed;
}

void Animator::FireEvents(const Playing& p) {
  // Most clips have no events: the bound clip says so without a handle copy or a slot lookup.
  const AnimationClip* bound = Bind(p.state).clip.Get();
  if (!bound || bound->Events().empty()) return;
  auto clip = ClipOf(p.state);
  if (!clip || clip->Events().empty()) return;
  bool any = false;
  // This first pass only finds out whether an event lies in the span, so the node's components are
  // scanned just in updates that need it.
  clip->ForEachEventBetween(p.prevTime, p.time, p.fresh, [&](const ClipEvent&) { any = true; });
  if (!any) return;
  // Receivers are collected once per update; one that joins during the events hears the next.
  _receivers.clear();
  Node& node = GetNode();
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (c->IsActiveAndEnabled() && dynamic_cast<ClipEventReceiver*>(c)) _receivers.emplace_back(c);
  }
  Ref<Component> self(this);
  uint64_t generation = _generation;
  clip->ForEachEventBetween(p.prevTime, p.time, p.fresh, [&](const ClipEvent& e) {
    // The clip goes on calling this for the events left in the span, so once the animator or its
    // controller is gone they are passed over here.
    if (!self || _generation != generation) return;
    for (size_t i = 0; i < _receivers.size(); ++i) {
      // An earlier receiver may have destroyed or disabled this one, so both are asked again right
      // before the call.
      Component* c = _receivers[i].Get();
      if (c && c->IsActiveAndEnabled()) dynamic_cast<ClipEventReceiver*>(c)->OnClipEvent(e.key);
      if (!self || _generation != generation) return;
    }
  });
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  // All conditions must hold. A transition without any passes at once and rests on its exit time,
  // if it has one.
  for (const auto& c : t.conditions) {
    int v = _values[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v != 0; break;
      case ConditionMode::IfNot: ok = v == 0; break;
      case ConditionMode::Equals: ok = v == c.value; break;
      case ConditionMode::NotEqual: ok = v != c.value; break;
      case ConditionMode::Greater: ok = v > c.value; break;
      case ConditionMode::Less: ok = v < c.value; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorController::Transition& t) const {
  float length = StateLength(_current.state);
  // A state without a clip counts against one second, as in InfoOf.
  double unit = length > 0.0f ? length : 1.0;
  // Lets a time that rounding left a hair short of the exit time still count.
  constexpr double Slack = 1e-5;
  double now = _current.time / unit + Slack;
  auto clip = ClipOf(_current.state);
  bool loop = clip && clip->Loop() && length > 0.0f;
  // Exit times of 1 or more are measured in total, also on a loop: 1.5 holds once one and a half
  // loops have been played, and from then on.
  if (!loop || t.exitTime >= 1.0f) return now >= t.exitTime;
  // A looping state offers its exit time once per loop: the moment it is passed.
  double before = _currentJustEntered ? -1.0 : _current.prevTime / unit + Slack;
  // In a state already playing, exit time 0.75 and a move from 0.7 to 0.8 compare floor(0.05) = 0
  // with floor(-0.05) = -1, so it holds. From 0.8 to 0.9 both are 0, and the next chance comes at
  // 1.75.
  return std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
}

// The first pass takes transitions from AnyState and the second those of the current state, so an
// AnyState transition wins wherever it stands in the list. Within a pass the list order decides,
// and at most one transition starts per call.
bool Animator::TryTransitions() {
  const auto& transitions = _controller->Transitions();
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : transitions) {
      bool fromAny = t.from == AnimatorController::AnyState;
      if (pass == 0 ? !fromAny : t.from != _current.state) continue;
      // Without this, an AnyState transition whose condition stays true would start its own state
      // over and over.
      if (fromAny && t.to == _current.state && !t.canTransitionToSelf) continue;
      if (!ConditionsHold(t)) continue;
      if (t.hasExitTime && !ExitTimeReached(t)) continue;
      // The transition takes the triggers it tested, so no other transition sees them.
      for (const auto& c : t.conditions)
        if (_controller->Parameters()[c.parameter].type == AnimParamType::Trigger) _values[c.parameter] = 0;
      // Comes after the triggers are cleared, since its hooks may replace the controller that t
      // lives in. Nothing reads t afterwards.
      StartTransition(t);
      return true;
    }
  }
  return false;
}

void Animator::StartTransition(const AnimatorController::Transition& t) {
  Playing next;
  next.state = t.to;
  next.time = next.prevTime = t.offset * StateLength(t.to);
  // Without a fade the old state is left first, and _current changes between the two calls, so
  // OnStateExit still sees the old state as current.
  if (t.duration <= 0.0f) {
    Playing old = _current;
    Ref<Component> self(this);
    uint64_t generation = _generation;
    Exit(old);
    if (!self || _generation != generation) return;
    _current = next;
    Enter(_current);
    return;
  }
  // In a fade the new state is entered now while the old one plays on; the old one's exit waits
  // until Update ends the fade.
  _next = next;
  _inTransition = true;
  _fadeElapsed = 0.0f;
  _fadeDuration = t.duration;
  Enter(_next);
}

void Animator::Advance(float dt) {
  // Steps this animator without the system, using a cache of its own that is made on the first
  // call. The pose is always written.
  if (!_ownSamples) _ownSamples = std::make_unique<ClipSampleCache>();
  _ownSamples->NewFrame();
  Update(dt, *_ownSamples, true);
}

void Animator::Update(float dt, ClipSampleCache& samples, bool writePose) {
  if (!_controller || _controller->States().empty()) return;
  Ref<Component> self(this);
  uint64_t generation = _generation;
  // Asked after each step that may run hooks. When true, the update returns without touching a
  // member again.
  auto gone = [&] { return !self || _generation != generation; };

  if (_overrides && _overrides->Version() != _overridesVersion) {
    _overridesVersion = _overrides->Version();
    for (auto& b : _bound) b.valid = false;
  }

  // Entering the first state, or a state asked for with Play.
  if (!_started || _pendingPlay >= 0) {
    int state = _pendingPlay >= 0 ? _pendingPlay : _controller->DefaultState();
    float normalized = _pendingPlay >= 0 ? _pendingTime : 0.0f;
    _pendingPlay = -1;
    if (!_started) BindAllStates();
    if (_started) {
      // In a fade both states have been entered, so both are left, the incoming one first.
      if (_inTransition) {
        _inTransition = false;
        Exit(_next);
        if (gone()) return;
      }
      Exit(_current);
      if (gone()) return;
    }
    _started = true;
    float length = StateLength(state);
    _current = {};
    _current.state = state;
    // Half of a 2 second clip starts at 1.0, and without a clip 0.5 means half a second. prevTime
    // starts at the same point, so the part skipped does not count as played.
    _current.time = _current.prevTime = normalized * (length > 0.0f ? length : 1.0f);
    Enter(_current);
    if (gone()) return;
  }

  double step = static_cast<double>(dt) * _speed;
  AdvancePlaying(_current, step);
  if (_inTransition) {
    AdvancePlaying(_next, step);
    // The animator's speed scales the fade as well; the speed of a single state does not.
    _fadeElapsed += static_cast<float>(step);
  }

  // Kept aside because the flag is cleared after the events, while ExitTimeReached still needs it
  // further down.
  _currentJustEntered = _current.fresh;
  FireEvents(_current);
  if (gone()) return;
  _current.fresh = false;
  if (_inTransition) {
    FireEvents(_next);
    if (gone()) return;
    _next.fresh = false;
  }

  // In a fade both states get OnStateUpdate, the old one first.
  for (const Playing* p : {&_current, &_next}) {
    if (p == &_next && !_inTransition) break;
    auto& list = _behaviours[p->state];
    if (list.empty()) continue;
    AnimatorStateInfo info = InfoOf(*p);
    for (size_t i = 0; i < list.size(); ++i) {
      list[i]->OnStateUpdate(*this, info);
      if (gone()) return;
    }
  }

  // _current changes before the exit runs, so these hooks already see the new state as current. It
  // was entered when the fade began, so it is not entered again here and does not count as just
  // entered.
  if (_inTransition && _fadeElapsed >= _fadeDuration) {
    Playing old = _current;
    _current = _next;
    _currentJustEntered = false;
    _inTransition = false;
    Exit(old);
    if (gone()) return;
  }

  // Events and behaviours above may have set parameters: they count in this update.
  if (!_inTransition) {
    // Also reached when a fade has ended just above, so the next transition can start in the same
    // update. While a fade runs, no other transition is looked at.
    TryTransitions();
    if (gone()) return;
  }
  ApplyPose(samples, writePose);
}

// --- pose ---

void Animator::PrefetchObject() const {
  // The system calls the three prefetch methods on animators three, two and one places ahead,
  // because each reads what the one before asked for: the object, then its lists, then the bones
  // they name. They are hints only and change no state. The loop steps by 64 bytes, a common cache
  // line size.
  const char* base = reinterpret_cast<const char*>(this);
  for (size_t at = 0; at < sizeof(Animator); at += 64) __builtin_prefetch(base + at);
}

void Animator::PrefetchLists() const {
  if (_overrides) __builtin_prefetch(_overrides.get());
  __builtin_prefetch(Handle().get(), 1);  // the update holds a reference to itself
  __builtin_prefetch(_behaviours.data());
  __builtin_prefetch(_values.data());
  __builtin_prefetch(_targets.data());
  // Before the first update no state is playing, and without a controller _bound is empty, so the
  // index is checked first.
  if (_current.state >= 0 && static_cast<size_t>(_current.state) < _bound.size()) {
    const BoundClip& b = _bound[static_cast<size_t>(_current.state)];
    __builtin_prefetch(&b);
    const char* groups = reinterpret_cast<const char*>(b.groups.data());
    for (size_t at = 0; at < b.groups.size() * sizeof(BoundGroup); at += 64) __builtin_prefetch(groups + at);
  }
}

void Animator::PrefetchBones() const {
  if (_current.state < 0 || static_cast<size_t>(_current.state) >= _bound.size()) return;
  const BoundClip& b = _bound[static_cast<size_t>(_current.state)];
  // Sample fills in the node of a direct group and sets the others to null.
  for (const BoundGroup& bg : b.groups)
    if (bg.node) bg.node->PrefetchPose();
}

// An object and property share one entry across all states, so in a fade the old and the new
// state's values meet in the same target. An entry whose ref has died is not used again, since a
// new object may have got the same address.
int Animator::TargetFor(Object* object, const AnimProperty* property) {
  for (size_t i = 0; i < _targets.size(); ++i)
    if (_targets[i].raw == object && _targets[i].property == property && _targets[i].ref) return static_cast<int>(i);
  Target t;
  t.ref = Ref<Object>(object);
  t.raw = object;
  t.property = property;
  _targets.push_back(t);
  return static_cast<int>(_targets.size()) - 1;
}

// Returns the state's binding, rebuilt first if it was marked stale or its clip's number of groups
// has changed. Having no clip is a valid result too, so such a state is not looked up again in
// each update.
Animator::BoundClip& Animator::Bind(int state) {
  BoundClip& b = _bound[state];
  if (b.valid && (!b.clip || b.clip->Groups().size() == b.groupCount)) return b;
  b.valid = true;
  b.clip = ClipOf(state);
  b.groups.clear();
  b.groupCount = 0;
  if (!b.clip) return b;
  Node& root = GetNode();
  const auto& groups = b.clip->Groups();
  b.groupCount = groups.size();
  for (size_t i = 0; i < groups.size(); ++i) {
    const ClipCurveGroup& g = groups[i];
    Node* node = g.path.empty() ? &root : root.FindChild(g.path);
    // A missing node or component costs only this group. It is logged once per binding, and the
    // rest of the clip still plays.
    if (!node) {
      Log::Warning("Animator on '" + root.Path() + "': clip '" + b.clip->Name() + "' animates '" + g.path +
                   "', which is not under this node");
      continue;
    }
    Object* target = g.property->find(*node);
    if (!target) {
      // Finds the first channel with a curve, whose key names the property in the warning. The
      // loop relies on the group having at least one.
      int curve = 0;
      while (g.curve[curve] < 0) ++curve;
      Log::Warning("Animator on '" + root.Path() + "': clip '" + b.clip->Name() + "' animates " +
                   b.clip->Curves()[static_cast<size_t>(g.curve[curve])].target.key + " of '" + node->Path() +
                   "', which has none");
      continue;
    }
    b.groups.push_back({TargetFor(target, g.property), static_cast<int>(i)});
  }
  for (BoundGroup& bg : b.groups) {
    const ClipCurveGroup& g = groups[static_cast<size_t>(bg.group)];
    // Sample writes a direct group straight to its node. Its target must belong to no other group
    // of this clip, or the later write would replace what the earlier one gave.
    bool alone = true;
    for (const BoundGroup& other : b.groups) alone = alone && (&other == &bg || other.target != bg.target);
    if (!alone) continue;
    switch (g.property->nodeValue) {
      case NodeTransformValue::LocalEulerDegrees:
        // A direct rotation is written whole, without the mask by channel that position and scale
        // get, so a group that is not Full takes the mixed path.
        if (g.Full()) bg.direct = BoundGroup::Direct::Rotation;
        break;
      case NodeTransformValue::LocalPosition: bg.direct = BoundGroup::Direct::Position; break;
      case NodeTransformValue::LocalScale: bg.direct = BoundGroup::Direct::Scale; break;
      default: break;
    }
  }
  b.seenDeaths = Object::Deaths() - 1;  // looked at before the first use
  return b;
}

// While the death count stands still no target can have died, so the refs are not read again.
void Animator::RefreshLiveness() {
  uint64_t now = Object::Deaths();
  if (now == _seenDeaths) return;
  for (Target& each : _targets) each.live = each.ref.Get() != nullptr;
  _seenDeaths = now;
}

void Animator::BindAllStates() {
  // At the start, not at each state's first entry: a character's first attack mid-fight
  // would otherwise find its targets and grow these lists then.
  for (size_t state = 0; state < _bound.size(); ++state) Bind(static_cast<int>(state));
  // A target enters _touched at most once per pose, so this is room enough for what is bound now.
  _touched.reserve(_targets.size());
  _receivers.reserve(GetNode().ComponentCount());
}

// Reads one state's clip at its play time. Direct groups go straight to their nodes; the others
// land in the from half of their target, or in the to half for the incoming state of a fade, and
// ApplyPose mixes them. With samples null only root motion is added up.
void Animator::Sample(const Playing& p, bool into, float rootWeight, float* rootDelta, ClipSampleCache* samples) {
  BoundClip& b = Bind(p.state);
  if (!b.clip) return;
  const AnimationClip& clip = *b.clip;
  const auto& groups = clip.Groups();
  const auto& curves = clip.Curves();
  const float* values = nullptr;
  const glm::quat* rotations = nullptr;
  if (samples) {
    uint32_t sample = samples->Get(clip, clip.LocalTime(p.time));
    values = samples->Values(sample);
    rotations = samples->Rotations(sample);
  }
  // Out of a cross-fade a direct group's values are its node's new pose as they stand.
  bool direct = samples && !into && !_inTransition;
  // Some object has died since this binding last looked, so its node pointers are worked out
  // again. A dead target's pointer becomes null, and its group is skipped below.
  if (direct && b.seenDeaths != Object::Deaths()) {
    RefreshLiveness();
    for (BoundGroup& bg : b.groups) {
      const Target& t = _targets[static_cast<size_t>(bg.target)];
      bg.node = bg.direct != BoundGroup::Direct::No && t.live ? static_cast<Node*>(t.raw) : nullptr;
    }
    b.seenDeaths = _seenDeaths;
  }
  for (const BoundGroup& bg : b.groups) {
    if (direct && bg.direct == BoundGroup::Direct::Rotation) {
      if (bg.node) _writer.SetNormalizedLocalRotation(*bg.node, rotations[bg.group]);
      continue;
    }
    const ClipCurveGroup& g = groups[static_cast<size_t>(bg.group)];
    if (direct && bg.direct != BoundGroup::Direct::No && !(g.rootPosition && _applyRootMotion)) {
      if (!bg.node) continue;
      // Each group takes four floats in the sample, so group 2 starts at 8.
      const float* v = values + 4 * bg.group;
      bool position = bg.direct == BoundGroup::Direct::Position;
      // Starts from what the node holds, so channels without a curve stay: a mask of 5 replaces x
      // and z and leaves y.
      glm::vec3 value = position ? bg.node->LocalPosition() : bg.node->LocalScale();
      for (int c = 0; c < 3; ++c)
        if (g.mask & (1u << c)) value[c] = v[c];
      if (position)
        _writer.SetLocalPosition(*bg.node, value);
      else
        _writer.SetLocalScale(*bg.node, value);
      continue;
    }
    // Under root motion the clip's root position is a step to add, not a place to write. As a pose
    // it would pull the node back to the clip's start at each loop.
    if (g.rootPosition && _applyRootMotion) {
      for (int c = 0; c < 3; ++c) {
        if (g.curve[c] < 0) continue;
        const Curve& curve = curves[static_cast<size_t>(g.curve[c])].curve;
        // Both values are totals from time 0, so a loop end inside the span still counts forward.
        // In a fade the two states add their steps with weights 1 - w and w.
        rootDelta[c] += rootWeight * (Travel(clip, curve, p.time) - Travel(clip, curve, p.prevTime));
      }
      continue;
    }
    if (!samples) continue;  // a skipped sample moves only the root
    Target& t = _targets[static_cast<size_t>(bg.target)];
    // The first value a target gets in this pose clears its masks. Comparing stamps saves clearing
    // the targets that are not used.
    if (t.stamp != _stamp) {
      t.stamp = _stamp;
      t.fromMask = t.toMask = 0;
      _touched.push_back(bg.target);
    }
    const float* v = values + 4 * bg.group;
    if (into) {
      for (int c = 0; c < g.property->channels; ++c) t.to[c] = (g.mask & (1u << c)) ? v[c] : t.to[c];
      t.toMask |= g.mask;
    } else {
      for (int c = 0; c < g.property->channels; ++c) t.from[c] = (g.mask & (1u << c)) ? v[c] : t.from[c];
      // Channels outside the mask still hold older numbers; the mask tells ApplyPose which ones
      // count.
      t.fromMask |= g.mask;
    }
  }
}

void Animator::ApplyPose(ClipSampleCache& samples, bool writePose) {
  ++_stamp;
  _touched.clear();
  // The share of the incoming state: 0.1 seconds into a 0.4 second fade gives 0.25. Outside a fade
  // it is 0.
  float w = _inTransition && _fadeDuration > 0.0f ? std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f) : 0.0f;
  float rootDelta[3] = {0, 0, 0};
  ClipSampleCache* pose = writePose ? &samples : nullptr;
  Sample(_current, false, _inTransition ? 1.0f - w : 1.0f, rootDelta, pose);
  if (_inTransition) Sample(_next, true, w, rootDelta, pose);

  Ref<Component> self;  // taken before the first write that may run hooks
  for (size_t i = 0; i < _touched.size(); ++i) {
    // A pose write may run hooks; deaths are looked at before each target.
    RefreshLiveness();
    Target& t = _targets[static_cast<size_t>(_touched[i])];
    Object* o = t.live ? t.raw : nullptr;
    if (!o) continue;
    const AnimProperty& property = *t.property;
    NodeTransformValue kind = property.nodeValue;
    // One bit per channel, so three channels give 7.
    const uint8_t all = static_cast<uint8_t>((1u << property.channels) - 1u);
    float base[4] = {0, 0, 0, 0}, out[4];
    // The held value is needed only where the from side has no value; when it covers every channel
    // the read is saved.
    if (t.fromMask != all) {
      // What the clips leave alone stays as the node holds it (and fades from it).
      if (kind == NodeTransformValue::None) {
        property.get(*o, base);
      } else {
        const Node& n = static_cast<const Node&>(*o);
        glm::vec3 held = kind == NodeTransformValue::LocalPosition ? n.LocalPosition()
                         : kind == NodeTransformValue::LocalScale  ? n.LocalScale()
                                                                   : n.LocalEulerAngles();
        base[0] = held.x, base[1] = held.y, base[2] = held.z;
      }
    }
    // From 10 to 20 with w at 0.25 gives 12.5. A channel that only the old state drives keeps that
    // state's value, unfaded, until the fade ends.
    for (int c = 0; c < property.channels; ++c) {
      bool a = t.fromMask & (1u << c), b = t.toMask & (1u << c);
      if (a && b) out[c] = t.from[c] + (t.to[c] - t.from[c]) * w;
      else if (a) out[c] = t.from[c];
      else if (b) out[c] = _inTransition ? base[c] + (t.to[c] - base[c]) * w : t.to[c];
      else out[c] = base[c];
    }
    if (kind == NodeTransformValue::None) {
      // Any other property may run hooks (the active flag does): the bones are marked first.
      _writer.End();
      // Taken once, at the first write of this kind, so a pose made of bones alone does not pay
      // for it.
      if (!self.WasSet()) self = Ref<Component>(this);
      property.set(*o, out);
      if (!self) return;  // a property write may take this animator away
      continue;
    }
    Node& node = static_cast<Node&>(*o);
    // Here a rotation is mixed as Euler degrees, channel by channel, and only then made a
    // quaternion. The direct path takes the ready one from the cache.
    glm::vec3 value(out[0], out[1], out[2]);
    if (kind == NodeTransformValue::LocalPosition) _writer.SetLocalPosition(node, value);
    else if (kind == NodeTransformValue::LocalScale) _writer.SetLocalScale(node, value);
    else _writer.SetLocalRotation(node, QuatFromEulerDegrees(value));
  }
  _writer.End();
  // Comes after the pose, so the step is turned by the rotation just written: on a node turned 90
  // degrees about y, a step of (0, 0, 1) moves it along x. A zero step leaves the position
  // unwritten.
  if (rootDelta[0] != 0.0f || rootDelta[1] != 0.0f || rootDelta[2] != 0.0f) {
    Node& node = GetNode();
    node.SetLocalPosition(node.LocalPosition() + node.LocalRotation() * glm::vec3(rootDelta[0], rootDelta[1], rootDelta[2]));
  }
}

// --- lifecycle ---

void Animator::Describe(Fields& f) {
  f("_controller", _controller);
  f("_avatarName", _avatarName);
  f("_applyRootMotion", _applyRootMotion);
  // The field is described as a bool but kept as an enum, so it passes through a local and is set
  // from it again, in case f has changed it.
  bool unscaled = _updateTime == AnimTime::Real;
  f("_unscaledTime", unscaled);
  _updateTime = unscaled ? AnimTime::Real : AnimTime::Game;
  f("_speed", _speed);
}

void Animator::OnCreated() {
  // A controller loaded into the field (content, clones) is installed here.
  if (_controller.Get() != _installed) SetController(_controller);
}

void Animator::OnEnabled() {
  // The system is remembered so that OnDisabled leaves the one joined here.
  _system = GetScene().GetOrAddSystem<AnimationSystem>();
  _system->Add(this);
}

void Animator::OnDisabled() {
  // This may run inside the system's walk, when a hook disables an animator; Remove then leaves a
  // gap and does not move the list.
  if (_system) _system->Remove(this);
  _system = nullptr;
}

}  // namespace eng
