#pragma once
// AnimatorController: a loaded state-machine asset, shared read-only by every Animator
// that plays it. Parameters (bool, integer, trigger) addressed by Animator::StringToHash of
// their names; states with a clip (found through its slot name, which an AnimatorOverrides
// layer may replace), a speed and behaviours by registered type name; transitions from a
// state or from any state with conditions, an exit time and a cross-fade; a default state.
// Controller files end in ".controller" and load through Resources; their clip paths load
// through Resources too, and inline clips belong to the controller.
//
// JSON form:
//   {"parameters": [{"name": "IsRun", "type": "bool", "default": false},
//                   {"name": "IdWeapon", "type": "int"}, {"name": "Attack", "type": "trigger"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Anim/Idle.anim", "speed": 1,
//                "behaviours": [{"type": "RandomAnimationState", "_countAnimations": 3}]},
//               {"name": "Run", "clip": {... an inline clip ...}, "slot": "Run"}],
//    "transitions": [{"from": "Idle", "to": "Run", "duration": 0.1,
//                     "conditions": [{"parameter": "IsRun", "mode": "if"}]},
//                    {"from": "any", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
//                    {"from": "Attack", "to": "Idle", "exitTime": 1.0, "duration": 0.2}]}
// Condition modes: "if" (bool true or trigger set; the default), "ifNot" (bool false), and
// for integers "equals", "notEqual", "greater", "less" with "value". A transition needs a
// condition or an exit time (one with neither would fire every frame and is refused).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/content/Asset.h"
#include "engine/scene/Ref.h"

namespace eng {

enum class AnimParamType { Bool, Int, Trigger };
enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

class AnimatorController : public Asset {
 public:
  struct Parameter {
    std::string name;
    int id = 0;  // StringToHash(name)
    AnimParamType type = AnimParamType::Bool;
    int defaultValue = 0;  // bools and triggers 0 or 1
  };
  struct Condition {
    int parameter = 0;  // index into Parameters()
    ConditionMode mode = ConditionMode::If;
    int value = 0;
  };
  struct Transition {
    int from = AnyState;  // state index, or AnyState
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;   // normalized time of the source state (0.9 = 90% through)
    float duration = 0.0f;   // cross-fade, seconds; 0 switches at once
    float offset = 0.0f;     // normalized start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
  };
  struct BehaviourSpec {
    std::string type;
    std::string where;                  // content path, for messages
    std::shared_ptr<const void> fields; // the entry's JSON object
  };
  struct State {
    std::string name;
    int id = 0;  // StringToHash(name)
    Ref<AnimationClip> clip;  // may be empty (a state that only waits)
    std::string slot;  // override slot; the clip's name unless content names one
    float speed = 1.0f;
    std::vector<BehaviourSpec> behaviours;
  };
  static constexpr int AnyState = -1;

  using ClipLoader = std::function<Ref<AnimationClip>(const std::string& path)>;

  const std::vector<Parameter>& Parameters() const { return _parameters; }
  const std::vector<State>& States() const { return _states; }
  const std::vector<Transition>& Transitions() const { return _transitions; }
  int DefaultState() const { return _defaultState; }

  int FindParameter(int id) const;
  int FindState(int id) const;
  int FindState(std::string_view name) const;
  // The original clip of a slot, or null.
  Ref<AnimationClip> SlotClip(std::string_view slot) const;

  // Building in code; each returns the new index (or -1 with a logged error).
  int AddParameter(std::string name, AnimParamType type, int defaultValue = 0);
  int AddState(std::string name, Ref<AnimationClip> clip, float speed = 1.0f,
               std::string slot = {});
  void AddBehaviour(int state, std::string type);
  int AddTransition(Transition transition);
  void SetDefaultState(int state) { _defaultState = state; }

  // From JSON text. Clip paths go through `loadClip` (Resources when empty); bad entries are
  // logged with `source` and the field path and left out. Null only when the text is not a
  // JSON object.
  static std::unique_ptr<AnimatorController> Parse(std::string_view jsonText, std::string_view source,
                                                   const ClipLoader& loadClip = {});

 private:
  std::vector<Parameter> _parameters;
  std::vector<State> _states;
  std::vector<Transition> _transitions;
  std::vector<std::unique_ptr<AnimationClip>> _inlineClips;
  int _defaultState = 0;
};

// Animator::StringToHash: 32-bit FNV-1a of the name, stable across runs and builds.
int AnimatorHash(std::string_view name);

}  // namespace eng
