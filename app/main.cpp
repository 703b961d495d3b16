// crowdlock: parses the command line and hands over to the game loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameLoop.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "crowdlock: %s\n%s", parsed.error.c_str(), app::Usage());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", app::Usage());
    return 0;
  }
  if (parsed.options.version) {
    std::printf("crowdlock %s\n", CROWDLOCK_VERSION);
    return 0;
  }
  return app::RunGame(parsed.options);
}
