#pragma once
// CommonLevel: the root component of a common level's template (beside its LevelBase, which
// plays it with the crowd). It carries the level's type and tutorial, goes None ->
// Initialized -> Started -> Finished once, and names the world objects its markers point at.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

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

// A world object a marker follows, filed under a type name ("Default", "Goal", ...).
struct CommonLevelMarkerTarget {
  std::string Type = "Default";
  eng::Ref<eng::Node> Target;
  void Describe(eng::Fields& f);
};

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
  // The targets filed under `type` (markers ask for theirs).
  std::vector<eng::Node*> MarkerTargets(std::string_view type) const;

  CommonLevelState State() const { return _currentState; }
  const std::string& LevelType() const { return _levelType; }
  const std::string& TutorialType() const { return _tutorialType; }
  float LevelStartTime() const { return _levelStartTime; }

  std::string _levelType = "Default";
  std::string _tutorialType = LevelTutorialTypes::None;
  eng::Ref<CommonLevelImplementation> _levelImplementation;
  std::vector<CommonLevelMarkerTarget> _markerTargets;

 private:
  void SetState(CommonLevelState state);
  float _levelStartTime = 0.0f;
  std::shared_ptr<CommonLevelFinishInfo> _finishInfo;
  CommonLevelState _currentState = CommonLevelState::None;
};

}  // namespace game
