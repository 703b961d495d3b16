#include "engine/ui/UiResourcePath.h"

#include "engine/content/Resources.h"

namespace eng {

// One rule for every file content names: the resource folder's own.
bool ResolveResourceFile(const std::string& resourcePath, std::string& file, std::string& error) {
  return Resources::FileFor(resourcePath, file, error);
}

}  // namespace eng
