#pragma once
// CurvesStorage: shared animation curves as one settings asset ("CurvesStorage" at the root
// of the resource folder). PingPong rises from 0 to 1 and falls back to 0 over 0..1, for
// effects that go and come back.
#include "engine/anim/Curve.h"
#include "engine/content/Fields.h"
#include "game/core/ScriptableSingleton.h"

namespace game {

class CurvesStorage : public ScriptableSingleton<CurvesStorage> {
 public:
  eng::Curve PingPong;

  void Describe(eng::Fields& f) override { f("PingPong", PingPong); }
};

}  // namespace game
