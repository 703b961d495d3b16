/*
 * Builds the controller data an Animator plays: parameters, states with their clips and
 * behaviours, and transitions between states. Content arrives as JSON through Parse, while code
 * can assemble the same data with the Add methods. Names are hashed to int ids for lookup, but
 * links inside the controller (a transition's ends, a condition's parameter) are plain indices
 * into the vectors. Entries are only appended here, so an index handed out earlier stays valid.
 * That also sets the build order: parameters and states must exist before the transitions that
 * refer to them.
 */
#include "engine/anim/AnimatorController.h"

#include <cstring>

#include "engine/anim/AnimJsonInternal.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/content/Resources.h"
#include "engine/platform/Log.h"

namespace eng {

// 32-bit FNV-1a over the bytes of the name, so the result is case-sensitive and the same on every
// run. The bytes are read as unsigned char because a signed char above 127 would sign-extend and
// change the hash on some platforms.
int AnimatorHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  // Copies the bit pattern instead of converting the value, so ids with the top bit set come out
  // negative. "a" hashes to 0xE40C292C, which is -468965076 as an int. A negative id is therefore
  // valid; only a negative index means "not found".
  int out;
  std::memcpy(&out, &h, sizeof out);
  return out;
}

// Linear search by id that gives the index into _parameters, or -1. An Animator keeps its values
// parallel to this list, so the index serves for both.
int AnimatorController::FindParameter(int id) const {
  for (size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].id == id) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int id) const {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].id == id) return static_cast<int>(i);
  return -1;
}

// Compares hashes only, never the text, so two names with the same hash count as the same state.
// AddState refuses the second of such a pair, which keeps ids unique.
int AnimatorController::FindState(std::string_view name) const { return FindState(AnimatorHash(name)); }

// The first state with this slot decides, even if it has no clip; later states sharing the slot
// are not looked at. The result is empty when no state has the slot.
Ref<AnimationClip> AnimatorController::SlotClip(std::string_view slot) const {
  for (const State& s : _states)
    if (s.slot == slot) return s.clip;
  return {};
}

// Returns the new index, or -1 if the id is already taken. The message gives both names because
// two different names can share a hash.
int AnimatorController::AddParameter(std::string name, AnimParamType type, int defaultValue) {
  int id = AnimatorHash(name);
  if (int existing = FindParameter(id); existing >= 0) {
    Log::Error("AnimatorController '" + Name() + "': parameter '" + name + "' clashes with '" +
               _parameters[existing].name + "'");
    return -1;
  }
  // Triggers start unset whatever default was passed, and a bool is reduced to 0 or 1, so a
  // default of 5 is stored as 1.
  if (type == AnimParamType::Trigger) defaultValue = 0;
  if (type == AnimParamType::Bool) defaultValue = defaultValue != 0;
  _parameters.push_back({std::move(name), id, type, defaultValue});
  return static_cast<int>(_parameters.size()) - 1;
}

int AnimatorController::AddState(std::string name, Ref<AnimationClip> clip, float speed,
                                 std::string slot) {
  int id = AnimatorHash(name);
  if (FindState(id) >= 0) {
    Log::Error("AnimatorController '" + Name() + "': state '" + name + "' defined twice");
    return -1;
  }
  // Must run before the push_back below, which moves the clip away. Without a slot and without a
  // clip the slot stays empty; Parse avoids that by falling back to the state's name.
  if (slot.empty() && clip) slot = clip->Name();
  _states.push_back({std::move(name), id, std::move(clip), std::move(slot), speed, {}});
  return static_cast<int>(_states.size()) - 1;
}

// Does nothing for an index outside the states. The type is not checked against the registry here,
// and the behaviour gets no content fields (the null); Parse does both for JSON content.
void AnimatorController::AddBehaviour(int state, std::string type) {
  if (state < 0 || state >= static_cast<int>(_states.size())) return;
  std::string where = Name() + ": states[" + std::to_string(state) + "]";
  _states[state].behaviours.push_back({std::move(type), std::move(where), nullptr});
}

// Checks the two ends and that something can make the transition fire. Conditions are stored as
// given: the caller must supply valid parameter indices and modes that suit the parameter types.
// Transitions keep the order in which they are added.
int AnimatorController::AddTransition(Transition t) {
  int count = static_cast<int>(_states.size());
  if (t.to < 0 || t.to >= count || (t.from != AnyState && (t.from < 0 || t.from >= count))) {
    Log::Error("AnimatorController '" + Name() + "': transition to or from a state that does not exist");
    return -1;
  }
  // With neither a condition nor an exit time, nothing would hold the transition back.
  if (t.conditions.empty() && !t.hasExitTime) {
    Log::Error("AnimatorController '" + Name() + "': a transition needs a condition or an exit time");
    return -1;
  }
  _transitions.push_back(std::move(t));
  return static_cast<int>(_transitions.size()) - 1;
}

namespace {

using animjson::Fail;

bool ReadParameterType(const std::string& text, AnimParamType& out) {
  if (text == "bool") out = AnimParamType::Bool;
  else if (text == "int") out = AnimParamType::Int;
  else if (text == "trigger") out = AnimParamType::Trigger;
  else return false;
  return true;
}

bool ReadMode(const std::string& text, ConditionMode& out) {
  static const std::pair<const char*, ConditionMode> modes[] = {
      {"if", ConditionMode::If},         {"ifNot", ConditionMode::IfNot},       {"equals", ConditionMode::Equals},
      {"notEqual", ConditionMode::NotEqual}, {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less}};
  for (auto& [name, mode] : modes)
    if (text == name) {
      out = mode;
      return true;
    }
  return false;
}

// Decides which tests make sense for a type: a trigger can only be tested for being set, a bool
// for set or not set, and an int only by comparison with a value.
bool ModeFits(AnimParamType type, ConditionMode mode) {
  switch (type) {
    case AnimParamType::Trigger: return mode == ConditionMode::If;
    case AnimParamType::Bool: return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimParamType::Int: return mode != ConditionMode::If && mode != ConditionMode::IfNot;
  }
  return false;
}

}  // namespace

// Returns null only when the text is not valid JSON or its root is not an object. Any other
// mistake is reported with its path and the entry is skipped or given a fallback, so the result
// can hold less than the content lists. Skipped entries shift the indices: if states[1] is
// dropped, states[2] becomes state 1, while messages go on using the content position.
std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view jsonText, std::string_view source,
                                                              const ClipLoader& loadClip) {
  const std::string src(source);
  nlohmann::json j = animjson::ParseText(jsonText, src);
  if (j.is_discarded()) return nullptr;
  if (!j.is_object()) {
    Fail(src, "a controller is a JSON object");
    return nullptr;
  }
  auto ctrl = std::make_unique<AnimatorController>();
  ctrl->SetName(src);
  // Gives null both for an absent key, which is fine and silent, and for a value of the wrong
  // kind, which is reported. The pointer refers into j, so it is valid only during this call. The
  // contains test comes first because operator[] on a non-const object would insert the missing
  // key.
  auto arrayOf = [&](const char* key) -> const nlohmann::json* {
    if (!j.contains(key)) return nullptr;
    if (!j[key].is_array()) {
      Fail(src + "." + key, "expected an array");
      return nullptr;
    }
    return &j[key];
  };

  if (const auto* params = arrayOf("parameters")) {
    for (size_t i = 0; i < params->size(); ++i) {
      std::string where = src + ".parameters[" + std::to_string(i) + "]";
      const auto& p = (*params)[i];
      std::string name, typeText = "bool";
      if (!p.is_object() || !animjson::ReadString(p, "name", where, name) || name.empty()) {
        Fail(where, "a parameter needs a \"name\"");
        continue;
      }
      AnimParamType type;
      if (!animjson::ReadString(p, "type", where, typeText) || !ReadParameterType(typeText, type)) {
        Fail(where + ".type", "unknown parameter type '" + typeText + "' (bool, int, trigger)");
        continue;
      }
      int def = 0;
      // A default that does not fit the type is reported and the parameter is still added, with 0.
      // A default on a trigger is ignored without a message.
      if (p.contains("default")) {
        const auto& d = p["default"];
        if (type == AnimParamType::Int && d.is_number_integer()) def = d.get<int>();
        else if (type == AnimParamType::Bool && d.is_boolean()) def = d.get<bool>() ? 1 : 0;
        else if (type != AnimParamType::Trigger) Fail(where + ".default", "does not fit the type " + typeText);
      }
      if (ctrl->FindParameter(AnimatorHash(name)) >= 0) {
        Fail(where + ".name", "parameter '" + name + "' defined twice");
        continue;
      }
      ctrl->AddParameter(name, type, def);
    }
  }

  if (const auto* states = arrayOf("states")) {
    for (size_t i = 0; i < states->size(); ++i) {
      std::string where = src + ".states[" + std::to_string(i) + "]";
      const auto& s = (*states)[i];
      std::string name, slot;
      if (!s.is_object() || !animjson::ReadString(s, "name", where, name) || name.empty()) {
        Fail(where, "a state needs a \"name\"");
        continue;
      }
      // The first definition wins. Testing here, before AddState would refuse it, lets the message
      // carry the content path.
      if (ctrl->FindState(name) >= 0) {
        Fail(where + ".name", "state '" + name + "' defined twice");
        continue;
      }
      float speed = 1.0f;
      animjson::ReadFloat(s, "speed", where, speed);
      if (speed < 0.0f) {
        Fail(where + ".speed", "must not be negative; 1 is used");
        speed = 1.0f;
      }
      animjson::ReadString(s, "slot", where, slot);
      Ref<AnimationClip> clip;
      if (s.contains("clip")) {
        const auto& c = s["clip"];
        if (c.is_string()) {
          std::string path = c.get<std::string>();
          // A given loader replaces Resources entirely. When the clip cannot be loaded the state
          // is still added, without a clip, so transitions naming it still resolve.
          clip = loadClip ? loadClip(path) : Resources::Load<AnimationClip>(path);
          if (!clip) Fail(where + ".clip", "clip '" + path + "' could not be loaded");
        } else if (c.is_object()) {
          // AnimationClip::Parse takes text, so the nested object is written out again. An inline
          // clip without its own name takes the state's name, which then also serves as the
          // default slot below.
          std::unique_ptr<AnimationClip> inlineClip = AnimationClip::Parse(c.dump(), where + ".clip");
          if (inlineClip && !c.contains("name")) inlineClip->SetName(name);
          if (inlineClip) {
            // Take the reference before the move, since inlineClip is null afterwards. The
            // controller keeps the clip in _inlineClips, so it lives as long as the controller
            // does.
            clip = inlineClip.get();
            ctrl->_inlineClips.push_back(std::move(inlineClip));
          }
        } else {
          Fail(where + ".clip", "expected a clip path or an inline clip");
        }
      }
      if (slot.empty()) slot = clip ? clip->Name() : name;
      int index = ctrl->AddState(name, clip, speed, slot);
      if (index < 0) continue;
      if (s.contains("behaviours")) {
        const auto& bs = s["behaviours"];
        if (!bs.is_array()) {
          Fail(where + ".behaviours", "expected an array");
          continue;
        }
        for (size_t b = 0; b < bs.size(); ++b) {
          std::string bwhere = where + ".behaviours[" + std::to_string(b) + "]";
          std::string type;
          if (!bs[b].is_object() || !animjson::ReadString(bs[b], "type", bwhere, type) || type.empty()) {
            Fail(bwhere, "a behaviour needs a \"type\"");
            continue;
          }
          // Behaviour types must be registered before a controller using them is parsed; an
          // unknown one is dropped and the state stays.
          if (!StateBehaviourRegistry::Has(type)) {
            Fail(bwhere + ".type", "unknown state behaviour type '" + type + "'");
            continue;
          }
          // A copy of the whole JSON object, since j ends with this call. Held as shared_ptr<const
          // void>, it still deletes itself as JSON because the deleter is kept from the original
          // pointer.
          auto fields = std::make_shared<nlohmann::json>(bs[b]);
          ctrl->_states[index].behaviours.push_back({type, bwhere, std::shared_ptr<const void>(fields)});
        }
      }
    }
  }

  // Resolved after the states are read, so the name can refer to any of them.
  std::string defaultName;
  if (animjson::ReadString(j, "defaultState", src, defaultName) && !defaultName.empty()) {
    int d = ctrl->FindState(defaultName);
    if (d < 0) Fail(src + ".defaultState", "no state '" + defaultName + "'; the first state is used");
    ctrl->_defaultState = d < 0 ? 0 : d;
  }

  if (const auto* transitions = arrayOf("transitions")) {
    for (size_t i = 0; i < transitions->size(); ++i) {
      std::string where = src + ".transitions[" + std::to_string(i) + "]";
      const auto& t = (*transitions)[i];
      if (!t.is_object()) {
        Fail(where, "expected an object");
        continue;
      }
      std::string from, to;
      animjson::ReadString(t, "from", where, from);
      animjson::ReadString(t, "to", where, to);
      Transition tr;
      // "any" is matched before state names, so a state that is itself called "any" can be a
      // target but not a source.
      tr.from = (from == "any" || from.empty()) ? AnyState : ctrl->FindState(from);
      tr.to = ctrl->FindState(to);
      if (from.empty()) {
        Fail(where + ".from", "missing (a state name or \"any\")");
        continue;
      }
      // An unknown name is caught because FindState's not-found result equals AnyState. Without
      // this test, a misspelled source would turn into a transition from every state.
      if (tr.from == AnyState && from != "any") {
        Fail(where + ".from", "no state '" + from + "'");
        continue;
      }
      if (tr.to < 0) {
        Fail(where + ".to", "no state '" + to + "'");
        continue;
      }
      if (t.contains("exitTime")) {
        tr.hasExitTime = animjson::ReadFloat(t, "exitTime", where, tr.exitTime);
        if (tr.exitTime < 0.0f) tr.exitTime = 0.0f;
      }
      animjson::ReadFloat(t, "duration", where, tr.duration);
      animjson::ReadFloat(t, "offset", where, tr.offset);
      animjson::ReadBool(t, "canTransitionToSelf", where, tr.canTransitionToSelf);
      if (tr.duration < 0.0f) tr.duration = 0.0f;
      bool ok = true;
      if (t.contains("conditions")) {
        const auto& cs = t["conditions"];
        if (!cs.is_array()) {
          Fail(where + ".conditions", "expected an array");
          continue;
        }
        for (size_t c = 0; c < cs.size() && ok; ++c) {
          std::string cwhere = where + ".conditions[" + std::to_string(c) + "]";
          std::string param, modeText = "if";
          if (!cs[c].is_object() || !animjson::ReadString(cs[c], "parameter", cwhere, param) || param.empty()) {
            Fail(cwhere, "a condition needs a \"parameter\"");
            ok = false;
            break;
          }
          Condition cond;
          cond.parameter = ctrl->FindParameter(AnimatorHash(param));
          if (cond.parameter < 0) {
            Fail(cwhere + ".parameter", "no parameter '" + param + "'");
            ok = false;
            break;
          }
          if (!animjson::ReadString(cs[c], "mode", cwhere, modeText) || !ReadMode(modeText, cond.mode)) {
            Fail(cwhere + ".mode", "unknown mode '" + modeText + "'");
            ok = false;
            break;
          }
          AnimParamType type = ctrl->_parameters[cond.parameter].type;
          // An int condition that names no mode means "equals". This has to come before ModeFits,
          // which would reject the general default "if" for an int: a value of 2 with no mode
          // tests for exactly 2.
          if (type == AnimParamType::Int && !cs[c].contains("mode")) cond.mode = ConditionMode::Equals;
          if (!ModeFits(type, cond.mode)) {
            Fail(cwhere + ".mode", "'" + modeText + "' does not apply to parameter '" + param + "'");
            ok = false;
            break;
          }
          if (!animjson::ReadInt(cs[c], "value", cwhere, cond.value)) {
            ok = false;
            break;
          }
          tr.conditions.push_back(cond);
        }
      }
      if (!ok) continue;  // a transition with a dropped condition would fire when it should not
      if (tr.conditions.empty() && !tr.hasExitTime) {
        Fail(where, "a transition needs a condition or an exit time");
        continue;
      }
      // Appended directly, as the checks above already cover what AddTransition tests.
      ctrl->_transitions.push_back(std::move(tr));
    }
  }
  // Only a warning: the empty controller is still returned, so callers must not assume there is a
  // state 0.
  if (ctrl->_states.empty()) Log::Warning(src + ": the controller has no states");
  return ctrl;
}

}  // namespace eng
