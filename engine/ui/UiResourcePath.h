#pragma once
// Internal: turns a resource path from content (a sprite, a font) into a file in the
// resource folder, refusing absolute paths and "..", so content cannot reach files
// outside the folder.
#include <string>

namespace eng {

bool ResolveResourceFile(const std::string& resourcePath, std::string& file, std::string& error);

}  // namespace eng
