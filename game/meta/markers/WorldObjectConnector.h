#pragma once
// World-object connectors: a connector keeps a level's targets of one type (objects that
// report a world position) and tells its listeners when a target comes or goes. A level
// answers its connectors by type (CommonLevel::GetWorldObjectConnector); a controller on a
// screen shows one marker per target (WorldObjectConnectorUi.h). Knows nothing of screens.
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace game {

class CommonLevel;

class IWorldObjectConnectorTarget {
 public:
  virtual ~IWorldObjectConnectorTarget() = default;
  virtual glm::vec3 WorldObjectPosition() const = 0;
};

// A target at its own node's world position.
class WorldObjectConnectorTransformTarget : public eng::Component, public IWorldObjectConnectorTarget {
 public:
  glm::vec3 WorldObjectPosition() const override { return GetNode().Position(); }
};

struct WorldObjectConnectorTypes {
  static constexpr const char* Default = "Default";
};

// What every connector has whatever its targets are: the face a level files and answers.
class WorldObjectConnector : public eng::Component {
 public:
  void Describe(eng::Fields& f) override {
    f("_level", _level);
    f("_type", _type);
  }
  const std::string& Type() const { return _type; }
  CommonLevel* Level() const { return _level.Get(); }
  virtual void Initialize() {}
  virtual void Dispose() {}

  eng::Ref<CommonLevel> _level;  // the level it belongs to; not owned
  std::string _type = WorldObjectConnectorTypes::Default;
};

// TTarget: a component that implements IWorldObjectConnectorTarget.
template <class TTarget>
class WorldObjectConnectorBase : public WorldObjectConnector {
  static_assert(std::is_base_of_v<eng::Component, TTarget> && std::is_base_of_v<IWorldObjectConnectorTarget, TTarget>,
                "a connector's target is a component that reports a world position");

 public:
  eng::Event<TTarget*> OnTargetAdded;
  eng::Event<TTarget*> OnTargetRemoved;

  void Describe(eng::Fields& f) override {
    WorldObjectConnector::Describe(f);
    f("_currentTargets", _currentTargets);
  }
  // Destroyed targets read as empty entries.
  const std::vector<eng::Ref<TTarget>>& CurrentTargets() const { return _currentTargets; }

  void AddTarget(TTarget* target) {
    if (!target) return;
    _currentTargets.emplace_back(target);
    OnTargetAdded.Raise(target);
  }
  // A target it does not hold raises nothing: listeners would look for a marker that is not there.
  void RemoveTarget(TTarget* target) {
    auto held = std::find_if(_currentTargets.begin(), _currentTargets.end(),
                             [&](const eng::Ref<TTarget>& t) { return t.Get() == target; });
    if (!target || held == _currentTargets.end()) return;
    _currentTargets.erase(held);
    OnTargetRemoved.Raise(target);
  }

 protected:
  std::vector<eng::Ref<TTarget>> _currentTargets;
};

class TransformWorldObjectConnector : public WorldObjectConnectorBase<WorldObjectConnectorTransformTarget> {};

}  // namespace game
