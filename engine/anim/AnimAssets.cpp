// Teaches the resource folder the anim module's two file kinds: ".anim" clips and
// ".controller" state machines. Registered by a static initialiser (module libraries are
// linked whole-archive, so this file is never dropped).
#include <memory>
#include <string>

#include "engine/anim/AnimJsonInternal.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Resources.h"

namespace eng {
namespace {

// Worker thread: only the file is read there; the asset is built on the main thread, where
// a controller may load the clips it names.
std::shared_ptr<void> ReadText(const std::string& file, std::string& error) {
  auto text = std::make_shared<std::string>();
  if (!animjson::ReadFile(file, *text)) {
    error = "cannot be read";
    return nullptr;
  }
  return text;
}

bool RegisterAnimLoaders() {
  Resources::RegisterLoader(".anim", {ReadText, [](std::shared_ptr<void> data, const std::string& path) {
                                        return std::unique_ptr<Asset>(
                                            AnimationClip::Parse(*static_cast<std::string*>(data.get()), path));
                                      }});
  Resources::RegisterLoader(".controller", {ReadText, [](std::shared_ptr<void> data, const std::string& path) {
                                              return std::unique_ptr<Asset>(AnimatorController::Parse(
                                                  *static_cast<std::string*>(data.get()), path));
                                            }});
  return true;
}

[[maybe_unused]] const bool registered = RegisterAnimLoaders();

}  // namespace
}  // namespace eng
