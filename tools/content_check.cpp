// content_check <assets folder>: loads every template and settings asset under the folder
// (and parses every JSON file), prints each problem with file and field path, and exits
// non-zero when there was any error. CI runs it over assets/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/physics/PhysicsSettings.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: content_check <assets folder>\n");
    return 2;
  }
  // Templates name the project's own layers: read its layer table first, as the game does.
  std::filesystem::path resources = std::filesystem::path(argv[1]) / "Resources";
  if (std::filesystem::exists(resources / "Settings/PhysicsSettings.asset")) {
    eng::Resources::SetRoot(resources.string());
    eng::PhysicsSettings::LoadProject();
    eng::Resources::UnloadAll();
  }
  eng::ContentCheckResult result = eng::CheckContent(argv[1]);
  std::printf("content_check: %d files, %d errors, %d warnings\n", result.files, result.errors, result.warnings);
  return result.errors == 0 ? 0 : 1;
}
