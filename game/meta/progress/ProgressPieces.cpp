/*
 * Pays out stepped rewards as a bar advances, sweeps and grades a timing marker, and shows an
 * object only while statistics allow it. In the reward bar, lastProgressValue is what has been
 * drawn and paid, while CurrentProgress is the target. RefreshProgress passes the gap to
 * ApplyNextValue, and its callback pays the steps once the fill ends. Create has to run first so
 * that progress from an earlier session is not paid again. The meter and the condition element
 * share no state with the bar.
 */
#include "game/meta/progress/ProgressPieces.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/StatisticsManager.h"

namespace game {

void ProgressRewardElementBase::Describe(eng::Fields& f) { f("completeSwitcher", completeSwitcher); }

void ProgressRewardElement::Describe(eng::Fields& f) {
  ProgressRewardElementBase::Describe(f);
  f("reward", reward);
}

void ProgressRewardElement::GetReward() {
  if (RewardSO* r = reward.Get()) r->Collect();
}

void ProgressController::Describe(eng::Fields& f) {
  f("progressRewardElementBases", progressRewardElementBases);
  f("shouldResetProgressAfterComplete", shouldResetProgressAfterComplete);
  f("shouldRefreshProgressAfterComplete", shouldRefreshProgressAfterComplete);
  f("shouldUseFakeProgress", shouldUseFakeProgress);
}

// Fake progress counts the last step as reached one early: with 5 steps, 4 completes the bar,
// where otherwise 5 is needed. With no steps at all, a progress of 0 is already complete.
bool ProgressController::IsCompleted() const {
  // At or past the end: a progress that jumped beyond the last step is complete too.
  const int32_t n = Steps();
  return shouldUseFakeProgress ? CurrentProgress() + 1 >= n : CurrentProgress() >= n;
}

void ProgressController::Create() {
  // The reset comes before lastProgressValue is read, so a bar left full starts again from 0
  // instead of being drawn full.
  if (IsCompleted() && shouldResetProgressAfterComplete) SetCurrentProgress(0);
  lastProgressValue = CurrentProgress();
  RefreshElements(lastProgressValue);
}

// The bar is drawn from lastProgressValue and only the step marks follow the argument, so callers
// set lastProgressValue first. With fake progress, 4 of 5 marks all five steps.
void ProgressController::RefreshElements(int32_t progress) {
  ApplyProgress(lastProgressValue);
  const int32_t n = Steps();
  for (int32_t i = 0; i < n; ++i)
    if (auto* element = progressRewardElementBases[size_t(i)].Get())
      element->SetCompleted(i < progress || (shouldUseFakeProgress && progress + 1 >= n));
}

void ProgressController::RefreshProgress() {
  const int32_t c = CurrentProgress();
  const int32_t n = Steps();
  // Redraws the old state first, so the fill starts from the last paid step. An out-of-range
  // progress or an empty step list ends here with nothing paid.
  RefreshElements(lastProgressValue);
  if (c < 0 || c > n || n == 0) return;
  // The callback may run many frames later, so it holds a Ref and gives up if the component has
  // gone by then.
  eng::Ref<ProgressController> self(this);
  ApplyNextValue(float(c) / float(n), [self, c, n] {
    ProgressController* me = self.Get();
    if (!me) return;
    // Pays each step passed since the last payment: going from 1 to 3 pays indexes 1 and 2.
    // lastProgressValue moves only after the loop, so a repeated call with the same progress pays
    // nothing.
    for (int32_t i = std::max(0, me->lastProgressValue); i < c && i < n; ++i)
      if (auto* element = me->progressRewardElementBases[size_t(i)].Get()) {
        element->SetCompleted(true);
        element->GetReward();
      }
    me->lastProgressValue = c;
    // Under fake progress the final step is marked as complete here but its reward is not
    // collected.
    if (me->shouldUseFakeProgress && c + 1 == n)
      if (auto* element = me->progressRewardElementBases[size_t(c)].Get()) element->SetCompleted(true);
    if (me->IsCompleted()) {
      // Listeners hear of completion before the reset, so they can still read the finished
      // progress.
      me->OnProgressReached.Raise();
      if (me->shouldResetProgressAfterComplete) me->ResetProgress();
    }
  });
}

// Both counters go to zero before the optional refresh, which then finds no steps to pay. Without
// that refresh the finished look stays until the next redraw.
void ProgressController::ResetProgress() {
  lastProgressValue = 0;
  SetCurrentProgress(0);
  if (shouldRefreshProgressAfterComplete) RefreshProgress();
}

void ProgressController::ForceResetProgress() {
  ResetProgress();
  // Draws the empty state at once, whatever shouldRefreshProgressAfterComplete says.
  RefreshElements(0);
}

void ProgressBarController::Describe(eng::Fields& f) {
  ProgressController::Describe(f);
  f("resultProgress", resultProgress);
  f("fillDelay", fillDelay);
  f("fillDuration", fillDuration);
}

void ProgressBarController::ApplyProgress(int32_t value) {
  if (eng::Image* fill = resultProgress.Get()) fill->SetFillAmount(Steps() > 0 ? float(value) / float(Steps()) : 0.0f);
}

// Dropping the waiting callback loses no reward, because lastProgressValue has not moved yet. If a
// fill from 1 to 2 is replaced by one to 3, the newer callback pays both steps.
void ProgressBarController::ApplyNextValue(float next, std::function<void()> applyCallback) {
  // A newer step replaces one still waiting or filling.
  _pending = std::move(applyCallback);
  _from = resultProgress ? resultProgress->FillAmount() : 0.0f;
  _to = next;
  _elapsed = 0.0f;
}

void ProgressBarController::OnFrame() {
  if (!_pending) return;
  _elapsed += GetNode().GetScene().GetClock().realDeltaTime;
  // Progress stays at 0 during the delay, then rises linearly. With a delay of 0.2 and a duration
  // of 0.4, 0.4 seconds in gives 0.5. A duration of zero jumps to the end once the delay is over.
  const float t = fillDuration > 0.0f ? std::clamp((_elapsed - fillDelay) / fillDuration, 0.0f, 1.0f)
                                      : (_elapsed >= fillDelay ? 1.0f : 0.0f);
  if (eng::Image* fill = resultProgress.Get()) fill->SetFillAmount(_from + (_to - _from) * t);
  if (t < 1.0f) return;
  // The callback is moved out and _pending cleared before the call, since a reset inside it may
  // start a new fill that must not be wiped afterwards.
  auto done = std::move(_pending);
  _pending = nullptr;
  done();
}

int32_t MissionsProgressController::Stored() { return eng::Preferences::Shared().GetInt(Key, 0); }
void MissionsProgressController::Store(int32_t value) { eng::Preferences::Shared().SetInt(Key, value); }

void SuccessfulActionInfo::Describe(eng::Fields& f) {
  f("ActionType", ActionType);
  f("MaxRatio", MaxRatio);
  f("ResultValue", ResultValue);
}

void SuccessfulActionSettings::Describe(eng::Fields& f) { f("actions", actions); }

void SuccessfulActionUiController::Describe(eng::Fields& f) {
  f("_movingTransform", _movingTransform);
  f("_settings", _settings);
  f("_runSpeed", _runSpeed);
  f("_startRatio", _startRatio);
  f("_width", _width);
}

void SuccessfulActionUiController::ApplyRatio(float ratio) {
  _ratio = std::clamp(ratio, 0.0f, 1.0f);
  if (eng::RectTransform* marker = _movingTransform.Get()) {
    glm::vec2 p = marker->AnchoredPosition();
    p.x = _width * _ratio;
    marker->SetAnchoredPosition(p);
  }
}

void SuccessfulActionUiController::Start() {
  ApplyRatio(_startRatio);
  // Heads for the right end unless the marker already starts there, in which case it goes left.
  _target = std::abs(_ratio - 1.0f) < 1e-4f ? 0.0f : 1.0f;
  _running = true;
}

void SuccessfulActionUiController::Advance(float seconds) {
  if (!_running || seconds <= 0.0f) return;
  // A sweep time of zero would turn round endlessly within one frame: it holds still instead.
  if (_runSpeed <= 0.0f) return;
  float left = seconds / _runSpeed;  // ratio units to travel this frame
  // Carries leftover travel past each turn: at 0.75 heading right with 0.5 to go, it uses 0.25 to
  // reach 1 and comes back to 0.75. Four turns is the limit per call, and whatever is left after
  // that is dropped.
  for (int turns = 0; left > 0.0f && turns < 4; ++turns) {
    const float way = std::abs(_target - _ratio);
    if (left < way) {
      ApplyRatio(_ratio + (_target > _ratio ? left : -left));
      return;
    }
    ApplyRatio(_target);
    left -= way;
    _target = _target > 0.5f ? 0.0f : 1.0f;
  }
}

void SuccessfulActionUiController::OnFrame() { Advance(GetNode().GetScene().GetClock().realDeltaTime); }

std::optional<SuccessfulActionInfo> SuccessfulActionUiController::Grade() const {
  if (!_settings) return std::nullopt;
  for (const SuccessfulActionInfo& action : _settings->actions)
    if (action.MaxRatio >= _ratio) return action;
  return std::nullopt;
}

std::optional<SuccessfulActionInfo> SuccessfulActionUiController::Stop() {
  _running = false;
  return Grade();
}

void ConditionInfo::Describe(eng::Fields& f) {
  f("Type", Type);
  f("TargetValue", TargetValue);
}

void ConditionUiElement::Describe(eng::Fields& f) {
  f("currentConditions", currentConditions);
  f("useOr", useOr);
  f("target", target);
}

// Entries of type "None" are skipped, and if nothing else remains the element shows. An unknown
// type counts as -1, so it fails against a target of zero or more. If one of two conditions holds,
// useOr gives true and the default gives false.
bool ConditionUiElement::ConditionsHold() const {
  StatisticsManager& stats = StatisticsManager::Instance();
  int counted = 0, held = 0;
  for (const ConditionInfo& c : currentConditions) {
    if (c.Type == "None") continue;
    const int32_t count = c.Type == "WinsCount" ? stats.FullCompletedLevelsCount()
                          : c.Type == "BattlesCount" ? stats.BattlesCount()
                                                     : -1;
    ++counted;
    if (count >= c.TargetValue) ++held;
  }
  if (counted == 0) return true;
  return useOr ? held > 0 : held == counted;
}

void ConditionUiElement::Show() {
  // A separate target keeps this component awake to be asked again at the next showing.
  eng::Node* shown = target ? target.Get() : &GetNode();
  shown->SetActive(ConditionsHold());
}

// ProgressController and ProgressBarController leave CurrentProgress pure virtual and cannot be
// created, so they are not registered.
ENG_COMPONENT(ProgressRewardElementBase);
ENG_COMPONENT(ProgressRewardElement);
ENG_COMPONENT(MissionsProgressController);
ENG_ASSET(SuccessfulActionSettings);
ENG_COMPONENT(SuccessfulActionUiController);
ENG_COMPONENT(ConditionUiElement);

}  // namespace game
