// A routine that throws stops, and the log says why. The scene schedules routines
// (engine/scene/SceneRoutines.cpp); this folder knows nothing of the scene.
#include "engine/time/Routine.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

}  // namespace eng
