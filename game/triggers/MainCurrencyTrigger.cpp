#include "game/services/HapticManager.h"
#include "game/services/HapticSettings.h"
#include "game/triggers/MainCurrencyTrigger.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/TweenSystem.h"
#include "engine/content/Clone.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Node.h"
#include "game/core/EffectComponents.h"
#include "game/economy/MainMoneyHandler.h"

namespace game {

ENG_COMPONENT(MainCurrencyTrigger);

void MainCurrencyTrigger::Describe(eng::Fields& f) {
  TriggerBase::Describe(f);
  f("_addCurrencyValue", _addCurrencyValue);
  f("_collideEffect", _collideEffect);
  f("_flyAwayObject", _flyAwayObject);
  f("_flyAwayTime", _flyAwayTime);
}

void MainCurrencyTrigger::FlyAway() {
  eng::Node* look = _flyAwayObject.Get();
  if (!look || _flyAwayTime <= 0.0f) return;
  // A copy at the scene's root, so it lives on while the pick-up is switched off.
  eng::Node* copy = eng::Clone(*look, nullptr, look->Position(), look->Rotation());
  if (!copy) return;
  eng::Scene* scene = &GetScene();
  eng::Ref<eng::Node> target(copy);
  glm::vec3 from = look->Position();
  glm::quat turn = look->Rotation();
  glm::vec3 size = copy->LocalScale();
  eng::TweenSystem::Of(*scene)
      .Float(target, 0.0f, 1.0f, _flyAwayTime,
             [target, from, turn, size](float t) {
               eng::Node* node = target.Get();
               if (!node) return;
               // Up fast and easing off, spinning two turns, shrinking over the second half.
               float rise = 1.0f - (1.0f - t) * (1.0f - t);
               node->SetPosition(from + glm::vec3(0.0f, 1.8f * rise, 0.0f));
               node->SetRotation(glm::angleAxis(glm::radians(720.0f * t), glm::vec3(0, 1, 0)) * turn);
               node->SetLocalScale(size * std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f));
             })
      .OnComplete([scene, target] {
        if (eng::Node* node = target.Get()) scene->Destroy(node);
      });
}

void MainCurrencyTrigger::SetCollideEffect(EffectSpawner* effect) { _collideEffect = effect; }

void MainCurrencyTrigger::PlayerTeamTrigger(CharacterBase& character) {
  TriggerBase::PlayerTeamTrigger(character);
  // A second member touching it in the same step (before the node is off) must not pay again.
  if (!GetNode().ActiveInHierarchy()) return;
  MainMoneyHandler::Instance().AddResource(_addCurrencyValue);
  HapticManager::Instance().Impact(HapticSettings::Instance().MainCurrencyFeedBack());
  if (EffectSpawner* effect = _collideEffect.Get()) EffectsUtils::Spawn(*effect);
  FlyAway();
  DisableObject();
}

}  // namespace game
