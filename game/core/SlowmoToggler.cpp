/*
 * Switches the time scale between SlowScale and 1 through TimeManager, which first completes any
 * smooth change in progress.
 */
#include "game/core/SlowmoToggler.h"

#include "engine/content/Fields.h"

#include "game/core/TimeManager.h"

namespace game {

void SlowmoToggler::Slowmo(bool on) { TimeManager::Instance().SetTimeScale(on ? SlowScale : 1.0f); }

ENG_COMPONENT(SlowmoToggler);

}  // namespace game
