#pragma once
// State behaviours: small objects attached to states of an animator controller and told
// when their state is entered, updated and left. Content names them by a registered type
// name ("RandomAnimationState"); each Animator creates its own instances when its
// controller is installed, so a behaviour's events belong to one animator. The game
// registers its behaviour types at start-up with StateBehaviourRegistry::Register<T>.
//
// Order: a state's behaviours run in content order. An instant transition calls the old
// state's exits, then the new state's enters; a cross-fade calls the new state's enters when
// it starts and the old state's exits when it ends (each side is told when it starts or stops
// playing).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"

namespace eng {

class Animator;

// What a behaviour is told about its state.
struct AnimatorStateInfo {
  int nameHash = 0;               // Animator::StringToHash(name)
  const std::string* name = nullptr;
  float normalizedTime = 0.0f;    // playback time / clip length; counts on past 1 while looping
  float length = 0.0f;            // seconds of the state's clip (after overrides)
  float speed = 1.0f;
  bool loop = false;
  bool IsName(std::string_view n) const { return name && *name == n; }
};

// Read access to a behaviour's content fields (the JSON object of its entry). Absent fields
// and fields of the wrong type give the default; a wrong type is logged with its path.
class BehaviourFields {
 public:
  BehaviourFields(const void* json, std::string where) : _json(json), _where(std::move(where)) {}
  bool Has(std::string_view name) const;
  int Int(std::string_view name, int fallback) const;
  float Float(std::string_view name, float fallback) const;
  bool Bool(std::string_view name, bool fallback) const;
  std::string String(std::string_view name, std::string fallback) const;
  const std::string& Where() const { return _where; }

 private:
  const void* _json;  // a nlohmann::json object, owned by the controller being loaded
  std::string _where;
};

class StateBehaviour : public Object {
 public:
  // Fields from content, once, after creation.
  virtual void Configure(const BehaviourFields&) {}
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
  // Every animator update while the state plays (also while it fades in or out).
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}

  const std::string& TypeName() const { return _typeName; }

 private:
  friend class StateBehaviourRegistry;
  std::string _typeName;
};

// Behaviour types by name. Our own small registry until the content type registry takes
// state behaviours too.
class StateBehaviourRegistry {
 public:
  using Factory = std::function<std::unique_ptr<StateBehaviour>()>;

  static void Register(std::string_view typeName, Factory factory);
  template <class T>
  static void Register(std::string_view typeName) {
    Register(typeName, [] { return std::make_unique<T>(); });
  }
  static bool Has(std::string_view typeName);
  // Null for an unknown name (the caller reports it with its content path).
  static std::unique_ptr<StateBehaviour> Create(std::string_view typeName);
};

}  // namespace eng
