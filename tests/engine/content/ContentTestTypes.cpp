/*
 * Registers the test records, asset and components, so content can name them by type.
 */
#include "tests/engine/content/ContentTestTypes.h"

namespace ctest {
ENG_RECORD(Reward);
ENG_RECORD(CoinReward);
ENG_RECORD(SkinReward);
ENG_ASSET(GameSettings);
ENG_COMPONENT(Mover);
ENG_COMPONENT(Spawner);
ENG_COMPONENT(Probe);
ENG_COMPONENT(Adapted);
}  // namespace ctest
