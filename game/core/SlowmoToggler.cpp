#include "game/core/SlowmoToggler.h"

#include "game/core/TimeManager.h"

namespace game {

void SlowmoToggler::Slowmo(bool on) { TimeManager::Instance().SetTimeScale(on ? SlowScale : 1.0f); }

}  // namespace game
