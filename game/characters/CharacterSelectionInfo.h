#pragma once
// How long a character's selection effect shows when the crowd takes it in or loses it.
#include "engine/content/Fields.h"

namespace game {

struct CharacterSelectionInfo {
  float EffectTime = 0.5f;  // seconds of game time, usually 0.5 to 1

  void Describe(eng::Fields& f) { f("EffectTime", EffectTime); }
};

}  // namespace game
