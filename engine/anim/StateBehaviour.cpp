/*
 * Creates state behaviours by type name and gives them typed access to their JSON fields.
 * Factories are registered in one table shared by the whole program, and creation looks the name
 * up there. Field getters return the fallback when a field is missing, and also when its type is
 * wrong, but then log an error with the content path.
 */
#include "engine/anim/StateBehaviour.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace eng {
namespace {

// The table is built on first use, so registering during static initialisation works in whatever
// order source files start up. The std::less<> comparator allows lookup by string_view without
// making a string.
std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> factories;
  return factories;
}

// The untyped pointer must refer to an nlohmann::json object. A null pointer or a value that is
// not a JSON object reads as having no fields.
const nlohmann::json* Member(const void* json, std::string_view name) {
  const auto* j = static_cast<const nlohmann::json*>(json);
  if (!j || !j->is_object()) return nullptr;
  auto it = j->find(std::string(name));
  return it == j->end() ? nullptr : &*it;
}

void WrongType(const std::string& where, std::string_view name, const char* expected) {
  Log::Error(where + "." + std::string(name) + ": expected " + expected);
}

}  // namespace

bool BehaviourFields::Has(std::string_view name) const { return Member(_json, name) != nullptr; }

int BehaviourFields::Int(std::string_view name, int fallback) const {
  const nlohmann::json* v = Member(_json, name);
  if (!v) return fallback;
  if (!v->is_number_integer()) {
    WrongType(_where, name, "a whole number");
    return fallback;
  }
  return v->get<int>();
}

float BehaviourFields::Float(std::string_view name, float fallback) const {
  const nlohmann::json* v = Member(_json, name);
  if (!v) return fallback;
  // Whole numbers are accepted here too, whereas Int refuses 3.0.
  if (!v->is_number()) {
    WrongType(_where, name, "a number");
    return fallback;
  }
  return v->get<float>();
}

bool BehaviourFields::Bool(std::string_view name, bool fallback) const {
  const nlohmann::json* v = Member(_json, name);
  if (!v) return fallback;
  if (!v->is_boolean()) {
    WrongType(_where, name, "true or false");
    return fallback;
  }
  return v->get<bool>();
}

std::string BehaviourFields::String(std::string_view name, std::string fallback) const {
  const nlohmann::json* v = Member(_json, name);
  if (!v) return fallback;
  if (!v->is_string()) {
    WrongType(_where, name, "a string");
    return fallback;
  }
  return v->get<std::string>();
}

void StateBehaviourRegistry::Register(std::string_view typeName, Factory factory) {
  auto& f = Factories();
  auto it = f.find(typeName);
  if (it != f.end()) {
    // Replacing a factory affects only later creations; behaviours already made are left as they
    // are.
    Log::Warning("StateBehaviourRegistry: '" + std::string(typeName) + "' registered again; the new one wins");
    it->second = std::move(factory);
    return;
  }
  f.emplace(std::string(typeName), std::move(factory));
}

bool StateBehaviourRegistry::Has(std::string_view typeName) { return Factories().contains(typeName); }

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::Create(std::string_view typeName) {
  auto& f = Factories();
  auto it = f.find(typeName);
  if (it == f.end()) return nullptr;
  std::unique_ptr<StateBehaviour> b = it->second();
  // The registered name is stamped on after construction, so a behaviour's constructor cannot read
  // it yet. A factory may return null, which is passed on just as an unknown name is.
  if (b) b->_typeName = std::string(typeName);
  return b;
}

}  // namespace eng
