#pragma once
// GL plumbing shared by the render module's .cpp files; never included by public headers.
// GL names are only valid for the context that made them: every GPU-side object remembers
// the context generation it was made under, uploads again under a new one and skips
// deleting names whose context is already gone.
#include <cstdint>

#include "engine/render/GlHeader.h"

namespace eng::gl {

// Generation of the current live context; 0 while there is none.
uint64_t LiveGeneration();
// Called by Window when its context is made (returns the new generation) and destroyed.
uint64_t BeginContext(bool es);
void EndContext();
// True when the live context is GL ES.
bool IsEs();

inline bool Alive(uint64_t generation) { return generation != 0 && generation == LiveGeneration(); }

}  // namespace eng::gl
