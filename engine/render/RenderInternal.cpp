/*
 * Numbers GL contexts 1, 2, 3 and so on; ending one zeroes the live number but keeps the count, so
 * numbers are not reused.
 */
#include "engine/render/RenderInternal.h"

namespace eng::gl {
namespace {
uint64_t liveGeneration = 0;
uint64_t lastGeneration = 0;
bool liveEs = false;
}  // namespace

uint64_t LiveGeneration() { return liveGeneration; }

uint64_t BeginContext(bool es) {
  liveGeneration = ++lastGeneration;
  liveEs = es;
  return liveGeneration;
}

void EndContext() { liveGeneration = 0; }

bool IsEs() { return liveEs; }

}  // namespace eng::gl
