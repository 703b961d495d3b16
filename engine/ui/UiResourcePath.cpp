#include "engine/ui/UiResourcePath.h"

#include <filesystem>

#include "engine/content/Resources.h"

namespace eng {

bool ResolveResourceFile(const std::string& resourcePath, std::string& file, std::string& error) {
  std::filesystem::path p(resourcePath);
  if (resourcePath.empty() || p.is_absolute() || resourcePath.find('\\') != std::string::npos) {
    error = "'" + resourcePath + "' is not a resource path";
    return false;
  }
  for (const auto& part : p)
    if (part == "..") {
      error = "'" + resourcePath + "' leaves the resource folder";
      return false;
    }
  file = Resources::Root() + "/" + resourcePath;
  return true;
}

}  // namespace eng
