#pragma once
// Drives the frame loop: headless with a fixed step, or in a window with the measured step.
#include "app/CommandLine.h"

namespace app {

// Runs the game as the options say; returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
