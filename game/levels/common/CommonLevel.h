#pragma once
// CommonLevel: the root component of a common level's template (beside its LevelBase, which
// plays it with the crowd). It carries the level's type and tutorial, goes None ->
// Initialized -> Started -> Finished once, and answers the connectors of the world objects its
// screens' markers point at (none in the base).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/meta/markers/WorldObjectConnector.h"

namespace eng {
class Node;
}

namespace game {

enum class CommonLevelState : int32_t { None = 0, Initialized = 1, Started = 2, Finished = 3 };

struct CommonLevelFinishInfo {
  bool IsWin = false;
  std::string FinishType;
};

struct LevelTutorialTypes {
  static constexpr const char* None = "None";
  static constexpr const char* Default = "Default";
  static constexpr const char* EightInput = "EightInput";
  static constexpr const char* TapInput = "TapInput";
};

// Level-specific set-up beside the level; the base does nothing.
class CommonLevelImplementation : public eng::Component {
 public:
  virtual void Initialize() {}
  virtual void Dispose() {}
};

class DummyLevelImplementation : public CommonLevelImplementation {};

class CommonLevel : public eng::Component {
 public:
  eng::Event<CommonLevelState> OnLevelStateChanged;
  eng::Event<> OnLevelDisposed;
  eng::Event<const CommonLevelFinishInfo&> OnLevelFinished;

  void Describe(eng::Fields& f) override;

  virtual void Initialize();
  virtual void Dispose();
  virtual void StartLevel(float realTime);
  // Ignored once finished.
  virtual void FinishLevel(bool isWin, const std::string& finishType = {});
  virtual float Progress() const { return 1.0f; }
  virtual std::shared_ptr<CommonLevelFinishInfo> DefaultFinishInfo() const { return std::make_shared<CommonLevelFinishInfo>(); }
  // The level's connector of `type`; none in the base level.
  virtual WorldObjectConnector* GetWorldObjectConnector(std::string_view type) const;
  // Same, when it is a T (a connector of T's kind of targets).
  template <class T>
  T* GetWorldObjectConnector(std::string_view type) const {
    return dynamic_cast<T*>(GetWorldObjectConnector(type));
  }
  // The level being played: the last one initialised and not yet disposed or destroyed.
  // Screens ask it for their markers and tutorials.
  static CommonLevel* Current();

  CommonLevelState State() const { return _currentState; }
  const std::string& LevelType() const { return _levelType; }
  const std::string& TutorialType() const { return _tutorialType; }
  float LevelStartTime() const { return _levelStartTime; }

  std::string _levelType = "Default";
  std::string _tutorialType = LevelTutorialTypes::None;
  eng::Ref<CommonLevelImplementation> _levelImplementation;

 private:
  void SetState(CommonLevelState state);
  float _levelStartTime = 0.0f;
  std::shared_ptr<CommonLevelFinishInfo> _finishInfo;
  CommonLevelState _currentState = CommonLevelState::None;
};

}  // namespace game
