/*
 * Logs a failed check as "file:line: message (condition)" and then aborts, so the call never
 * returns.
 */
#include "engine/platform/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"

namespace eng {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  Log::Error(std::string(file) + ":" + std::to_string(line) + ": " + message + " (" + condition + ")");
  std::abort();
}

}  // namespace eng
