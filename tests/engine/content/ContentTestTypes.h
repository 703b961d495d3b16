/*
 * Declares small data types whose Describe methods hand fields to a visitor by name and reference,
 * so one list of fields serves loading, cloning and dumping. A member left out of Describe is
 * runtime state and starts from its initial value in a clone. A derived record describes its base
 * first, then its own fields. The hooks only note what they saw, so tests can check when they ran.
 */
#pragma once
// Small components, records and a settings asset that exercise every kind of described field.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace ctest {

// Written by name in content, through the EnumNames specialization at the end of this header.
enum class Team { None, Player, Enemy };
// Has no EnumNames here and a one-byte base, so it covers an enum without a name table and with a
// size other than int.
enum class Plain : int8_t { A, B, C };

// A plain value with a Describe that is not virtual and no base class: it is visited in place as a
// nested object, and content gives no "type" for it.
struct Delay {
  float seconds = 1.0f;
  bool real = false;
  void Describe(eng::Fields& f) {
    f("seconds", seconds);
    f("real", real);
  }
  bool operator==(const Delay&) const = default;
};

// Held through unique_ptr, so the object's real type can be a derived one; content picks it with
// "type", as in "CoinReward".
struct Reward : eng::Record {
  int amount = 0;
  void Describe(eng::Fields& f) override { f("amount", amount); }
};
struct CoinReward : Reward {
  std::string currency = "coins";
  void Describe(eng::Fields& f) override {
    // Without this call amount would be neither loaded nor copied for a CoinReward, since the
    // override replaces the base's list.
    Reward::Describe(f);
    f("currency", currency);
  }
};
struct SkinReward : Reward {
  std::string skin;
  void Describe(eng::Fields& f) override {
    Reward::Describe(f);
    f("skin", skin);
  }
};

class GameSettings : public eng::Asset {
 public:
  int _lives = 3;
  float _speed = 6.0f;
  eng::Color _tint{1, 1, 1, 1};
  std::vector<std::unique_ptr<Reward>> _rewards;
  // An asset may refer to another of its own type.
  eng::Ref<GameSettings> _fallback;
  int loadedCalls = 0;  // runtime
  void Describe(eng::Fields& f) override {
    f("_lives", _lives);
    f("_speed", _speed);
    f("_tint", _tint);
    f("_rewards", _rewards);
    f("_fallback", _fallback);
  }
  void OnLoaded() override { ++loadedCalls; }
};

class Mover : public eng::Component {
 public:
  float _speed = 6.0f;
  Team _team = Team::None;
  Delay _delay;
  eng::Ref<eng::Node> _target;
  // -1 means OnCreated has not run, as no test sets that speed.
  float speedAtCreation = -1.0f;  // runtime: what OnCreated saw
  int frames = 0;                 // runtime
  void Describe(eng::Fields& f) override {
    f("_speed", _speed);
    f("_team", _team);
    f("_delay", _delay);
    f("_target", _target);
  }
  // Shows the order of creation: with fields filled in first this holds the content's speed,
  // otherwise the default 6.
  void OnCreated() override { speedAtCreation = _speed; }
  void OnFrame() override { ++frames; }
};

// Holds each kind of reference content can make: to a component, a node, an asset, a template, and
// a list of nodes. Cloning must point the ones inside the copied tree at the copy and leave the
// rest alone.
class Spawner : public eng::Component {
 public:
  eng::Ref<Mover> _mover;
  eng::Ref<eng::Node> _point;
  eng::Ref<eng::Node> _outside;
  eng::Ref<GameSettings> _settings;
  eng::Ref<eng::Template> _prefab;
  std::vector<eng::Ref<eng::Node>> _points;
  int spawned = 0;  // runtime, not described
  void Describe(eng::Fields& f) override {
    f("_mover", _mover);
    f("_point", _point);
    f("_outside", _outside);
    f("_settings", _settings);
    f("_prefab", _prefab);
    f("_points", _points);
  }
};

// Every supported field type once.
class Probe : public eng::Component {
 public:
  bool _flag = false;
  int32_t _count = 0;
  int64_t _big = 0;
  uint8_t _small = 0;
  float _ratio = 0.5f;
  double _precise = 0.25;
  std::string _label = "default";
  glm::vec2 _v2{0.0f};
  glm::vec3 _v3{0.0f};
  glm::vec4 _v4{0.0f};
  // glm takes w first here, so this is the identity rotation.
  glm::quat _turn{1, 0, 0, 0};
  eng::Color _color{1, 1, 1, 1};
  Team _team = Team::None;
  Plain _plain = Plain::A;
  std::vector<int> _numbers;
  std::vector<Delay> _delays;
  std::vector<std::vector<float>> _grid;
  Delay _delay;
  std::unique_ptr<Reward> _reward;
  std::vector<std::unique_ptr<Reward>> _rewards;
  void Describe(eng::Fields& f) override {
    f("_flag", _flag);
    f("_count", _count);
    f("_big", _big);
    f("_small", _small);
    f("_ratio", _ratio);
    f("_precise", _precise);
    f("_label", _label);
    f("_v2", _v2);
    f("_v3", _v3);
    f("_v4", _v4);
    f("_turn", _turn);
    f("_color", _color);
    f("_team", _team);
    f("_plain", _plain);
    f("_numbers", _numbers);
    f("_delays", _delays);
    f("_grid", _grid);
    f("_delay", _delay);
    f("_reward", _reward);
    f("_rewards", _rewards);
  }
};

// Describes a plain struct through a wrapper, a value through a local, and owns records in
// a list (so the list cannot be copied by assignment).
struct PlainInfo {
  float scale = 1.0f;
};
struct Owning {
  std::unique_ptr<Reward> reward;
  eng::Ref<eng::Node> where;
  void Describe(eng::Fields& f) {
    f("reward", reward);
    f("where", where);
  }
};
class Adapted : public eng::Component {
 public:
  PlainInfo _info;
  float _fraction = 0.5f;  // content says it in percent
  std::vector<Owning> _owning;
  void Describe(eng::Fields& f) override {
    // PlainInfo has no Describe, so this local wrapper supplies one. It holds a reference, so a
    // loaded scale lands in _info and not in a copy that ends with the call.
    struct InfoFields {
      PlainInfo& info;
      void Describe(eng::Fields& g) { g("scale", info.scale); }
    } info{_info};
    f("_info", info);
    // Adding 0.5 before the cast rounds to the nearest whole percent for values from zero up: 0.25
    // gives 25.5, cut to 25.
    int percent = static_cast<int>(_fraction * 100.0f + 0.5f);
    f("_percent", percent);
    // The visitor may have changed the local, so it is stored back. Content of 25 gives 0.25; a
    // visit that only reads turns 0.5 into 50 and back into 0.5. The value is therefore kept to
    // whole percents.
    _fraction = static_cast<float>(percent) / 100.0f;
    f("_owning", _owning);
  }
};

// Not registered: clones must report it.
class Unregistered : public eng::Component {};

}  // namespace ctest

// A specialization has to stand in a namespace enclosing eng's template, so it comes after ctest
// is closed. It must be seen before any code that uses the names of Team.
template <>
struct eng::EnumNames<ctest::Team> {
  static constexpr eng::EnumName<ctest::Team> Items[] = {
      {"None", ctest::Team::None}, {"Player", ctest::Team::Player}, {"Enemy", ctest::Team::Enemy}};
};
