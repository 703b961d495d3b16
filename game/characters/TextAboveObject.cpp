#include "game/characters/TextAboveObject.h"
#include "engine/content/TypeRegistry.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace game {

ENG_COMPONENT(TextAboveObject);

TextAboveObject::~TextAboveObject() = default;

void TextAboveObject::Describe(eng::Fields& f) { f("_selectionEffect", _selectionEffect); }

void TextAboveObject::SetSelectionEffect(eng::ParticleSystem* effect) { _selectionEffect = effect; }

void TextAboveObject::Initialize() { SwitchOff(); }

void TextAboveObject::Dispose() {
  _disableRoutine.Cancel();
  _hideEffectRoutine.Cancel();
}

void TextAboveObject::SwitchOn() {
  eng::ParticleSystem* effect = _selectionEffect.Get();
  if (!effect) return;
  // A hide still pending from the last switch-off would blank the effect just started.
  _hideEffectRoutine.Cancel();
  effect->GetNode().SetActive(true);
  effect->Play();
}

void TextAboveObject::SwitchOff() {
  eng::ParticleSystem* effect = _selectionEffect.Get();
  if (!effect) return;
  effect->Stop();
  auto& delays = DelayManager::Instance();
  _hideEffectRoutine.Cancel();
  eng::Ref<TextAboveObject> self(this);
  _hideEffectRoutine = delays.ExecuteInTime(HideDelay, [self] {
    TextAboveObject* text = self.Get();
    if (!text) return;
    text->_hideEffectRoutine = {};
    if (auto* shown = text->_selectionEffect.Get()) shown->GetNode().SetActive(false);
  });
}

void TextAboveObject::PlaySelectionEffect(const CharacterSelectionInfo& info) {
  SwitchOn();
  // The newer call decides when the effect ends; an older pending switch-off would cut it
  // short and could fire after Dispose.
  auto& delays = DelayManager::Instance();
  _disableRoutine.Cancel();
  eng::Ref<TextAboveObject> self(this);
  _disableRoutine = delays.ExecuteInTime(info.EffectTime, [self] {
    TextAboveObject* text = self.Get();
    if (!text) return;
    text->_disableRoutine = {};
    text->SwitchOff();
  });
  OnSelectionEffectPlayed.Raise(info.EffectTime);
}

}  // namespace game
