#pragma once
// The content check behind tools/content_check: loads every asset file of
// an assets folder the resource folder knows (templates, settings, clips, materials, meshes)
// through the resource folder (so every type, value and reference is
// checked as the game would load it) and parses every other JSON file. Problems are logged
// as they are found, with file and field path. Component types must be registered when it
// runs: the tool links the game library whole-archive.
#include <string>

namespace eng {

struct ContentCheckResult {
  int files = 0;     // files looked at
  int errors = 0;
  int warnings = 0;
};

// `folder` is an assets folder holding Resources/, or a resource folder itself. The
// resource folder and the loaded assets are restored to what they were afterwards.
ContentCheckResult CheckContent(const std::string& folder);

}  // namespace eng
