#pragma once
// Reusable screen pieces: a stepped reward bar (each step pays its reward once the bar
// passes it), a timing meter (a marker sweeping a scale until stopped, its stop graded), and
// an element shown only while the player's statistics meet its conditions. The features
// hub carries a bar that fills with claimed missions and an element for seasoned players.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/economy/RewardSO.h"
#include "game/ui/ScreenTypes.h"

namespace eng {
class Image;
class Node;
class RectTransform;
}  // namespace eng

namespace game {

class ProgressRewardElementBase : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  virtual void GetReward() {}
  void SetCompleted(bool completed) { completeSwitcher.SwitchActivity(completed, true); }

  ObjectsSwitcher completeSwitcher;
};

class ProgressRewardElement : public ProgressRewardElementBase {
 public:
  void Describe(eng::Fields& f) override;
  void GetReward() override;

  eng::Ref<RewardSO> reward;
};

class ProgressController : public eng::Component {
 public:
  eng::Event<> OnProgressReached;

  void Describe(eng::Fields& f) override;
  virtual int32_t CurrentProgress() const = 0;
  virtual void SetCurrentProgress(int32_t value) = 0;
  virtual void ApplyNextValue(float /*nextProgressValue*/, std::function<void()> applyCallback) { applyCallback(); }
  virtual void ApplyProgress(int32_t) {}

  void Create();
  void RefreshProgress();
  void ForceResetProgress();
  bool IsCompleted() const;
  int32_t Steps() const { return static_cast<int32_t>(progressRewardElementBases.size()); }
  int32_t LastProgressValue() const { return lastProgressValue; }

  std::vector<eng::Ref<ProgressRewardElementBase>> progressRewardElementBases;
  bool shouldResetProgressAfterComplete = false;
  bool shouldRefreshProgressAfterComplete = false;
  bool shouldUseFakeProgress = false;

 protected:
  void RefreshElements(int32_t progress);
  void ResetProgress();
  int32_t lastProgressValue = 0;
};

class ProgressBarController : public ProgressController {
 public:
  void Describe(eng::Fields& f) override;
  void OnFrame() override;
  void ApplyNextValue(float next, std::function<void()> applyCallback) override;
  void ApplyProgress(int32_t value) override;
  bool IsFilling() const { return bool(_pending); }

  eng::Ref<eng::Image> resultProgress;
  float fillDelay = 0.2f;     // seconds before the fill moves
  float fillDuration = 0.4f;  // seconds of the fill

 private:
  std::function<void()> _pending;
  float _from = 0.0f, _to = 0.0f, _elapsed = 0.0f;
};

// The hub's bar: one step per mission claimed, kept in the preferences.
class MissionsProgressController : public ProgressBarController {
 public:
  static constexpr std::string_view Key = "missions_progress_controller";
  static int32_t Stored();
  static void Store(int32_t value);
  int32_t CurrentProgress() const override { return Stored(); }
  void SetCurrentProgress(int32_t value) override { Store(value); }
};

enum class SuccessfulActionType : int32_t { None = 0, Perfect = 1, Medium = 2, Bad = 3 };

struct SuccessfulActionInfo {
  SuccessfulActionType ActionType = SuccessfulActionType::None;
  float MaxRatio = 1.0f;
  float ResultValue = 0.0f;
  void Describe(eng::Fields& f);
};

class SuccessfulActionSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;
  std::vector<SuccessfulActionInfo> actions;  // by rising MaxRatio
};

// The timing meter. The ratio is kept as a number (never read back from the marker), and
// the marker is placed from it.
class SuccessfulActionUiController : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void OnFrame() override;
  void Start();
  // Stops the sweep and grades where it stopped; none when no entry reaches that far.
  std::optional<SuccessfulActionInfo> Stop();
  std::optional<SuccessfulActionInfo> Grade() const;
  float CurrentRatio() const { return _ratio; }
  void ApplyRatio(float ratio);
  // Advances the sweep by real seconds (the frame's step).
  void Advance(float seconds);
  bool IsRunning() const { return _running; }

  eng::Ref<eng::RectTransform> _movingTransform;
  eng::Ref<SuccessfulActionSettings> _settings;
  float _runSpeed = 1.0f;  // seconds per whole sweep
  float _startRatio = 0.75f;
  float _width = 600.0f;  // canvas units the marker travels

 private:
  bool _running = false;
  float _ratio = 0.0f;
  float _target = 1.0f;
};

struct ConditionInfo {
  std::string Type = "None";  // "None", "WinsCount" or "BattlesCount"
  int32_t TargetValue = 0;
  void Describe(eng::Fields& f);
};

class ConditionUiElement : public eng::Component, public IScreenComponent {
 public:
  void Describe(eng::Fields& f) override;
  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override {}
  bool ConditionsHold() const;

  std::vector<ConditionInfo> currentConditions;
  bool useOr = false;
  eng::Ref<eng::Node> target;  // the object shown or hidden; this one's own when unset
};

}  // namespace game
