/*
 * Holds one shared set of hooks, built on first use.
 */
#include "game/levels/LevelServices.h"

namespace game {

LevelServices& LevelServices::Current() {
  static LevelServices services;
  return services;
}

}  // namespace game
