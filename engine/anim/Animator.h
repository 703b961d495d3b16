#pragma once
// Animator: the component that plays an AnimatorController on its node. It owns the
// parameter values, the playing state (and the one fading in during a cross-fade), its own
// state behaviour instances, an optional clip-override layer, and the bindings from the
// clips' curves to the nodes under it (bones by relative path). AnimationSystem advances
// every enabled animator once per frame after the frame hooks, with the game step or the
// real step (SetUpdateTime). Disabling the component freezes it where it is.
//
// Parameters are addressed by StringToHash(name), a stable hash, or by name. A trigger
// stays set until a transition that tests it fires (which clears it) or ResetTrigger.
// Play takes effect at the next update, as parameter changes do.
//
// Each update: advance time; clip events of the playing states reach the node's
// ClipEventReceiver components; OnStateUpdate; a finished cross-fade ends (the old state's
// exits); transitions are tested, any-state ones first, each list in content order, the
// first that holds fires; then the pose is written. With root motion on, the clip's
// local-position curves of the animated node itself move the node by their change, in its
// own facing, instead of placing it.
//
// The pose comes from the frame's shared samples (ClipSampleCache): a crowd playing one clip
// at one time evaluates it once, and each member copies the values onto its own bones. Node
// transforms are written in one batch (NodePoseWriter), so the skeleton is marked dirty once.
// Out of a cross-fade a bone that one curve group alone drives takes the shared values
// straight from the sample; cross-fades and bones several groups drive are staged per
// target and blended.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimTime.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrides.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodePoseWriter.h"
#include "engine/scene/Ref.h"

namespace eng {

class AnimationSystem;
class Node;
class ClipSampleCache;

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  static int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // --- controller and overrides ---
  // Installs a controller: parameters take their defaults, behaviours are created, and the
  // default state is entered at the next update. Empty stops the animator, and so does the
  // controller asset being unloaded.
  void SetController(Ref<AnimatorController> controller);
  const Ref<AnimatorController>& Controller() const { return _controller; }
  // Installs an override layer. Over the controller already playing, the state and time
  // stay and only the clips change; over another controller, that controller is installed.
  void SetOverrides(std::shared_ptr<AnimatorOverrides> overrides);
  const std::shared_ptr<AnimatorOverrides>& Overrides() const { return _overrides; }
  // The clip a state plays now (its slot's override, else its own).
  Ref<AnimationClip> ClipOf(int state) const;

  // --- parameters ---
  void SetBool(int id, bool value);
  void SetInteger(int id, int value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  bool GetBool(int id) const;
  int GetInteger(int id) const;
  bool IsTriggerSet(int id) const;
  bool HasParameter(int id) const;
  // By name: the same, with the name in the warning when the controller lacks it.
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  // --- states ---
  // Switches to a state at the next update (no cross-fade), at a normalized time.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  void Play(int stateId, float normalizedTime = 0.0f);
  AnimatorStateInfo CurrentStateInfo() const;
  // The state fading in; meaningful only while IsInTransition.
  AnimatorStateInfo NextStateInfo() const;
  bool IsInTransition() const { return _inTransition; }
  // Index of the playing state in the controller, -1 before the first update.
  int CurrentState() const { return _started ? _current.state : -1; }

  // --- settings ---
  bool ApplyRootMotion() const { return _applyRootMotion; }
  void SetApplyRootMotion(bool on) { _applyRootMotion = on; }
  // The avatar (skeleton) this animator was made for; the game reads it ("big_unitAvatar").
  const std::string& AvatarName() const { return _avatarName; }
  void SetAvatarName(std::string name) { _avatarName = std::move(name); }
  AnimTime UpdateTime() const { return _updateTime; }
  void SetUpdateTime(AnimTime time) { _updateTime = time; }
  // Multiplies every state's speed; usually 1.
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }

  // Behaviour instances of every state, in state then content order.
  template <class T>
  void GetBehaviours(std::vector<T*>& out) const {
    for (auto& list : _behaviours)
      for (auto& b : list)
        if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
  }
  // Forgets the bindings to nodes, so nodes added or renamed under the animator are found.
  void Rebind();

  // Advances by dt seconds and writes the pose, sampling its clips on its own (tests; the
  // system advances animators with the frame's shared samples instead).
  void Advance(float dt);

  // Content fields: _controller (resource path), _avatarName, _applyRootMotion,
  // _unscaledTime (true follows real time), _speed.
  void Describe(Fields& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Playing {
    int state = -1;
    double time = 0.0;      // playback seconds since the state began (speeds applied)
    double prevTime = 0.0;
    bool fresh = true;      // no update has run for it yet: events at its start time fire
  };
  struct Target {
    Ref<Object> ref;
    Object* raw = nullptr;
    bool live = true;  // ref was alive when _seenDeaths was taken
    const AnimProperty* property = nullptr;
    float from[4] = {};
    float to[4] = {};
    uint8_t fromMask = 0, toMask = 0;
    uint64_t stamp = 0;
  };
  struct BoundGroup {
    int target = -1;  // index into _targets
    int group = 0;    // index into the clip's Groups()
    // The group alone drives its target, a node's rotation (all three angles), position or
    // scale: out of a cross-fade the shared values go straight to the node (channels the
    // clip leaves alone as the node holds them), with no staging in the target.
    enum class Direct : uint8_t { No, Rotation, Position, Scale };
    Direct direct = Direct::No;
    Node* node = nullptr;  // the target's node while it lives (direct groups)
  };
  struct BoundClip {
    Ref<AnimationClip> clip;
    bool valid = false;
    size_t groupCount = 0;  // the clip's groups when bound: a clip that gained curves rebinds
    std::vector<BoundGroup> groups;
    uint64_t seenDeaths = 0;  // Object::Deaths() when the direct groups' nodes were looked at
  };

  // Index of a parameter of that type, or -1 after a warning naming the call.
  int ParameterIndex(int id, std::string_view name, AnimParamType type, const char* call) const;
  void Write(int id, std::string_view name, AnimParamType type, int value, const char* call);
  float StateLength(int state) const;
  AnimatorStateInfo InfoOf(const Playing& p) const;
  BoundClip& Bind(int state);
  void BindAllStates();
  int TargetFor(Object* object, const AnimProperty* property);
  void RefreshLiveness();
  void Enter(const Playing& p);
  void Exit(const Playing& p);
  void AdvancePlaying(Playing& p, double step);
  void FireEvents(const Playing& p);
  bool TryTransitions();
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  bool ExitTimeReached(const AnimatorController::Transition& t) const;
  void StartTransition(const AnimatorController::Transition& t);
  friend class AnimationSystem;
  // The system walks a crowd's animators in turn, each a handful of cache misses: it asks
  // for the memory of those coming next in stages (object, then its lists, then its bones),
  // each stage reading only what an earlier one brought in.
  void PrefetchObject() const;
  void PrefetchLists() const;
  void PrefetchBones() const;
  // One update; with writePose false only root motion moves the node (a skipped sample).
  void Update(float dt, ClipSampleCache& samples, bool writePose);
  void Sample(const Playing& p, bool into, float rootWeight, float* rootDelta, ClipSampleCache* samples);
  void ApplyPose(ClipSampleCache& samples, bool writePose);
  void ResetPlayback();

  Ref<AnimatorController> _controller;
  const Object* _installed = nullptr;  // the controller whose parameters and behaviours are set up
  std::shared_ptr<AnimatorOverrides> _overrides;
  uint64_t _overridesVersion = 0;
  std::vector<int> _values;  // parameter values, parallel to the controller's parameters
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> _behaviours;  // per state

  Playing _current, _next;
  bool _started = false;
  uint64_t _generation = 0;  // moves when the controller changes, so callbacks can tell
  bool _inTransition = false;
  bool _currentJustEntered = false;  // the current state began in this update
  float _fadeElapsed = 0.0f, _fadeDuration = 0.0f;
  int _pendingPlay = -1;
  float _pendingTime = 0.0f;

  std::vector<BoundClip> _bound;  // per state
  std::vector<Target> _targets;
  std::vector<int> _touched;
  std::vector<Ref<Component>> _receivers;
  uint64_t _stamp = 0;
  uint64_t _seenDeaths = 0;  // Object::Deaths() when the targets' liveness was last read
  NodePoseWriter _writer;
  std::unique_ptr<ClipSampleCache> _ownSamples;  // for Advance outside the system's walk

  bool _applyRootMotion = false;
  std::string _avatarName;
  AnimTime _updateTime = AnimTime::Game;
  float _speed = 1.0f;
  AnimationSystem* _system = nullptr;
};

}  // namespace eng
