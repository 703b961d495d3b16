#pragma once
// The coin fly of a currency counter: a burst of coin icons springs out where a reward was
// shown, hangs for a moment, then flies one coin after another in an arc to the counter's
// icon, which bounces at each arrival (sound and haptic at most once per 0.05 s). The money
// is paid when the first coin lands (firstCollideCallback) and the caller goes on when the
// last one has (animationCallback). One controller per counter, on the universal screen.
//
// A request for no coins still answers: both callbacks run at once and nothing stays
// blocked, so a caller that pays on arrival never hangs.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Curve.h"
#include "engine/anim/Tween.h"
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/DelayManager.h"
#include "game/core/MulticallLockerManager.h"
#include "game/services/HapticSettings.h"

namespace eng {
class Node;
class Template;
}  // namespace eng

namespace game {

struct CurrencyAnimationSpawnInfo {
  glm::vec3 SpawnPosition{0.0f};
  bool IsAnchoredPosition = false;  // SpawnPosition x, y in the coins' layout, not the world
  bool ShouldOverrideSpawnCount = false;
  int32_t OverridenSpawnCount = 0;
  bool ShouldBlockUi = false;  // block input from the first coin until the last has landed
  bool ShouldUseSpawnZPosition = false;
};

class CurrencyAnimationSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Template> CurrencyTemplate;  // the coin icon, a CurrencyUiObject
  float DelayBetweenPushObjects = 0.05f;      // s between two coins' flights
  int32_t CurrencyObjectsCount = 10;
  glm::vec3 StartScale{1.0f};
  float SpreadOutRotation = 30.0f;  // degrees
  float SpreadOutRadius = 120.0f;   // canvas units
  float SpreadOutDuration = 0.35f;  // s
  eng::Curve SpreadOutCurve;
  float DelayBeforePush = 0.3f;  // s
  float PushDuration = 0.6f;     // s
  float PushObjectRotation = 90.0f;
  eng::Curve XTransformCurve;  // the two curves differ: that gives the arc
  eng::Curve YTransformCurve;
  eng::Curve ScaleCurve;
  float TargetInteractScale = 1.3f;
  float TargetInteractDuration = 0.15f;
  eng::Curve TargetInteractCurve;
};

class CurrencyUiObject : public eng::Component {
 public:
  eng::Event<> OnCurrencyObjectDestroyed;
  std::vector<eng::Tween> CurrentTweeners;

  void StopTweener();
  // Stops the tweens, tells its subscribers once and forgets them, goes back to its pool.
  void DestroyObject();
  // Subscribes to OnCurrencyObjectDestroyed for as long as the coin is out of its pool.
  void OnDestroyedOnce(std::function<void()> callback);

 private:
  std::vector<eng::Subscription> _destroyedSubscriptions;
};

class CurrencyAnimationController : public eng::Component {
 public:
  void Play(const CurrencyAnimationSpawnInfo& spawnInfo, const CurrencyAnimationSettings& info,
            std::function<void()> animationCallback, std::function<void()> firstCollideCallback);
  void BounceTargetPoint(const CurrencyAnimationSettings& info, eng::Node* point);
  eng::Node* TargetCurrencyPoint() const { return targetCurrencyPoint.Get(); }
  void SetTargetCurrencyPoint(eng::Node* point) { targetCurrencyPoint = point; }
  // Coins in the air now (spawned and not landed).
  int CoinsInFlight() const { return _inFlight; }

  void Describe(eng::Fields& f) override;
  void OnDestroyed() override;

  eng::Ref<eng::Node> spawnCurrencyRoot;
  eng::Ref<eng::Node> targetCurrencyPoint;
  MulticallInfo collideIteractionMulticallInfo{"coins_finish_fly_iteraction", 0.05f};
  std::string _collideSound;
  ImpactFeedback _collideHaptic = ImpactFeedback::Light;

 private:
  void Push(eng::Ref<CurrencyUiObject> coin, eng::Ref<CurrencyAnimationSettings> info);

  eng::Tween scaleTargetTween;
  std::vector<DelayHandle> _pending;
  int _inFlight = 0;
};

}  // namespace game
