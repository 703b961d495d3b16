/*
 * Flies a handful of pooled coins from a spawn point to a currency counter and reports the first
 * and last arrival. Play takes the coins from the pool, scatters them around the spawn point and
 * schedules one delayed Push per coin. Push moves a coin to the counter while shrinking it, and
 * the end of the shrink bounces the counter, destroys the coin and plays the feedback. Destroying
 * a coin raises its event, which carries the caller's callbacks and the release of the UI block.
 * Delayed calls and tween callbacks hold Refs and look their objects up again, since a node can go
 * while they wait.
 */
#include "game/economy/CurrencyAnimation.h"

#include <cmath>

#include "engine/anim/TweenSystem.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PoolManager.h"
#include "game/core/RandomUtils.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/ScreensManager.h"

namespace game {
namespace {

// Interface elements have no world transform of their own: a coin's place is the canvas
// point its rectangle's pivot sits on (the coin layer fills the canvas from its corner).
glm::vec2 CanvasPoint(eng::Node& node) {
  if (auto* rect = node.GetComponent<eng::RectTransform>()) return rect->CanvasRect().Center();
  return glm::vec2(node.Position());
}

eng::RectTransform* RectOf(eng::Node& node) { return node.GetComponent<eng::RectTransform>(); }

// An empty curve leaves the tween on its default ease.
void Eased(eng::Tween& tween, const eng::Curve& curve) {
  if (!curve.Empty()) tween.SetEase(curve);
}

}  // namespace

void CurrencyAnimationSettings::Describe(eng::Fields& f) {
  f("CurrencyTemplate", CurrencyTemplate);
  f("DelayBetweenPushObjects", DelayBetweenPushObjects);
  f("CurrencyObjectsCount", CurrencyObjectsCount);
  f("StartScale", StartScale);
  f("SpreadOutRotation", SpreadOutRotation);
  f("SpreadOutRadius", SpreadOutRadius);
  f("SpreadOutDuration", SpreadOutDuration);
  f("SpreadOutCurve", SpreadOutCurve);
  f("DelayBeforePush", DelayBeforePush);
  f("PushDuration", PushDuration);
  f("PushObjectRotation", PushObjectRotation);
  f("XTransformCurve", XTransformCurve);
  f("YTransformCurve", YTransformCurve);
  f("ScaleCurve", ScaleCurve);
  f("TargetInteractScale", TargetInteractScale);
  f("TargetInteractDuration", TargetInteractDuration);
  f("TargetInteractCurve", TargetInteractCurve);
}

void CurrencyUiObject::StopTweener() {
  for (eng::Tween& tween : CurrentTweeners)
    if (tween) tween.Kill();
  CurrentTweeners.clear();
}

// Subscribers and their subscriptions move into locals first, so a reused coin starts with no
// callbacks from its previous flight. The held subscriptions must outlive Raise, because a
// subscription ends when it is destroyed. The node goes back to the pool last: a callback that
// starts a new Play cannot be handed this coin while it is still finishing.
void CurrencyUiObject::DestroyObject() {
  StopTweener();
  eng::Event<> subscribers = std::move(OnCurrencyObjectDestroyed);
  OnCurrencyObjectDestroyed.Clear();
  std::vector<eng::Subscription> held = std::move(_destroyedSubscriptions);
  _destroyedSubscriptions.clear();
  subscribers.Raise();
  PoolManager::Instance().ReturnToPool(GetNode());
}

// The coin itself keeps the subscription; dropping the returned value here would end it at once.
void CurrencyUiObject::OnDestroyedOnce(std::function<void()> callback) {
  _destroyedSubscriptions.push_back(OnCurrencyObjectDestroyed.Add(std::move(callback)));
}

void CurrencyAnimationController::Describe(eng::Fields& f) {
  f("spawnCurrencyRoot", spawnCurrencyRoot);
  f("targetCurrencyPoint", targetCurrencyPoint);
  f("collideIteractionMulticallInfo", collideIteractionMulticallInfo);
  f("_collideSound", _collideSound);
  f("_collideHaptic", _collideHaptic);
}

// Cancels the pushes still waiting on their delay.
void CurrencyAnimationController::OnDestroyed() {
  for (DelayHandle& call : _pending) call.Cancel();
  _pending.clear();
}

void CurrencyAnimationController::Play(const CurrencyAnimationSpawnInfo& spawnInfo, const CurrencyAnimationSettings& info,
                                       std::function<void()> animationCallback, std::function<void()> firstCollideCallback) {
  // The override replaces the settings' count even when it is zero or negative, which then takes
  // the early exit below.
  int count = spawnInfo.ShouldOverrideSpawnCount ? spawnInfo.OverridenSpawnCount : info.CurrencyObjectsCount;
  eng::Template* coinTemplate = info.CurrencyTemplate.Get();
  eng::Node* root = spawnCurrencyRoot.Get();
  if (count <= 0 || !coinTemplate || !root) {
    // Nothing to fly: pay and go on now rather than wait for an arrival that never comes.
    if (firstCollideCallback) firstCollideCallback();
    if (animationCallback) animationCallback();
    return;
  }
  bool block = spawnInfo.ShouldBlockUi;
  if (block) ScreensManager::Instance().BlockUi();

  // Holds the coins actually obtained, so a skipped one leaves no gap in the push timing and the
  // first and last entries are real coins.
  std::vector<eng::Ref<CurrencyUiObject>> coins;
  eng::TweenSystem& tweens = eng::TweenSystem::Of(GetScene());
  for (int i = 0; i < count; ++i) {
    eng::Node* node = PoolManager::Instance().GetFromPool(*coinTemplate, root);
    CurrencyUiObject* coin = node ? node->GetComponent<CurrencyUiObject>() : nullptr;
    if (!coin) continue;
    node->SetLocalPosition(glm::vec3(0.0f));
    // A pooled coin comes back shrunk to zero by its last push, so the scale must be set on each
    // use.
    node->SetLocalScale(info.StartScale);
    node->SetAsLastSibling();
    if (eng::RectTransform* rect = RectOf(*node)) {
      // With both anchors at the parent's lower-left corner, the anchored position is measured
      // from there, the same space as the spawn and target points.
      rect->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
      rect->SetAnchoredPosition(glm::vec2(spawnInfo.SpawnPosition));
    }
    ++_inFlight;
    // Spread: a random direction and distance, a random turn.
    float angle = RandomUtils::Range(0.0f, 6.2831853f);
    float distance = RandomUtils::Range(0.0f, info.SpreadOutRadius);
    glm::vec2 from(spawnInfo.SpawnPosition);
    // For example, from (100, 200) with angle 0 and distance 30 the coin drifts to (130, 200).
    glm::vec2 to = from + distance * glm::vec2(std::cos(angle), std::sin(angle));
    coin->StopTweener();
    eng::Ref<eng::Node> target(node);
    float z = node->LocalEulerAngles().z;
    coin->CurrentTweeners.push_back(
        tweens.LocalRotate(*node, glm::vec3(0, 0, z + RandomUtils::Range(-info.SpreadOutRotation, info.SpreadOutRotation)),
                           info.SpreadOutDuration));
    eng::Tween move = tweens.Vec2(target, from, to, info.SpreadOutDuration, [target](glm::vec2 p) {
      if (eng::Node* n = target.Get())
        if (eng::RectTransform* rect = RectOf(*n)) rect->SetAnchoredPosition(p);
    });
    Eased(move, info.SpreadOutCurve);
    coin->CurrentTweeners.push_back(move);
    coins.emplace_back(coin);
  }
  // No coin means no arrival, so the block is lifted and both callbacks run here.
  if (coins.empty()) {
    if (block) ScreensManager::Instance().UnBlockUi();
    if (firstCollideCallback) firstCollideCallback();
    if (animationCallback) animationCallback();
    return;
  }
  if (firstCollideCallback) coins.front()->OnDestroyedOnce(std::move(firstCollideCallback));
  // Subscribed even without a callback, since the UI block has to be released. The last coin is
  // pushed last and all share one push duration, so it closes the animation as long as the delay
  // between pushes is not negative.
  coins.back()->OnDestroyedOnce([block, animationCallback = std::move(animationCallback)] {
    if (block) ScreensManager::Instance().UnBlockUi();
    if (animationCallback) animationCallback();
  });

  // Drops handles that are no longer live, so the list does not grow with each Play.
  std::erase_if(_pending, [](const DelayHandle& call) { return !call; });
  eng::Ref<CurrencyAnimationSettings> settings(const_cast<CurrencyAnimationSettings*>(&info));
  eng::Ref<CurrencyAnimationController> self(this);
  // Delays count from now, not from the previous push: 0.5 before the push and 0.1 between give
  // three coins 0.5, 0.6 and 0.7.
  float at = info.DelayBeforePush;
  for (const auto& coin : coins) {
    _pending.push_back(DelayManager::Instance().ExecuteInTime(at, [self, coin, settings] {
      if (CurrencyAnimationController* me = self.Get()) me->Push(coin, settings);
    }));
    at += info.DelayBetweenPushObjects;
  }
}

void CurrencyAnimationController::Push(eng::Ref<CurrencyUiObject> coinRef, eng::Ref<CurrencyAnimationSettings> infoRef) {
  CurrencyUiObject* coin = coinRef.Get();
  const CurrencyAnimationSettings* info = infoRef.Get();
  if (!coin || !info) return;
  // The spread may still be running if it lasts longer than the delay; left alive, it would write
  // the same position and rotation as the push.
  coin->StopTweener();
  eng::Node& node = coin->GetNode();
  eng::TweenSystem& tweens = eng::TweenSystem::Of(GetScene());
  eng::RectTransform* rect = RectOf(node);
  glm::vec2 from = rect ? rect->AnchoredPosition() : glm::vec2(0.0f);
  // Read as the push starts: the counter may have moved.
  glm::vec2 to = targetCurrencyPoint ? CanvasPoint(*targetCurrencyPoint) : from;
  eng::Ref<eng::Node> target(&node);
  // Each axis has its own tween and curve, which bends the path. From (100, 100) to (300, 500),
  // with the X curve at 0.5 and the Y curve at 0.25, the coin is at (200, 200).
  auto axis = [&](int i) {
    eng::Tween tween = tweens.Float(target, from[i], to[i], info->PushDuration, [target, i](float v) {
      if (eng::Node* n = target.Get())
        if (eng::RectTransform* r = RectOf(*n)) {
          // Read back and change one component, so the other axis keeps what its own tween wrote.
          glm::vec2 p = r->AnchoredPosition();
          p[i] = v;
          r->SetAnchoredPosition(p);
        }
    });
    Eased(tween, i == 0 ? info->XTransformCurve : info->YTransformCurve);
  };
  axis(0);
  axis(1);
  float z = node.LocalEulerAngles().z;
  coin->CurrentTweeners.push_back(tweens.LocalRotate(node, glm::vec3(0, 0, z + info->PushObjectRotation), info->SpreadOutDuration));
  eng::Tween shrink = tweens.Scale(node, glm::vec3(0.0f), info->PushDuration);
  Eased(shrink, info->ScaleCurve);
  eng::Ref<CurrencyAnimationController> self(this);
  // The end of the shrink counts as the arrival, as it lasts as long as the movement. The coin is
  // destroyed even if the controller is gone; the bounce and feedback need the controller.
  shrink.OnComplete([self, coinRef, infoRef] {
    CurrencyAnimationController* me = self.Get();
    const CurrencyAnimationSettings* settings = infoRef.Get();
    if (me && settings) me->BounceTargetPoint(*settings, nullptr);
    if (me) --me->_inFlight;
    if (CurrencyUiObject* c = coinRef.Get()) c->DestroyObject();
    if (!me) return;
    // Copied by value, so the feedback does not read the controller when it runs.
    std::string sound = me->_collideSound;
    ImpactFeedback haptic = me->_collideHaptic;
    MulticallLockerUtils::TryPlay(me->collideIteractionMulticallInfo, [sound, haptic] {
      if (!sound.empty()) SoundManager::Instance().PlaySfx(sound);
      HapticManager::Instance().Impact(haptic);
    });
  });
  coin->CurrentTweeners.push_back(shrink);
}

// A null point means the counter, as Push uses it. The scale runs toward TargetInteractScale, so
// the curve must end at 0 for the point to return to its size.
void CurrencyAnimationController::BounceTargetPoint(const CurrencyAnimationSettings& info, eng::Node* point) {
  if (scaleTargetTween) return;  // bounces do not stack
  eng::Node* node = point ? point : targetCurrencyPoint.Get();
  if (!node) return;
  scaleTargetTween = eng::TweenSystem::Of(GetScene()).Scale(*node, glm::vec3(info.TargetInteractScale), info.TargetInteractDuration);
  Eased(scaleTargetTween, info.TargetInteractCurve);
}

ENG_ASSET(CurrencyAnimationSettings);
ENG_COMPONENT(CurrencyUiObject);
ENG_COMPONENT(CurrencyAnimationController);

}  // namespace game
