#pragma once
// The marker above a crowd-capable character: a selection effect that the crowd plays for a
// while when the character joins or is lost. Owned by the character's node tree; started and
// stopped by its CustomCharacter. The effect is optional.
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterSelectionInfo.h"
#include "game/core/DelayManager.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class TextAboveObject : public eng::Component {
 public:
  ~TextAboveObject() override;

  virtual void Initialize();
  virtual void Dispose();
  // Plays the effect, then switches it off after info.EffectTime seconds of game time.
  void PlaySelectionEffect(const CharacterSelectionInfo& info);
  // Raised by each PlaySelectionEffect, with its EffectTime in seconds.
  eng::Event<float> OnSelectionEffectPlayed;

  eng::ParticleSystem* SelectionEffect() const { return _selectionEffect.Get(); }
  void SetSelectionEffect(eng::ParticleSystem* effect);

  void OnDestroyed() override { Dispose(); }
  void Describe(eng::Fields& f) override;

  // Seconds between stopping the effect and hiding its object, so its particles fade out.
  static constexpr float HideDelay = 0.5f;

 private:
  void SwitchOn();
  void SwitchOff();

  eng::Ref<eng::ParticleSystem> _selectionEffect;  // optional
  DelayHandle _disableRoutine;
  DelayHandle _hideEffectRoutine;
};

}  // namespace game
